/*
 * Supplies the GL names as typed compile-time constants of a class, so drawing code gets them by
 * inheritance or by qualification, as in hbGLDefines::GL_FALSE. A system GL header that defines
 * the same names as macros must not be included ahead of this one, because the preprocessor would
 * replace the names in these declarations.
 */
#pragma once
// CalvexUtil::hbGLDefines: the OpenGL and GLU constants the drawing code uses, under their
// standard names and with their standard values. Holds no data.
#include "render/hbGLTypes.h"

namespace CalvexUtil {

// Deriving from hbGLTypes brings GLenum, GLbitfield and GLboolean into scope. The constants are
// static, so inheriting them adds nothing to an object's size.
class hbGLDefines : public hbGLTypes {
public:
    // Booleans
    static constexpr GLboolean GL_FALSE = 0;
    static constexpr GLboolean GL_TRUE = 1;

    // Errors
    static constexpr GLenum GL_NO_ERROR = 0;
    static constexpr GLenum GL_INVALID_ENUM = 0x0500;
    static constexpr GLenum GL_INVALID_VALUE = 0x0501;
    static constexpr GLenum GL_INVALID_OPERATION = 0x0502;
    // Raised by a push beyond the stack's depth. GL guarantees only 16 levels for the attribute
    // stack, which bounds how deeply hbGLAttributesGuard objects may nest.
    static constexpr GLenum GL_STACK_OVERFLOW = 0x0503;
    // Raised by a pop with nothing pushed, such as a glPopAttrib without its glPushAttrib.
    static constexpr GLenum GL_STACK_UNDERFLOW = 0x0504;
    // After this error the GL state is undefined, whereas a command refused with one of the errors
    // above has no effect.
    static constexpr GLenum GL_OUT_OF_MEMORY = 0x0505;

    // Data types
    static constexpr GLenum GL_BYTE = 0x1400;
    static constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
    static constexpr GLenum GL_SHORT = 0x1402;
    static constexpr GLenum GL_UNSIGNED_SHORT = 0x1403;
    static constexpr GLenum GL_INT = 0x1404;
    // The index type of the buffer groups; it matches the 4-byte index size that updateGroup
    // demands.
    static constexpr GLenum GL_UNSIGNED_INT = 0x1405;
    static constexpr GLenum GL_FLOAT = 0x1406;
    static constexpr GLenum GL_DOUBLE = 0x140A;

    // Primitives
    static constexpr GLenum GL_POINTS = 0x0000;
    // Takes vertices in pairs: 6 elements draw 3 separate segments, where GL_LINE_STRIP draws 5
    // joined ones.
    static constexpr GLenum GL_LINES = 0x0001;
    static constexpr GLenum GL_LINE_LOOP = 0x0002;
    static constexpr GLenum GL_LINE_STRIP = 0x0003;
    // Takes vertices in threes: 6 elements make 2 triangles, where GL_TRIANGLE_STRIP makes 4.
    static constexpr GLenum GL_TRIANGLES = 0x0004;
    static constexpr GLenum GL_TRIANGLE_STRIP = 0x0005;
    static constexpr GLenum GL_TRIANGLE_FAN = 0x0006;
    static constexpr GLenum GL_QUADS = 0x0007;
    static constexpr GLenum GL_QUAD_STRIP = 0x0008;
    static constexpr GLenum GL_POLYGON = 0x0009;

    // Strings
    static constexpr GLenum GL_VENDOR = 0x1F00;
    static constexpr GLenum GL_RENDERER = 0x1F01;
    static constexpr GLenum GL_VERSION = 0x1F02;
    // Yields one string of names parted by spaces. Compare whole words, since one name can be the
    // beginning of another.
    static constexpr GLenum GL_EXTENSIONS = 0x1F03;

    // Clear and attribute bits
    static constexpr GLbitfield GL_CURRENT_BIT = 0x00000001;
    static constexpr GLbitfield GL_LIGHTING_BIT = 0x00000040;
    static constexpr GLbitfield GL_POLYGON_BIT = 0x00000008;
    // In glClear this means the depth values, in glPushAttrib the settings of the depth test.
    // Pushing it does not save the values, hence the separate SaveDepthBuffer.
    static constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x00000100;
    static constexpr GLbitfield GL_STENCIL_BUFFER_BIT = 0x00000400;
    static constexpr GLbitfield GL_VIEWPORT_BIT = 0x00000800;
    static constexpr GLbitfield GL_TRANSFORM_BIT = 0x00001000;
    static constexpr GLbitfield GL_ENABLE_BIT = 0x00002000;
    static constexpr GLbitfield GL_COLOR_BUFFER_BIT = 0x00004000;
    static constexpr GLbitfield GL_LIST_BIT = 0x00020000;
    static constexpr GLbitfield GL_TEXTURE_BIT = 0x00040000;
    // Sets the low 20 bits and so covers each bit above, the highest being 0x00040000. The matrix
    // stacks and the client arrays belong to no attribute group and are not saved with it.
    static constexpr GLbitfield GL_ALL_ATTRIB_BITS = 0x000FFFFF;

