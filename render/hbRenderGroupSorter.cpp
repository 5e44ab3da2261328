/*
 * Keeps a proxy around the current renderer and answers order queries from the group records that
 * the proxy writes into m_internal. Data flows one way: the engine draws through the proxy, the
 * records fill, and the queries read them afterwards. The sorted query also needs the view ray, so
 * both the draw and SetViewRay have to come before it.
 */
#include "render/hbRenderGroupSorter.h"

#include <algorithm>
#include <limits>

#include "render/hbkSortingUtilAbstractRendererProxy.h"

namespace CalvexUtil::hbRendering {

RenderGroupSorter::RenderGroupSorter(hbkIndexedAbstractRenderer* renderer) { SetRenderer(renderer); }

RenderGroupSorter::~RenderGroupSorter() = default;

void RenderGroupSorter::SetRenderer(hbkAbstractRenderer* renderer) {
    if (renderer == m_renderer && m_indexedRenderer == nullptr)
        return;
    // Allocating first leaves the old proxy and both pointers in place if this throws.
    auto proxy = std::make_unique<hbkSortingUtilAbstractRendererProxy>(m_internal, renderer);
    m_renderer = renderer;
    // With the other kind's pointer cleared, setting that earlier renderer again gets past its
    // early return and is wrapped anew.
    m_indexedRenderer = nullptr;
    m_proxy = std::move(proxy);
}

void RenderGroupSorter::SetRenderer(hbkIndexedAbstractRenderer* renderer) {
    if (renderer == m_indexedRenderer && m_renderer == nullptr)
        return;
    auto proxy = std::make_unique<hbkSortingUtilIndexedAbstractRendererProxy>(m_internal, renderer);
    m_indexedRenderer = renderer;
    m_renderer = nullptr;
    m_proxy = std::move(proxy);
}

void RenderGroupSorter::GetGroupOrder(std::vector<int32_t>& ids) const {
    ids.clear();
    for (const auto& [id, info] : m_internal.GetGroups())
        if (info.visible)
            ids.push_back(id);
}

void RenderGroupSorter::GetSortedGroupOrder(std::vector<int32_t>& ids) {
    // The distances are computed once per group rather than once per comparison.
    const cadcam::hbTPoint3d<float>& origin = m_internal.GetViewRay().origin;
    m_distances.clear();
    for (const auto& [id, info] : m_internal.GetGroups())
        if (info.visible) {
            const float dx = info.centre.x - origin.x, dy = info.centre.y - origin.y, dz = info.centre.z - origin.z;
            // Squares keep the order of the true distances without a root: from an origin at 0,
            // centres at x = 1 and x = 3 give 1 and 9, so the second comes first.
            const float distance = dx * dx + dy * dy + dz * dz;
            // A centre that is not a number sorts as the farthest, so the order stays strict.
            m_distances.emplace_back(distance >= 0.0f ? distance : std::numeric_limits<float>::infinity(), id);
        }
    std::sort(m_distances.begin(), m_distances.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    ids.clear();
    for (const auto& entry : m_distances)
        ids.push_back(entry.second);
}

} // namespace CalvexUtil::hbRendering
