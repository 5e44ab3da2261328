#pragma once
// The selection of a tool's parts: cutting part, non-cutting part, arbor and holder.
//
// hbToolMeshPartFlags is the bit set the tool mesh creators take (1 cutting part, 2 non-cutting
// part, 4 arbor, 8 holder); hbToolPartSelection is the same selection as four named booleans,
// which the approximations take. Members are set by name only, never by position:
//     hbToolPartSelection parts{.arbor = true, .holder = true};
#include <cstdint>

namespace cadcam {

using hbToolMeshPartFlags = int32_t;

inline constexpr hbToolMeshPartFlags hbToolMeshCuttingPart = 1;
inline constexpr hbToolMeshPartFlags hbToolMeshNonCuttingPart = 2;
inline constexpr hbToolMeshPartFlags hbToolMeshArbor = 4;
inline constexpr hbToolMeshPartFlags hbToolMeshHolder = 8;

struct hbToolPartSelection {
    bool cuttingPart = false;
    bool nonCuttingPart = false;
    bool arbor = false;
    bool holder = false;

    bool operator==(const hbToolPartSelection&) const = default;
};

// Each member true exactly when its bit is set; other bits are ignored.
constexpr hbToolPartSelection ToPartSelection(hbToolMeshPartFlags flags) {
    return hbToolPartSelection{.cuttingPart = (flags & hbToolMeshCuttingPart) != 0,
                               .nonCuttingPart = (flags & hbToolMeshNonCuttingPart) != 0,
                               .arbor = (flags & hbToolMeshArbor) != 0,
                               .holder = (flags & hbToolMeshHolder) != 0};
}

} // namespace cadcam
