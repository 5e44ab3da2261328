/*
 * Keeps one dynamic library loaded for the life of an object and hands out the resource table it
 * exports. The constructor loads and the destructor unloads; both work on m_module, where null
 * means nothing is loaded, which makes repeated calls do nothing. Failures of the loader are
 * wrapped, so a caller sees one of the codes below with the cause attached.
 */
#include "foundation/messages/hbResourceFile.h"

#include <cstdio>

#include "foundation/files/hbDynamicLibrary.h"
#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "foundation/hbmiscException.h"

namespace misc {
namespace {

constexpr int32_t kCannotLoad = 3601;
constexpr int32_t kCannotUnload = 3602;
constexpr int32_t kNotFound = 3605;
constexpr int32_t kNotInitialized = 3607;

} // namespace

hbResourceFile::hbResourceFile(const hbString& path) : m_path(path) { Load(); }

hbResourceFile::~hbResourceFile() {
    try {
        // Unload can throw, and an exception leaving a destructor would end the program, so both
        // handlers report to standard error instead.
        Unload();
    } catch (const hbException& e) {
        std::fprintf(stderr, "hbResourceFile: %s\n", e.GetFullMessage().ToNarrow().c_str());
    } catch (...) {
        std::fprintf(stderr, "hbResourceFile: unloading %s failed\n", m_path.ToNarrow().c_str());
    }
}

void hbResourceFile::Load() {
    if (m_module)
        return;
    try {
        m_module = LoadDynamicLibrary(m_path);
    } catch (const hbException& reason) {
        throw hbException(kCannotLoad, L"The requested resource file (" + m_path + L") couldn't be loaded!", &reason);
    }
}

const hbResourceTable& hbResourceFile::GetTable() const {
    if (!m_module)
        throw hbmiscException(kNotInitialized);
    hbGetResourceTableFunction get = nullptr;
    try {
        get = reinterpret_cast<hbGetResourceTableFunction>(GetLibrarySymbol(m_module, platform::kResourceTableSymbol));
    } catch (const hbException& reason) {
        throw hbmiscException(kNotFound, &reason);
    }
    const hbResourceTable* table = get();
    if (!table || table->version != platform::kResourceTableVersion) {
        // A null table is reported as version 0.
        hbException reason(0, L"The resource table of " + m_path + L" is of version " +
                                  ToString(table ? table->version : 0u) + L", expected " +
                                  ToString(platform::kResourceTableVersion));
        throw hbmiscException(kNotFound, &reason);
    }
    return *table;
}

void hbResourceFile::Unload() {
    if (!m_module)
        return;
    hbModuleHandle module = m_module;
    // Cleared before the release, so after a failed unload the object counts as unloaded and the
    // destructor does not release the same handle again.
    m_module = nullptr;
    if (!FreeDynamicLibrary(module)) {
        hbException reason(0, GetLastErrorMessage());
        throw hbException(kCannotUnload, L"Failed to unload the resource file :" + m_path + L"!", &reason);
    }
}

} // namespace misc
