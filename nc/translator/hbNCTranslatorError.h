#pragma once
// hbNCTranslatorError: what the translator's actions raise when a statement asks for something
// its instruction cannot take (a value for a field of another kind of instruction, a profile
// element where there is no contour, a file name that is not UTF-8).
//
// It is a std::exception, not a misc::hbException: a handler that catches only
// misc::hbException does not catch it, so every boundary that reports errors must catch
// std::exception as well. what() says which action failed and why.
#include <exception>
#include <string>

namespace CalvexUtil {

class hbNCTranslatorError : public std::exception {
public:
    explicit hbNCTranslatorError(std::string what) : m_what(std::move(what)) {}
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

} // namespace CalvexUtil