    // Matrices and viewport
    static constexpr GLenum GL_MATRIX_MODE = 0x0BA0;
    // Argument of glMatrixMode; reading the matrix back takes GL_MODELVIEW_MATRIX.
    static constexpr GLenum GL_MODELVIEW = 0x1700;
    static constexpr GLenum GL_PROJECTION = 0x1701;
    static constexpr GLenum GL_TEXTURE = 0x1702;
    // The query writes four values (x, y, width, height), so the receiving array needs room for
    // four.
    static constexpr GLenum GL_VIEWPORT = 0x0BA2;
    // The query delivers 16 values column by column, while DepthImage keeps its matrices row by
    // row. Element 12 is row 0, column 3, because 12 = 3 * 4 + 0.
    static constexpr GLenum GL_MODELVIEW_MATRIX = 0x0BA6;
    static constexpr GLenum GL_PROJECTION_MATRIX = 0x0BA7;
    static constexpr GLenum GL_MAX_CLIP_PLANES = 0x0D32;

    // Capabilities
    static constexpr GLenum GL_CULL_FACE = 0x0B44;
    static constexpr GLenum GL_CULL_FACE_MODE = 0x0B45;
    static constexpr GLenum GL_LIGHTING = 0x0B50;
    static constexpr GLenum GL_COLOR_MATERIAL = 0x0B57;
    static constexpr GLenum GL_DEPTH_TEST = 0x0B71;
    static constexpr GLenum GL_STENCIL_TEST = 0x0B90;
    // Needed when the modelview matrix scales, because lighting expects normals of unit length.
    static constexpr GLenum GL_NORMALIZE = 0x0BA1;
    static constexpr GLenum GL_BLEND = 0x0BE2;
    static constexpr GLenum GL_LINE_SMOOTH = 0x0B20;
    static constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
    static constexpr GLenum GL_TEXTURE_GEN_S = 0x0C60;
    static constexpr GLenum GL_TEXTURE_GEN_T = 0x0C61;
    static constexpr GLenum GL_POLYGON_OFFSET_FILL = 0x8037;
    // Acts on polygons drawn in GL_LINE mode, not on GL_LINES primitives.
    static constexpr GLenum GL_POLYGON_OFFSET_LINE = 0x2A02;
    // The planes are numbered in sequence, so plane i is GL_CLIP_PLANE0 + i; 0x3000 + 5 is
    // GL_CLIP_PLANE5.
    static constexpr GLenum GL_CLIP_PLANE0 = 0x3000;
    static constexpr GLenum GL_CLIP_PLANE1 = 0x3001;
    static constexpr GLenum GL_CLIP_PLANE2 = 0x3002;
    static constexpr GLenum GL_CLIP_PLANE3 = 0x3003;
    static constexpr GLenum GL_CLIP_PLANE4 = 0x3004;
    static constexpr GLenum GL_CLIP_PLANE5 = 0x3005;

    // Client arrays
    static constexpr GLenum GL_VERTEX_ARRAY = 0x8074;
    // The array names go to glEnableClientState, not to glEnable.
    static constexpr GLenum GL_NORMAL_ARRAY = 0x8075;
    static constexpr GLenum GL_COLOR_ARRAY = 0x8076;
    static constexpr GLenum GL_TEXTURE_COORD_ARRAY = 0x8078;

    // Buffer objects
    static constexpr GLenum GL_ARRAY_BUFFER = 0x8892;
    static constexpr GLenum GL_ELEMENT_ARRAY_BUFFER = 0x8893;
    static constexpr GLenum GL_ARRAY_BUFFER_BINDING = 0x8894;
    static constexpr GLenum GL_ELEMENT_ARRAY_BUFFER_BINDING = 0x8895;
    // A usage hint for data written once and drawn often; it affects speed, not results.
    static constexpr GLenum GL_STATIC_DRAW = 0x88E4;
    static constexpr GLenum GL_DYNAMIC_DRAW = 0x88E8;

