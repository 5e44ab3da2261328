#pragma once
// misc::hbFunctionalAsciiFSM: a scanner whose output symbols call functions bound by name.
// A reader binds each action of its grammar ("{SetX}" in the table) with
// RegisterFunction("SetX", function); an emitted symbol without a function raises
// misc::hbException (code 0) "Function {SetX} is not defined".
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "foundation/scanner/hbAsciiFSM.h"

namespace misc {

class hbFunctionalAsciiFSM : public hbAsciiFSM {
public:
    // Called with the scanner object when its symbol is emitted.
    using Function = std::function<void(hbFunctionalAsciiFSM&)>;

    explicit hbFunctionalAsciiFSM(std::istream& table);
    explicit hbFunctionalAsciiFSM(const std::wstring& tableFileName);

    // Binds the function to the first symbol named "{" + name + "}", replacing an earlier
    // binding; false (and nothing changed) when the table has no such symbol.
    bool RegisterFunction(const char* name, Function function);

protected:
    void OnOutput(uint8_t symbol) override;

private:
    std::vector<Function> m_functions;  // one per output symbol
};

} // namespace misc
