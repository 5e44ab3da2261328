/*
 * Draws strings with 1-bit glyphs that FreeType renders and GL display lists hold. The constructor
 * turns the point size into pixels, loads or reuses the face, and joins the glyph set shared under
 * its manager and pixel height; the destructor leaves that set, and the last user out drops it.
 * Both draw calls take the same path: check for a current context, take the cache lock, have
 * EnsureGlyphs compile what the text still lacks, set the colour and then the raster position, and
 * let DrawGlyphs call the lists. Each list moves the raster position by its advance, which places
 * the next character.
 */
#include "render/hbGLText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbGLContextKey.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLDiagnostic.h"
#include "render/hbGLList.h"
#include "render/hbGLListArray.h"
#include "render/hbGLResourceManager.h"
#include "render/hbkUtilityHelper.h"

namespace CalvexUtil {

// Owns one FreeType library and the face opened in it. The face goes first on destruction, because
// FT_Done_FreeType also destroys the faces of its library; a partly loaded font is released the
// same way, null members being skipped.
struct hbGLText::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int32_t averageCharWidth = 0;
    ~Font() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

constexpr int32_t kScreenDpi = 96;
constexpr int kFirstAscii = 32;
constexpr int kAsciiCount = 96;

struct GlyphSet {
    hbGLListArray ascii;
    std::map<wchar_t, std::unique_ptr<hbGLList>> glyphs;  // characters above 127
    // Number of living hbGLText objects on this manager and height; the set is erased when it
    // falls to 0.
    int32_t users = 0;
};

using CacheKey = std::pair<hbGLResourceManager*, int32_t>;  // manager, pixel height

// Guards both the glyph cache and the font map in LoadFont. The mutex is not recursive, so
// LoadFont, EnsureGlyphs, DrawGlyphs and Prepare rely on their caller holding it and must not lock
// it themselves.
std::mutex& CacheLock() {
    static std::mutex lock;
    return lock;
}

std::map<CacheKey, std::unique_ptr<GlyphSet>>& Cache() {
    static std::map<CacheKey, std::unique_ptr<GlyphSet>> cache;
    return cache;
}

// Stands in for a null manager in the constructor, so texts made without one share glyph sets
// under a common key.
hbGLResourceManager* DefaultManager() {
    static hbGLResourceManager manager;
    return &manager;
}

void Diagnostic(int line, const char* text) { WriteGLDiagnosticLine(__FILE__, line, misc::hbString(std::string(text))); }

// Compiles the 1-bit bitmap of one character into list: rows turned bottom-up, one byte
// aligned, the raster position moved by the advance. False when FreeType cannot render it.
bool CompileGlyph(const hbGLFunctions& gl, FT_Face face, unsigned long code, uint32_t list) {
    // A character the face does not have loads as the face's missing-glyph box and still succeeds,
    // so false means a failure to load or render, not an absent character.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A glyph without pixels, such as the space, has no rows and passes whatever its pixel mode;
    // its list then just advances.
    if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return false;
    const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
    // Whole bytes per row: a width of 9 gives (9 + 7) / 8 = 2. The extra byte below keeps the
    // vector non-empty for a glyph without pixels.
    const int rowBytes = (width + 7) / 8;
    std::vector<unsigned char> bits(static_cast<std::size_t>(rowBytes) * rows + 1, 0);
    // FreeType's first row is the top one, GL's is the bottom one: with 3 rows, row 0 lands at
    // offset 2 * rowBytes. The source steps by pitch, which may include padding, while the copy is
    // packed.
    for (int row = 0; row < rows; ++row)
        std::memcpy(&bits[static_cast<std::size_t>(rows - 1 - row) * rowBytes], bitmap.buffer + row * bitmap.pitch,
                    static_cast<std::size_t>(rowBytes));
    // The failure returns all lie above this line, so a list once opened is also closed by
    // glEndList.
    gl.glNewList(list, hbGLFunctions::GL_COMPILE);
    // The origin is where the raster position sits inside the bitmap: left 1, top 10 and 13 rows
    // give (-1, 3), so the glyph starts one pixel to the right and reaches 3 rows below the
    // baseline. Advances are in 1/64 pixel: 640 becomes 10.
    gl.glBitmap(width, rows, static_cast<float>(-slot->bitmap_left), static_cast<float>(rows - slot->bitmap_top),
                static_cast<float>(slot->advance.x) / 64.0f, static_cast<float>(slot->advance.y) / 64.0f, bits.data());
    gl.glEndList();
    return true;
}

// Bitmaps are read at compile time with the unpack state then current.
class UnpackAlignmentOne {
public:
    // With GL's initial alignment of 4, packed rows of 2 bytes would be read as if padded to 4 and
    // the glyphs would come out sheared. The destructor puts the former value back on every way
    // out of the scope.
    explicit UnpackAlignmentOne(const hbGLFunctions& gl) : m_gl(gl) {
        m_gl.glGetIntegerv(hbGLFunctions::GL_UNPACK_ALIGNMENT, &m_previous);
        m_gl.glPixelStorei(hbGLFunctions::GL_UNPACK_ALIGNMENT, 1);
    }
    ~UnpackAlignmentOne() { m_gl.glPixelStorei(hbGLFunctions::GL_UNPACK_ALIGNMENT, m_previous); }

private:
    const hbGLFunctions& m_gl;
    hbGLFunctions::GLint m_previous = 4;
};

} // namespace

