#pragma once
// CalvexUtil::hbRendering::RenderGroupSorterInternal: what the render-group sorter knows of
// each triangle group the engine pushed through its proxies: the centre of the group's
// bounding box and whether the group is shown, by group id; and the view ray the groups are
// sorted along.
//
// A record is made by the first update of an id with at least one triangle or vertex; an
// update with none leaves an earlier record as it was. Every recording update shows the group
// again. Owned by RenderGroupSorter and destroyed as this concrete class.
#include <cstdint>

#include <boost/unordered_map.hpp>

#include "engine/api/hbkRenderRecords.h"
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil::hbRendering {

struct RenderGroupInfo {
    int32_t id = 0;
    cadcam::hbTPoint3d<float> centre;  // of the axis-aligned box of the group's vertex positions
    bool visible = true;
};

// The view point the groups are sorted from, and the view direction (unit length, or zero).
struct ViewRay {
    cadcam::hbTPoint3d<float> origin;
    cadcam::hbTPoint3d<float> direction;
};

class RenderGroupSorterInternal final {
public:
    using GroupMap = boost::unordered_map<int32_t, RenderGroupInfo>;

    RenderGroupSorterInternal();

    // Records the group from the corners of count triangles, or from the positions of count
    // vertices (indexed or not). Count 0 changes nothing. Throws misc::hbException, changing
    // nothing, for a null array with a count.
    virtual void RecordGroup(int32_t id, const hbkRenderTriangle* triangles, uint64_t count);
    virtual void RecordGroup(int32_t id, const hbkRenderVertex* vertices, uint64_t count);

    // Sets the shown flag of the id's record; nothing for an id without one.
    void SetGroupVisible(int32_t id, bool visible);
    void RemoveGroup(int32_t id) { m_groups.erase(id); }
    void Clear() { m_groups.clear(); }

    const GroupMap& GetGroups() const { return m_groups; }
    const ViewRay& GetViewRay() const { return m_viewRay; }
    void SetViewRay(const ViewRay& ray) { m_viewRay = ray; }

private:
    void Store(int32_t id, const cadcam::hbTPoint3d<float>& minimum, const cadcam::hbTPoint3d<float>& maximum);

    GroupMap m_groups;
    ViewRay m_viewRay;
};

} // namespace CalvexUtil::hbRendering
