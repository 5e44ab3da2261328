#pragma once
// CalvexUtil::hbGLListsManager: the stock's triangle and line groups kept as one display list
// each, the store of the two display-list renderers (for contexts without buffer objects).
//
// Each group id names at most one triangle group and one line group. An update recompiles
// the group's list in immediate mode (glColor4fv, glNormal3fv for triangles, glVertex3fv per
// vertex, between glBegin and glEnd); an update with nothing to draw releases the list and
// shows the group; DeleteGroup does the same (triangle group first). A group stays in its map
// until Clear or destruction. UpdateGroupVisibility of an id held in neither map throws.
//
// Lists come from the resource manager set with SetResourceManager (not owned, must outlive
// this object's groups). Drawing (by whoever draws the stock): list.Call() for each visible
// group, triangle groups first.
#include <cstdint>
#include <map>

#include "render/hbGLFunctions.h"
#include "render/hbGLList.h"

namespace CalvexUtil {

class hbGLResourceManager;

class hbGLListsManager : public hbGLFunctions {
public:
    struct ListGroup {
        hbGLList list;
        bool visible = true;
    };
    using GroupMap = std::map<int32_t, ListGroup>;

    hbGLListsManager() = default;
    virtual ~hbGLListsManager() { Clear(); }
    hbGLListsManager(const hbGLListsManager&) = delete;
    hbGLListsManager& operator=(const hbGLListsManager&) = delete;

    void SetResourceManager(hbGLResourceManager* manager) { m_resourceManager = manager; }
    hbGLResourceManager* GetResourceManager() const { return m_resourceManager; }

    void DeleteGroup(int32_t id);
    // Throws misc::hbException "CalvexUtil::hbGLListsManager::UpdateGroupVisibility: Group not
    // found in the container!" for an id held in neither map.
    void UpdateGroupVisibility(int32_t id, bool visible);
    ListGroup* FindGroup(int32_t id);
    // Removes every group, releasing its list (deleted now or queued by the manager).
    void Clear();

    const GroupMap& GetTriangleGroups() const { return m_triangleGroups; }
    const GroupMap& GetLineGroups() const { return m_lineGroups; }

protected:
    // Replaces the group of id in groups with what emit sends between glBegin (GL_TRIANGLES or
    // GL_LINES) and glEnd; count 0 empties it. emit is called only while the list is open.
    template <typename Emit>
    void CompileGroup(GroupMap& groups, int32_t id, uint64_t count, bool triangles, Emit&& emit) {
        ListGroup& group = groups.try_emplace(id).first->second;
        if (count == 0) {
            if (group.list.GetName() != 0) {
                group.list.Release();
                group.visible = true;
            }
            return;
        }
        if (group.list.GetName() == 0)
            group.list.Create(m_resourceManager);
        if (!(triangles ? group.list.BeginTrianglesCompile() : group.list.BeginLinesCompile()))
            return;
        emit();
        group.list.EndCompile();
    }

    GroupMap& TriangleGroups() { return m_triangleGroups; }
    GroupMap& LineGroups() { return m_lineGroups; }

private:
    GroupMap m_triangleGroups;
    GroupMap m_lineGroups;
    hbGLResourceManager* m_resourceManager = nullptr;
};

} // namespace CalvexUtil
