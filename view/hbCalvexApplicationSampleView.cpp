#include "view/hbCalvexApplicationSampleView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbZPSRefineNotifier.h"
#include "render/hbGLText.h"
#include "render/hbkStockHandler.h"
#include "view/hbToolPathGLSink.h"
#include "view/hbViewDrawCallback.h"

CCalvexApplicationSampleView::CCalvexApplicationSampleView(CCalvexApplicationSampleApp& application,
                                                           hbFrameHost& frame, hbViewSurface& surface,
                                                           hbDrawProgress& progress)
    : drawProgress(progress), m_application(application), m_frame(frame), m_surface(surface) {}

CCalvexApplicationSampleView::~CCalvexApplicationSampleView() {
    // The engine and the view updater may keep shares of the notifier: it posts to no window
    // after the view.
    if (m_refineNotifier)
        m_refineNotifier->Detach();
}

CCalvexApplicationSampleDoc* CCalvexApplicationSampleView::GetDocument() const { return m_application.GetDocument(); }

hbMotraxCalvex* CCalvexApplicationSampleView::GetEngine() const { return m_application.GetEngine(); }

void DrawCallback::Draw() { m_view.DrawStock(); }

void CCalvexApplicationSampleView::OnInitialUpdate() {
    zoomReferenceDistance = 3e38f;
    // The navigation starts idle, with the rotation axis (0, 0, 1).
    m_navigation.OnInitialUpdate();
    // The document's refine notifier, through which the view updater asks for repaints; one
    // made before (a second update) posts nothing more.
    if (m_refineNotifier)
        m_refineNotifier->Detach();
    m_refineNotifier = misc::hbAutoPointer<ZPSRefineNotifier>(new ZPSRefineNotifier(m_surface.GetRefineWindows()));
    if (CCalvexApplicationSampleDoc* document = GetDocument())
        document->refineNotifier = m_refineNotifier;
    // A settings file that cannot be read is reported after the context exists: the view
    // must not stay blank for it.
    std::exception_ptr settingsError;
    if (CCalvexApplicationSampleDoc* document = GetDocument()) {
        try {
            // The program has read the settings file once before any view existed; writing
            // it again before this read would replace the view's stored flags with their
            // defaults.
            if (!document->settingsLoaded)
                document->SaveSettings();
            document->LoadSettings();
        } catch (...) {
            settingsError = std::current_exception();
        }
    }
    SetupOpenGL();
    if (settingsError)
        std::rethrow_exception(settingsError);
}

void CCalvexApplicationSampleView::SetupOpenGL() {
    const hbViewContextSetup setup = m_surface.CreateContext();
    if (!setup.ok) {
        m_application.GetPrompt().ShowOk(setup.failure);
        return;
    }
    ScopedLock lock;
    if (setup.created)
        LoadEnvironmentTextures();
    glEnable(GL_DEPTH_TEST);
    SetupProjection();
    if (setup.created)
        shadowTexture = CreateShadowTexture();
}

