// The engine's plain value records: colours, vertices, blending, GL attribute records, fonts, policies,
// physics and navigation records.
#pragma once

#include "math/Geometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

#include <string>

// The GL scalar types, spelled as the GL headers spell them so both may be included together.
typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
typedef int GLsizei;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
// Both float aliases are plain float; nothing here clamps a GLclampf to 0..1.
typedef float GLfloat;
typedef float GLclampf;

namespace cocos2d {

// Declared ahead so Color3B can name its constructor from Color4B; that constructor is defined in
// Types.cpp, where both types are complete.
struct Color4B;

struct Color3B {
    // Channels run 0 to 255; a default-constructed Color3B is black.
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(GLubyte red, GLubyte green, GLubyte blue) : r(red), g(green), b(blue) {}
    explicit Color3B(const Color4B& color);

    bool equals(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator==(const Color3B& o) const { return equals(o); }
    bool operator!=(const Color3B& o) const { return !equals(o); }

    static const Color3B WHITE;
    static const Color3B YELLOW;
    static const Color3B BLUE;
    static const Color3B GREEN;
    static const Color3B RED;
    static const Color3B MAGENTA;
    static const Color3B BLACK;
    static const Color3B ORANGE;
    static const Color3B GRAY;
};

struct Color4B {
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;
    // Alpha defaults to 0, so Color4B() is transparent black, unlike the named constants, whose
    // alpha is 255.
    GLubyte a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Alpha defaults to opaque, so Color4B(Color3B::RED) is (255, 0, 0, 255); explicit keeps a
    // Color3B from turning into a Color4B unasked.
    explicit Color4B(const Color3B& color, GLubyte alpha = 255)
        : r(color.r), g(color.g), b(color.b), a(alpha) {}

    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B YELLOW;
    static const Color4B BLUE;
    static const Color4B GREEN;
    static const Color4B RED;
    static const Color4B MAGENTA;
    static const Color4B BLACK;
    static const Color4B ORANGE;
    static const Color4B GRAY;
};

struct Color4F {
    GLfloat r = 0.0f;
    GLfloat g = 0.0f;
    GLfloat b = 0.0f;
    // Like Color4B, a default Color4F has alpha 0 and is fully transparent.
    GLfloat a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Each byte is divided by 255 to land in 0..1, so 127 becomes about 0.498; alpha is taken as
    // given, already in 0..1, and is not divided.
    explicit Color4F(const Color3B& color, float alpha = 1.0f)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}
    // All four channels are divided by 255, so Color4B(255, 127, 0, 255) becomes (1, ≈0.498, 0,
    // 1).
    explicit Color4F(const Color4B& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

    // Float channels are compared exactly, so a colour converted from bytes seldom equals a
    // constant written with decimal literals.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE;
    static const Color4F YELLOW;
    static const Color4F BLUE;
    static const Color4F GREEN;
    static const Color4F RED;
    static const Color4F MAGENTA;
    static const Color4F BLACK;
    static const Color4F ORANGE;
    static const Color4F GRAY;
};

struct Tex2F {
    GLfloat u = 0.0f;
    GLfloat v = 0.0f;

    constexpr Tex2F() = default;
    constexpr Tex2F(float uu, float vv) : u(uu), v(vv) {}
};

struct V2F_C4B_T2F {
    // Members are laid out in declaration order, so reordering them changes every offset taken
    // from this struct.
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V2F_C4F_T2F {
    Vec2 vertices;
    Color4F colors;
    Tex2F texCoords;
};

struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V3F_C4B_T2F_Quad {
    // Corners sit in memory as tl, bl, tr, br, so treating a quad as four consecutive vertices
    // yields them in that order.
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

struct V2F_C4B_T2F_Triangle {
    V2F_C4B_T2F a;
    V2F_C4B_T2F b;
    V2F_C4B_T2F c;
};

// GL blend factors, as the GL headers number them (the core has no GL).
enum : GLenum {
    // The unnamed enum has GLenum as its base, so these constants convert to GLenum implicitly and
    // fill BlendFunc's fields without casts.
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcColor = 0x0300,
    kBlendOneMinusSrcColor = 0x0301,
    kBlendSrcAlpha = 0x0302,
    kBlendOneMinusSrcAlpha = 0x0303,
    kBlendDstAlpha = 0x0304,
    kBlendOneMinusDstAlpha = 0x0305,
    kBlendDstColor = 0x0306,
    kBlendOneMinusDstColor = 0x0307,
};

struct BlendFunc {
    // Defaults to {kBlendOne, kBlendZero}, so a default-constructed BlendFunc compares equal to
    // BlendFunc::DISABLE.
    GLenum src = kBlendOne;
    GLenum dst = kBlendZero;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Orders by src, then by dst, a strict weak ordering that lets BlendFunc key a std::map or be
    // sorted; {kBlendOne, kBlendOneMinusSrcAlpha} sorts before {kBlendSrcAlpha, kBlendOne} because
    // kBlendOne is 1 and kBlendSrcAlpha is 0x0302.
    bool operator<(const BlendFunc& o) const { return src < o.src || (src == o.src && dst < o.dst); }

    static const BlendFunc DISABLE;                  // {ONE, ZERO}
    static const BlendFunc ALPHA_PREMULTIPLIED;      // {ONE, ONE_MINUS_SRC_ALPHA}
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}
    static const BlendFunc ADDITIVE;                 // {SRC_ALPHA, ONE}
};

// Texture sampling parameters; Texture2D names it Texture2D::TexParams.
struct TexParams {
    GLuint minFilter = 0;
    GLuint magFilter = 0;
    GLuint wrapS = 0;
    GLuint wrapT = 0;
};

struct MeshVertexAttrib {
    GLint size = 0;
    GLenum type = 0;
    int vertexAttrib = 0;
    int attribSizeBytes = 0;
};

struct Uniform {
    // Owns a copy of its name, so the record stays valid after the source string is gone.
    GLint location = 0;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

struct VertexAttrib {
    GLuint index = 0;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

// Owns its custom glyph text, so a configuration read from a script outlives the script's string.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    std::string customGlyphs;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;