// The face at one pixel height, loaded once for the process: loading reads the whole font file,
// which a label pass would otherwise do twice per label. Every use of a face is under the
// cache lock (FreeType faces are not thread-safe).
std::shared_ptr<hbGLText::Font> hbGLText::LoadFont(int32_t pixelHeight) {
    static std::map<int32_t, std::shared_ptr<Font>> fonts;
    // A reference into the map, so the assignment at the end fills the entry. When loading throws,
    // the entry stays null and the next call for this height tries again.
    std::shared_ptr<Font>& cached = fonts[pixelHeight];
    if (cached)
        return cached;
    const auto fail = [](const std::string& why) {
        throw misc::hbException(0, misc::hbString("CalvexUtil::hbGLText: cannot load the font \"" + std::string(kFontFile) +
                                                  "\": " + why));
    };
    // Kept local until complete: a throw from fail destroys it and so closes whatever was already
    // opened.
    auto font = std::make_shared<Font>();
    if (FT_Init_FreeType(&font->library) != 0)
        fail("FreeType does not start");
    if (const FT_Error error = FT_New_Face(font->library, kFontFile, 0, &font->face); error != 0)
        fail(error == FT_Err_Cannot_Open_Resource ? "the file cannot be opened (package fonts-dejavu-core)"
                                                  : "FreeType error " + std::to_string(error));
    if (FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(pixelHeight)) != 0)
        fail("no size of " + std::to_string(pixelHeight) + " pixels");
    // The average character width as screen fonts give it: the width of the letter "x".
    if (FT_Load_Char(font->face, 'x', FT_LOAD_DEFAULT) != 0)
        fail("no glyph for \"x\"");
    // Rounds 1/64 pixels to the nearest whole pixel: an advance of 616 (9.625) gives 648 / 64 =
    // 10.
    font->averageCharWidth = static_cast<int32_t>((font->face->glyph->advance.x + 32) / 64);
    cached = std::move(font);
    return cached;
}

hbGLText::hbGLText(hbGLResourceManager* manager, int32_t points)
    : m_manager(manager ? manager : DefaultManager()), m_points(points) {
    if (points < 1)
        throw misc::hbException(0, L"CalvexUtil::hbGLText: font size " + std::to_wstring(points) + L" points");
    // 12 points give 12 * 96 / 72 = 16 pixels, 10 points give 13.33 and so 13. Sizes that round to
    // the same height share face and glyphs.
    m_pixelHeight = static_cast<int32_t>(std::lround(static_cast<double>(points) * kScreenDpi / 72.0));
    std::lock_guard<std::mutex> lock(CacheLock());
    // Loading comes before joining the set: if it throws, the destructor does not run, and a user
    // counted earlier would never be taken off.
    m_font = LoadFont(m_pixelHeight);
    std::unique_ptr<GlyphSet>& set = Cache()[{m_manager, m_pixelHeight}];
    if (!set)
        set = std::make_unique<GlyphSet>();
    ++set->users;
}

