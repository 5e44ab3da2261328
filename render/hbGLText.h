#pragma once
// CalvexUtil::hbGLText: text in the OpenGL view with bitmap fonts, at window positions
// (statistics, frame rate) and at projected 3D positions (labels).
//
// The font is DejaVu Sans Mono, the monospace face of the program's font package
// (fonts-dejavu-core), loaded from its file (kFontFile), whatever other fonts the machine has
// and whatever fontconfig would choose; sized points * 96 / 72 pixels (the screen's 96 dots per
// inch). The average character width of the metrics is the width of the letter "x" (the
// advance of its hinted glyph), as screen fonts define it; the face is monospace, so every
// character of a text takes that width. The face of each pixel height is loaded once for the
// process. Glyphs are 1-bit FreeType bitmaps in glBitmap display lists, kept in a process-wide
// cache per resource manager and pixel size, shared by every text object of that manager and
// size: characters 32 to 127 as one block of 96 lists, each character above 127 as a list of
// its own, characters below 32 drawn as the blank. The last text object of a manager and size
// releases its lists through the manager. Without a manager, the process-wide default one is used.
//
// GUI thread only, with the view's context selected; the cache has its own lock.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/hbString.h"
#include "geometry/hbTPoint3d.h"
#include "render/hbGLFunctions.h"

namespace CalvexUtil {

class hbGLResourceManager;

class hbGLText : public hbGLFunctions {
public:
    struct TextMetrics {
        int32_t averageCharWidth = 0;  // pixels
        int32_t height = 0;
        int32_t descent = 0;
    };

    // The font file; its package is one of the program's.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

    // Throws misc::hbException when the font cannot be loaded (naming the file and why), or for
    // a size below 1.
    explicit hbGLText(hbGLResourceManager* manager = nullptr, int32_t points = 12);
    ~hbGLText();
    hbGLText(const hbGLText&) = delete;
    hbGLText& operator=(const hbGLText&) = delete;

    // Text at window pixels (x to the right, y downwards from the upper left corner of the
    // viewport, the baseline at y), with the depth test passing always; the depth function is
    // GL_LESS afterwards.
    void DrawTextInWindow(float x, float y, float red, float green, float blue, float alpha, const misc::hbString& text);
    // Text at the projected world point; an anchor outside the view volume still shows the part
    // of the text inside the viewport.
    void DrawTextAt(const cadcam::hbTPoint3d<float>& position, float red, float green, float blue, float alpha,
                    const misc::hbString& text);
    TextMetrics QueryTextMetrics() const;

    // Makes the missing glyphs of text; allAscii tells whether every character is below 128.
    // False when a glyph could not be made. The caller holds the cache lock.
    bool EnsureGlyphs(const std::wstring& text, bool& allAscii);
    // Calls the glyph lists at the current raster position.
    void DrawGlyphs(const std::wstring& text, bool allAscii);

    int32_t GetPixelHeight() const { return m_pixelHeight; }

    struct Font;

private:
    bool Prepare(const misc::hbString& text, bool& allAscii);
    static std::shared_ptr<Font> LoadFont(int32_t pixelHeight);  // the caller holds the cache lock

    hbGLResourceManager* m_manager;
    int32_t m_points;
    int32_t m_pixelHeight;
    std::shared_ptr<Font> m_font;  // shared by every text object of its pixel height
};

} // namespace CalvexUtil
