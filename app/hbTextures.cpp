// The workpiece textures: two wood images beside the program, wood_uncut for untouched and
// wood_cut for machined faces, each the first of ".bmp", ".jpg", ".png" that exists. The
// definition is made once, when the document is made, with the texture sizes the document
// holds then (10 x 10 cut, 200 x 200 uncut); the settings file, read later, does not change
// it. The engine opens the images; without both there is no definition.
#include "app/hbDocument.h"
#include "foundation/files/hbFileSystem.h"
#include "platform/hbProgramFolder.h"

namespace {

// The first existing file of folder + name + one of the extensions; empty when none exists.
misc::hbString FindImage(const std::wstring& folder, const wchar_t* name) {
    for (const wchar_t* extension : {L".bmp", L".jpg", L".png"}) {
        const misc::hbString path(folder + name + extension);
        if (misc::FileExists(path))
            return path;
    }
    return misc::hbString();
}

} // namespace

void CCalvexApplicationSampleDoc::PrepareTextures() { PrepareTextures(platform::GetProgramFolder()); }

void CCalvexApplicationSampleDoc::PrepareTextures(const std::wstring& folder) {
    const misc::hbString uncut = FindImage(folder, L"wood_uncut");
    if (uncut.GetText().empty())
        return;
    const misc::hbString cut = FindImage(folder, L"wood_cut");
    if (cut.GetText().empty())
        return;
    texture = misc::hbAutoPointer<hbkTextureDefinition>(new hbkTextureDefinition{
        cutTextureWidth, cutTextureHeight, uncutTextureWidth, uncutTextureHeight, cut, uncut});
}
