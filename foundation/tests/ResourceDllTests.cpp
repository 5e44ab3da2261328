/*
 * Checks the lookup of message texts in resource libraries, using small test libraries of which
 * some are broken on purpose. A lookup goes from a number and a section through the library's map
 * to a string, which is then taken in the user's language or, failing that, the neutral one. The
 * tests set the language through the environment before they build the object. They also check
 * that a library which fails to load properly does not stay in the process.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbmiscException.h"
#include "foundation/messages/hbResourceDll.h"
#include "foundation/messages/hbResourceFile.h"
#include "platform/tests/TestFolder.h"

using misc::hbException;
using misc::hbResourceDll;
using misc::hbString;

namespace {

std::string Library(const std::string& variant) {
    return std::string(HB_TEST_MESSAGE_LIBRARY_DIR) + "/libhbTestMessages_" + variant + "_res.so";
}

// Runs f and returns what it throws. The copy keeps just the hbException part of a derived class,
// which is enough for the code, message and history compared here. If nothing is thrown, the test
// is marked as failed and gets code -1.
hbException Caught(const std::function<void()>& f) {
    try {
        f();
    } catch (const hbException& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return hbException(-1, L"");
}

bool IsInProcess(const std::string& path) {
    // RTLD_NOLOAD yields a handle only if the library is already loaded. That handle counts as one
    // more reference, so it must be closed, or the check itself would keep the library in the
    // process.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// The language of the process's messages for the length of a test.
struct Language {
    // LC_ALL takes precedence over the other two variables, so it alone decides the language.
    explicit Language(const char* locale)
        : all("LC_ALL", std::string(locale)), messages("LC_MESSAGES", std::nullopt), lang("LANG", std::nullopt) {}
    testsupport::EnvironmentScope all, messages, lang;
};

} // namespace

TEST(ResourceDll, LookupInTheUsersLanguage) {
    Language german("de_DE.UTF-8");
    misc::hbAutoPointer<hbResourceDll> messages(new hbResourceDll(hbString(Library("good"))));
    EXPECT_TRUE(messages->IsLoaded());
    EXPECT_EQ(messages->GetLanguage(), 0x0407);
    EXPECT_EQ(messages->GetDefaultSection().GetText(), L"exceptions");
    // A null section stands for one of 600 letters L, built in the loop, which checks that long
    // section names are matched in full. An empty text is a valid result: it means that the block
    // was found but does not hold the string.
    struct Case {
        const char* what;
        uint32_t number;
        const wchar_t* section;
        const wchar_t* text;
    } cases[] = {
        {"quoted section; the first of two entries wins (the second names an absent string)", 2018,
         L"exceptions", L"Fehler 2018"},
        {"same number, other section", 2018, L"warnings", L"Warnung"},
        {"section with its blanks", 2019, L" exceptions ", L"Zweiter Fehler"},
        {"section of another letter case", 2025, L"Exceptions", L"Gro\u00df"},
        {"a string the block does not hold", 2020, L"exceptions", L""},
        {"the block holds no such string in this language", 2026, nullptr, L""},
        {"a block only in the neutral language", 2021, L"exceptions", L"Only neutral \U0001F600"},
    };
    for (const Case& c : cases) {
        std::wstring section = c.section ? c.section : std::wstring(600, L'L');
        EXPECT_EQ(messages->GetMessageText(c.number, section).GetText(), c.text) << c.what;
        // The last message follows each lookup, even one that gave an empty text.
        EXPECT_EQ(messages->GetLastMessage().GetText(), c.text) << c.what;
    }
    // Without a section the default one, "exceptions", is searched, so 2018 gives "Fehler 2018"
    // and not the "Warnung" of the other section.
    EXPECT_EQ(messages->GetMessageText(2018).GetText(), L"Fehler 2018");
    EXPECT_EQ(messages->GetMessageText(2021).GetText(), L"Only neutral \U0001F600");
}

TEST(ResourceDll, NeutralLanguageWhenTheUsersIsMissing) {
    for (const char* locale : {"fr_FR.UTF-8", "C"}) {
        Language language(locale);
        hbResourceDll messages(hbString(Library("good")));
        EXPECT_EQ(messages.GetMessageText(2018, L"exceptions").GetText(), L"Error 2018") << locale;
        // In German the same number gave an empty text. The language is chosen for a whole block:
        // a German block exists there and is used even though it lacks this string, while here the
        // neutral block is read.
        EXPECT_EQ(messages.GetMessageText(2026, hbString(std::wstring(600, L'L'))).GetText(), L"Long section")
            << locale;
    }
}

TEST(ResourceDll, MissingMessages) {
    Language neutral("C");
    hbResourceDll messages(hbString(Library("good")));
    // The wording tells where the lookup ended. With a section, the text names number and section;
    // without one, just the number. The last row names 60 and not 2022, because there the map
    // entry was found and the string it leads to was not.
    struct Case {
        const char* what;
        std::function<void()> lookup;
        const wchar_t* message;
    } cases[] = {
        {"section differs in letter case", [&] { messages.GetMessageText(2018, L"Exceptions"); },
         L"The message ID 2018 from section Exceptions was not found in the resource dll!"},
        {"section without its blanks", [&] { messages.GetMessageText(2019, L"exceptions"); },
         L"The message ID 2019 from section exceptions was not found in the resource dll!"},
        {"line with five hashes skipped", [&] { messages.GetMessageText(2023, L"exceptions"); },
         L"The message ID 2023 from section exceptions was not found in the resource dll!"},
        {"line with three hashes skipped", [&] { messages.GetMessageText(2024); },
         L"The requested message (No. 2024) doesn't exist!"},
        {"entry after the zero byte", [&] { messages.GetMessageText(2040); },
         L"The requested message (No. 2040) doesn't exist!"},
        {"string block in no language", [&] { messages.GetMessageText(2022); },
         L"The message ID 60 was not found in the resource dll!"},
    };
    for (const Case& c : cases) {
        hbException e = Caught(c.lookup);
        EXPECT_EQ(e.GetCode(), 0) << c.what;
        EXPECT_EQ(e.GetMessage().GetText(), c.message) << c.what;
    }
}

// A zero byte normally ends the map, as the "entry after the zero byte" case shows. Without one,
// the size of the resource must end the reading, and the entries before that point must still be
// found.
TEST(ResourceDll, AMapWithoutZeroByteIsBoundedByItsSize) {
    Language neutral("C");
    hbResourceDll messages(hbString(Library("no_zero")));
    EXPECT_EQ(messages.GetMessageText(2026, hbString(std::wstring(600, L'L'))).GetText(), L"Long section");
}

TEST(ResourceDll, BrokenLibrariesThrowAndAreUnloadedAgain) {
    Language neutral("C");
    struct Case {
        const char* variant;
        int32_t code;
        const wchar_t* message;
    } cases[] = {
        {"bad_entry", 3606, L"Invalid entry found while parsing custom resource HBMSGMAP!"},
        {"bad_number", 2579, L"Conversion from string to value failed"},
        {"no_map", 3605, L"The requested resource was not found!"},
        {"no_table", 3605, L"The requested resource was not found!"},
    };
    for (const Case& c : cases) {
        std::string path = Library(c.variant);
        try {
            // The braces are needed: with parentheses, hbResourceDll messages(hbString(path))
            // would declare a function with a parameter named path.
            hbResourceDll messages{hbString(path)};
            ADD_FAILURE() << c.variant << " loaded";
        } catch (const hbmiscException& e) {
            EXPECT_EQ(e.GetCode(), c.code) << c.variant;
            EXPECT_EQ(e.GetMessage().GetText(), c.message) << c.variant;
        }
        // As the constructor threw, the destructor of hbResourceDll does not run, so the library
        // must have been released on the way out.
        EXPECT_FALSE(IsInProcess(path)) << c.variant;
    }
}

TEST(ResourceDll, ATruncatedStringBlockIsReportedWithWhere) {
    Language neutral("C");
    hbResourceDll messages(hbString(Library("truncated_block")));
    try {
        // The library itself loads without complaint, since string blocks are read at the lookup.
        // The code is general; the block, language, file and byte position are in the one history
        // entry.
        messages.GetMessageText(2018);
        FAIL() << "read past the block";
    } catch (const hbmiscException& e) {
        EXPECT_EQ(e.GetCode(), 3604);
        ASSERT_EQ(e.GetHistory().size(), 1u);
        std::string where = e.GetHistory()[0].message.ToNarrow();
        EXPECT_NE(where.find("String table block 1 (language 0x0000) of " + Library("truncated_block") +
                             " ends at byte 20 inside string"),
                  std::string::npos)
            << where;
    }
}

TEST(ResourceDll, ALibraryWithoutTableSaysWhy) {
    try {
        hbResourceDll messages{hbString(Library("no_table"))};
        FAIL() << "loaded";
    } catch (const hbmiscException& e) {
        // A missing map gives the same code and message, so the history entry, which names the
        // function hbGetResourceTable, is what tells the two apart.
        EXPECT_EQ(e.GetCode(), 3605);
        ASSERT_EQ(e.GetHistory().size(), 1u);
        EXPECT_NE(e.GetHistory()[0].message.ToNarrow().find("hbGetResourceTable"), std::string::npos);
    }
}

TEST(ResourceDll, ALibraryThatCannotBeLoaded) {
    std::string path = Library("absent");
    hbException e = Caught([&] { hbResourceDll messages{hbString(path)}; });
    EXPECT_EQ(e.GetCode(), 3601);
    EXPECT_EQ(e.GetMessage().ToNarrow(), "The requested resource file (" + path + ") couldn't be loaded!");
    ASSERT_EQ(e.GetHistory().size(), 1u);  // the loader's reason
    EXPECT_NE(e.GetHistory()[0].message.ToNarrow().find("libhbTestMessages_absent_res.so"), std::string::npos);
}

TEST(ResourceFile, LoadAndUnload) {
    std::string path = Library("good");
    misc::hbResourceFile file{hbString(path)};
    EXPECT_TRUE(file.IsLoaded());
    EXPECT_GT(file.GetTable().count, 0u);
    file.Unload();
    EXPECT_FALSE(file.IsLoaded());
    try {
        // After Unload the table must not be handed out, because its memory belonged to the
        // library that is gone.
        file.GetTable();
        FAIL() << "a table without a library";
    } catch (const hbmiscException& e) {
        EXPECT_EQ(e.GetCode(), 3607);
    }
    EXPECT_FALSE(IsInProcess(path));
    file.Unload();  // nothing held: nothing to do
    // The object keeps its path after Unload and can load the same library again.
    file.Load();
    EXPECT_TRUE(file.IsLoaded());
    EXPECT_TRUE(IsInProcess(path));
}
