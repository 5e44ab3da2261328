#include "engine/hbkSurfaceVolume.h"

namespace calvex {

hbkSurfaceVolume::hbkSurfaceVolume(const hbkTriDexelStock&, const hbkStockSurface& surface) : m_surface(surface) {}

double hbkSurfaceVolume::Volume() {
    double volume = 0;
    Volume(nullptr, volume);
    return volume;
}

bool hbkSurfaceVolume::Volume(const hbkProgressObserver& progress, double& volume) {
    hbkProgressRuns observed(progress, 1);
    if (!observed.Start()) {
        return false;
    }
    double sum = 0;
    const bool whole = observed.Run(1, [&](std::size_t, std::size_t) {
        for (int32_t id = 0; id < m_surface.GroupCount(); ++id) {
            sum += m_surface.GroupVolume(id);
        }
    });
    if (whole) {
        volume = sum;
    }
    return whole;
}

} // namespace calvex
