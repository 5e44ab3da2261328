#pragma once
// cadcam::hbTypedRevolvedTool: a milling or drilling tool described by a few
// numbers: the diameter, the flute (cutting) length, the shoulder length
// (cutting plus non-cutting part, the tool length) and a shoulder definition,
// followed by the parameters of its kind.
//
// Lengths are in the tool's unit system, angles in degrees. The shoulder
// definition carries its own unit system; the tool keeps it in the tool's units
// (a definition given in other units is converted when the tool takes it).
//
// Tolerances: the diameter and the flute length must be above 1e-12 (the same
// bound as the shoulder definition's values, which are made from them); the
// flute length may exceed the shoulder length, and the shoulder base length
// leave the range [flute length, shoulder length], by at most 1e-6.
//
// Virtual operations after hbRevolvedTool's twelve (part of the interface): 12
// HasShoulder, 13 ValidateNonZeroDiameter, 14 ValidateDiameter, 15
// ValidateFluteLength, 16 ValidateShoulderLength. Every concrete kind overrides
// Accept (tool visitor) with the operation of its kind.
#include "tools/base/hbRevolvedTool.h"

namespace cadcam {

class hbTypedRevolvedTool : public hbRevolvedTool {
public:
    // The shoulder: its diameter and the length from the tool tip at which it
    // starts.
    class hbShoulderDefinitionExtender : public measures::hbMeasurable {
    public:
        // 2141 for unknown units; a diameter not above 1e-12 raises
        // hbcadcamException 2185 "Invalid shoulder diameter", then a base length
        // not above 1e-12 2186 "Invalid shoulder base length".
        hbShoulderDefinitionExtender(double shoulderDiameter, double shoulderBaseLength, measures::hbUnitSystem units);
        hbShoulderDefinitionExtender(const hbShoulderDefinitionExtender&) = default;
        hbShoulderDefinitionExtender& operator=(const hbShoulderDefinitionExtender&) = default;
        ~hbShoulderDefinitionExtender() override;

        // Both values times factor.
        void Scale(measures::hbUnitSystem units, const double& factor) override;

        double GetShoulderDiameter() const { return m_shoulderDiameter; }
        double GetShoulderBaseLength() const { return m_shoulderBaseLength; }

    private:
        double m_shoulderDiameter;
        double m_shoulderBaseLength;
    };

    ~hbTypedRevolvedTool() override;

    // Arbor and holder, the three lengths, the shoulder definition; the kinds add
    // their parameters. All or nothing.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    // The shoulder length.
    double GetToolLength() const override;
    // The arbor solid's height plus the shoulder length.
    double GetOverallLength() const override;
    // The flute length.
    double GetCuttingLength() const override;
    double GetDiameter() const override;

    // True when the shoulder diameter differs from the diameter by more than
    // 1e-12.
    virtual bool HasShoulder() const;
    // hbcadcamException 2105 "Invalid tool diameter" for |diameter| <= 1e-12.
    virtual void ValidateNonZeroDiameter(double diameter) const;
    // 2105 for a diameter not above 1e-12. These three (and the shoulder
    // definition's 2185 and 2186) also refuse a value that is infinite or not a
    // number, with "the <what> is <value>, not a finite number" in the history.
    virtual void ValidateDiameter(double diameter) const;
    // 2103 "Invalid flute length" for a flute length not above 1e-12 or more than
    // 1e-6 above the stored shoulder length.
    virtual void ValidateFluteLength(double fluteLength) const;
    // 2107 "Invalid shoulder length" for a shoulder length more than 1e-6 below
    // the stored flute length.
    virtual void ValidateShoulderLength(double shoulderLength) const;

    const hbShoulderDefinitionExtender& GetShoulderDefinition() const { return m_shoulder; }

protected:
    // Constructor A, with the default shoulder (diameter = the tool diameter,
    // base length = the flute length). Errors: 2106 from the holder and arbor
    // checks, 2158 from SetDimensions, 2186, 2185 and 2187 (the base length
    // outside [flute length, shoulder length] by more than 1e-6), raised as they
    // are.
    hbTypedRevolvedTool(double diameter, const hbHolderDefinition<double>& holder, double fluteLength,
                        const hbArborDefinition<double>& arbor, double shoulderLength, measures::hbUnitSystem units);
    // Constructor B, with a given shoulder definition (converted to the tool's
    // units). Errors: 2106, 2158, 2187 as for constructor A.
    hbTypedRevolvedTool(double diameter, const hbHolderDefinition<double>& holder, double fluteLength,
                        const hbArborDefinition<double>& arbor, double shoulderLength,
                        const hbShoulderDefinitionExtender& shoulder, measures::hbUnitSystem units);
    hbTypedRevolvedTool(const hbTypedRevolvedTool& other);

    // Stores the three values, then ValidateDiameter, ValidateFluteLength and
    // ValidateShoulderLength (through the virtual table); any misc::hbException
    // of the checks becomes hbcadcamException 2158 "Couldn't construct a
    // hbTypedRevolvedTool object" with the caught error in its history.
    void SetDimensions(double diameter, double fluteLength, double shoulderLength);

private:
    // SetDimensions, then the default shoulder of constructor A (2186, 2185 as
    // they are).
    hbShoulderDefinitionExtender MakeDefaultShoulder(double diameter, double fluteLength, double shoulderLength,
                                                     measures::hbUnitSystem units);
    // 2187 unless fluteLength - 1e-6 <= base length <= shoulderLength + 1e-6.
    void CheckShoulderBaseLength() const;

    double m_diameter = 0;
    double m_fluteLength = 0;
    double m_shoulderLength = 0;
    hbShoulderDefinitionExtender m_shoulder;
};

} // namespace cadcam
