/*
 * Checks, copies, lists and measures tool shafts by sending visitors over their parts in list
 * order. The free functions at the end are the entry points: each creates a fresh visitor, passes
 * it to every part through Accept and returns what it gathered. The extractor and the analyser
 * carry a running position from part to part, so the order of the list decides the result and a
 * visitor must not be reused for a second shaft.
 */
#include "tools/shaft/hbToolShaft.h"

#include "foundation/hbcadcamException.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/validation/hbCastToRevolvedSolid.h"
#include "tools/validation/hbPartProfileValidators.h"

namespace cadcam::hbToolShaft {
namespace {

constexpr int32_t kInvalidArbor = 2231;
constexpr int32_t kInvalidHolder = 2232;
constexpr int32_t kUnknownPart = 2184;

// The lowest y of the part's planar box, 0 for an empty box.
double LowestY(const hbToolPartDefinition<double>& part) {
    // The box stays uninitialized for a part without a profile, and its min must not be read then.
    hb2dBoundingBox<double> box;
    part.GetPlanarBoundingBox(box);
    return box.IsInitialized() ? box.min.y : 0.0;
}

} // namespace

// Validator

void hbToolShaftPartsValidator::Visit(const hbHolderDefinition<double>&) { throw hbcadcamException(kInvalidHolder); }
void hbToolShaftPartsValidator::Visit(const hbArborDefinition<double>&) { throw hbcadcamException(kInvalidArbor); }
void hbToolShaftPartsValidator::Visit(const hbNonCuttingPartDefinition<double>& part) {
    ValidateNonCuttingPart(part);
}
void hbToolShaftPartsValidator::Visit(const hbCuttingPartDefinition<double>& part) { ValidateCuttingPart(part); }
void hbToolShaftPartsValidator::Visit(const hbToolPartDefinition<double>&) { throw hbcadcamException(kUnknownPart); }

// Cloner

void hbToolShaftPartsCloner::Visit(const hbHolderDefinition<double>&) { throw hbcadcamException(kInvalidHolder); }
void hbToolShaftPartsCloner::Visit(const hbArborDefinition<double>&) { throw hbcadcamException(kInvalidArbor); }
void hbToolShaftPartsCloner::Visit(const hbNonCuttingPartDefinition<double>& part) {
    // The copy is made with the concrete type, so nothing specific to a non-cutting part is lost,
    // as it would be by copying through the base class.
    m_shaft.push_back(PartPointer(new hbNonCuttingPartDefinition<double>(part)));
}
void hbToolShaftPartsCloner::Visit(const hbCuttingPartDefinition<double>& part) {
    m_shaft.push_back(PartPointer(new hbCuttingPartDefinition<double>(part)));
}
void hbToolShaftPartsCloner::Visit(const hbToolPartDefinition<double>&) { throw hbcadcamException(kUnknownPart); }

// Extractor

hbToolShaftPartsExtractor::hbToolShaftPartsExtractor(const Shaft& shaft, int kindMask, bool listShared)
    : m_kindMask(kindMask), m_listShared(listShared) {
    // The offset grows after each visit and also for parts the mask leaves out, so a listed part
    // keeps its true place. Parts with (lowest y, height) of (0, 10), (2, 20) and (0, 5) get the
    // offsets 0, 10 and 32.
    for (const PartPointer& part : shaft) {
        // Visit receives only a reference to the part; the shared listing needs the owning
        // pointer, which is valid just for this loop.
        m_current = &part;
        part->Accept(*this);
        m_offset += LowestY(*part) + part->GetHeight();
    }
    m_current = nullptr;
}

void hbToolShaftPartsExtractor::Visit(const hbHolderDefinition<double>&) { throw hbcadcamException(kInvalidHolder); }
void hbToolShaftPartsExtractor::Visit(const hbArborDefinition<double>&) { throw hbcadcamException(kInvalidArbor); }

void hbToolShaftPartsExtractor::Visit(const hbNonCuttingPartDefinition<double>& part) {
    m_lastKind = nonCutting;
    if (!(m_kindMask & nonCutting))
        return;
    // Sharing hands out the shaft's own object, so a change made through the list shows in the
    // shaft; the copies are independent.
    if (m_listShared)
        m_positionedParts.emplace_back(*m_current, m_offset);
    else
        m_nonCuttingCopies.emplace_back(part, m_offset);
}

void hbToolShaftPartsExtractor::Visit(const hbCuttingPartDefinition<double>& part) {
    m_lastKind = cutting;
    if (!(m_kindMask & cutting))
        return;
    if (m_listShared)
        m_positionedParts.emplace_back(*m_current, m_offset);
    else
        m_cuttingCopies.emplace_back(part, m_offset);
}

void hbToolShaftPartsExtractor::Visit(const hbToolPartDefinition<double>&) { throw hbcadcamException(kUnknownPart); }

// Analyser

void hbBasicToolShaftAnalyser::Visit(const hbHolderDefinition<double>&) { throw hbcadcamException(kInvalidHolder); }
void hbBasicToolShaftAnalyser::Visit(const hbArborDefinition<double>&) { throw hbcadcamException(kInvalidArbor); }
void hbBasicToolShaftAnalyser::Visit(const hbNonCuttingPartDefinition<double>& part) { Place(part, false); }

void hbBasicToolShaftAnalyser::Visit(const hbCuttingPartDefinition<double>& part) {
    // A part without an extent has no say in the diameter, and its solid is not cast.
    if (!Place(part, true))
        return;
    const double diameter = 2 * CastToRevolvedSolid(*part.GetSolidDefinition()).GetMaxRadius();
    // The widest cutting part wins; the tolerance keeps rounding noise from replacing the value.
    if (diameter > m_diameter + 1e-12)
        m_diameter = diameter;
}

void hbBasicToolShaftAnalyser::Visit(const hbToolPartDefinition<double>&) { throw hbcadcamException(kUnknownPart); }

// Traced for a non-cutting part (lowest y 0, height 10) and then a cutting part (0, 20): the first
// sets bottom 0, top 10 and length 10; the second runs from 10 to 30, giving length 30, cutting
// start 10 and cutting length 20.
bool hbBasicToolShaftAnalyser::Place(const hbToolPartDefinition<double>& part, bool isCutting) {
    m_visited = true;
    hb2dBoundingBox<double> box;
    part.GetPlanarBoundingBox(box);
    if (!box.IsInitialized())
        return false;
    const double height = part.GetHeight();
    const double start = m_top + box.min.y;
    const double end = start + height;
    // 1e308 marks that no cutting part has been placed yet. The start is taken before m_top moves,
    // so it is the top of the parts below.
    if (isCutting && m_cuttingStart == 1e308)
        m_cuttingStart = m_top;
    const double previousBottom = m_bottom;
    // A zero length means nothing with an extent has been placed, so this part sets both ends
    // whatever the start values are.
    const bool first = m_length == 0;
    if (m_bottom > start || first)
        m_bottom = start;
    if (end > m_top || first)
        m_top = end;
    m_length = m_top - m_bottom;
    if (isCutting) {
        // When this cutting part moved the bottom, cutting begins there. A first cutting part with
        // lowest y 2 and height 20 sets the start to 0 above, then to 2 here, so the cutting
        // length is 20 and not 22.
        if (m_bottom != previousBottom)
            m_cuttingStart = m_bottom;
        m_cuttingLength = end - m_cuttingStart;
    }
    return true;
}

double hbBasicToolShaftAnalyser::GetLowestPoint() const { return m_visited ? m_bottom : 0.0; }

// Shaft operations

ShaftPointer MakeValidatedShaft(const Shaft& shaft) {
    // Validation finishes before the list is created, so a bad part yields no shaft. The new list
    // has its own order and length but shares the part objects with the given one.
    hbToolShaftPartsValidator validator;
    for (const PartPointer& part : shaft)
        part->Accept(validator);
    return ShaftPointer(new Shaft(shaft));
}

ShaftPointer CloneShaft(const Shaft& shaft) {
    hbToolShaftPartsCloner cloner;
    for (const PartPointer& part : shaft)
        part->Accept(cloner);
    return ShaftPointer(new Shaft(cloner.GetShaft()));
}

ShaftPointer ConvertShaftUnits(const Shaft& shaft, measures::hbUnitSystem units, bool relabelOnly) {
    // ChangeUnits alters a part in place, so it must work on clones; other shafts may share the
    // originals.
    ShaftPointer converted = CloneShaft(shaft);
    for (const PartPointer& part : *converted)
        part->ChangeUnits(units, relabelOnly);
    return converted;
}

// The extractor is a temporary and its getter returns a reference into it; returning by value
// copies the list before the temporary is destroyed, so the return type must not become a
// reference.
PositionedParts GetShaftParts(const Shaft& shaft) {
    return hbToolShaftPartsExtractor(shaft, hbToolShaftPartsExtractor::cutting | hbToolShaftPartsExtractor::nonCutting,
                                     true)
        .GetPositionedParts();
}

// Offsets still count the non-cutting parts below: a cutting part above a shank of height 10 is
// listed at 10, not 0.
PositionedParts GetCuttingParts(const Shaft& shaft) {
    return hbToolShaftPartsExtractor(shaft, hbToolShaftPartsExtractor::cutting, true).GetPositionedParts();
}

PositionedParts GetNonCuttingParts(const Shaft& shaft) {
    return hbToolShaftPartsExtractor(shaft, hbToolShaftPartsExtractor::nonCutting, true).GetPositionedParts();
}

hbBasicToolShaftAnalyser AnalyseShaft(const Shaft& shaft) {
    hbBasicToolShaftAnalyser analyser;
    for (const PartPointer& part : shaft)
        part->Accept(analyser);
    return analyser;
}

} // namespace cadcam::hbToolShaft
