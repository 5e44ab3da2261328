/*
 * Reads the engine's id list and sorts only after the conversion to text, so the ids 2, 10, 1 come
 * out as "1", "10", "2".
 */
#include "app/hbChunkChoice.h"

#include <algorithm>

#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbException.h"

std::vector<std::wstring> ChunkChoiceItems(hbMotraxCalvex& engine) {
    std::vector<int32_t> ids;
    if (!engine.GetChunkIds(ids))
        throw misc::hbException(0, misc::hbString(L"The engine could not list its chunk ids."));
    std::vector<std::wstring> items;
    items.reserve(ids.size());
    for (int32_t id : ids)
        items.push_back(std::to_wstring(id));
    std::sort(items.begin(), items.end());
    return items;
}