    // Depth and stencil
    static constexpr GLenum GL_NEVER = 0x0200;
    static constexpr GLenum GL_LESS = 0x0201;
    static constexpr GLenum GL_EQUAL = 0x0202;
    // Lets a fragment at exactly the stored depth pass, so a second pass over the same geometry
    // shows; GL_LESS would reject it.
    static constexpr GLenum GL_LEQUAL = 0x0203;
    static constexpr GLenum GL_GREATER = 0x0204;
    static constexpr GLenum GL_NOTEQUAL = 0x0205;
    static constexpr GLenum GL_GEQUAL = 0x0206;
    static constexpr GLenum GL_ALWAYS = 0x0207;
    static constexpr GLenum GL_DEPTH_COMPONENT = 0x1902;
    static constexpr GLenum GL_STENCIL_INDEX = 0x1901;
    static constexpr GLenum GL_KEEP = 0x1E00;
    static constexpr GLenum GL_REPLACE = 0x1E01;
    // Stops at the largest stencil value: with 8 bits, 255 stays 255. GL_DECR stops at 0 in the
    // same way.
    static constexpr GLenum GL_INCR = 0x1E02;
    static constexpr GLenum GL_DECR = 0x1E03;
    // Gives the resolution of fixed-point depth: 24 bits make steps of 1 / 16777215, about
    // 0.00000006.
    static constexpr GLenum GL_DEPTH_BITS = 0x0D56;
    // Also governs glClear: with depth writes off, clearing leaves the depth buffer unchanged.
    static constexpr GLenum GL_DEPTH_WRITEMASK = 0x0B72;
    static constexpr GLenum GL_DEPTH_FUNC = 0x0B74;
    static constexpr GLenum GL_STENCIL_BITS = 0x0D57;

    // Blending
    static constexpr GLenum GL_ZERO = 0;
    // The value 1 is also GL_LINES, and 0 is shared by GL_ZERO, GL_POINTS, GL_NONE and
    // GL_NO_ERROR. All are GLenum, so the compiler does not notice one used for another.
    static constexpr GLenum GL_ONE = 1;
    static constexpr GLenum GL_SRC_COLOR = 0x0300;
    static constexpr GLenum GL_SRC_ALPHA = 0x0302;
    // Paired with GL_SRC_ALPHA: alpha 0.25, source 0.4 and stored 0.8 give 0.25 * 0.4 + 0.75 * 0.8
    // = 0.7.
    static constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;

    // Faces and polygon modes
    static constexpr GLenum GL_FRONT = 0x0404;
    static constexpr GLenum GL_BACK = 0x0405;
    static constexpr GLenum GL_FRONT_AND_BACK = 0x0408;
    static constexpr GLenum GL_POINT = 0x1B00;
    static constexpr GLenum GL_LINE = 0x1B01;
    static constexpr GLenum GL_FILL = 0x1B02;

    // Lighting and shading
    static constexpr GLenum GL_LIGHT0 = 0x4000;
    static constexpr GLenum GL_LIGHT1 = 0x4001;
    static constexpr GLenum GL_AMBIENT = 0x1200;
    static constexpr GLenum GL_DIFFUSE = 0x1201;
    static constexpr GLenum GL_SPECULAR = 0x1202;
    // A light's position is transformed by the modelview matrix in force at the glLight call, so
    // it must be set after the view matrix to stay fixed in the scene.
    static constexpr GLenum GL_POSITION = 0x1203;
    static constexpr GLenum GL_SHININESS = 0x1601;
    static constexpr GLenum GL_EMISSION = 0x1600;
    static constexpr GLenum GL_AMBIENT_AND_DIFFUSE = 0x1602;
    static constexpr GLenum GL_LIGHT_MODEL_LOCAL_VIEWER = 0x0B51;
    static constexpr GLenum GL_LIGHT_MODEL_TWO_SIDE = 0x0B52;
    static constexpr GLenum GL_LIGHT_MODEL_AMBIENT = 0x0B53;
    // OpenGL 1.2: the specular colour added after texturing.
    static constexpr GLenum GL_LIGHT_MODEL_COLOR_CONTROL = 0x81F8;
    static constexpr GLenum GL_SINGLE_COLOR = 0x81F9;
    static constexpr GLenum GL_SEPARATE_SPECULAR_COLOR = 0x81FA;
    static constexpr GLenum GL_FLAT = 0x1D00;
    static constexpr GLenum GL_SMOOTH = 0x1D01;

    // Display lists
    static constexpr GLenum GL_COMPILE = 0x1300;
    static constexpr GLenum GL_COMPILE_AND_EXECUTE = 0x1301;
    static constexpr GLenum GL_LIST_BASE = 0x0B32;

