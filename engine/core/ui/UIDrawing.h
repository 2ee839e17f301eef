// How widgets draw: their images (stretched whole, or in nine parts around cap insets) and their text, each
// through a triangles command of the widget's own.
#pragma once

#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "renderer/TrianglesCommand.h"

#include <string>

namespace cocos2d {

class Label;
class Node;
class Ref;
class Renderer;
class Texture2D;

namespace ui {
namespace detail {

// An image file a widget shows. Its texture is looked up when the file changes, so a widget may set it
// every frame and a missing file is still reported once.
class WidgetImage {
public:
    WidgetImage() = default;
    ~WidgetImage();
    WidgetImage(const WidgetImage&) = delete;
    WidgetImage& operator=(const WidgetImage&) = delete;

    void setFile(const std::string& file);
    // Null for no file or one that cannot be read.
    Texture2D* getTexture() const { return _texture; }
    // The picture's size; zero without one.
    Size getSize() const;

    // Queues the picture over `size` at `transform` (nothing without one). With `nineSlice`, the corners
    // outside `capInsets` (in the picture's pixels, y down; empty: the middle third each way) keep their
    // size while the edges and the centre stretch; without, the whole picture stretches.
    void queue(Renderer* renderer, const Mat4& transform, const Size& size, const Color4B& color,
               bool nineSlice, const Rect& capInsets, float globalZOrder, Ref* owner);

private:
    std::string _file;
    Texture2D* _texture = nullptr;  // retained
    TrianglesCommand _command;
};

// A colour for a widget's part: `color` times the node's displayed colour and opacity.
Color4B tinted(const Color4B& color, const Node* node);

// Queues a rectangle in one colour over `size` at `transform`.
void queueRectangle(TrianglesCommand& command, Renderer* renderer, const Mat4& transform, const Size& size,
                    const Color4B& color, float globalZOrder, Ref* owner);

// Text a widget shows, drawn through a label kept out of the tree.
class WidgetText {
public:
    struct Style {
        std::string font;  // a font file or a system font name
        float fontSize = 0.0f;
        // A width wraps the text; zero keeps it on one line.
        float wrapWidth = 0.0f;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
    };

    WidgetText() = default;
    ~WidgetText();
    WidgetText(const WidgetText&) = delete;
    WidgetText& operator=(const WidgetText&) = delete;

    // Queues the text placed in `box` (from its bottom-left corner at `transform`) by the style's
    // alignment, in `color` (already tinted).
    void queue(Renderer* renderer, const Mat4& transform, const Size& box, const std::string& text,
               const Style& style, const Color4B& color, float globalZOrder, Ref* owner);

private:
    Label* _label = nullptr;  // retained
    Style _style;
};

}  // namespace detail
}  // namespace ui
}  // namespace cocos2d
