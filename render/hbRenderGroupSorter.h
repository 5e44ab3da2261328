#pragma once
// CalvexUtil::hbRendering::RenderGroupSorter: sits between the engine and a stock renderer so
// that transparent stock can be drawn back to front. It wraps the renderer in a sorting proxy
// (GetRenderer, the object handed to hbMotraxCalvex::Draw), which records the centre and the
// shown flag of every triangle group on its way to the renderer. After the engine's draw,
// GetGroupOrder lists the shown groups in no particular order and GetSortedGroupOrder lists
// them farthest first from the view ray's origin (float squared distance; groups at equal
// distance in no particular order).
//
// At most one renderer (not owned) is set, of either kind. Setting another one makes a new
// proxy and destroys the old one; the records stay. Reset removes every record; the view ray
// stays. Used on the GUI thread only.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/api/hbkRenderer.h"
#include "render/hbRenderGroupSorterInternal.h"

namespace CalvexUtil::hbRendering {

class RenderGroupSorter {
public:
    // With a renderer, SetRenderer (renderer); with null, no proxy is made.
    explicit RenderGroupSorter(hbkIndexedAbstractRenderer* renderer = nullptr);
    virtual ~RenderGroupSorter();
    RenderGroupSorter(const RenderGroupSorter&) = delete;
    RenderGroupSorter& operator=(const RenderGroupSorter&) = delete;

    // Nothing when the renderer is the current one of its kind and none of the other kind is
    // set; otherwise a new proxy of the renderer's kind wraps it.
    void SetRenderer(hbkAbstractRenderer* renderer);
    void SetRenderer(hbkIndexedAbstractRenderer* renderer);
    // The proxy; null before the first SetRenderer that made one.
    hbkAbstractRendererBase* GetRenderer() const { return m_proxy.get(); }

    void SetViewRay(const ViewRay& ray) { m_internal.SetViewRay(ray); }
    const ViewRay& GetViewRay() const { return m_internal.GetViewRay(); }

    // ids becomes the ids of the shown recorded groups, in no particular order.
    void GetGroupOrder(std::vector<int32_t>& ids) const;
    // ids becomes the ids of the shown recorded groups, farthest from the view ray's origin
    // first.
    void GetSortedGroupOrder(std::vector<int32_t>& ids);
    void Reset() { m_internal.Clear(); }

    const RenderGroupSorterInternal& GetInternal() const { return m_internal; }

private:
    hbkAbstractRenderer* m_renderer = nullptr;
    hbkIndexedAbstractRenderer* m_indexedRenderer = nullptr;
    std::unique_ptr<hbkAbstractRendererBase> m_proxy;
    RenderGroupSorterInternal m_internal;
    // (squared distance, id) of the shown groups, kept between sorts.
    std::vector<std::pair<float, int32_t>> m_distances;
};

} // namespace CalvexUtil::hbRendering
