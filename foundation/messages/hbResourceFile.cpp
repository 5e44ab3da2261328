#include "foundation/messages/hbResourceFile.h"

#include <cstdio>
#include <dlfcn.h>

#include "foundation/hbException.h"

namespace misc {
namespace {

constexpr int32_t kCannotLoad = 3601;
constexpr int32_t kCannotUnload = 3602;

hbException LoaderReason() {
    const char* reason = dlerror();
    return hbException(0, hbString(std::string(reason ? reason : "no reason given")));
}

} // namespace

hbResourceFile::hbResourceFile(const hbString& path) : m_path(path) { Load(); }

hbResourceFile::~hbResourceFile() {
    try {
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
    m_module = dlopen(m_path.ToNarrow().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module) {
        hbException reason = LoaderReason();
        throw hbException(kCannotLoad, L"The requested resource file (" + m_path + L") couldn't be loaded!", &reason);
    }
}

void hbResourceFile::Unload() {
    if (!m_module)
        return;
    void* module = m_module;
    m_module = nullptr;
    if (dlclose(module) != 0) {
        hbException reason = LoaderReason();
        throw hbException(kCannotUnload, L"Failed to unload the resource file :" + m_path + L"!", &reason);
    }
}

const hbResourceTable* hbResourceFile::GetTable() const {
    if (!m_module)
        return nullptr;
    auto get = reinterpret_cast<hbGetResourceTableFunction>(dlsym(m_module, platform::kResourceTableSymbol));
    if (!get)
        return nullptr;
    const hbResourceTable* table = get();
    return table && table->version == platform::kResourceTableVersion ? table : nullptr;
}

} // namespace misc
