#pragma once
// DrawCallback: the view's drawing of the stock for depth captures (the refine regions of the
// view updater, the zoom into the viewport). Made on the stack where needed; the view is not
// owned.
#include "render/hbDrawCallback.h"

class CCalvexApplicationSampleView;

class DrawCallback : public CalvexUtil::hbRefineHelpers::DrawCallback {
public:
    explicit DrawCallback(CCalvexApplicationSampleView& view) : m_view(view) {}
    // CCalvexApplicationSampleView::DrawStock.
    void Draw() override;

private:
    CCalvexApplicationSampleView& m_view;
};
