// The scene passes of CCalvexApplicationSampleView: the stock pass (the engine's display
// switches, the mirrored scene, the scene content) and the overlay pass.
//
// The engine's switches, in this order, on every frame: SetShowTool(showTool),
// SetTargetVisible(showTarget, -1), SetTargetVisible(visible, id) for each target id
// ascending, SetDrawFlag(showStock); the mirror image after SetReflectionPass(false),
// SetLabelSwitchA(false), SetLabelSwitchB(false); then SetReflectionPass(true) before the
// normal image.
#include <exception>
#include <string>

#include "app/hbDocument.h"
#include "render/hbkStockHandler.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbException.h"
#include "render/hbGLAttributesGuard.h"
#include "render/hbkMeshHandlerMap.h"
#include "overlays/ZpsLabelHandler.h"
#include "overlays/hbkToolManager.h"
#include "view/hbCalvexApplicationSampleView.h"

namespace {

// Both matrix stacks pushed for the life of a pass and popped on every way out; the matrix
// mode ends as GL_MODELVIEW.
class MatrixStacksGuard : public CalvexUtil::hbGLFunctions {
public:
    MatrixStacksGuard() {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~MatrixStacksGuard() {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    MatrixStacksGuard(const MatrixStacksGuard&) = delete;
    MatrixStacksGuard& operator=(const MatrixStacksGuard&) = delete;
};

// The modelview pushed for the mirror image and popped on every way out; the culled face back
// to GL_BACK.
class MirrorGuard : public CalvexUtil::hbGLFunctions {
public:
    MirrorGuard() {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~MirrorGuard() {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glCullFace(GL_BACK);
    }
    MirrorGuard(const MirrorGuard&) = delete;
    MirrorGuard& operator=(const MirrorGuard&) = delete;
};

} // namespace

void CCalvexApplicationSampleView::DrawStockPass() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    hbMotraxCalvex* engine = GetEngine();
    if (engine) {
        engine->SetShowTool(document->showTool);
        engine->SetTargetVisible(document->showTarget, -1);
        for (int id : document->targetParameters.GetIds())
            engine->SetTargetVisible(document->targetParameters.IsVisible(id), id);
        engine->SetDrawFlag(document->showStock);
    }
    m_backgroundDrawn = false;
    DrawFloorEffects(*document);
    if (engine)
        engine->SetReflectionPass(true);
    if (document->labelHandler) {
        document->labelHandler->SetShowGougeLabels(document->showGougeLabels);
        document->labelHandler->SetShowExcessLabels(document->showExcessLabels);
    }
    DrawSceneContent();
}

void CCalvexApplicationSampleView::DrawMirroredScene(float floorZ) {
    MirrorGuard mirror;
    glTranslatef(0, 0, 2 * floorZ);
    glScalef(1, 1, -1);
    glCullFace(GL_FRONT);
    if (hbMotraxCalvex* engine = GetEngine()) {
        engine->SetReflectionPass(false);
        engine->SetLabelSwitchA(false);
        engine->SetLabelSwitchB(false);
    }
    DrawSceneContent();
}

void CCalvexApplicationSampleView::DrawSceneContent() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    try {
        // Whatever the steps change, and whatever they leave behind when one throws, ends
        // with the pass.
        CalvexUtil::hbGLAttributesGuard attributes;
        MatrixStacksGuard matrices;
        if (document->useBackgroundGradient && !m_backgroundDrawn) {
            DrawBackgroundGradient();
            m_backgroundDrawn = true;
        }
        if (document->useSphericalReflection) {
            glEnable(GL_TEXTURE_2D);
            BindEnvironmentTexture(document->environmentTextureIndex);
            glEnable(GL_TEXTURE_GEN_S);
            glEnable(GL_TEXTURE_GEN_T);
        }
        if (document->useTransparency) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_BLEND);
            glEnable(GL_CULL_FACE);
        }
        // The tool at its pose, all four parts. The engine draws no tool of its own, so the
        // tool manager draws it under every renderer kind; other kinds than 0 also tell the
        // engine not to draw one.
        if (document->toolManager && document->showTool) {
            hbMotraxCalvex* engine = GetEngine();
            if (engine && rendererKind != 0)
                engine->SetShowTool(false);
            document->toolManager->DrawTools(true, true, true, true);
        }
        // The targets: with kind 0 the engine draws them.
        if (document->targetMeshHandlers && rendererKind != 0 && document->showTarget)
            CalvexUtil::DrawMeshHandlers(*document->targetMeshHandlers);
        // The stock, cut open by the section planes when the application draws it; the labels
        // over it, never cut; the plane quads.
        DrawStockLabelsAndPlanes();
        DrawSectionOutlines();
        if (document->useTransparency)
            glDisable(GL_BLEND);
        if (document->useSphericalReflection) {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
        }
    } catch (const misc::hbException& exception) {
        ReportFrameFailure(exception.GetFullMessage().GetText(), [&] { document->ReportException(exception); });
    } catch (const std::exception& exception) {
        ReportFrameFailure(misc::hbString(std::string(exception.what())).GetText(),
                           [&] { document->ReportStdException(exception); });
    } catch (...) {
        ReportFrameFailure(L"unknown exception", [&] { document->ReportUnknownException(); });
    }
}

bool CCalvexApplicationSampleView::DrawOverlays(CCalvexApplicationSampleDoc* document) {
    if (!document)
        return true;
    if (document->useTransparency)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    // The collision meshes, without depth test under transparency.
    if (document->showCollisionMeshes && document->collisionMeshHandlers)
        CalvexUtil::DrawMeshHandlers(*document->collisionMeshHandlers);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    DrawAxes();
    // The tool path: moves, points, orientations, each by its own switch.
    if (document->showToolPath)
        DrawToolPath(*document);
    DrawSectionPlanes();
    DrawStatistics(document);
    DrawFrameRate();
    return true;
}
