#pragma once
// Default parameters and parameter checks of turning holders.
//
// A turning holder is given by an insert type, a holder type and nine parameters A to I
// (lengths in the record's units, angles in degrees; which parameter is which depends on the
// insert group and the holder type). Insert types form four groups: 0 (triangle inserts),
// 1 to 3 (diamond, parallelogram, square), 4 to 7 (pentagonal, round, octagonal, hexagonal)
// and 8 (groove inserts); only the group decides the defaults and the checks.
// Valid combinations: insert type 0 with holder types 0, 1, 2, 3, 8; 1 to 3 with 0 to 6 and
// 8 to 10; 4 to 7 with 0, 1, 8; 8 with 0, 1, 2.
// Errors are hbcadcamException: 2264 for an insert type outside 0 to 8, 2267 for a holder
// type the insert group does not accept, and the codes of the parameter rules (2040 to 2056,
// 2268 to 2275). Comparisons use the absolute tolerance 1e-12.
#include <cstdint>

namespace cadcam {

struct hbTurningHolderParameters {
    int32_t insertType = 0;
    int32_t holderType = 0;
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, I = 0;
    int32_t units = 1; // 1 metric (millimetres), any other value inch
};

// Sets A to I to the defaults of the record's insert type, holder type and units (all nine
// are first set to 0), then checks them with ValidateParameters.
void SetDefaultParameters(hbTurningHolderParameters& parameters);

// True when the insert group accepts the holder type; an insert type outside 0 to 8 raises
// 2264.
bool IsValidInsertAndType(int32_t insertType, int32_t holderType);
// Raises 2267 when IsValidInsertAndType is false.
void CheckInsertAndType(int32_t insertType, int32_t holderType);

// Runs the combination check and then the rules of the insert group and holder type in
// their fixed order; raises the error of the first rule that fails.
void ValidateParameters(const hbTurningHolderParameters& parameters);

} // namespace cadcam
