// A stretchable image: its file drawn in nine parts, the corners outside the cap insets keeping their size.
#pragma once

#include "2d/Node.h"
#include "ui/UIDrawing.h"

#include <string>

namespace cocos2d {
namespace ui {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // The image's size becomes the content size; a missing file leaves it empty.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);

    const std::string& getFileName() const { return _fileName; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    std::string _fileName;
    Rect _capInsets;
    Size _originalSize;
    detail::WidgetImage _image;
};

}  // namespace ui
}  // namespace cocos2d
