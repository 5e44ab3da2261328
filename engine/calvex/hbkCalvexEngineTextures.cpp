// Draw modes 8 (texture) and 9 (texture with collisions): the two images of the texture
// definition (SetTextureDefinition) laid on the stock (hbkCalvexTexture.h): the cut image on
// surface that a move cut, the uncut image on the rest (in a refined region's box: where one
// of the region's moves made the surface, RefinedCut). The images are read when the definition
// is handed over (an image that cannot be read, or a size that is not positive, raises its error
// there and the previous definition stays) and again at the first Draw in these modes after a
// simulation file brought another definition. Without a definition both modes draw the
// workpiece colour; in 9 the collision colouring paints over either (as it does when switched
// on in any mode).
#include <memory>

#include "engine/calvex/hbkCalvexEngine.h"

namespace calvex {

namespace {

bool SameDefinition(const hbkTextureDefinition& a, const hbkTextureDefinition& b) {
    return a.cutTextureWidth == b.cutTextureWidth && a.cutTextureHeight == b.cutTextureHeight &&
           a.uncutTextureWidth == b.uncutTextureWidth && a.uncutTextureHeight == b.uncutTextureHeight &&
           a.cutTexturePath == b.cutTexturePath && a.uncutTexturePath == b.uncutTexturePath;
}

} // namespace

void hbkCalvexEngine::SetTextureDefinition(const hbkTextureDefinition& texture) {
    const std::optional<hbkTextureDefinition> previous = m_texture;
    m_texture = texture;
    try {
        ReadTextures("hbMotraxCalvex::SetTextureDefinition");
    } catch (...) {
        m_texture = previous;
        throw;
    }
}

void hbkCalvexEngine::ReadTextures(const char* operation) {
    if (!m_texture) {
        m_cutTexture.reset();
        m_uncutTexture.reset();
        m_texturesRead.reset();
        return;
    }
    if (m_texturesRead && SameDefinition(*m_texturesRead, *m_texture))
        return;
    const hbkTextureDefinition& t = *m_texture;
    auto cut = std::make_shared<const hbkCalvexTexture>(t.cutTexturePath.ToNarrow(), t.cutTextureWidth,
                                                        t.cutTextureHeight, operation);
    auto uncut = std::make_shared<const hbkCalvexTexture>(t.uncutTexturePath.ToNarrow(), t.uncutTextureWidth,
                                                          t.uncutTextureHeight, operation);
    m_cutTexture = std::move(cut);
    m_uncutTexture = std::move(uncut);
    m_texturesRead = t;
    ++m_textureRevision;
}

bool hbkCalvexEngine::TextureColoring(ModeColoring& coloring) {
    ReadTextures("hbMotraxCalvex::Draw");
    if (!m_cutTexture || !m_workpiece)
        return false;
    // which surface was cut: the cuts followed per vertex (engine/hbkSurfaceDeviation.h)
    UpdateDeviation(false, "hbMotraxCalvex::Draw");
    coloring.stamp = m_textureRevision;
    coloring.vertex = [this](int32_t id, std::size_t vertex, const float* position, std::array<float, 3>& rgb) {
        const hbkSurfaceDeviation::Cut* cut =
            id >= kRefinedGroupIds ? RefinedCut(id, vertex) : m_deviation.CutAt(id, vertex, position);
        rgb = (cut && cut->move >= 0 ? *m_cutTexture : *m_uncutTexture).At(position);
        return true;
    };
    return true;
}

} // namespace calvex
