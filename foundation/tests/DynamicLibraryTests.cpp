/*
 * Checks loading a shared library, looking up symbols and the text of the last error. Expected
 * messages are not written out in full: the two helpers provoke the same failure directly with
 * dlopen or dlsym, and the tests compare the library's message with the loader's own words.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <dlfcn.h>

#include "foundation/files/hbDynamicLibrary.h"
#include "foundation/hbException.h"

namespace {

// The text the loader itself gives for a failing dlopen or dlsym, to compare messages with.
std::wstring LoaderTextForOpen(const char* path) {
    void* module = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EXPECT_EQ(module, nullptr);
    // dlerror returns the latest error and clears it, so it is asked once, right after the failing
    // call.
    return misc::hbString(std::string(::dlerror())).GetText();
}

std::wstring LoaderTextForSymbol(void* module, const char* symbol) {
    ::dlerror();
    // The call above drops any older error, so the text read below belongs to this lookup.
    EXPECT_EQ(::dlsym(module, symbol), nullptr);
    return misc::hbString(std::string(::dlerror())).GetText();
}

} // namespace

TEST(DynamicLibrary, MissingLibraryGivesTheLoadMessage) {
    const char* path = "/nonexistent/folder/libhbMissing.so";
    const std::wstring loaderText = LoaderTextForOpen(path);
    try {
        misc::LoadDynamicLibrary(misc::hbString(std::string(path)));
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().GetText(),
                  L"The library \"/nonexistent/folder/libhbMissing.so\" could not be loaded!\nLast error message: " +
                      loaderText);
        EXPECT_NE(loaderText.find(L"No such file"), std::wstring::npos);
    }
}

TEST(DynamicLibrary, LoadsSymbolsAndReportsAMissingOne) {
    // A name without a slash is searched for in the loader's usual folders.
    misc::hbModuleHandle module = misc::LoadDynamicLibrary(L"libm.so.6");
    ASSERT_NE(module, nullptr);

    using CosFunction = double (*)(double);
    auto cosine = reinterpret_cast<CosFunction>(misc::GetLibrarySymbol(module, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    const std::wstring loaderText = LoaderTextForSymbol(module, "hbNoSuchSymbol");
    try {
        misc::GetLibrarySymbol(module, "hbNoSuchSymbol");
        // Records the failure without leaving the test, so that the library is still released at
        // the end.
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().GetText(),
                  L"Symbol \"hbNoSuchSymbol\" could not be loaded from the library!\nLast error message: " + loaderText);
        EXPECT_NE(loaderText.find(L"hbNoSuchSymbol"), std::wstring::npos);
    }
    // The library stays loaded after a missing symbol.
    EXPECT_NE(misc::GetLibrarySymbol(module, "sin"), nullptr);
    EXPECT_TRUE(misc::FreeDynamicLibrary(module));
}

TEST(DynamicLibrary, NullHandles) {
    EXPECT_FALSE(misc::FreeDynamicLibrary(nullptr));
    try {
        // With glibc a null handle makes dlsym search the whole process, where cos might be found,
        // so null has to be caught before the lookup.
        misc::GetLibrarySymbol(nullptr, "cos");
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"Accessing HB_NULL pointer");
    }
}

TEST(DynamicLibrary, LastErrorMessageFallsBackToErrno) {
    ::dlerror();  // nothing pending
    // errno counts only when the loader has no error pending. The value 0 gives an empty text, not
    // the system's wording for success.
    errno = ENOENT;
    EXPECT_EQ(misc::GetLastErrorMessage().GetText(), L"No such file or directory");
    errno = 0;
    EXPECT_EQ(misc::GetLastErrorMessage().GetText(), L"");
}
