/*
 * Adds up the surface's per-group volumes into one total, once UpdateVolumes has succeeded.
 */
#include "engine/hbkSurfaceVolume.h"

namespace calvex {

hbkSurfaceVolume::hbkSurfaceVolume(const hbkTriDexelStock&, hbkStockSurface& surface) : m_surface(surface) {}

double hbkSurfaceVolume::Volume() {
    double volume = 0;
    // The result is ignored: a failed update leaves the 0 set above.
    Volume(nullptr, volume);
    return volume;
}

bool hbkSurfaceVolume::Volume(const hbkProgressObserver& progress, double& volume) {
    // On failure the caller's volume stays untouched.
    if (!m_surface.UpdateVolumes(progress)) {
        return false;
    }
    double sum = 0;
    for (int32_t id = 0; id < m_surface.GroupCount(); ++id) {
        sum += m_surface.GroupVolume(id);
    }
    volume = sum;
    return true;
}

} // namespace calvex
