#pragma once
// The keys of the command table without wx: an accelerator text of a row ("O", "Ctrl+Q",
// "Ctrl+Shift+S", "F4", "Alt+R") read as a key and its exact modifiers, and the command of a
// pressed key. A key matches only with exactly the modifiers of its accelerator: Shift+A is not
// the accelerator "A", so the character 'A' goes on to the view.
#include <cstdint>

class hbCommandTable;

namespace hbKeyModifier {
constexpr uint32_t None = 0;
constexpr uint32_t Shift = 1;
constexpr uint32_t Ctrl = 2;
constexpr uint32_t Alt = 4;
// Any other modifier held (the logo key, AltGr): no accelerator has it, so none matches.
constexpr uint32_t Other = 8;
}  // namespace hbKeyModifier

namespace hbKeyCode {
// Letters are their upper-case characters 'A' .. 'Z', digits '0' .. '9'.
// The function keys F1 .. F24 are F1 + 0 .. F1 + 23.
constexpr int32_t F1 = 0x10001;
}  // namespace hbKeyCode

struct hbKeyStroke {
    int32_t key = 0;
    uint32_t modifiers = hbKeyModifier::None;
    bool operator==(const hbKeyStroke&) const = default;
};

// The key of an accelerator text: modifiers "Ctrl+", "Shift+", "Alt+" (any order, any case)
// before a letter, a digit or "F1" .. "F24". An empty text is no key (key 0). Any other text
// raises misc::hbException (number 0) naming the text.
hbKeyStroke ParseAccelerator(const wchar_t* text);

// The id of the table's command whose accelerator is key; -1 when none has it.
int32_t FindKeyCommand(const hbCommandTable& table, hbKeyStroke key);

// A key pressed in the view while the document plays a record file: Ctrl+F (Fast) becomes
// Ctrl+P (Play), since a record file can only be played. Other keys and other modes stay.
hbKeyStroke PlayerModeKey(hbKeyStroke key, bool playerMode);
