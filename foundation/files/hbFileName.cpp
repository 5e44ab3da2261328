/*
 * Splits a path into directory, name and extension and joins them again. Each setter sends its
 * text through NormalizePath before storing it, so the getters can join the parts without further
 * checks. The lower-case choice is made at construction, and the setters read it but do not change
 * it.
 */
#include "foundation/files/hbFileName.h"

#include <algorithm>

#include "foundation/hbTextConversion.h"

namespace misc {
namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

hbString Normalized(std::wstring text, bool lowerCase) {
    NormalizePath(text, lowerCase);
    return hbString(std::move(text));
}

hbString NormalizedDirectory(std::wstring text, bool lowerCase) {
    NormalizePath(text, lowerCase);
    // Empty text stays empty: a slash added here would turn "no directory" into the root.
    if (!text.empty() && text.back() != L'/')
        text += L'/';
    return hbString(std::move(text));
}

} // namespace

void NormalizePath(std::wstring& path, bool lowerCase) {
    if (lowerCase)
        ToLowerInPlace(path);
    std::replace(path.begin(), path.end(), L'\\', L'/');
}

bool IsDotRelativePath(const hbString& path) {
    const std::wstring& text = path.GetText();
    if (text.empty() || text[0] != L'.')
        return false;
    return text.size() == 1 || IsSeparator(text[1]);
}

// m_lowerCase must be set before SetFullPath runs, because the split reads it through IsLowerCase.
hbFileName::hbFileName(const hbString& path, bool lowerCase) : m_lowerCase(lowerCase ? 1 : 0) {
    SetFullPath(path);
}

hbFileName& hbFileName::Assign(const hbString& path) {
    SetFullPath(path);
    return *this;
}

void hbFileName::SetFullPath(const hbString& path) {
    // Cleared first because the branches below assign only the parts they find; "data/" sets the
    // directory alone.
    m_directory = hbString();
    m_name = hbString();
    m_extension = hbString();

    const std::wstring& text = path.GetText();
    const bool lower = IsLowerCase();
    if (text.empty() || IsSeparator(text.back())) {
        m_directory = NormalizedDirectory(text, lower);
        return;
    }

    const std::size_t backslash = text.rfind(L'\\');
    const std::size_t slash = text.rfind(L'/');
    std::size_t separator = std::wstring::npos;
    // npos is the largest size_t, so std::max works only when both searches found something;
    // otherwise it would pick npos.
    if (backslash != std::wstring::npos && slash != std::wstring::npos)
        separator = std::max(backslash, slash);
    else
        separator = backslash != std::wstring::npos ? backslash : slash;
    const std::size_t dot = text.rfind(L'.');

    std::size_t nameStart = 0;
    if (separator != std::wstring::npos) {
        // The separator stays with the directory, so a file in the root keeps its root.
        m_directory = NormalizedDirectory(text.substr(0, separator + 1), lower);
        nameStart = separator + 1;
    }
    // A dot before the last separator belongs to a folder: "a.b/c" has its dot at 1 and its
    // separator at 3, so the name is "c" and the extension stays empty.
    if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator)) {
        m_name = Normalized(text.substr(nameStart), lower);
    } else {
        // "C:\data\a.b.txt" has its last separator at 7 and last dot at 11, giving "C:/data/",
        // "a.b" and "txt" when lower-casing is off.
        m_name = Normalized(text.substr(nameStart, dot - nameStart), lower);
        m_extension = Normalized(text.substr(dot + 1), lower);
    }
}

void hbFileName::SetDirectory(const hbString& directory) {
    m_directory = NormalizedDirectory(directory.GetText(), IsLowerCase());
}

void hbFileName::SetFileName(const hbString& fileName) {
    const std::wstring& text = fileName.GetText();
    const std::size_t dot = text.rfind(L'.');
    if (dot == std::wstring::npos) {
        m_name = Normalized(text, IsLowerCase());
        m_extension = hbString();
    } else {
        m_name = Normalized(text.substr(0, dot), IsLowerCase());
        m_extension = Normalized(text.substr(dot + 1), IsLowerCase());
    }
}

void hbFileName::SetExtension(const hbString& extension) {
    std::wstring text = extension.GetText();
    NormalizePath(text, IsLowerCase());
    // Just one dot goes: ".gz" and "gz" store the same text, while "..gz" keeps ".gz".
    if (!text.empty() && text[0] == L'.')
        text.erase(0, 1);
    m_extension = hbString(std::move(text));
}

hbString hbFileName::GetFullPath() const { return m_directory + GetNameWithExtension(); }

hbString hbFileName::GetNameWithExtension() const {
    if (m_extension.IsEmpty())
        return m_name;
    return m_name + L"." + m_extension;
}

} // namespace misc
