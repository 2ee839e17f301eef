// A layout dragged by touches: its own, and those of a child widget that passes them on once the finger has
// moved far enough to leave the child's press behind.
#pragma once

#include "ui/UILayout.h"

namespace cocos2d {
namespace ui {

class DragLayout : public Layout {
public:
    // A child's press becomes a drag of the view once the finger has moved this far (design units).
    static constexpr float kDragThreshold = 7.0f;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

protected:
    // What a press, a drag step and a release (or cancel) do to the view.
    virtual void handlePressLogic(Touch* touch) = 0;
    virtual void handleMoveLogic(Touch* touch) = 0;
    virtual void handleReleaseLogic(Touch* touch) = 0;

    // A child's press that has turned into a drag of the view.
    bool _childDragging = false;
};

}  // namespace ui
}  // namespace cocos2d
