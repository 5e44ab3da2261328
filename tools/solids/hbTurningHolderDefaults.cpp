#include "tools/solids/hbTurningHolderDefaults.h"

#include <cmath>

#include "foundation/hbcadcamException.h"

namespace cadcam {
namespace {

constexpr int32_t kInvalidInsertType = 2264;
constexpr int32_t kInvalidType = 2267;
constexpr int32_t kNotPositive = 2268;
constexpr int32_t kNotZero = 2040;
constexpr int32_t kFNotBetweenDAndC = 2049;
// An absolute slack: ordered comparisons must hold by more than this, while the zero check and the
// inclusive angle limits are met within it.
constexpr double kEpsilon = 1e-12;

enum class InsertGroup { Triangle, FourSided, ManySided, Groove };

// The range check comes first, so the last return is reached for 8 alone: 0 is Triangle, 1 to 3
// FourSided, 4 to 7 ManySided.
InsertGroup GroupOf(int32_t insertType) {
    if (insertType < 0 || insertType > 8)
        throw hbcadcamException(kInvalidInsertType);
    if (insertType == 0)
        return InsertGroup::Triangle;
    if (insertType <= 3)
        return InsertGroup::FourSided;
    if (insertType <= 7)
        return InsertGroup::ManySided;
    return InsertGroup::Groove;
}

// The rule forms of the parameter checks; each raises its code when the value fails.
void Positive(double x) {
    // Written as a negated comparison, here and in the checks below, so that a NaN, for which
    // these comparisons are false, raises as well.
    if (!(x > kEpsilon))
        throw hbcadcamException(kNotPositive);
}
void Zero(double x) {
    if (!(std::fabs(x) <= kEpsilon))
        throw hbcadcamException(kNotZero);
}
void Greater(double x, double y, int32_t code) {
    if (!(x > y + kEpsilon))
        throw hbcadcamException(code);
}
void Angle90(double x, int32_t code) {
    // 0 raises and 90 passes; the 360 form below lets both of its ends pass.
    if (!(x - kEpsilon > 0 && x <= 90.000000000001))
        throw hbcadcamException(code);
}
void Angle360(double x, int32_t code) {
    if (!(x + kEpsilon >= 0 && x <= 360.000000000001))
        throw hbcadcamException(code);
}
void LessThanAMinusB(double x, const hbTurningHolderParameters& p, int32_t code) {
    if (!(x < p.A - p.B - kEpsilon))
        throw hbcadcamException(code);
}
void FBetweenDAndC(const hbTurningHolderParameters& p) {
    if (!(p.D < p.F - kEpsilon && p.F < p.C - kEpsilon))
        throw hbcadcamException(kFNotBetweenDAndC);
}

void ValidateTriangle(const hbTurningHolderParameters& p) {
    // The first failing check decides the code: A = 0 with B = 30 raises 2268, not 2271. Letters
    // that a holder type does not use must be zero, so values left over from another type raise.
    Positive(p.A); Positive(p.B); Positive(p.C); Zero(p.H); Zero(p.I); Greater(p.A, p.B, 2271);
    switch (p.holderType) {
    case 0:
        Positive(p.D); Positive(p.E); Positive(p.F); Zero(p.G);
        Greater(p.D, p.C, 2046); Greater(p.C, p.F, 2044); Greater(p.B, p.E, 2274);
        break;
    case 1:
        Positive(p.D); Angle90(p.E, 2269); Zero(p.F); Zero(p.G); Greater(p.D, p.C, 2046);
        break;
    case 2:
        Zero(p.D); Zero(p.E); Zero(p.F); Zero(p.G);
        break;
    case 3:
        Positive(p.D); Angle90(p.E, 2269); Angle360(p.F, 2270); Zero(p.G); Greater(p.D, p.C, 2046);
        break;
    case 8:
        Positive(p.D); Positive(p.E); Positive(p.F); Positive(p.G);
        Greater(p.D, p.C, 2046); Greater(p.C, p.F, 2044); Greater(p.B, p.E, 2274);
        // E is bounded twice, by B and by A - B; with the default 100 and 70 the second limit, 30,
        // is the tighter.
        LessThanAMinusB(p.E, p, 2047); LessThanAMinusB(p.G, p, 2048);
        break;
    }
}

void ValidateFourSided(const hbTurningHolderParameters& p) {
    Positive(p.A); Positive(p.B); Positive(p.C); Greater(p.A, p.B, 2271);
    switch (p.holderType) {
    case 0:
    case 2:
        Positive(p.D); Angle90(p.E, 2269); Angle360(p.F, 2270); Zero(p.G); Zero(p.H); Zero(p.I);
        Greater(p.D, p.C, 2046);
        break;
    case 1:
    case 3:
    case 9:
        Positive(p.D); Positive(p.E); Positive(p.F); Angle360(p.G, 2056); Zero(p.H); Zero(p.I);
        Greater(p.D, p.C, 2046); Greater(p.C, p.F, 2044); Greater(p.B, p.E, 2274);
        break;
    case 4:
        Zero(p.D); Zero(p.E); Zero(p.F); Zero(p.G); Zero(p.H); Zero(p.I);
        break;
    case 5:
        // D is an angle in this type, so it is not compared with C; type 8 below treats D
        // likewise, with a range up to 360.
        Angle90(p.D, 2275); Zero(p.E); Zero(p.F); Zero(p.G); Zero(p.H); Zero(p.I);
        break;
    case 6:
        Positive(p.D); Angle90(p.E, 2269); Zero(p.F); Zero(p.G); Zero(p.H); Zero(p.I);
        Greater(p.D, p.C, 2046);
        break;
    case 8:
        Positive(p.F); Positive(p.E); Angle360(p.D, 2055); Zero(p.G); Zero(p.H); Zero(p.I);
        Greater(p.C, p.F, 2044); Greater(p.B, p.E, 2274);
        break;
    case 10:
        Positive(p.D); Positive(p.E); Positive(p.F); Zero(p.G); Zero(p.H); Zero(p.I);
        Greater(p.D, p.C, 2046); Greater(p.C, p.F, 2044); Greater(p.B, p.E, 2274);
        break;
    }
}

void ValidateManySided(const hbTurningHolderParameters& p) {
    Positive(p.A); Positive(p.B); Positive(p.C); Positive(p.D); Greater(p.A, p.B, 2271);
    switch (p.holderType) {
    case 0:
        Angle90(p.E, 2269); Zero(p.F); Zero(p.G); Zero(p.H); Zero(p.I);
        // Comparing halves doubles the slack: C must exceed D by more than 2e-12, against 1e-12 in
        // type 1.
        Greater(p.C / 2, p.D / 2, 2272);
        break;
    case 1:
        Angle90(p.E, 2269); Positive(p.F); Zero(p.G); Zero(p.H); Zero(p.I);
        Greater(p.C, p.D, 2272); FBetweenDAndC(p);
        break;
    case 8:
        Positive(p.E); Positive(p.F); Positive(p.G); Positive(p.H); Angle90(p.I, 2054);
        // Here D must be larger than C, the opposite of types 0 and 1.
        Greater(p.A, p.B, 2271); Greater(p.D, p.C, 2046); Greater(p.C, p.F, 2044);
        LessThanAMinusB(p.E, p, 2047);
        break;
    }
}

void ValidateGroove(const hbTurningHolderParameters& p) {
    Positive(p.A); Positive(p.B); Positive(p.C); Positive(p.D);
    Zero(p.F); Zero(p.G); Zero(p.H); Zero(p.I);
    switch (p.holderType) {
    case 0:
        Angle90(p.E, 2269); Greater(p.A, p.B, 2271); Greater(p.C / 2, p.D / 2, 2272);
        break;
    case 1:
        Angle90(p.E, 2269); Greater(p.A, p.B, 2271); Greater(p.C, p.D, 2272);
        break;
    case 2:
        // Type 2 compares A with D and leaves A and B unrelated; E, an angle in the other two
        // types, must be zero.
        Zero(p.E); Greater(p.A, p.D, 2273);
        break;
    }
}

} // namespace

bool IsValidInsertAndType(int32_t insertType, int32_t holderType) {
    // A holder type that does not fit gives false, but an insert type outside 0 to 8 raises 2264
    // from GroupOf: insert 2 with holder 7 is false, insert 9 raises.
    switch (GroupOf(insertType)) {
    case InsertGroup::Triangle:
        return holderType == 0 || holderType == 1 || holderType == 2 || holderType == 3 || holderType == 8;
    case InsertGroup::FourSided:
        return (holderType >= 0 && holderType <= 6) || (holderType >= 8 && holderType <= 10);
    case InsertGroup::ManySided:
        return holderType == 0 || holderType == 1 || holderType == 8;
    case InsertGroup::Groove:
        return holderType >= 0 && holderType <= 2;
    }
    return false;
}

void CheckInsertAndType(int32_t insertType, int32_t holderType) {
    if (!IsValidInsertAndType(insertType, holderType))
        throw hbcadcamException(kInvalidType);
}

void ValidateParameters(const hbTurningHolderParameters& parameters) {
    // This has to come first: the group checks have no branch for an unlisted holder type, which
    // would pass on the common checks alone.
    CheckInsertAndType(parameters.insertType, parameters.holderType);
    switch (GroupOf(parameters.insertType)) {
    case InsertGroup::Triangle:
        ValidateTriangle(parameters);
        break;
    case InsertGroup::FourSided:
        ValidateFourSided(parameters);
        break;
    case InsertGroup::ManySided:
        ValidateManySided(parameters);
        break;
    case InsertGroup::Groove:
        ValidateGroove(parameters);
        break;
    }
}

void SetDefaultParameters(hbTurningHolderParameters& p) {
    const bool metric = p.units == 1;
    // A length: the metric value, or the inch value of the table (not a conversion).
    auto length = [metric](double millimetres, double inches) { return metric ? millimetres : inches; };

    // Both checks run before the letters are cleared, so an unknown pair raises with the
    // parameters untouched.
    const InsertGroup group = GroupOf(p.insertType);
    CheckInsertAndType(p.insertType, p.holderType);
    // Letters the tables do not set must stay zero, because validation rejects a value in an
    // unused letter.
    p.A = p.B = p.C = p.D = p.E = p.F = p.G = p.H = p.I = 0;

    switch (group) {
    case InsertGroup::Triangle:
    case InsertGroup::FourSided:
        p.A = length(100, 3.94); p.B = length(30, 1.18); p.C = length(26, 1.02); p.D = length(30, 1.18);
        break;
    case InsertGroup::ManySided:
        p.A = length(100, 3.94); p.B = length(30, 1.18); p.C = length(30, 1.18); p.D = length(8, 0.31);
        break;
    case InsertGroup::Groove:
        break;
    }

    switch (group) {
    case InsertGroup::Triangle:
        switch (p.holderType) {
        case 0:
            p.E = length(10, 0.39); p.F = length(10, 0.39);
            break;
        case 1:
            p.E = 60;
            break;
        case 2:
            // The shared value of D has to go, since validation wants zero for this type; the same
            // holds for type 4 of FourSided.
            p.D = 0;
            break;
        case 3:
            p.E = 60; p.F = 30;
            break;
        case 8:
            p.B = length(70, 2.76); p.E = length(10, 0.39); p.F = length(10, 0.39); p.G = length(10, 0.39);
            break;
        }
        break;
    case InsertGroup::FourSided:
        switch (p.holderType) {
        case 0:
            p.E = 55; p.F = 35;
            break;
        case 1:
            p.E = length(20, 0.79); p.F = length(20, 0.79); p.G = 35;
            break;
        case 2:
            p.E = 60; p.F = 30;
            break;
        case 3:
        case 9:
            p.E = length(20, 0.79); p.F = length(20, 0.79); p.G = 30;
            break;
        case 4:
            p.C = length(30, 1.18); p.D = 0;
            break;
        case 5:
            p.C = length(30, 1.18); p.D = 60;
            break;
        case 6:
            p.E = 50;
            break;
        case 8:
            p.D = 30; p.E = length(20, 0.79); p.F = length(20, 0.79);
            break;
        case 10:
            p.E = length(20, 0.79); p.F = length(20, 0.79);
            break;
        }
        break;
    case InsertGroup::ManySided:
        switch (p.holderType) {
        case 0:
            p.E = 45;
            break;
        case 1:
            // F must lie between D and C: 8 < 26 < 30, or 0.31 < 1.02 < 1.18 in inches.
            p.E = 45; p.F = length(26, 1.02);
            break;
        case 8:
            // The shared C = 30 and D = 8 would fail here, where D must exceed C; the replacements
            // give 30 > 26.
            p.A = length(100, 3.94); p.B = length(70, 2.76); p.C = length(26, 1.02); p.D = length(30, 1.18);
            p.E = length(20, 0.79); p.F = length(20, 0.79); p.G = length(3, 0.12); p.H = length(3, 0.12);
            p.I = 20;
            break;
        }
        break;
    case InsertGroup::Groove:
        switch (p.holderType) {
        case 0:
        case 1:
            p.A = length(100, 3.94); p.B = length(30, 1.18); p.C = length(26, 1.02); p.D = length(6, 0.24);
            p.E = 45;
            break;
        case 2:
            p.A = length(100, 3.94); p.B = length(10, 0.39); p.C = length(20, 0.79); p.D = length(6, 0.24);
            break;
        }
        break;
    }
    // Runs last on the filled parameters, so a table entry that breaks a rule raises here, with
    // the defaults already written.
    ValidateParameters(p);
}

} // namespace cadcam
