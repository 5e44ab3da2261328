#pragma once
// misc::hbFileName: a path split into directory, name and extension, and built again.
//
// Input paths may use '\' or '/' as separators (files written on Windows still resolve);
// the record stores '/' only. Invariants after every setter:
//  - no part contains '\' (every one has become '/');
//  - a non-empty directory ends with '/'; there are no drive letters on this platform;
//  - the dot between name and extension is stored in neither part;
//  - with lowerCase set, every part is lower case. A lower-cased path is for comparing
//    names only: file systems here are case-sensitive, so never open a file through it.
#include <cstdint>

#include "foundation/hbString.h"

namespace misc {

class hbFileName {
public:
    hbFileName() = default;
    explicit hbFileName(const hbString& path, bool lowerCase = false);

    // SetFullPath with the path; returns this record.
    hbFileName& Assign(const hbString& path);

    // Clears all parts, then splits the path: the directory ends at the later of the last
    // '\' and the last '/'; the extension follows the last dot unless that dot lies in a
    // folder name. A path ending with a separator is all directory.
    void SetFullPath(const hbString& path);
    // The folder; a '/' is appended when the text is not empty and has no trailing one.
    void SetDirectory(const hbString& directory);
    // Name and extension from a file name split at its last dot.
    void SetFileName(const hbString& fileName);
    // The extension; one leading dot is removed.
    void SetExtension(const hbString& extension);

    // directory + name, then "." + extension when the extension is not empty.
    hbString GetFullPath() const;
    // name, then "." + extension when the extension is not empty.
    hbString GetNameWithExtension() const;

    const hbString& GetDirectory() const { return m_directory; }
    const hbString& GetName() const { return m_name; }
    const hbString& GetExtension() const { return m_extension; }
    bool IsLowerCase() const { return m_lowerCase != 0; }

private:
    hbString m_directory;
    hbString m_name;
    hbString m_extension;
    int32_t m_lowerCase = 0;
};

// Lower-cases every character when lowerCase is set, then turns every '\' into '/'.
void NormalizePath(std::wstring& path, bool lowerCase);

// True for the path "." and for a path that begins with a dot and a separator ('/' or
// '\'); false for "..", ".." paths, plain names and the empty text.
bool IsDotRelativePath(const hbString& path);

} // namespace misc
