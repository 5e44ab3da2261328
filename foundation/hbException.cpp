/*
 * Builds, copies and prints errors that carry the messages of the errors they wrap, held as one
 * flat list.
 */
#include "foundation/hbException.h"

namespace misc {

hbException::hbException(int32_t code, const hbString& message, const hbException* previous)
    : m_message(message), m_code(code) {
    if (previous) {
        m_history.reserve(previous->m_history.size() + 1);
        // The wrapped error goes in front of its own history: wrapping B, which wrapped A, gives
        // B, A.
        m_history.push_back({previous->m_code, previous->m_message});
        m_history.insert(m_history.end(), previous->m_history.begin(), previous->m_history.end());
    }
}

// throw copies by static type, so a derived class must override this to be caught as itself.
void hbException::Raise() const { throw *this; }

hbAutoPointer<hbException> hbException::Clone() const { return hbAutoPointer<hbException>(new hbException(*this)); }

hbString hbException::GetFullMessage() const {
    if (m_history.empty())
        return m_message;
    std::wstring text = m_message.GetText() + L":";
    // Messages outer, inner and root give "outer:", " inner:" and "  root" on three lines.
    for (std::size_t i = 0; i < m_history.size(); ++i) {
        text += L"\n ";
        text.append(i, L' ');
        text += m_history[i].message.GetText();
        if (i + 1 < m_history.size())
            text += L":";
    }
    return hbString(std::move(text));
}

void ThrowNullPointerAccess() { throw hbException(0, L"Accessing HB_NULL pointer"); }

void ThrowNotImplemented() { throw hbException(0, L"Not implemented"); }

} // namespace misc
