// Grid actions: effects that move the vertices of a grid laid over their target. Nothing here warps a
// picture; the actions keep the state of the effect, which their reverse plays backwards.
#pragma once

#include "2d/ActionInterval.h"
#include "math/Geometry.h"

namespace cocos2d {

class GridAction : public ActionInterval {
public:
    bool initWithDuration(float duration, const Size& gridSize);
    const Size& getGridSize() const { return _gridSize; }

    GridAction* clone() const override = 0;
    // The same effect on a copy of this action, with time running from the end to the start.
    GridAction* reverse() const override;

protected:
    GridAction() = default;
    Size _gridSize;
};

// Turns the target's grid half a turn about its vertical axis: 0 degrees at the start, 180 at the end.
class FlipX3D : public GridAction {
public:
    static FlipX3D* create(float duration);

    void update(float time) override;
    FlipX3D* clone() const override;
    float getAngle() const { return _angle; }

private:
    FlipX3D() = default;
    float _angle = 0;
};

}  // namespace cocos2d