hbGLText::~hbGLText() {
    std::lock_guard<std::mutex> lock(CacheLock());
    const auto found = Cache().find({m_manager, m_pixelHeight});
    if (found != Cache().end() && --found->second->users == 0)
        Cache().erase(found);  // releases the lists through the manager
}

bool hbGLText::EnsureGlyphs(const std::wstring& text, bool& allAscii) {
    allAscii = true;
    // The entry exists as long as this object does, since the constructor counted it in; at()
    // would throw otherwise.
    GlyphSet& set = *Cache().at({m_manager, m_pixelHeight});
    // A set, so that a character repeated in the text is compiled once.
    std::set<wchar_t> missing;
    for (wchar_t c : text)
        if (static_cast<uint32_t>(c) > 127) {
            allAscii = false;
            if (set.glyphs.find(c) == set.glyphs.end())
                missing.insert(c);
        }
    // The usual case after the first drawing: everything is cached, and neither GL state nor the
    // face is touched.
    if (missing.empty() && set.ascii.GetName() != 0)
        return true;

    UnpackAlignmentOne unpack(*this);
    if (set.ascii.GetName() == 0) {
        if (set.ascii.IsEmpty())
            set.ascii.Create(m_manager, kAsciiCount);
        if (set.ascii.GetName() == 0)
            return false;
        // The block is all or nothing. A non-zero name is taken as "all 96 lists compiled" by
        // later calls, so one failed glyph must release the whole block.
        for (int i = 0; i < kAsciiCount; ++i)
            if (!CompileGlyph(*this, m_font->face, static_cast<unsigned long>(kFirstAscii + i), set.ascii.GetName() + i)) {
                set.ascii.Release();
                return false;
            }
    }
    bool complete = true;
    for (wchar_t c : missing) {
        auto list = std::make_unique<hbGLList>();
        list->Create(m_manager);
        // A failed character is not cached and is tried again at the next call; the others of the
        // text are still compiled and kept.
        if (list->GetName() == 0 || !CompileGlyph(*this, m_font->face, static_cast<unsigned long>(c), list->GetName())) {
            complete = false;
            continue;
        }
        set.glyphs.emplace(c, std::move(list));
    }
    return complete;
}

void hbGLText::DrawGlyphs(const std::wstring& text, bool allAscii) {
    GlyphSet& set = *Cache().at({m_manager, m_pixelHeight});
    const uint32_t base = set.ascii.GetName();
    // Pure ASCII goes out in one glCallLists: each byte is an offset from the list base, "A" (65)
    // becoming 33. Offsets run from 0 to 95 and so fit the signed GL_BYTE. The attribute push
    // keeps the caller's list base.
    if (allAscii) {
        glPushAttrib(GL_LIST_BIT);
        std::vector<signed char> bytes(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const uint32_t c = static_cast<uint32_t>(text[i]);
            bytes[i] = static_cast<signed char>(c >= 32 && c <= 127 ? c - 32 : 0);
        }
        if (!set.ascii.IsValid()) {
            set.ascii.ReportError("Error! Cannot call glListBase on a base of the invalid hbGLListArray");
            if (glIsList(base))
                glListBase(base);
        } else {
            glListBase(base);
        }
        glCallLists(static_cast<GLsizei>(bytes.size()), GL_BYTE, bytes.data());
        glPopAttrib();
        return;
    }
    // Mixed text is called list by list, since glyphs above 127 have names of their own outside
    // the block. One without a list is drawn as the blank, the first list of the block.
    for (wchar_t ch : text) {
        const uint32_t c = static_cast<uint32_t>(ch);
        if (c > 127) {
            const auto found = set.glyphs.find(ch);
            if (found == set.glyphs.end()) {
                glCallList(base);
                continue;
            }
            const hbGLList& list = *found->second;
            if (!list.IsValid()) {
                list.ReportError("Error! Cannot call invalid hbGLList");
                if (!glIsList(list.GetName())) {
                    list.ReportError("Error! GL List is CRITICALLY invalid");
                    continue;
                }
            }
            glCallList(list.GetName());
        } else {
            glCallList(base + (c >= 32 ? c - 32 : 0));
        }
    }
}

