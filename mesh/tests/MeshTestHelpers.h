#pragma once
// Helpers shared by the mesh tests.
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/hbException.h"
#include "foundation/hbRangeException.h"

namespace meshtest {

// The code and message of the misc::hbException that action raises; code -1 when none.
inline std::pair<int32_t, std::wstring> ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    return {-1, L""};
}

// The maximum and given index of the misc::hbIdxRangeException that action raises; (0, 0) when
// it raises none.
inline std::pair<unsigned long long, unsigned long long> IndexErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbIdxRangeException<unsigned long long>& e) {
        return {e.GetMaxIndex(), e.GetGivenIndex()};
    }
    return {0, 0};
}

inline const std::pair<int32_t, std::wstring> nullPointer{0, L"Accessing HB_NULL pointer"};
inline const std::pair<int32_t, std::wstring> unitsDiffer{3512, L"Could not merge two meshes with different units type"};
inline const std::pair<int32_t, std::wstring> precisionDiffers{
    3515, L"Could not merge two meshes with different point coordinates precision"};
inline const std::pair<int32_t, std::wstring> infinityPoints{3514,
                                                             L"Operation failed because meshes have infinity points"};
inline const std::pair<int32_t, std::wstring> noError{-1, L""};

} // namespace meshtest
