#include "nc/instructions/hbGenericToolDefInstruction.h"

#include <algorithm>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"

namespace CalvexUtil {

const hbNCToolPart& hbGenericToolDefInstruction::GetPart(hbNCToolPartKind kind) const {
    return const_cast<hbGenericToolDefInstruction*>(this)->PartOf(kind);
}

hbNCToolPart& hbGenericToolDefInstruction::PartOf(hbNCToolPartKind kind) {
    switch (kind) {
    case hbNCToolPartKind::Arbor: return arborPart;
    case hbNCToolPartKind::Cutting: return cuttingPart;
    case hbNCToolPartKind::Noncutting: return noncuttingPart;
    case hbNCToolPartKind::Holder: return holderPart;
    case hbNCToolPartKind::Shaft: return shaftPart;
    }
    throw misc::hbException(0, L"Unknown tool part kind " + misc::ToString(static_cast<uint32_t>(kind)));
}

hbNCProfileContour& hbGenericToolDefInstruction::SetPart(hbNCToolPartKind kind, const hbNCToolPart& part) {
    hbNCToolPart& stored = PartOf(kind);
    // The empty inline cutting part that the statement opens by itself (or that was named
    // explicitly and has received nothing yet) is forgotten once another naming follows.
    if (partCount == 1 && partOrder[0] == hbNCToolPartKind::Cutting && cuttingPart.isFile != 1 &&
        cuttingPart.contour.empty()) {
        partCount = 0;
    }
    const auto listed = partOrder.begin() + partCount;
    if (std::find(partOrder.begin(), listed, kind) == listed) {
        partOrder[partCount] = kind;
        ++partCount;
    }
    stored = part;
    return stored.contour;
}

} // namespace CalvexUtil
