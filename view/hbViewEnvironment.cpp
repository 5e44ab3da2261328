// The environment map of the view: four textures from the program's bitmaps 143, 144, 145 and
// 142, mipmapped, mixed into the lit surface colour by the texture combiner (25 % picture,
// 75 % surface) with texture coordinates generated as reflection vectors.
#include "resources/hbBitmapResources.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbEnvironmentTextures.h"

namespace {

// The share of the picture in the reflecting surface's colour.
constexpr float kPictureShare = 0.25f;

} // namespace

void CCalvexApplicationSampleView::LoadEnvironmentTextures() {
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(static_cast<GLsizei>(environmentTextures.size()), environmentTextures.data());
    for (std::size_t i = 0; i < environmentTextures.size(); ++i) {
        const CalvexResources::hbBitmapResource bitmap = CalvexResources::FindBitmapResource(kEnvironmentBitmapIds[i]);
        // A bitmap the program lacks leaves its texture empty.
        if (!bitmap.bytes)
            continue;
        const hbDibImage image = ReadDib(bitmap.bytes, bitmap.size);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, environmentTextures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR_MIPMAP_LINEAR));
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.width, image.height, GL_BGR, GL_UNSIGNED_BYTE, image.bits);
    }
    static const GLfloat constant[4] = {0, 0, 0, kPictureShare};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(GL_COMBINE));
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(GL_INTERPOLATE));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, static_cast<GLint>(GL_TEXTURE));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, static_cast<GLint>(GL_SRC_COLOR));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, static_cast<GLint>(GL_PREVIOUS));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, static_cast<GLint>(GL_SRC_COLOR));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, static_cast<GLint>(GL_CONSTANT));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, static_cast<GLint>(GL_SRC_ALPHA));
    for (GLenum coordinate : {GL_S, GL_T, GL_R})
        glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, static_cast<GLint>(GL_REFLECTION_MAP));
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void CCalvexApplicationSampleView::BindEnvironmentTexture(int index) {
    // An index outside the four pictures reflects nothing rather than read past them.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < environmentTextures.size();
    glBindTexture(GL_TEXTURE_2D, known ? environmentTextures[static_cast<std::size_t>(index)] : 0);
}
