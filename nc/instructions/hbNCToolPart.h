#pragma once
// hbNCToolPart: one part of a generic tool as a statement describes it: either an inline
// contour (isFile 0) or a mesh file (isFile 1, fileName names it, UTF-32, as written).
#include <cstdint>
#include <string>

#include "nc/instructions/hbNCProfileElement.h"

namespace CalvexUtil {

// The kinds of part a generic tool can list. The values are stored in a tool's part order.
enum class hbNCToolPartKind : uint32_t { Arbor = 0, Cutting = 1, Noncutting = 2, Holder = 3, Shaft = 4 };

// Number of part kinds, and so the most parts a generic tool lists.
inline constexpr uint32_t hbNCToolPartKindCount = 5;

struct hbNCToolPart {
    hbNCProfileContour contour;
    std::u32string fileName;
    int32_t isFile = 0;

    bool operator==(const hbNCToolPart&) const = default;
};

} // namespace CalvexUtil
