#pragma once
// GENERICTOOL: a revolved tool assembled from up to five parts (arbor, cutting, non-cutting,
// holder, shaft), each an inline contour or a mesh file, with the order in which the statement
// first named them.
//
// Part order: partOrder[0 .. partCount) lists each named part kind once, in the order of its
// first naming; a part named again keeps its place and takes the content of its last naming.
// The statement opens an empty inline cutting part by itself; a part setter forgets that part
// again when it is still the only one listed, not a file, and without elements, so that
// "GENERICTOOL HOLDER ..." lists only the holder while elements given before any part keyword
// stay in the cutting part.
#include <array>
#include <cstdint>

#include "nc/instructions/hbNCToolPart.h"
#include "nc/instructions/hbToolDefInstructions.h"

namespace CalvexUtil {

class hbGenericToolDefInstruction final : public hbToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(GenericTool)
public:
    using PartOrder = std::array<hbNCToolPartKind, hbNCToolPartKindCount>;

    hbNCToolType GetToolType() const override { return hbNCToolType::Generic; }

    uint32_t GetPartCount() const { return partCount; }
    // The first GetPartCount() entries are the listed part kinds; the rest are unused.
    const PartOrder& GetPartOrder() const { return partOrder; }
    const hbNCToolPart& GetArborPart() const { return arborPart; }
    const hbNCToolPart& GetCuttingPart() const { return cuttingPart; }
    const hbNCToolPart& GetNoncuttingPart() const { return noncuttingPart; }
    const hbNCToolPart& GetHolderPart() const { return holderPart; }
    const hbNCToolPart& GetShaftPart() const { return shaftPart; }
    // The part of a kind.
    const hbNCToolPart& GetPart(hbNCToolPartKind kind) const;
    // The part of a kind for changing it in place (its place in the part order stays).
    hbNCToolPart& EditPart(hbNCToolPartKind kind) { return PartOf(kind); }

    // Each lists the part (see the file comment), replaces it by the given one and returns the
    // stored part's contour; the reference stays valid while this instruction lives.
    hbNCProfileContour& SetArborPart(const hbNCToolPart& part) { return SetPart(hbNCToolPartKind::Arbor, part); }
    hbNCProfileContour& SetCuttingPart(const hbNCToolPart& part) { return SetPart(hbNCToolPartKind::Cutting, part); }
    hbNCProfileContour& SetNoncuttingPart(const hbNCToolPart& part) { return SetPart(hbNCToolPartKind::Noncutting, part); }
    hbNCProfileContour& SetHolderPart(const hbNCToolPart& part) { return SetPart(hbNCToolPartKind::Holder, part); }
    hbNCProfileContour& SetShaftPart(const hbNCToolPart& part) { return SetPart(hbNCToolPartKind::Shaft, part); }

private:
    hbNCProfileContour& SetPart(hbNCToolPartKind kind, const hbNCToolPart& part);
    hbNCToolPart& PartOf(hbNCToolPartKind kind);

    uint32_t partCount = 0;
    hbNCToolPart arborPart;
    hbNCToolPart cuttingPart;
    hbNCToolPart noncuttingPart;
    hbNCToolPart holderPart;
    hbNCToolPart shaftPart;
    PartOrder partOrder{};
    // Whether the tool is added to the tools already mounted rather than replacing them.
    HB_NC_VALUE(bool, AddingMode, addingMode, false)
};

} // namespace CalvexUtil
