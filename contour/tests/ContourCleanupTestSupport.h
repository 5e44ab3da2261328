#pragma once
// Helpers shared by the tests of the contour clean-up and connection.
#include "geometry/planar/hb2dArc.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace cleanup_test {

// The arc a shared geometry holds; std::bad_cast when it holds another kind.
inline const cadcam::hb2dArc<double>& AsArc(const planar_test::Pointer& geometry) {
    return dynamic_cast<const cadcam::hb2dArc<double>&>(*geometry);
}

} // namespace cleanup_test
