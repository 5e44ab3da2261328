#pragma once
// misc::hbException: the base error of all libraries.
//
// It carries a code (0 when the thrower gives no number), a message, and the history of the
// exceptions it wraps, the most recently wrapped first. It deliberately does not derive from
// std::exception: every boundary that catches std::exception catches misc::hbException too.
// Raise throws and Clone copies the object as its own most-derived class.
#include <cstdint>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"

namespace misc {

class hbException {
public:
    struct HistoryEntry {
        int32_t code;
        hbString message;
    };

    // previous may be null; it is copied, the caller keeps it.
    hbException(int32_t code, const hbString& message, const hbException* previous = nullptr);
    hbException(const hbException&) = default;
    hbException& operator=(const hbException&) = default;
    virtual ~hbException() = default;

    [[noreturn]] virtual void Raise() const;
    virtual hbAutoPointer<hbException> Clone() const;

    int32_t GetCode() const { return m_code; }
    void SetCode(int32_t code) { m_code = code; }
    const hbString& GetMessage() const { return m_message; }
    void SetMessage(const hbString& message) { m_message = message; }
    const std::vector<HistoryEntry>& GetHistory() const { return m_history; }

    // The message, then ":" and each wrapped message on its own line, entry i indented by
    // i + 1 blanks and followed by ":" unless it is the last.
    hbString GetFullMessage() const;

private:
    hbString m_message;
    int32_t m_code;
    std::vector<HistoryEntry> m_history;
};

} // namespace misc

// Declares Raise and Clone for an exception class so that both keep the class.
#define HB_EXCEPTION_CLASS(Class)                                                        \
    [[noreturn]] void Raise() const override { throw *this; }                           \
    misc::hbAutoPointer<misc::hbException> Clone() const override {                      \
        return misc::hbAutoPointer<misc::hbException>(new Class(*this));                 \
    }
