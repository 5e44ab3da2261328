/*
 * Turns accelerator texts into pairs of key and modifiers, and finds a command by comparing such
 * pairs. ParseAccelerator takes the modifiers off the front with ModifierOf and gives what is left
 * to KeyOf. FindKeyCommand parses the rows' texts again on each lookup, so a malformed text in the
 * table raises its exception there, once the search reaches that row.
 */
#include "app/hbCommandKeys.h"

#include <cwctype>
#include <string>

#include "app/hbCommandTable.h"
#include "foundation/hbException.h"

namespace {

[[noreturn]] void ThrowBadAccelerator(const wchar_t* text) {
    throw misc::hbException(0, misc::hbString(L"The accelerator \"" + std::wstring(text) +
                                              L"\" is no key: a letter, a digit or F1 to F24 after "
                                              L"Ctrl+, Shift+ or Alt+ was expected."));
}

// The modifier named by part (without its "+"), or None.
uint32_t ModifierOf(const std::wstring& part) {
    std::wstring lower;
    for (wchar_t c : part)
        lower += static_cast<wchar_t>(std::towlower(c));
    if (lower == L"ctrl")
        return hbKeyModifier::Ctrl;
    if (lower == L"shift")
        return hbKeyModifier::Shift;
    if (lower == L"alt")
        return hbKeyModifier::Alt;
    return hbKeyModifier::None;
}

// The key of the last part of an accelerator; 0 when it is none.
int32_t KeyOf(const std::wstring& part) {
    if (part.size() == 1) {
        // Upper-casing comes before the range test, so "o" and "O" are the same key.
        const wchar_t c = static_cast<wchar_t>(std::towupper(part[0]));
        return (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ? static_cast<int32_t>(c) : 0;
    }
    // Two or three characters leave room for "F" and one or two digits, which also keeps number
    // below 100.
    if (part.size() < 2 || part.size() > 3 || std::towupper(part[0]) != L'F')
        return 0;
    int number = 0;
    for (std::size_t k = 1; k < part.size(); ++k) {
        if (part[k] < L'0' || part[k] > L'9')
            return 0;
        number = number * 10 + (part[k] - L'0');
    }
    // The test of part[1] refuses a leading zero, so "F04" is no key. "F4" gives 0x10001 + 4 - 1 =
    // 0x10004.
    return number >= 1 && number <= 24 && part[1] != L'0' ? hbKeyCode::F1 + number - 1 : 0;
}

} // namespace

hbKeyStroke ParseAccelerator(const wchar_t* text) {
    hbKeyStroke stroke;
    if (!text || !*text)
        return stroke;
    std::wstring rest(text);
    // Each turn removes one modifier: "Ctrl+Shift+S" becomes "Shift+S", then "S". A plus at the
    // very front ends the loop, and KeyOf then refuses the rest.
    for (std::size_t plus = rest.find(L'+'); plus != std::wstring::npos && plus > 0; plus = rest.find(L'+')) {
        const uint32_t modifier = ModifierOf(rest.substr(0, plus));
        // A modifier given twice, as in "Ctrl+Ctrl+A", is refused like an unknown one.
        if (modifier == hbKeyModifier::None || (stroke.modifiers & modifier))
            ThrowBadAccelerator(text);
        stroke.modifiers |= modifier;
        rest.erase(0, plus + 1);
    }
    stroke.key = KeyOf(rest);
    if (stroke.key == 0)
        ThrowBadAccelerator(text);
    return stroke;
}

int32_t FindKeyCommand(const hbCommandTable& table, hbKeyStroke key) {
    if (key.key == 0)
        return -1;
    // Rows are tried in table order, so the first one wins when two share a key.
    for (const hbCommand& command : table.Rows())
        if (*command.accelerator && ParseAccelerator(command.accelerator) == key)
            return command.id;
    return -1;
}

hbKeyStroke PlayerModeKey(hbKeyStroke key, bool playerMode) {
    if (playerMode && key == hbKeyStroke{'F', hbKeyModifier::Ctrl})
        key.key = 'P';
    return key;
}
