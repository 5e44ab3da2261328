/*
 * Keeps a list that pairs each text control with a pointer to the caller's variable, and converts
 * in both directions. Show formats the variables into the controls; Read and ReadOne both go
 * through Store, which parses one control and writes its variable only after every check has
 * passed. Store answers with an error message or, on success, with nothing, so a filled optional
 * means failure.
 */
#include "view/wx/hbNumberFields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <wx/textctrl.h>

#include "app/hbPrompt.h"

namespace {

// The text without the blanks around it and without one leading '+', which from_chars refuses.
std::string Trimmed(const wxString& text) {
    std::string narrow = wxString(text).Strip(wxString::both).ToStdString();
    // Just one sign is dropped, so "+5" reads as 5 while "++5" is still refused. A lone "+"
    // becomes empty, which the parsers reject.
    if (!narrow.empty() && narrow.front() == '+')
        narrow.erase(0, 1);
    return narrow;
}

} // namespace

void hbNumberFields::Add(wxTextCtrl& field, const wchar_t* name, float& value) {
    // The infinite bounds only fill the struct: Store checks the range of double fields alone.
    m_fields.push_back({&field, name, &value, -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::infinity()});
}

void hbNumberFields::Add(wxTextCtrl& field, const wchar_t* name, int& value) {
    m_fields.push_back({&field, name, &value, -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::infinity()});
}

void hbNumberFields::Add(wxTextCtrl& field, const wchar_t* name, double& value, double minimum, double maximum) {
    m_fields.push_back({&field, name, &value, minimum, maximum});
}

wxString hbNumberFields::Text(double value) {
    char text[32];
    // Six significant digits turn 1234567 into "1.23457e+06", well within the 32 characters.
    // to_chars writes no terminating zero, hence the explicit length below.
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
    return wxString(text, static_cast<std::size_t>(result.ptr - text));
}

wxString hbNumberFields::Text(int value) { return wxString::Format("%d", value); }

std::optional<double> hbNumberFields::ParseReal(const wxString& text) {
    const std::string narrow = Trimmed(text);
    double value = 0;
    const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // The end pointer check refuses trailing text: "1,5" stops at the comma after 1 and does not
    // read.
    if (narrow.empty() || result.ec != std::errc() || result.ptr != narrow.data() + narrow.size())
        return std::nullopt;
    return value;
}

std::optional<int> hbNumberFields::ParseInt(const wxString& text) {
    const std::string narrow = Trimmed(text);
    int value = 0;
    const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // A number too large for int sets result.ec and is refused, not wrapped; "2.5" fails because
    // parsing stops at the dot.
    if (narrow.empty() || result.ec != std::errc() || result.ptr != narrow.data() + narrow.size())
        return std::nullopt;
    return value;
}

void hbNumberFields::Show() const {
    for (const Field& field : m_fields) {
        const wxString text = std::visit(
            [](auto* value) {
                if constexpr (std::is_same_v<decltype(value), int*>)
                    return Text(*value);
                else
                    return Text(static_cast<double>(*value));
            },
            field.value);
        // A control that already shows the text is left alone.
        if (field.control->GetValue() != text)
            field.control->ChangeValue(text);
    }
}

std::optional<std::wstring> hbNumberFields::Store(const Field& field) {
    const wxString text = field.control->GetValue();
    const std::wstring quoted = L"\"" + field.name + L"\"";
    // get_if yields a pointer to the stored pointer, hence the double dereference when writing.
    if (int* const* integer = std::get_if<int*>(&field.value)) {
        const std::optional<int> number = ParseInt(text);
        if (!number)
            return L"Please enter an integer for " + quoted + L".";
        **integer = *number;
        return std::nullopt;
    }
    const std::optional<double> number = ParseReal(text);
    if (!number)
        return L"Please enter a number for " + quoted + L".";
    if (float* const* single = std::get_if<float*>(&field.value)) {
        // A finite number beyond the float range, such as 1e39, is refused before the narrowing
        // cast, which could not represent it.
        if (std::isfinite(*number) && std::fabs(*number) > std::numeric_limits<float>::max())
            return L"Please enter a number for " + quoted + L".";
        **single = static_cast<float>(*number);
        return std::nullopt;
    }
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(*number >= field.minimum && *number <= field.maximum))
        return L"Please enter a number between " + Text(field.minimum).ToStdWstring() + L" and " +
               Text(field.maximum).ToStdWstring() + L" for " + quoted + L".";
    *std::get<double*>(field.value) = *number;
    return std::nullopt;
}

bool hbNumberFields::Read(hbPrompt& prompt) const {
    // Fields before the bad one have already been stored by then, so a caller that needs all or
    // nothing must register variables of a copy.
    for (const Field& field : m_fields) {
        if (const std::optional<std::wstring> message = Store(field)) {
            prompt.Show({misc::hbString(*message), {}, hbPromptButtons::Ok, hbPromptIcon::Exclamation, false});
            field.control->SetFocus();
            field.control->SelectAll();
            return false;
        }
    }
    return true;
}

// The control is matched by address; one that was never added gives false, just like a text that
// does not read.
bool hbNumberFields::ReadOne(const wxTextCtrl& control) const {
    for (const Field& field : m_fields)
        if (field.control == &control)
            return !Store(field);
    return false;
}
