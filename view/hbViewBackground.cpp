// The background gradient of the scene content: one quad over the whole window, from the
// document's gradient colour at the bottom edge to the background colour at the top edge,
// behind everything (no depth test, unlit).
#include "app/hbDocument.h"
#include "view/hbCalvexApplicationSampleView.h"

void CCalvexApplicationSampleView::DrawBackgroundGradient() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glColor3f(document->gradientRed, document->gradientGreen, document->gradientBlue);
    glVertex3f(-1, -1, -1);
    glVertex3f(1, -1, -1);
    glColor3f(document->backgroundRed, document->backgroundGreen, document->backgroundBlue);
    glVertex3f(1, 1, -1);
    glVertex3f(-1, 1, -1);
    glEnd();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
