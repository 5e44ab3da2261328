/*
 * Grows a profile contour by one element, built in place from its type.
 */
#include "nc/instructions/hbNCProfileElement.h"

namespace CalvexUtil {

hbNCProfileElement& AddElement(hbNCProfileContour& contour, hbNCProfileElementType type) {
    return contour.emplace_back(type);
}

} // namespace CalvexUtil
