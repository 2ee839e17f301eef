// A widget that holds other widgets: absolute placement, or a vertical or horizontal row laid out with the
// children's margins; it may clip its children and carries a background.
#pragma once

#include "renderer/ScissorCommand.h"
#include "renderer/TrianglesCommand.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE = 0, VERTICAL, HORIZONTAL, RELATIVE };
    enum class ClippingType { STENCIL = 0, SCISSOR };
    enum class BackGroundColorType { NONE = 0, SOLID, GRADIENT };

    static Layout* create();

    bool init() override;

    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }

    // The layout's background and children are then drawn only inside its box on the window, and the parts
    // of its children outside it are not touchable there; a clipping layout inside another one draws only
    // where both boxes overlap.
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    // Both types clip with the scissor test: a stencil clip would cut the same upright box.
    void setClippingType(ClippingType /*type*/) {}

    // Background: a solid colour (a gradient shows as its colour) under the children.
    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    void setBackGroundColor(const Color3B& color) { _backGroundColor = color; }
    void setBackGroundColorOpacity(GLubyte opacity) { _backGroundColorOpacity = opacity; }
    GLubyte getBackGroundColorOpacity() const { return _backGroundColorOpacity; }
    // Kept for the scripts: no background image is drawn.
    void setBackGroundImage(const std::string& /*fileName*/,
                            TextureResType /*texType*/ = TextureResType::LOCAL) {}

    // Lays the children out now; the layout also does it before it is drawn whenever something changed.
    virtual void doLayout();
    void requestDoLayout() { _doLayoutDirty = true; }
    void forceDoLayout() { doLayout(); }

    // The shorter forms end in one of these two.
    using Widget::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    bool clipsChildrenForTouches() const override { return _clippingEnabled; }

    Type _layoutType = Type::ABSOLUTE;
    bool _clippingEnabled = false;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor;
    GLubyte _backGroundColorOpacity = 255;
    TrianglesCommand _backGroundCommand;
    ScissorClip _clip;
    bool _doLayoutDirty = true;
};

}  // namespace ui
}  // namespace cocos2d
