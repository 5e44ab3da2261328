// The command table's keys without wx: accelerator texts read as a key with its exact
// modifiers, the command of a pressed key, Ctrl+F played while a record file plays.
#include <gtest/gtest.h>

#include <string>

#include "app/hbCommandKeys.h"
#include "app/hbCommandTable.h"
#include "foundation/hbException.h"

namespace {

namespace mod = hbKeyModifier;

// Modifiers are read in either case and order, and letters become capitals: "shift+ctrl+l" is 'L'
// with Ctrl and Shift. Function keys count up from F1, so "F24" is F1 + 23. An empty text is no
// error but key 0, the value for no key.
TEST(CommandKeys, AcceleratorTextsReadAsAKeyWithItsModifiers) {
    struct Case {
        const wchar_t* text;
        hbKeyStroke key;
    };
    for (const Case& c : {Case{L"", {0, mod::None}}, Case{L"O", {'O', mod::None}}, Case{L"q", {'Q', mod::None}},
                          Case{L"Ctrl+Q", {'Q', mod::Ctrl}}, Case{L"Ctrl+Shift+S", {'S', mod::Ctrl | mod::Shift}},
                          Case{L"shift+ctrl+l", {'L', mod::Ctrl | mod::Shift}}, Case{L"Alt+R", {'R', mod::Alt}},
                          Case{L"F1", {hbKeyCode::F1, mod::None}}, Case{L"F4", {hbKeyCode::F1 + 3, mod::None}},
                          Case{L"f10", {hbKeyCode::F1 + 9, mod::None}}, Case{L"F24", {hbKeyCode::F1 + 23, mod::None}},
                          Case{L"Ctrl+5", {'5', mod::Ctrl}}})
        EXPECT_EQ(ParseAccelerator(c.text), c.key) << std::wstring(c.text).c_str();
}

// Function keys run from F1 to F24 without a leading zero, a modifier may appear once, and the
// text must end in one known key. The message has to quote the whole text, so that a bad table row
// can be found.
TEST(CommandKeys, ATextThatIsNoKeyIsAnErrorNamingIt) {
    for (const wchar_t* text : {L"Ctrl+", L"+A", L"F0", L"F25", L"F01", L"Shift+Shift+A", L"Hyper+A", L"Ctrl+Del",
                                L"AB", L"Ctrl+Alt"}) {
        try {
            ParseAccelerator(text);
            // Reached when the parse did not throw.
            ADD_FAILURE() << "accepted: " << std::wstring(text).c_str();
        } catch (const misc::hbException& error) {
            EXPECT_NE(error.GetMessage().GetText().find(L"\"" + std::wstring(text) + L"\""), std::wstring::npos)
                << error.GetMessage().ToNarrow();
        }
    }
}

// Modifiers must match exactly: 'A' with Shift finds nothing, though rows 1 and 2 both use A. Row
// 3 has no menu and still answers to its key. Row 5 has no accelerator, which reads as key 0, so a
// stroke with key 0 must give -1 and not 5.
TEST(CommandKeys, APressedKeyFindsTheCommandWithExactlyItsModifiers) {
    hbCommandTable table;
    table.Add({{1, hbCommandMenu::View, L"Axes", L"A", {}, {}, {}},
               {2, hbCommandMenu::File, L"Load", L"Ctrl+A", {}, {}, {}},
               {3, hbCommandMenu::None, L"", L"Ctrl+Shift+S", {}, {}, {}},
               {4, hbCommandMenu::Debug, L"Settings", L"F4", {}, {}, {}},
               {5, hbCommandMenu::View, L"No key", L"", {}, {}, {}}});
    struct Case {
        hbKeyStroke key;
        int32_t command;
    };
    for (const Case& c : {Case{{'A', mod::None}, 1}, Case{{'A', mod::Ctrl}, 2}, Case{{'A', mod::Shift}, -1},
                          Case{{'A', mod::Ctrl | mod::Shift}, -1}, Case{{'A', mod::Other}, -1},
                          Case{{'S', mod::Ctrl | mod::Shift}, 3}, Case{{'S', mod::Ctrl}, -1},
                          Case{{hbKeyCode::F1 + 3, mod::None}, 4}, Case{{hbKeyCode::F1 + 3, mod::Alt}, -1},
                          Case{{0, mod::None}, -1}})
        EXPECT_EQ(FindKeyCommand(table, c.key), c.command) << c.key.key << " " << c.key.modifiers;
}

// The swap needs the exact stroke: F alone and Ctrl+Shift+F pass through unchanged during
// playback, and so does Ctrl+P itself.
TEST(CommandKeys, CtrlFBecomesCtrlPOnlyWhileARecordFilePlays) {
    const hbKeyStroke ctrlF{'F', mod::Ctrl}, ctrlP{'P', mod::Ctrl};
    EXPECT_EQ(PlayerModeKey(ctrlF, true), ctrlP);
    EXPECT_EQ(PlayerModeKey(ctrlF, false), ctrlF);
    for (const hbKeyStroke other : {hbKeyStroke{'F', mod::None}, hbKeyStroke{'F', mod::Ctrl | mod::Shift}, ctrlP})
        EXPECT_EQ(PlayerModeKey(other, true), other);
}

} // namespace
