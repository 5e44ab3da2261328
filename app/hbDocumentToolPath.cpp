// The document's side of the tool-path display: the lists the view compiles the path into are
// deleted through the view host (they are GL names of the view's context), and the options
// and move statistics are handed to the display as it reads them.
#include "app/hbDocument.h"

void CCalvexApplicationSampleDoc::DeleteToolPathDisplayList() {
    m_views.DeleteToolPathLists(toolPathLists);
    if (stockHandler)
        m_views.RunInViewContext([this] { stockHandler->Reset(); });
}

CalvexUtil::hbToolPathOptions CCalvexApplicationSampleDoc::GetToolPathOptions() const {
    CalvexUtil::hbToolPathOptions options;
    options.showMoves = showMoves;
    options.showOrientations = showOrientations;
    options.showPoints = showPoints;
    options.pathRange = pathRange;
    options.currentMove = currentMove;
    return options;
}

CalvexUtil::hbToolPathMoveStatistics CCalvexApplicationSampleDoc::GetToolPathMoveStatistics() {
    CalcMoveStatistics();
    CalvexUtil::hbToolPathMoveStatistics statistics;
    statistics.minMoveLength = minMoveLength;
    statistics.maxMoveLength = maxMoveLength;
    statistics.minZ = minZ;
    statistics.maxZ = maxZ;
    statistics.maxOrientationChange = maxOrientationChange;
    return statistics;
}
