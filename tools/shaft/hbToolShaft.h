#pragma once
// The shaft of a generic revolved tool: cutting and non-cutting parts stacked along the tool
// axis, each a half-profile (x = radius, y = height) revolved about the axis.
//
// A shaft is an ordered list of shared part definitions; only cutting and non-cutting parts
// may appear in it. Everything done with a shaft is done by visitors over part definitions
// (namespace cadcam::hbToolShaft); all of them raise hbcadcamException 2232 "Invalid holder
// definition as tool shaft part" for a holder, 2231 "Invalid arbor definition as tool shaft
// part" for an arbor and 2184 "Unknown tool part definition." for a plain part definition,
// before any later part is looked at. An empty part pointer raises "Accessing HB_NULL
// pointer". Lengths are in the parts' units.
//
// Offsets: the parts are placed one above the other; a part's local y = 0 lies at the sum,
// over all earlier parts, of (lowest y of the part's planar box, 0 for an empty box) + height.
#include <list>
#include <utility>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/parts/hbToolPartDefinition.h"

namespace cadcam::hbToolShaft {

using PartPointer = misc::hbAutoPointer<hbToolPartDefinition<double>>;
using Shaft = std::list<PartPointer>;
using ShaftPointer = misc::hbAutoPointer<Shaft>;
// A part of the shaft (the shaft's own object, not a copy) and the offset of its base.
using PositionedPart = std::pair<PartPointer, double>;
using PositionedParts = std::vector<PositionedPart>;

// Validates every part (cutting and non-cutting profiles, see hbPartProfileValidators.h).
class hbToolShaftPartsValidator : public hbToolPartDefinitionVisitor<double> {
public:
    void Visit(const hbHolderDefinition<double>& part) override;
    void Visit(const hbArborDefinition<double>& part) override;
    void Visit(const hbNonCuttingPartDefinition<double>& part) override;
    void Visit(const hbCuttingPartDefinition<double>& part) override;
    void Visit(const hbToolPartDefinition<double>& part) override;
};

// Collects deep copies of the visited parts, in visiting order.
class hbToolShaftPartsCloner : public hbToolPartDefinitionVisitor<double> {
public:
    void Visit(const hbHolderDefinition<double>& part) override;
    void Visit(const hbArborDefinition<double>& part) override;
    void Visit(const hbNonCuttingPartDefinition<double>& part) override;
    void Visit(const hbCuttingPartDefinition<double>& part) override;
    void Visit(const hbToolPartDefinition<double>& part) override;

    const Shaft& GetShaft() const { return m_shaft; }

private:
    Shaft m_shaft;
};

// Lists the parts of a shaft with their offsets; does all its work in its constructor.
class hbToolShaftPartsExtractor : public hbToolPartDefinitionVisitor<double> {
public:
    enum Kind { cutting = 1, nonCutting = 2 };

    // kindMask: cutting, nonCutting or both. With listShared set, the parts of those kinds
    // are listed as they are (shared); otherwise copies of them go to the list of their kind.
    hbToolShaftPartsExtractor(const Shaft& shaft, int kindMask, bool listShared);

    void Visit(const hbHolderDefinition<double>& part) override;
    void Visit(const hbArborDefinition<double>& part) override;
    void Visit(const hbNonCuttingPartDefinition<double>& part) override;
    void Visit(const hbCuttingPartDefinition<double>& part) override;
    void Visit(const hbToolPartDefinition<double>& part) override;

    const PositionedParts& GetPositionedParts() const { return m_positionedParts; }
    const std::vector<std::pair<hbCuttingPartDefinition<double>, double>>& GetCuttingPartCopies() const {
        return m_cuttingCopies;
    }
    const std::vector<std::pair<hbNonCuttingPartDefinition<double>, double>>& GetNonCuttingPartCopies() const {
        return m_nonCuttingCopies;
    }

private:
    std::vector<std::pair<hbCuttingPartDefinition<double>, double>> m_cuttingCopies;
    std::vector<std::pair<hbNonCuttingPartDefinition<double>, double>> m_nonCuttingCopies;
    PositionedParts m_positionedParts;
    double m_offset = 0;
    int m_lastKind = 0;
    int m_kindMask;
    bool m_listShared;
    const PartPointer* m_current = nullptr;
};

// Measures a shaft: its parts are stacked from 0 upwards (a part starts at the running top
// plus its lowest y); parts with an empty planar box are skipped. The diameter is twice the
// largest radius of the cutting parts, whose solids must be revolved (the cast error of
// CastToRevolvedSolid otherwise).
class hbBasicToolShaftAnalyser : public hbToolPartDefinitionVisitor<double> {
public:
    void Visit(const hbHolderDefinition<double>& part) override;
    void Visit(const hbArborDefinition<double>& part) override;
    void Visit(const hbNonCuttingPartDefinition<double>& part) override;
    void Visit(const hbCuttingPartDefinition<double>& part) override;
    void Visit(const hbToolPartDefinition<double>& part) override;

    // The lowest point of the measured parts: 0 for a shaft without parts, and 1e308 (the
    // start value) when every part has an empty box; callers test the length (0) first.
    double GetLowestPoint() const;
    // From the lowest point to the highest; 0 without extent.
    double GetLength() const { return m_length; }
    // From the start of the cutting parts to the end of the last one measured.
    double GetCuttingLength() const { return m_cuttingLength; }
    double GetDiameter() const { return m_diameter; }

private:
    // Places a part with its lowest y and height; true when it had an extent.
    bool Place(const hbToolPartDefinition<double>& part, bool isCutting);

    double m_top = 0;
    double m_bottom = 1e308;
    double m_length = 0;
    double m_cuttingLength = 0;
    double m_diameter = 0;
    double m_cuttingStart = 1e308;
    bool m_visited = false;  // a part was visited, with or without an extent
};

// A new shaft sharing the given parts, after every part passed hbToolShaftPartsValidator.
ShaftPointer MakeValidatedShaft(const Shaft& shaft);
// A new shaft of deep copies of the given parts.
ShaftPointer CloneShaft(const Shaft& shaft);
// A new shaft of deep copies converted to units (each from its own unit system; relabel only
// when relabelOnly is set). The given shaft and its parts are not changed.
ShaftPointer ConvertShaftUnits(const Shaft& shaft, measures::hbUnitSystem units, bool relabelOnly);
// All parts, the cutting parts, the non-cutting parts, with their offsets.
PositionedParts GetShaftParts(const Shaft& shaft);
PositionedParts GetCuttingParts(const Shaft& shaft);
PositionedParts GetNonCuttingParts(const Shaft& shaft);
// A fresh analyser that has visited every part in order.
hbBasicToolShaftAnalyser AnalyseShaft(const Shaft& shaft);

} // namespace cadcam::hbToolShaft
