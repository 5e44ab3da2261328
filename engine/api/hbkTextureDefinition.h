#pragma once
// hbkTextureDefinition (hbMotraxCalvex::SetTextureDefinition): the two workpiece texture
// images of draw modes 8 and 9 and the size in millimetres that one image covers on the stock.
#include "foundation/hbString.h"

struct hbkTextureDefinition {
    float cutTextureWidth = 0;
    float cutTextureHeight = 0;
    float uncutTextureWidth = 0;
    float uncutTextureHeight = 0;
    misc::hbString cutTexturePath;    // full path of the image shown on machined faces
    misc::hbString uncutTexturePath;  // full path of the image shown on untouched faces
};
