/*
 * Resets the display-list entries of the tool path, with or without releasing the lists through
 * the sink.
 */
#include "overlays/hbToolPathDisplayLists.h"

namespace CalvexUtil {

void DeleteToolPathDisplayLists(hbToolPathDisplayLists& lists, hbToolPathSink& sink) {
    for (int k : {0, 2, 1, 3}) {
        // The name is copied first because the entry is overwritten before the sink is called.
        const uint32_t list = lists.id[k];
        lists.valid[k] = false;
        lists.id[k] = hbToolPathDisplayLists::kNoList;
        if (hbToolPathDisplayLists::IsList(list))
            sink.DeleteList(list);
    }
}

void ForgetToolPathDisplayLists(hbToolPathDisplayLists& lists) {
    for (int k = 0; k < hbToolPathDisplayLists::kCount; ++k) {
        lists.valid[k] = false;
        lists.id[k] = hbToolPathDisplayLists::kNoList;
    }
}

} // namespace CalvexUtil