    TTFConfig() = default;
    // Explicit, so a path string alone never converts into a TTFConfig; a null custom pointer
    // becomes an empty customGlyphs string.
    explicit TTFConfig(const std::string& filePath, float size = 12.0f,
                       GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
                       const char* custom = nullptr, bool useDistanceField = false, int outline = 0)
        : fontFilePath(filePath),
          fontSize(size),
          glyphs(glyphCollection),
          customGlyphs(custom ? custom : ""),
          distanceFieldEnabled(useDistanceField),
          outlineSize(outline) {}
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct FontShadow {
    bool _shadowEnabled = false;
    Size _shadowOffset;
    float _shadowBlur = 0.0f;
    float _shadowOpacity = 0.0f;
};

struct FontStroke {
    bool _strokeEnabled = false;
    // The stroke starts disabled, but with black at full alpha ready for when it is enabled.
    Color3B _strokeColor = Color3B::BLACK;
    GLubyte _strokeAlpha = 255;
    float _strokeSize = 0.0f;
};

// The defaults describe centred, top-aligned, opaque white text with wrapping on and neither
// shadow nor stroke enabled.
struct FontDefinition {
    std::string _fontName;
    int _fontSize = 0;
    TextHAlignment _alignment = TextHAlignment::CENTER;
    TextVAlignment _vertAlignment = TextVAlignment::TOP;
    Size _dimensions;
    Color3B _fontFillColor = Color3B::WHITE;
    GLubyte _fontAlpha = 255;
    FontShadow _shadow;
    FontStroke _stroke;
    bool _enableWrap = true;
};

struct GLContextAttrs {
    // The defaults ask for 8 bits per colour channel, a 24-bit depth buffer, an 8-bit stencil and
    // no multisampling.
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamplesCount = 0;
};

// Values count up from 0: EXACT_FIT 0, NO_BORDER 1, SHOW_ALL 2, FIXED_HEIGHT 3, FIXED_WIDTH 4,
// UNKNOWN 5; because the 3 is explicit, a policy inserted before FIXED_HEIGHT would share the
// value 3 with it instead of shifting it.
enum class ResolutionPolicy { EXACT_FIT = 0, NO_BORDER, SHOW_ALL, FIXED_HEIGHT = 3, FIXED_WIDTH, UNKNOWN };

class Acceleration {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

struct _ccBezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};
typedef _ccBezierConfig ccBezierConfig;

// The default constructor leaves density, restitution and friction all at 0.
struct PhysicsMaterial {
    float density = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;

    PhysicsMaterial() = default;
    PhysicsMaterial(float aDensity, float aRestitution, float aFriction)
        : density(aDensity), restitution(aRestitution), friction(aFriction) {}
};

struct PhysicsContactData {
    // Room for POINT_MAX (4) points is inline, with no heap use; count starts at 0.
    static constexpr int POINT_MAX = 4;
    Vec2 points[POINT_MAX];
    int count = 0;
    Vec2 normal;
};

class PhysicsShape;

struct PhysicsRayCastInfo {
    PhysicsShape* shape = nullptr;
    Vec2 start;
    Vec2 end;
    Vec2 contact;
    Vec2 normal;
    float fraction = 0.0f;
    void* data = nullptr;
};

// Agent parameters; the defaults are the ones a script table without the field gets.
struct NavMeshAgentParam {
    // collisionQueryRange and pathOptimizationRange are fixed at 12 × 0.6 = 7.2 and 30 × 0.6 = 18.
    // They are multiples of the default radius taken from the literal 0.6, so a different radius
    // does not change them.
    float radius = 0.6f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = 12.0f * 0.6f;
    float pathOptimizationRange = 30.0f * 0.6f;
    float separationWeight = 2.0f;
    unsigned char updateFlags = 27;
    unsigned char obstacleAvoidanceType = 3;
    unsigned char queryFilterType = 0;
};

struct OffMeshLinkData {
    Vec3 startPosition;
    Vec3 endPosition;
};

namespace ui {
class Margin {
public:
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    void setMargin(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    bool equals(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator==(const Margin& o) const { return equals(o); }

    static const Margin ZERO;
};
}  // namespace ui

}  // namespace cocos2d

namespace cocostudio {
namespace timeline {
// A named frame range of a timeline.
struct AnimationInfo {
    std::string name;
    // The constructor stores the indices as given, with no check that startIndex is at most
    // endIndex.
    int startIndex = 0;
    int endIndex = 0;

    AnimationInfo() = default;
    AnimationInfo(const std::string& otherName, int otherStartIndex, int otherEndIndex)
        : name(otherName), startIndex(otherStartIndex), endIndex(otherEndIndex) {}
};
}  // namespace timeline
}  // namespace cocostudio
