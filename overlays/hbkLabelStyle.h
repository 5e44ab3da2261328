#pragma once
// CalvexUtil::hbkLabelStyle: the look of one kind of label. Colours are bytes; the labels are
// blended with (GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA), so the alpha byte is a transparency:
// 51 keeps 80 % of the colour over 20 % of the scene. Sizes are window pixels.
#include <cstdint>

#include "render/hbkColor.h"

namespace CalvexUtil {

struct hbkLabelStyle {
    hbkColor backgroundColor{1.0f, 1.0f, 1.0f, 0.2f};  // box fill (255, 255, 255, 51)
    hbkColor foregroundColor{0.0f, 0.0f, 0.0f, 0.2f};  // markers, leaders, text; its alpha sets the shadow (0, 0, 0, 51)
    hbkColor frameColor{0.0f, 0.0f, 0.0f, 0.2f};       // box outline (0, 0, 0, 51)
    bool shadow = true;                                 // draw the soft shadow
    bool blend = true;                                  // draw with blending
    int32_t fontSize = 12;                              // points
    float leaderLength = 30;                            // leader line on the screen
    float markerSize = 6;                               // GL point size of a marker
    float shadowSize = 8;
    float margin = 8;                                   // between box edge and text
    float lineWidth = 1;                                // leaders, dimension lines, box outline
    int32_t viewportMargins[4] = {0, 0, 0, 0};          // top, right, bottom, left distances a box keeps from the viewport edges
};

} // namespace CalvexUtil
