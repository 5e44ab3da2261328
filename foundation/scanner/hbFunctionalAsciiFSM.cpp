/*
 * Turns output symbols into calls of functions kept in a vector indexed by symbol number. The base
 * constructor loads the table before the vector is sized from symbolCount. Functions are bound by
 * name afterwards and run from inside Step.
 */
#include "foundation/scanner/hbFunctionalAsciiFSM.h"

#include <algorithm>

#include "foundation/hbException.h"
#include "foundation/hbString.h"

namespace misc {

hbFunctionalAsciiFSM::hbFunctionalAsciiFSM(std::istream& table)
    : hbAsciiFSM(table), m_functions(symbolCount) {}

hbFunctionalAsciiFSM::hbFunctionalAsciiFSM(const std::wstring& tableFileName)
    : hbAsciiFSM(tableFileName), m_functions(symbolCount) {}

bool hbFunctionalAsciiFSM::RegisterFunction(const char* name, Function function) {
    // The names in the table include the braces. A null name is looked up as {}.
    const std::string wanted = std::string("{") + (name ? name : "") + "}";
    const auto found = std::find(symbolNames.begin(), symbolNames.end(), wanted);
    if (found == symbolNames.end())
        return false;
    // Passing an empty function removes the binding, so the symbol raises the exception again.
    m_functions[static_cast<std::size_t>(found - symbolNames.begin())] = std::move(function);
    return true;
}

void hbFunctionalAsciiFSM::OnOutput(uint8_t symbol) {
    // The table loader guarantees symbol < symbolCount.
    const Function& function = m_functions[symbol];
    if (!function)
        throw hbException(0, hbString("Function " + symbolNames[symbol] + " is not defined"));
    function(*this);
}

} // namespace misc
