#include "app/hbOpenDispatch.h"

#include <initializer_list>

#include "foundation/files/hbFileName.h"
#include "foundation/hbTextConversion.h"

std::wstring LowerCaseExtension(const misc::hbString& path) {
    std::wstring extension = misc::hbFileName(path).GetExtension().GetText();
    misc::ToLowerInPlace(extension);
    return extension;
}

hbOpenKind OpenKindOf(const misc::hbString& path) {
    const std::wstring extension = LowerCaseExtension(path);
    const auto isOneOf = [&](std::initializer_list<const wchar_t*> extensions) {
        for (const wchar_t* candidate : extensions)
            if (extension == candidate)
                return true;
        return false;
    };
    if (isOneOf({L"ini"}))
        return hbOpenKind::IniScript;
    if (isOneOf({L"zps", L"bin", L"sim", L"wp"}))
        return hbOpenKind::Simulation;
    if (isOneOf({L"stl"}))
        return hbOpenKind::StlStock;
    if (isOneOf({L"csb"}))
        return hbOpenKind::EngineRecord;
    if (isOneOf({L"nc", L"txt", L"ostr", L"cl", L"cldata", L"ncl"}))
        return hbOpenKind::ProcessDefinition;
    return hbOpenKind::Unknown;
}
