/*
 * One table, kKinds, drives both the choice of loader kind and the extension list in messages, so
 * an extension added to an existing row reaches both.
 */
#include "app/hbOpenDispatch.h"

#include <initializer_list>

#include "foundation/files/hbFileName.h"
#include "foundation/hbTextConversion.h"

std::wstring LowerCaseExtension(const misc::hbString& path) {
    std::wstring extension = misc::hbFileName(path).GetExtension().GetText();
    misc::ToLowerInPlace(extension);
    return extension;
}

namespace {

// An initializer_list only refers to its array; that array lives as long as kKinds because each
// row is braced in place there.
struct KindExtensions {
    hbOpenKind kind;
    std::initializer_list<const wchar_t*> extensions;
};

// The table of the dispatch, in the order it is tested.
const KindExtensions kKinds[] = {
    {hbOpenKind::IniScript, {L"ini"}},
    {hbOpenKind::Simulation, {L"zps", L"bin", L"sim", L"wp"}},
    {hbOpenKind::StlStock, {L"stl"}},
    {hbOpenKind::EngineRecord, {L"csb"}},
    {hbOpenKind::ProcessDefinition, {L"nc", L"txt", L"ostr", L"cl", L"cldata", L"ncl"}},
};

} // namespace

hbOpenKind OpenKindOf(const misc::hbString& path) {
    const std::wstring extension = LowerCaseExtension(path);
    // The comparison is by characters, not pointers: "part.STL" arrives as "stl", passes the first
    // two rows and matches StlStock.
    for (const KindExtensions& entry : kKinds)
        for (const wchar_t* candidate : entry.extensions)
            if (extension == candidate)
                return entry.kind;
    return hbOpenKind::Unknown;
}

// A new kind must also join the order list in this loop, or its files open while messages omit its
// extensions.
std::wstring KnownExtensionsText() {
    std::wstring text;
    // Process definitions first: they are what the user opens most.
    for (const hbOpenKind kind : {hbOpenKind::ProcessDefinition, hbOpenKind::IniScript, hbOpenKind::StlStock,
                                  hbOpenKind::Simulation, hbOpenKind::EngineRecord})
        for (const KindExtensions& entry : kKinds)
            if (entry.kind == kind)
                for (const wchar_t* extension : entry.extensions)
                    text += (text.empty() ? L"." : L", .") + std::wstring(extension);
    return text;
}
