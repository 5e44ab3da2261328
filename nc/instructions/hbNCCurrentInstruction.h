#pragma once
// hbNCCurrentInstruction: the one instruction under construction while a statement is scanned,
// held by value as one alternative of a boost::variant over the 28 instruction classes.
//
// The alternatives are in kind order, so which() is the instruction kind (GetKind). The holder
// is never empty: it starts as a default cube stock. Assigning an instruction of the same kind
// copy-assigns in place; another kind replaces the content with the strong guarantee: every
// alternative is nothrow move constructible, so the new instruction is first copied aside and
// then moved in, and a throwing copy leaves the old instruction and its kind in place.
#include <type_traits>

#include <boost/mpl/at.hpp>
#include <boost/mpl/size.hpp>
#include <boost/mpl/vector/vector30.hpp>
#include <boost/variant.hpp>

#include "nc/instructions/hbNCInstructions.h"

namespace CalvexUtil {

// A plain boost::variant<...> is limited to 20 alternatives by the default type-list size of
// Boost.MPL; a variant over a numbered vector is not.
using hbNCInstructionTypes = boost::mpl::vector28<
    hbCubeStockDefInstruction, hbCylinderStockDefInstruction, hbProfileStockDefInstruction,
    hbFileStockDefInstruction, hbBasicToolDefInstruction, hbCylinderLatheToolDefInstruction,
    hbDiamondLatheToolDefInstruction, hbDrillLatheToolDefInstruction, hbTrapezLatheToolDefInstruction,
    hbGenericLatheToolDefInstruction, hbGenericToolDefInstruction, hbWireToolDefInstruction,
    hbTurningRotaryAxisInstruction, hbFileTargetDefInstruction, hbFileCombineStockInstruction,
    hbFileSubstractStockInstruction, hbFileCollisionDefInstruction, hbEngagementOutputFileDefInstruction,
    hbEngagementPrecisionDefInstruction, hbMoveInstruction, hbArcMoveInstruction,
    hbTurningSpindleModeInstruction, hbMaxMoveLengthInstruction, hbAddCollisionMeshInstruction,
    hbCollisionMeshSafetyInstruction, hbWirePlanesInstruction, hbEccentricToolSpindleModeInstruction,
    hbAdditiveBoxInstruction>;

using hbNCCurrentInstruction = boost::make_variant_over<hbNCInstructionTypes>::type;

// The alternative of a kind.
template <int32_t Kind>
using hbNCInstructionOfKind = typename boost::mpl::at_c<hbNCInstructionTypes, Kind>::type;

namespace detail {
template <int32_t... Kinds>
constexpr bool AlternativesAreInKindOrder(std::integer_sequence<int32_t, Kinds...>) {
    return ((hbNCInstructionOfKind<Kinds>::kind == static_cast<hbNCInstructionKind>(Kinds)) && ...);
}
template <int32_t... Kinds>
constexpr bool AlternativesMoveWithoutThrowing(std::integer_sequence<int32_t, Kinds...>) {
    return (std::is_nothrow_move_constructible_v<hbNCInstructionOfKind<Kinds>> && ...);
}
} // namespace detail

static_assert(boost::mpl::size<hbNCInstructionTypes>::value == hbNCInstructionKindCount);
static_assert(detail::AlternativesAreInKindOrder(std::make_integer_sequence<int32_t, hbNCInstructionKindCount>{}),
              "the variant's index must equal the instruction kind");
static_assert(detail::AlternativesMoveWithoutThrowing(std::make_integer_sequence<int32_t, hbNCInstructionKindCount>{}),
              "replacing the current instruction relies on nothrow moves for the strong guarantee");

// The kind of the held instruction.
inline hbNCInstructionKind GetKind(const hbNCCurrentInstruction& current) {
    return static_cast<hbNCInstructionKind>(current.which());
}

} // namespace CalvexUtil