// One character that cannot be made suppresses the whole text: both draw calls return when this is
// false.
bool hbGLText::Prepare(const misc::hbString& text, bool& allAscii) {
    if (!EnsureGlyphs(text.GetText(), allAscii)) {
        Diagnostic(__LINE__, "Cannot build font - return silent ");
        return false;
    }
    return true;
}

void hbGLText::DrawTextInWindow(float x, float y, float red, float green, float blue, float alpha,
                                const misc::hbString& text) {
    if (!hbGLContextKey::GetCurrent().IsValid()) {
        Diagnostic(__LINE__, "OpenGL context does not exist  - return silent ");
        return;
    }
    if (text.GetText().empty())
        return;
    hbGLContextWrapper context;
    std::lock_guard<std::mutex> lock(CacheLock());
    bool allAscii = true;
    if (!Prepare(text, allAscii))
        return;
    // Expects the modelview matrix mode on entry: this push and the last pop must act on the same
    // stack, and the mode is left at GL_MODELVIEW.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Bottom is the viewport height and top is 0, which makes y run downwards in pixels.
    gluOrtho2D(0, viewport[2], viewport[3], 0);
    glDepthFunc(GL_ALWAYS);
    // The colour must precede glRasterPos: GL latches it with the raster position, and bitmaps use
    // the latched one.
    glColor4f(red, green, blue, alpha);
    glRasterPos2f(x, y);
    DrawGlyphs(text.GetText(), allAscii);
    glRasterPos2f(0, 0);
    glDepthFunc(GL_LESS);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void hbGLText::DrawTextAt(const cadcam::hbTPoint3d<float>& position, float red, float green, float blue, float alpha,
                          const misc::hbString& text) {
    if (!hbGLContextKey::GetCurrent().IsValid()) {
        Diagnostic(__LINE__, "OpenGL context does not exist  - return silent ");
        return;
    }
    if (text.GetText().empty())
        return;
    hbGLContextWrapper context;
    std::lock_guard<std::mutex> lock(CacheLock());
    bool allAscii = true;
    if (!Prepare(text, allAscii))
        return;
    glColor4f(red, green, blue, alpha);
    glRasterPos3f(position.x, position.y, position.z);
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    // While the raster position is invalid GL ignores bitmaps, but one moved by glBitmap stays
    // valid even outside the viewport. An anchor at window (-20, 50) starts at (1, 1) and is moved
    // by (-21, 49).
    if (!valid) {
        // Anchor outside the view volume: start at window (1, 1), which is inside, and move the
        // raster position by the rest without drawing.
        cadcam::hbTPoint3d<float> window, corner;
        ProjectToWindow(position, window);
        UnProjectFromWindow(cadcam::hbTPoint3d<float>(1, 1, window.z), corner);
        glRasterPos3f(corner.x, corner.y, corner.z);
        glBitmap(0, 0, 0, 0, window.x - 1, window.y - 1, nullptr);
    }
    DrawGlyphs(text.GetText(), allAscii);
    glRasterPos3f(0, 0, 0);
}

hbGLText::TextMetrics hbGLText::QueryTextMetrics() const {
    TextMetrics metrics;
    const FT_Size_Metrics& size = m_font->face->size->metrics;
    // Values in 1/64 pixel, the descender negative below the baseline; adding 63 rounds up.
    // Ascender 960 and descender -250 give 1273 / 64 = 19 for the height and 313 / 64 = 4 for the
    // descent.
    metrics.height = static_cast<int32_t>((size.ascender - size.descender + 63) / 64);
    metrics.descent = static_cast<int32_t>((-size.descender + 63) / 64);
    metrics.averageCharWidth = m_font->averageCharWidth;
    return metrics;
}

} // namespace CalvexUtil
