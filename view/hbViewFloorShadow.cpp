// The view's floor effects (geometry in hbFloorShadow.h): the shadow texture and its capture
// through the engine's own display, the jittered shadow quads, the mirror image of the scene
// and the translucent floor square.
#include <vector>

#include "app/hbDocument.h"
#include "engine/api/hbMotraxCalvex.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbFloorShadow.h"

namespace {

// Side in texels of the shadow texture and in pixels of the viewport it is captured from; both
// have to agree for the copy to hold the whole picture.
constexpr int kShadowSize = 64;
// OpenGL guarantees at least eight lights, GL_LIGHT0 to GL_LIGHT7.
constexpr int kLightCount = 8;
// The jitter of the shadow's copies is a fifth of the scene's height; 10 x 10 copies.
constexpr int kShadowCopies = 10;
constexpr float kJitterPerHeight = 0.2f;

// The light-model ambient and the viewport, as the capture found them, back on every way out.
class CaptureStateGuard : public CalvexUtil::hbGLFunctions {
public:
    // The ambient is read from OpenGL, but the viewport size comes from the caller and is restored
    // with its origin at 0, 0. The context has to be current both here and in the destructor.
    CaptureStateGuard(int width, int height) : m_width(width), m_height(height) {
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, m_ambient);
    }
    ~CaptureStateGuard() {
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, m_ambient);
        glViewport(0, 0, m_width, m_height);
    }
    // A copy would restore the state a second time, at the end of its own life.
    CaptureStateGuard(const CaptureStateGuard&) = delete;
    CaptureStateGuard& operator=(const CaptureStateGuard&) = delete;

private:
    GLfloat m_ambient[4] = {0, 0, 0, 0};
    int m_width, m_height;
};

} // namespace

// Returns a new texture name, which the caller has to keep. Its 64 x 64 RGBA texels, 16384 bytes,
// start as zeros, so the shadow is fully transparent until a capture fills it.
uint32_t CCalvexApplicationSampleView::CreateShadowTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const std::vector<GLubyte> zeros(static_cast<std::size_t>(kShadowSize * kShadowSize * 4), 0);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA), kShadowSize, kShadowSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, zeros.data());
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Draws the stock into the lower left corner of the framebuffer, copies that into shadowTexture
// and clears the buffers again. It has to run before the frame's own content, which it would wipe
// out. The guard brings back just ambient and viewport: matrices, light switches and blending stay
// as set here, so the caller must set up its camera afterwards.
void CCalvexApplicationSampleView::RenderFloorShadowTexture() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    const hbShadowCapture capture = MakeShadowCapture(document->stockBoxMin, document->stockBoxMax);
    {
        CaptureStateGuard restore(viewportWidth, viewportHeight);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // glOrtho rejects a volume whose opposite planes coincide, so without extent the identity
        // stays.
        if (capture.hasExtent)
            glOrtho(capture.left, capture.right, capture.bottom, capture.top, capture.nearPlane, capture.farPlane);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        reflectionEye = {capture.eye.x, capture.eye.y, capture.eye.z};
        gluLookAt(capture.eye.x, capture.eye.y, capture.eye.z, capture.centre.x, capture.centre.y, capture.centre.z, 0,
                  1, 0);
        // Zero alpha marks the texels the stock does not cover, provided the framebuffer stores
        // alpha.
        glClearColor(1, 1, 1, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Every lit surface comes out black: no light, no ambient.
        static const GLfloat noAmbient[4] = {0, 0, 0, 0};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
        glEnable(GL_LIGHTING);
        for (int light = 0; light < kLightCount; ++light)
            glDisable(GL_LIGHT0 + static_cast<GLenum>(light));
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_BLEND);
        // A stock without extent has no silhouette: the texture stays white.
        if (hbMotraxCalvex* engine = GetEngine(); engine && capture.hasExtent)
            engine->UpdateDisplay();
        glEnable(GL_COLOR_MATERIAL);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        // Has to come before the clear below, which removes the silhouette from the framebuffer.
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, kShadowSize, kShadowSize, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glClearColor(document->backgroundRed, document->backgroundGreen, document->backgroundBlue, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
}

// Lays shifted copies of the texture over the stock's footprint, blended so that they add up to a
// soft edge. A stock from x 0 to 100 with offset.a 2 gives a quad from 2 to 102.
void CCalvexApplicationSampleView::DrawFloorShadow(int n, float jitter) {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    const hbFloorPoint& lo = document->stockBoxMin;
    const hbFloorPoint& hi = document->stockBoxMax;
    const float z = FloorHeight(lo.z);
    // Generated coordinates would replace those given by glTexCoord2f. Both stay disabled after
    // the method returns.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_2D);
    // The copies share one height, so with the usual depth comparison the first would keep out the
    // later ones.
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Ten gives each copy an alpha of 0.1; zero or less gives 0 instead of a division by zero.
    const float alpha = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    glBegin(GL_QUADS);
    for (const hbShadowOffset& offset : MakeShadowOffsets(n, jitter)) {
        glColor4f(1, 1, 1, alpha);
        glTexCoord2f(0, 0);
        glVertex3f(lo.x + offset.a, lo.y + offset.b, z);
        glTexCoord2f(0, 1);
        glVertex3f(lo.x + offset.a, hi.y + offset.b, z);
        glTexCoord2f(1, 1);
        glVertex3f(hi.x + offset.a, hi.y + offset.b, z);
        glTexCoord2f(1, 0);
        glVertex3f(hi.x + offset.a, lo.y + offset.b, z);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Takes colour, blending and lighting from the caller. The square's extent comes from the scene
// box, its height from the stock box.
void CCalvexApplicationSampleView::DrawFloor() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    glCullFace(GL_BACK);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    for (const hbFloorPoint& corner :
         MakeFloorSquare(document->sceneBoxMin, document->sceneBoxMax, FloorHeight(document->stockBoxMin.z)))
        glVertex3f(corner.x, corner.y, corner.z);
    glEnd();
}

// The order makes the picture: gradient, shadow and mirror image first, then the translucent floor
// over them. The depth buffer is cleared last, so the scene drawn afterwards covers everything
// here.
void CCalvexApplicationSampleView::DrawFloorEffects(CCalvexApplicationSampleDoc& document) {
    const float floorZ = FloorHeight(document.stockBoxMin.z);
    const hbFloorDecision floor = DecideFloor(document.viewer.eyePosition, document.viewer.sceneCenter, floorZ,
                                              document.useFloorReflection, showFloorShadow);
    if (!floor.shown)
        return;
    // The gradient lies behind the floor: drawn now, not over it by the scene content.
    if (document.useBackgroundGradient && !m_backgroundDrawn) {
        DrawBackgroundGradient();
        m_backgroundDrawn = true;
    }
    // A scene from z -10 to 40 is 50 high and gives a jitter of 10.
    if (showFloorShadow)
        DrawFloorShadow(kShadowCopies, (document.sceneBoxMax.z - document.sceneBoxMin.z) * kJitterPerHeight);
    if (document.useFloorReflection)
        DrawMirroredScene(floorZ);
    // Without lighting the colour and its opacity reach the blending unchanged; an opacity of 0.7
    // lets 30 % of the shadow and mirror image through.
    glDisable(GL_LIGHTING);
    glColor4f(document.backgroundRed, document.backgroundGreen, document.backgroundBlue, floor.opacity);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glCullFace(GL_BACK);
    DrawFloor();
    // The real scene is never hidden by the floor or the mirror image.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}
