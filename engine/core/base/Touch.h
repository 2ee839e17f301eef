// One finger (or the left mouse button): its id and its current, previous and start locations.
#pragma once

#include "base/Ref.h"
#include "math/Vec2.h"

namespace cocos2d {

class Touch : public Ref {
public:
    enum class DispatchMode { ALL_AT_ONCE, ONE_BY_ONE };

    Touch() = default;

    // Locations in design units with y up (the view location flipped by the Director).
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const;
    // Locations in design units with y down, as the view reported them.
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _prevPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }

    // The first call also fixes the start location; later calls move the current one to the previous.
    void setTouchInfo(int id, float x, float y);

    int getID() const { return _id; }
    int getId() const { return _id; }

private:
    int _id = 0;
    bool _startPointCaptured = false;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
};

}  // namespace cocos2d
