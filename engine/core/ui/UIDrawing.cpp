// Widget drawing: images cut in nine parts, one-colour rectangles and text through an out-of-tree label.
#include "ui/UIDrawing.h"

#include "2d/Label.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "renderer/QuadColors.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <cctype>

namespace cocos2d {
namespace ui {
namespace detail {

namespace {

// The extension check ignores case and looks only at the text after the last dot: "Font.TTF"
// matches, "font.ttf.bak" and "arial" do not.
bool isFontFile(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ending = name.substr(dot);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".ttf" || ending == ".otf";
}

// Splits a length into three parts: the two ends keep theirs unless they do not fit, then both shrink
// alike; the middle takes the rest.
void splitLength(float total, float first, float last, float out[4]) {
    // Example: total 20, ends 15 and 15. Their sum, 30, is over 20, so both shrink by 20/30 to 10
    // each, giving 0, 10, 10, 20 and a middle of zero width. The second test keeps the division
    // away from a zero sum.
    if (first + last > total && first + last > 0.0f) {
        const float share = total / (first + last);
        first *= share;
        last *= share;
    }
    out[0] = 0.0f;
    out[1] = first;
    out[2] = total - last;
    out[3] = total;
}

}  // namespace

// Releases the reference that setFile took.
WidgetImage::~WidgetImage() {
    if (_texture) _texture->release();
}

void WidgetImage::setFile(const std::string& file) {
    // A file that cannot be read is not tried again until another one is set.
    if (file == _file) return;
    // The name is stored even when loading fails, so that failure sticks until a different name is
    // set.
    _file = file;
    Texture2D* texture = nullptr;
    if (!file.empty())
        if (TextureCache* cache = Director::getInstance()->getTextureCache()) texture = cache->addImage(file);
    // The new texture is retained before the old one is released, so a texture that is both old
    // and new is never freed in between.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

Size WidgetImage::getSize() const {
    return _texture ? _texture->getContentSize() : Size::ZERO;
}

void WidgetImage::queue(Renderer* renderer, const Mat4& transform, const Size& size, const Color4B& color,
                        bool nineSlice, const Rect& capInsets, float globalZOrder, Ref* owner) {
    // Nothing is drawn without a texture or with a size that is not positive; NaN sizes fail these
    // tests too.
    if (!renderer || !_texture || !(size.width > 0.0f) || !(size.height > 0.0f)) return;
    const float texW = static_cast<float>(_texture->getPixelsWide());
    const float texH = static_cast<float>(_texture->getPixelsHigh());
    if (!(texW > 0.0f) || !(texH > 0.0f)) return;
    Rect insets = capInsets;
    // Empty insets default to the middle third. For example, a 90×60 texture gets insets (30, 20,
    // 30, 20).
    if (!(insets.size.width > 0.0f) || !(insets.size.height > 0.0f))
        insets = Rect(texW / 3.0f, texH / 3.0f, texW / 3.0f, texH / 3.0f);
    // Picture columns and rows (rows from the top) and where they land (rows from the bottom).
    float u[4] = {0.0f, 1.0f, 1.0f, 1.0f}, v[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    float x[4] = {0.0f, size.width, size.width, size.width},
          y[4] = {0.0f, size.height, size.height, size.height};
    int parts = 1;
    if (nineSlice) {
        // Insets are clamped to the texture, and the right and bottom borders are never negative.
        // With texW 90 and insets x 30, width 30: left 30, right 30, so u is 0, 1/3, 2/3, 1.
        const float left = std::max(0.0f, std::min(insets.origin.x, texW));
        const float top = std::max(0.0f, std::min(insets.origin.y, texH));
        const float right = std::max(0.0f, texW - std::max(left, std::min(insets.getMaxX(), texW)));
        const float bottom = std::max(0.0f, texH - std::max(top, std::min(insets.getMaxY(), texH)));
        u[1] = left / texW;
        u[2] = 1.0f - right / texW;
        u[3] = 1.0f;
        v[1] = top / texH;
        v[2] = 1.0f - bottom / texH;
        v[3] = 1.0f;
        splitLength(size.width, left, right, x);
        // Vertex rows run from the bottom, so the bottom border goes first, while the insets
        // measure top from the picture's top edge.
        splitLength(size.height, bottom, top, y);
        parts = 3;
    }
    // Nine quads cover the nine-slice case; without it, one quad maps the whole picture from 0 to
    // 1.
    V3F_C4B_T2F_Quad quads[9];
    int count = 0;
    for (int row = 0; row < parts; ++row) {      // from the bottom
        // Row 0, at the bottom of the widget, shows picture row 2, which is the bottom band of the
        // picture.
        const int pictureRow = parts - 1 - row;  // from the top
        for (int column = 0; column < parts; ++column) {
            V3F_C4B_T2F_Quad& q = quads[count++];
            q.bl.vertices = Vec3(x[column], y[row], 0.0f);
            q.br.vertices = Vec3(x[column + 1], y[row], 0.0f);
            q.tl.vertices = Vec3(x[column], y[row + 1], 0.0f);
            q.tr.vertices = Vec3(x[column + 1], y[row + 1], 0.0f);
            // The top corners take the upper edge of their picture row, v[pictureRow], because v
            // grows downwards through the picture.
            q.tl.texCoords = Tex2F(u[column], v[pictureRow]);
            q.tr.texCoords = Tex2F(u[column + 1], v[pictureRow]);
            q.bl.texCoords = Tex2F(u[column], v[pictureRow + 1]);
            q.br.texCoords = Tex2F(u[column + 1], v[pictureRow + 1]);
            q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = color;
        }
    }
    // The blend function follows the texture's premultiplied-alpha flag.
    _command.init(globalZOrder, _texture,
                  _texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                    : BlendFunc::ALPHA_NON_PREMULTIPLIED,
                  transform);
    // The command is a member of the image, so it must stay alive until the renderer has drawn it.
    // Each image queues one command per call.
    _command.setQuads(quads, static_cast<std::size_t>(count));
    _command.setOwner(owner);
    renderer->addCommand(&_command);
}

Color4B tinted(const Color4B& color, const Node* node) {
    return tintedColor(color, node->getDisplayedColor(), node->getDisplayedOpacity());
}

// Fully transparent colours are skipped; the rectangle uses no texture.
void queueRectangle(TrianglesCommand& command, Renderer* renderer, const Mat4& transform, const Size& size,
                    const Color4B& color, float globalZOrder, Ref* owner) {
    if (!renderer || !(size.width > 0.0f) || !(size.height > 0.0f) || color.a == 0) return;
    V3F_C4B_T2F_Quad q;
    q.bl.vertices = Vec3(0.0f, 0.0f, 0.0f);
    q.br.vertices = Vec3(size.width, 0.0f, 0.0f);
    q.tl.vertices = Vec3(0.0f, size.height, 0.0f);
    q.tr.vertices = Vec3(size.width, size.height, 0.0f);
    q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = color;
    command.init(globalZOrder, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, transform);
    command.setQuad(q);
    command.setOwner(owner);
    renderer->addCommand(&command);
}

WidgetText::~WidgetText() {
    if (_label) _label->release();
}

void WidgetText::queue(Renderer* renderer, const Mat4& transform, const Size& box, const std::string& text,
                       const Style& style, const Color4B& color, float globalZOrder, Ref* owner) {
    // Empty text, a font size that is not positive, or full transparency draws nothing and creates
    // no label.
    if (!renderer || text.empty() || !(style.fontSize > 0.0f) || color.a == 0) return;
    if (!_label) {
        _label = Label::create();
        if (!_label) return;
        _label->retain();
        // Any real size has passed the positive check above, so this marker forces the first call
        // to set the font.
        _style.fontSize = -1.0f;  // nothing set yet
    }
    // Only what changed is set: each change makes the text's picture again.
    if (style.font != _style.font || style.fontSize != _style.fontSize) {
        // A .ttf or .otf file is tried as a TTF font; if it is not a font file or that setup
        // fails, the name is used as a system font instead.
        if (!(isFontFile(style.font) && _label->setTTFConfig(TTFConfig(style.font, style.fontSize)))) {
            _label->setSystemFontName(style.font);
            _label->setSystemFontSize(style.fontSize);
        }
    }
    // _style starts with a wrap width of zero, so a first call with zero skips setDimensions.
    if (style.wrapWidth != _style.wrapWidth) _label->setDimensions(style.wrapWidth, 0.0f);
    _label->setAlignment(style.hAlignment, style.vAlignment);
    _label->setString(text);
    _style = style;

    const Size size = _label->getContentSize();
    // Example: in a box 100 wide, a label 40 wide sits at 30 when centred, 60 when right-aligned
    // and 0 when left-aligned.
    const float shareX = style.hAlignment == TextHAlignment::CENTER  ? 0.5f
                         : style.hAlignment == TextHAlignment::RIGHT ? 1.0f
                                                                     : 0.0f;
    // Y grows upwards, so top alignment shifts the label by the full spare height and bottom
    // alignment by none.
    const float shareY = style.vAlignment == TextVAlignment::CENTER   ? 0.5f
                         : style.vAlignment == TextVAlignment::BOTTOM ? 0.0f
                                                                      : 1.0f;
    Mat4 placed = transform;
    placed.translate((box.width - size.width) * shareX, (box.height - size.height) * shareY, 0.0f);
    _label->queueText(renderer, placed, color, BlendFunc::ALPHA_PREMULTIPLIED, false, false, globalZOrder,
                      owner);
}

}  // namespace detail
}  // namespace ui
}  // namespace cocos2d