    // Pixels and buffers
    static constexpr GLenum GL_RGB = 0x1907;
    static constexpr GLenum GL_RGBA = 0x1908;
    static constexpr GLenum GL_ALPHA = 0x1906;
    static constexpr GLenum GL_LUMINANCE = 0x1909;
    // Starts at 4, so rows are taken as padded to multiples of 4 bytes: 5 GL_RGB byte pixels fill
    // 15 bytes but advance 16. Tightly packed rows need 1.
    static constexpr GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
    static constexpr GLenum GL_PACK_ALIGNMENT = 0x0D05;
    static constexpr GLenum GL_NONE = 0;
    static constexpr GLenum GL_DRAW_BUFFER = 0x0C01;
    static constexpr GLenum GL_COLOR_WRITEMASK = 0x0C23;
    static constexpr GLenum GL_CURRENT_COLOR = 0x0B00;
    static constexpr GLenum GL_CURRENT_RASTER_POSITION = 0x0B07;
    // False after a raster position was clipped away; glDrawPixels then writes nothing.
    static constexpr GLenum GL_CURRENT_RASTER_POSITION_VALID = 0x0B08;
    static constexpr GLenum GL_FRONT_LEFT = 0x0400;
    static constexpr GLenum GL_BACK_LEFT = 0x0402;
    // OpenGL 1.2: packed pixels, red in the highest byte; blue-green-red rows.
    static constexpr GLenum GL_UNSIGNED_INT_8_8_8_8 = 0x8035;
    static constexpr GLenum GL_BGR = 0x80E0;

    // Textures
    static constexpr GLenum GL_TEXTURE0 = 0x84C0;
    static constexpr GLenum GL_TEXTURE_ENV = 0x2300;
    static constexpr GLenum GL_TEXTURE_ENV_MODE = 0x2200;
    static constexpr GLenum GL_TEXTURE_ENV_COLOR = 0x2201;
    static constexpr GLenum GL_MODULATE = 0x2100;
    static constexpr GLenum GL_DECAL = 0x2101;
    static constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
    // The initial filter uses mipmaps, so a texture with only its base level needs GL_NEAREST or
    // GL_LINEAR set here.
    static constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
    static constexpr GLenum GL_TEXTURE_WRAP_S = 0x2802;
    static constexpr GLenum GL_TEXTURE_WRAP_T = 0x2803;
    static constexpr GLenum GL_NEAREST = 0x2600;
    static constexpr GLenum GL_LINEAR = 0x2601;
    // Valid for minification only; GL_TEXTURE_MAG_FILTER refuses it.
    static constexpr GLenum GL_LINEAR_MIPMAP_LINEAR = 0x2703;
    static constexpr GLenum GL_REPEAT = 0x2901;
    static constexpr GLenum GL_CLAMP = 0x2900;
    static constexpr GLenum GL_S = 0x2000;
    static constexpr GLenum GL_T = 0x2001;
    static constexpr GLenum GL_TEXTURE_GEN_MODE = 0x2500;
    static constexpr GLenum GL_OBJECT_LINEAR = 0x2401;
    static constexpr GLenum GL_EYE_LINEAR = 0x2400;
    static constexpr GLenum GL_SPHERE_MAP = 0x2402;
    // OpenGL 1.3: the reflection map and the texture combiner.
    static constexpr GLenum GL_R = 0x2002;
    static constexpr GLenum GL_TEXTURE_GEN_R = 0x0C62;
    static constexpr GLenum GL_REFLECTION_MAP = 0x8512;
    // A value for GL_TEXTURE_ENV_MODE; the combiner settings below take effect only under it.
    static constexpr GLenum GL_COMBINE = 0x8570;
    static constexpr GLenum GL_COMBINE_RGB = 0x8571;
    // Mixes source 0 and source 1 by source 2: 0.8 and 0.2 with weight 0.25 give 0.8 * 0.25 + 0.2
    // * 0.75 = 0.35.
    static constexpr GLenum GL_INTERPOLATE = 0x8575;
    static constexpr GLenum GL_CONSTANT = 0x8576;
    static constexpr GLenum GL_PREVIOUS = 0x8578;
    static constexpr GLenum GL_SOURCE0_RGB = 0x8580;
    static constexpr GLenum GL_SOURCE1_RGB = 0x8581;
    static constexpr GLenum GL_SOURCE2_RGB = 0x8582;
    static constexpr GLenum GL_OPERAND0_RGB = 0x8590;
    static constexpr GLenum GL_OPERAND1_RGB = 0x8591;
    static constexpr GLenum GL_OPERAND2_RGB = 0x8592;
};

} // namespace CalvexUtil
