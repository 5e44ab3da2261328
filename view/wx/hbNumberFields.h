#pragma once
// hbNumberFields: the number edits of a dialog with the value each one edits. Numbers are shown
// and read in the C locale, whatever the user's locale: a float or double with six significant
// digits ("%g" style, a dot always), an int as decimal digits. A field reads only when its whole
// text (blanks around it allowed) is one number of its kind, within its range when it has one.
// A field that does not read is named in the message, takes the focus with its text selected,
// and the value it edits keeps what it held (so does every value after it: reading stops at
// the first bad field).
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <wx/string.h>

class hbPrompt;
class wxTextCtrl;

class hbNumberFields {
public:
    // value must outlive the fields; name is the field's label as the dialog shows it.
    void Add(wxTextCtrl& field, const wchar_t* name, float& value);
    void Add(wxTextCtrl& field, const wchar_t* name, int& value);
    // A double that must lie within [minimum, maximum].
    void Add(wxTextCtrl& field, const wchar_t* name, double& value, double minimum, double maximum);

    // The values into their fields (without change events).
    void Show() const;
    // Every field into its value, in the order added; false after the message when one does not
    // read.
    bool Read(hbPrompt& prompt) const;
    // One field into its value, without a message; false when it does not read.
    bool ReadOne(const wxTextCtrl& field) const;

    static wxString Text(double value);
    static wxString Text(int value);
    static std::optional<double> ParseReal(const wxString& text);
    static std::optional<int> ParseInt(const wxString& text);

private:
    struct Field {
        wxTextCtrl* control;
        std::wstring name;
        std::variant<float*, int*, double*> value;
        double minimum;
        double maximum;
    };
    // The field's value from its text, or the message that says why not.
    static std::optional<std::wstring> Store(const Field& field);

    std::vector<Field> m_fields;
};
