#pragma once
// misc::hbResourceFile: a loaded message library (a shared library that exports its
// resource table, see platform/hbResourceTable.h), held from construction to destruction.
//
// The path is handed to the dynamic loader as it is: give the full path of the library
// (a name without "/" would be searched in the system's library folders).
#include "foundation/hbString.h"
#include "platform/hbResourceTable.h"

namespace misc {

class hbResourceFile {
public:
    // Stores the path and loads the library (see Load).
    explicit hbResourceFile(const hbString& path);
    // Unloads the library. It never throws: a failure is written to standard error.
    ~hbResourceFile();
    hbResourceFile(const hbResourceFile&) = delete;
    hbResourceFile& operator=(const hbResourceFile&) = delete;

    // Loads the library unless it is loaded. Failure throws misc::hbException 3601
    // "The requested resource file (<path>) couldn't be loaded!" with the loader's reason as
    // the wrapped exception.
    void Load();
    // Unloads the library when one is loaded. Failure throws misc::hbException 3602
    // "Failed to unload the resource file :<path>!" with the loader's reason wrapped.
    void Unload();

    bool IsLoaded() const { return m_module != nullptr; }
    const hbString& GetPath() const { return m_path; }

    // The resource table that the loaded library exports. No library loaded throws
    // hbmiscException 3607; a library without a table, or with a table of another version,
    // throws hbmiscException 3605 with the reason wrapped.
    const hbResourceTable& GetTable() const;

private:
    hbString m_path;
    void* m_module = nullptr;
};

} // namespace misc
