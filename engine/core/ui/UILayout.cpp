// Layouts: children placed absolutely or in a vertical or horizontal row.
#include "ui/UILayout.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace ui {

namespace {

using Gravity = LinearLayoutParameter::LinearGravity;

// A child with no layout parameter gets a default-constructed margin.
Margin marginOf(Widget* child) {
    LayoutParameter* parameter = child->getLayoutParameter();
    return parameter ? parameter->getMargin() : Margin();
}

// No parameter, or one that is not linear, counts as NONE, which the row code places like its
// default side.
Gravity gravityOf(Widget* child) {
    auto* linear = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
    return linear ? linear->getGravity() : Gravity::NONE;
}

// The room the child takes in the row: a content width of 100 at scale 0.5 takes 50.
float scaledWidth(Widget* child) {
    return child->getContentSize().width * child->getScaleX();
}

float scaledHeight(Widget* child) {
    return child->getContentSize().height * child->getScaleY();
}

}  // namespace

Layout* Layout::create() {
    return autoreleasedIfInit(new Layout(), &Layout::init);
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Anchored at its lower-left corner, so its position is where its content box, and with it the
    // clip box, starts.
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setLayoutType(Type type) {
    _layoutType = type;
    // Only marks the layout; children move at the next visit or at an explicit doLayout.
    _doLayoutDirty = true;
}

// Each change to the children or the size only marks the layout dirty, so several changes in one
// frame cost one layout pass, run by visit.
void Layout::addChild(Node* child, int localZOrder, int tag) {
    Widget::addChild(child, localZOrder, tag);
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    Widget::addChild(child, localZOrder, name);
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    _doLayoutDirty = true;
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (_doLayoutDirty) doLayout();
    // An invisible layout queues nothing, so its clip would never be closed.
    if (!_clippingEnabled || !isVisible()) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The visit below works out the model-view the clip is read through.
    _clip.begin(renderer, this, getGlobalZOrder(), &_modelViewTransform, Rect(Vec2::ZERO, getContentSize()));
    Widget::visit(renderer, parentTransform, parentFlags);
    _clip.end(renderer);
}

// Absolute and relative layouts leave their children where they are, but the dirty mark is still
// cleared. Children are sorted first, so the row follows their sorted order.
void Layout::doLayout() {
    _doLayoutDirty = false;
    if (_layoutType != Type::VERTICAL && _layoutType != Type::HORIZONTAL) return;
    sortAllChildren();
    const Size size = getContentSize();
    // Vertical rows run down from the top edge, horizontal ones right from the left edge.
    float cursor = _layoutType == Type::VERTICAL ? size.height : 0.0f;
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        if (!child) continue;
        const Margin margin = marginOf(child);
        const Gravity gravity = gravityOf(child);
        const Vec2 anchor = child->getAnchorPoint();
        const float width = scaledWidth(child);
        const float height = scaledHeight(child);
        float left = 0.0f, bottom = 0.0f;
        // Example: height 200 and a child 40 high with margin top 10 and bottom 5 give bottom 150,
        // and the cursor moves to 145 for the next child. Centering ignores the side margins, and
        // any gravity other than RIGHT or CENTER_HORIZONTAL uses the left margin.
        if (_layoutType == Type::VERTICAL) {
            bottom = cursor - margin.top - height;
            if (gravity == Gravity::RIGHT)
                left = size.width - width - margin.right;
            else if (gravity == Gravity::CENTER_HORIZONTAL)
                left = (size.width - width) / 2.0f;
            else
                left = margin.left;
            cursor = bottom - margin.bottom;
        } else {
            // Horizontal rows sit against the top margin by default. Only BOTTOM and
            // CENTER_VERTICAL move the child down, and centering ignores the vertical margins.
            left = cursor + margin.left;
            if (gravity == Gravity::BOTTOM)
                bottom = margin.bottom;
            else if (gravity == Gravity::CENTER_VERTICAL)
                bottom = (size.height - height) / 2.0f;
            else
                bottom = size.height - height - margin.top;
            cursor = left + width + margin.right;
        }
        // left and bottom describe the child's box, and the position is the anchor point inside
        // it. For example, bottom 150, height 40 and anchor 0.5 give y 170.
        child->setPosition(Vec2(left + anchor.x * width, bottom + anchor.y * height));
    }
}

Widget* Layout::createCloneInstance() {
    return Layout::create();
}

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    _layoutType = layout->_layoutType;
    _clippingEnabled = layout->_clippingEnabled;
    _colorType = layout->_colorType;
    _backGroundColor = layout->_backGroundColor;
    _backGroundColorOpacity = layout->_backGroundColorOpacity;
    // The clone lays itself out with the copied type on its first visit.
    _doLayoutDirty = true;
}

}  // namespace ui
}  // namespace cocos2d