bool CCalvexApplicationSampleView::SetupLighting() {
    static const float ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    static const float shininess[1] = {120.0f};
    static const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const float diffuse[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    static const float lightDiffuse[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    // Light 0 shines along the view direction. With its default specular (1, 1, 1) and the
    // material's specular 1, every face turned towards the viewer (the stock's top in Top
    // view, its front in Front view) came out pure white, invisible on the white background:
    // the light casts no specular part, so a face's shade follows its angle to the light.
    static const float lightSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    if (!glVersionKnown) {
        const GLubyte* version = glGetString(GL_VERSION);
        const char* text = version ? reinterpret_cast<const char*>(version) : "";
        int major = 0, minor = 0;
        if (std::sscanf(text, "%d.%d", &major, &minor) == 2) {
            glMajorVersion = major;
            glMinorVersion = minor;
        } else {
            glMajorVersion = 0;
            glMinorVersion = 0;
        }
        glVersionKnown = true;
    }
    if (glMajorVersion > 1 || (glMajorVersion == 1 && glMinorVersion >= 2)) {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, static_cast<GLint>(GL_SEPARATE_SPECULAR_COLOR));
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    return true;
}

void CCalvexApplicationSampleView::ClearBackground() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    glClearColor(document->backgroundRed, document->backgroundGreen, document->backgroundBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_modelViewPushed = true;
}

void CCalvexApplicationSampleView::FinishFrame() {
    if (removeSparkles) {
        if (CCalvexApplicationSampleDoc* document = GetDocument()) {
            if (!sparklesRemover)
                sparklesRemover.Reset(new CalvexUtil::hbkSparklesRemover());
            // The background's bytes, truncated, with alpha 255.
            auto byte = [](float channel) {
                return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255);
            };
            sparklesRemover->Apply(byte(document->backgroundRed), byte(document->backgroundGreen),
                                   byte(document->backgroundBlue), 255);
        }
    }
    if (m_captureHook && viewportWidth > 0 && viewportHeight > 0) {
        hbFrameImage image;
        image.width = viewportWidth;
        image.height = viewportHeight;
        image.rgba.resize(static_cast<std::size_t>(viewportWidth) * static_cast<std::size_t>(viewportHeight) * 4u);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, viewportWidth, viewportHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        m_captureHook(image);
    }
    glMatrixMode(GL_MODELVIEW);
    if (m_modelViewPushed) {
        glPopMatrix();
        m_modelViewPushed = false;
    }
    m_surface.ShowBackBuffer();
}

void CCalvexApplicationSampleView::OnSize(int width, int height) {
    if (!m_surface.MakeCurrent())
        return;
    ScopedLock lock;
    if (width > 0 && height > 0 && m_surface.HasContext()) {
        viewportWidth = width;
        viewportHeight = height;
        glViewport(0, 0, width, height);
    }
}

void CCalvexApplicationSampleView::OnDestroy() {
    // The window goes: the refine notifier's repaints and status texts have nowhere to go.
    if (m_refineNotifier)
        m_refineNotifier->Detach();
    const bool current = m_surface.MakeCurrent();
    {
        ScopedLock lock;
        // The engine and everything that holds it go first, while the context still exists
        // (the engine may release GL objects of its own); only then the view's GL objects.
        m_application.Shutdown();
        // The document's stock and plane handlers hold GL names of this context and the
        // engine just freed: they go now, while their names can still be deleted.
        if (CCalvexApplicationSampleDoc* document = GetDocument()) {
            document->sectionPlaneHandler.Reset();
            document->stockHandler.Reset();
            // The tool-path lists are names of this context too.
            if (current) {
                CalvexUtil::hbToolPathGLSink sink;
                CalvexUtil::DeleteToolPathDisplayLists(document->toolPathLists, sink);
            } else {
                document->toolPathLists = {};
            }
        }
        if (current) {
            ReleaseEnvironmentTextures();
            ReleaseShadowTexture();
            ReleaseAxesBuffers();
        }
    }
    m_surface.DestroyContext();
}

void CCalvexApplicationSampleView::ReleaseEnvironmentTextures() {
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    bool any = false;
    for (uint32_t texture : environmentTextures)
        any = any || texture != 0;
    if (any)
        glDeleteTextures(static_cast<GLsizei>(environmentTextures.size()), environmentTextures.data());
    environmentTextures.fill(0);
}

void CCalvexApplicationSampleView::ReleaseShadowTexture() {
    if (shadowTexture != 0)
        glDeleteTextures(1, &shadowTexture);
    shadowTexture = 0;
}

void CCalvexApplicationSampleView::ReleaseAxesBuffers() {
    // glDeleteBuffers falls back to glDeleteBuffersARB in the GL layer.
    if (axesVertexBuffer != 0)
        glDeleteBuffers(1, &axesVertexBuffer);
    if (axesIndexBuffer != 0)
        glDeleteBuffers(1, &axesIndexBuffer);
    axesVertexBuffer = 0;
    axesIndexBuffer = 0;
    axesIndexCount = 0;
    // The labels' glyph lists go with this context.
    m_axesLabelText.reset();
}
