#pragma once
// Helpers shared by the tool-model tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hbException.h"

namespace tooltest {

// The code and message of the misc::hbException that action raises; code -1 when none.
inline std::pair<int32_t, std::wstring> ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    return {-1, L""};
}

// The code of the misc::hbException that action raises; -1 when none.
inline int32_t CodeOf(auto&& action) { return ErrorOf(action).first; }

// The codes of the raised exception followed by those of its history; empty when none.
inline std::vector<int32_t> CodeChainOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        std::vector<int32_t> codes{e.GetCode()};
        for (const auto& entry : e.GetHistory())
            codes.push_back(entry.code);
        return codes;
    }
    return {};
}

inline const std::wstring nullPointer = L"Accessing HB_NULL pointer";

} // namespace tooltest
