#include "overlays/hbToolPathDisplayLists.h"

namespace CalvexUtil {

void DeleteToolPathDisplayLists(hbToolPathDisplayLists& lists, hbToolPathSink& sink) {
    for (int k = 0; k < hbToolPathDisplayLists::kCount; ++k) {
        lists.valid[k] = false;
        if (lists.id[k] != 0) {
            const uint32_t list = lists.id[k];
            lists.id[k] = 0;
            sink.DeleteList(list);
        }
    }
}

} // namespace CalvexUtil
