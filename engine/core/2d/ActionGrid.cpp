// Grid actions and the reverse that plays one backwards.
#include "2d/ActionGrid.h"

#include "base/Autoreleased.h"

namespace cocos2d {

namespace {

// Another grid action with its time turned round: the reverse of a reverse is the original again.
class ReversedGridAction : public GridAction {
public:
    // The reversed action takes the inner action's duration and grid size, so the two play over
    // the same time on the same grid.
    static ReversedGridAction* create(GridAction* inner) {
        return autoreleasedIfInit(new ReversedGridAction(inner), &ReversedGridAction::initWithDuration,
                                  inner->getDuration(), inner->getGridSize());
    }
    ~ReversedGridAction() override { _inner->release(); }

    void startWithTarget(Node* target) override {
        GridAction::startWithTarget(target);
        _inner->startWithTarget(target);
    }
    void stop() override {
        _inner->stop();
        GridAction::stop();
    }
    // Time runs backwards into the inner action: at time 0.25 the inner action is set to 0.75, and
    // at 1 it is back at its start.
    void update(float time) override { _inner->update(1.0f - time); }
    ReversedGridAction* clone() const override { return create(_inner->clone()); }
    // Reversing a reversed action gives a fresh copy of the inner action rather than a wrapper
    // around a wrapper.
    GridAction* reverse() const override { return _inner->clone(); }

private:
    // This retain is matched by the release in the destructor.
    explicit ReversedGridAction(GridAction* inner) : _inner(inner) { _inner->retain(); }
    GridAction* _inner;
};

}  // namespace

bool GridAction::initWithDuration(float duration, const Size& gridSize) {
    _gridSize = gridSize;
    return ActionInterval::initWithDuration(duration);
}

GridAction* GridAction::reverse() const {
    // The reversed action wraps a clone, so this action and its reverse never share state.
    return ReversedGridAction::create(clone());
}

FlipX3D* FlipX3D::create(float duration) {
    return autoreleasedIfInit(new FlipX3D(), &FlipX3D::initWithDuration, duration, Size(1, 1));
}

void FlipX3D::update(float time) {
    // For example, time 0.5 gives 90 degrees.
    _angle = 180.0f * time;
}

FlipX3D* FlipX3D::clone() const {
    return create(_duration);
}

}  // namespace cocos2d
