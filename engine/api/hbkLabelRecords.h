#pragma once
// What the engine is told about the look of its deviation and point labels.
//
// hbkLabelLayout (20 bytes, hbMotraxCalvex::SetLabelLayout): two switches, two spare bytes,
// then four sizes; the program passes {true, true, 30, 6, 8, 8}. Their meaning is the
// engine's.
//
// hbkLabelTexts (hbMotraxCalvex::SetLabelTexts): fourteen templates in boost::format syntax
// ("%|15t|" tabulates to column 15), in the order of the Index names; each receives the values
// listed beside it. The defaults are the label handler's own texts.
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/hbString.h"

struct hbkLabelLayout {
    uint8_t firstSwitch = 1;
    uint8_t secondSwitch = 1;
    uint8_t spare[2] = {0, 0};
    float size0 = 30;
    float size1 = 6;
    float size2 = 8;
    float size3 = 8;
};

static_assert(sizeof(hbkLabelLayout) == 20);
static_assert(offsetof(hbkLabelLayout, firstSwitch) == 0);
static_assert(offsetof(hbkLabelLayout, secondSwitch) == 1);
static_assert(offsetof(hbkLabelLayout, spare) == 2);
static_assert(offsetof(hbkLabelLayout, size0) == 4);
static_assert(offsetof(hbkLabelLayout, size1) == 8);
static_assert(offsetof(hbkLabelLayout, size2) == 12);
static_assert(offsetof(hbkLabelLayout, size3) == 16);

struct hbkLabelTexts {
    enum Index {
        GougeTitle = 0,         // no values
        ExcessTitle,            // no values
        PointTitle,             // no values
        Position,               // 3 floats
        Deviation,              // 1 float
        DeviationAbsolute,      // 1 float
        DeviationRelative,      // 1 float
        TargetId,               // 1 int
        PartNumber,             // 1 int
        MoveNumber,             // 1 int
        ToolNumber,             // 1 int
        OperationNumber,        // 1 int
        ToolCollision,          // no values
        Distance,               // 1 float
        Count
    };

    std::array<misc::hbString, Count> texts = {
        L"", L"", L"",
        L"Position%|15t|: %0.2f/%0.2f/%0.2f [mm]",
        L"Deviation %|15t|: %0.4f [mm]",
        L"Deviation abs.%|15t|: %0.4f [mm]",
        L"Deviation rel.%|15t|: %0.4f [mm]",
        L"Target ID%|15t|: %d #",
        L"Part number%|15t|: %d #",
        L"Move number%|15t|: %d #",
        L"Tool number%|15t|: %d #",
        L"Operation number%|15t|: %d #",
        L"Tool collision",
        L"Distance : %0.4f [mm]",
    };
};
