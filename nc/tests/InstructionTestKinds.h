#pragma once
// Test helper: a default instruction of any kind, held in the current-instruction variant.
#include <array>
#include <cstdint>
#include <utility>

#include "nc/instructions/hbNCCurrentInstruction.h"

namespace nctest {

// A default-constructed instruction of kind K (a move is created as a linear cut).
template <int32_t K>
CalvexUtil::hbNCInstructionOfKind<K> MakeDefaultOfKind() {
    if constexpr (CalvexUtil::hbNCInstructionOfKind<K>::kind == CalvexUtil::hbNCInstructionKind::Move) {
        return CalvexUtil::hbMoveInstruction(CalvexUtil::hbNCMoveType::LinearCut);
    } else {
        return {};
    }
}

template <int32_t... Kinds>
CalvexUtil::hbNCCurrentInstruction MakeDefaultHeld(int32_t kind, std::integer_sequence<int32_t, Kinds...>) {
    using Maker = CalvexUtil::hbNCCurrentInstruction (*)();
    static constexpr std::array<Maker, sizeof...(Kinds)> makers{
        []() -> CalvexUtil::hbNCCurrentInstruction { return MakeDefaultOfKind<Kinds>(); }...};
    return makers.at(static_cast<std::size_t>(kind))();
}

// The default instruction of a kind (0 to 27) as the variant holds it.
inline CalvexUtil::hbNCCurrentInstruction MakeDefaultHeld(int32_t kind) {
    return MakeDefaultHeld(kind, std::make_integer_sequence<int32_t, CalvexUtil::hbNCInstructionKindCount>{});
}

} // namespace nctest
