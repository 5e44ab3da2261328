/*
 * Finds display-list groups by id in the triangle and line maps, and hides, empties or removes
 * them.
 */
#include "render/hbGLListsManager.h"

#include "foundation/hbException.h"

namespace CalvexUtil {

void hbGLListsManager::DeleteGroup(int32_t id) {
    if (ListGroup* group = FindGroup(id)) {
        group->list.Release();
        // The entry stays in its map, so the flag is reset here; otherwise a group compiled later
        // under this id would still be hidden.
        group->visible = true;
    }
}

void hbGLListsManager::UpdateGroupVisibility(int32_t id, bool visible) {
    ListGroup* group = FindGroup(id);
    if (group == nullptr)
        throw misc::hbException(0, L"CalvexUtil::hbGLListsManager::UpdateGroupVisibility: Group not found in the "
                                   L"container!");
    group->visible = visible;
}

hbGLListsManager::ListGroup* hbGLListsManager::FindGroup(int32_t id) {
    // An id held in both maps yields its triangle group.
    if (auto found = m_triangleGroups.find(id); found != m_triangleGroups.end())
        return &found->second;
    if (auto found = m_lineGroups.find(id); found != m_lineGroups.end())
        return &found->second;
    return nullptr;
}

void hbGLListsManager::Clear() {
    // Destroying each group runs hbGLList::Release, which calls the manager, so the manager must
    // still exist here.
    m_triangleGroups.clear();
    m_lineGroups.clear();
}

} // namespace CalvexUtil
