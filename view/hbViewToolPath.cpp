// The tool-path display in the view: the document's process definition, switches, colours and
// lists handed to the display (hbToolPathDisplay.h), which draws through the GL sink in the
// view's context; and the lists' deletion in that context for the document.
#include <vector>

#include "app/hbDocument.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbToolPathDisplay.h"
#include "view/hbToolPathGLSink.h"

void CCalvexApplicationSampleView::DrawToolPath(CCalvexApplicationSampleDoc& document) {
    // The lists are names of the current context: with none current nothing is compiled or
    // drawn, the lists stay as they are and the next frame in the view's context makes them.
    if (!CalvexUtil::hbGLFunctions::HasCurrentContext())
        return;
    CalvexUtil::hbNCFileInterpreter& job = document.GetInterpreter();
    std::vector<hbkColorRGB> toolColors;
    toolColors.reserve(document.toolPathColors.size());
    for (const cadcam::hbTPoint3d<float>& c : document.toolPathColors)
        toolColors.push_back({c.x, c.y, c.z});

    CalvexUtil::hbToolPathDisplayInput input;
    input.moves = &job.moves;
    input.turningRotaryAxis = static_cast<int32_t>(job.turningRotaryAxis);
    input.options = document.GetToolPathOptions();
    input.colorMode = document.toolPathColorMode;
    input.toolColors = &toolColors;
    // The ramps of the length, orientation and height modes need the statistics; the other
    // modes do not read them, and they are computed once per move list anyway.
    if (input.colorMode >= 4 && input.colorMode <= 6)
        input.statistics = document.GetToolPathMoveStatistics();

    CalvexUtil::hbToolPathGLSink sink;
    CalvexUtil::DrawToolPathMoves(input, document.toolPathLists, sink);
    CalvexUtil::DrawToolPathPoints(input, document.toolPathLists, sink);
    CalvexUtil::DrawToolPathOrientations(input, document.toolPathLists, sink);
}

void CCalvexApplicationSampleView::RunInContext(const std::function<void()>& work) {
    if (!m_surface.HasContext() || !m_surface.MakeCurrent()) {
        work();
        return;
    }
    ScopedLock lock;
    work();
}

void CCalvexApplicationSampleView::DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) {
    if (!m_surface.HasContext() || !m_surface.MakeCurrent()) {
        CalvexUtil::ForgetToolPathDisplayLists(lists);
        return;
    }
    ScopedLock lock;
    CalvexUtil::hbToolPathGLSink sink;
    CalvexUtil::DeleteToolPathDisplayLists(lists, sink);
}
