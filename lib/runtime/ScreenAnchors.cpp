// Anchor points of the visible rectangle.
#include "ScreenAnchors.h"

#include "base/Director.h"
#include "platform/GLView.h"

namespace screenanchors {

namespace {

// A single stored rectangle shared by every anchor function; each refresh overwrites it, so a
// reference returned by refreshed reflects only the latest call.
cocos2d::Rect& storedRect() {
    static cocos2d::Rect visible;
    return visible;
}

// The GL view's visible rectangle is used when there is a view; without one, the rectangle is
// built from the director's visible origin and size.
const cocos2d::Rect& refreshed() {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    cocos2d::GLView* view = director->getOpenGLView();
    cocos2d::Rect& visible = storedRect();
    if (view) {
        visible = view->getVisibleRect();
    } else {
        const cocos2d::Vec2 origin = director->getVisibleOrigin();
        const cocos2d::Size size = director->getVisibleSize();
        visible = cocos2d::Rect(origin.x, origin.y, size.width, size.height);
    }
    return visible;
}

}  // namespace

using cocos2d::Vec2;

// Returned by value, so the caller's copy is not changed by later refreshes.
cocos2d::Rect rect() {
    return refreshed();
}

// Example: origin (0, 0) and size 960x640 give (480, 320).
Vec2 centre() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

// The middle of the left edge: with the example above, (0, 320).
Vec2 left() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x, r.origin.y + r.size.height / 2);
}

Vec2 right() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x + r.size.width, r.origin.y + r.size.height / 2);
}

// The top edge lies at origin.y + height, because y grows upward from the origin: (480, 640) in
// the example.
Vec2 top() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height);
}

Vec2 bottom() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y);
}

// The origin itself is the bottom-left corner.
Vec2 bottomLeft() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x, r.origin.y);
}

Vec2 topLeft() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x, r.origin.y + r.size.height);
}

Vec2 bottomRight() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x + r.size.width, r.origin.y);
}

// The corner opposite the origin: (960, 640) in the example.
Vec2 topRight() {
    const cocos2d::Rect& r = refreshed();
    return Vec2(r.origin.x + r.size.width, r.origin.y + r.size.height);
}

}  // namespace screenanchors
