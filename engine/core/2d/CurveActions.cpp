// Bezier and cardinal-spline movement.
#include "2d/CurveActions.h"

#include "2d/Node.h"
#include "base/Autoreleased.h"
#include "math/PointArray.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Null without points: the spline's init refuses them.
template <class T>
T* createSpline(float duration, PointArray* points, float tension) {
    // Forwards duration, points and tension to T::initWithDuration; for each spline type here that
    // is CardinalSplineTo's, which refuses null or empty arrays.
    return autoreleasedIfInit(new T(), &T::initWithDuration, duration, points, tension);
}

}  // namespace

// ---- BezierBy ----

BezierBy* BezierBy::create(float t, const ccBezierConfig& c) {
    return autoreleasedIfInit(new BezierBy(), &BezierBy::initWithDuration, t, c);
}

bool BezierBy::initWithDuration(float t, const ccBezierConfig& c) {
    // Any Bezier config is accepted, so this init always succeeds.
    ActionInterval::initWithDuration(t);
    _config = c;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is captured when the action starts, so the same action moves a node from wherever
    // it is at that moment.
    if (target) _startPosition = target->getPosition();
}

void BezierBy::update(float time) {
    if (!_target) return;
    // The curve is evaluated from the origin and added to the start: with endPosition (100, 0)
    // started at (20, 5), the target reaches (120, 5) at time 1.
    Vec2 offset =
        bezierPointAt(Vec2::ZERO, _config.controlPoint_1, _config.controlPoint_2, _config.endPosition, time);
    _target->setPosition(_startPosition + offset);
}

BezierBy* BezierBy::clone() const {
    return create(_duration, _config);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards from its end.
    ccBezierConfig r;
    // With end E the reversed curve must start at the old end, so every point shifts by -E and the
    // two control points swap order; the old start (0, 0) becomes -E, the new end.
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    r.endPosition = -_config.endPosition;
    return create(_duration, r);
}

// ---- BezierTo ----

BezierTo* BezierTo::create(float t, const ccBezierConfig& c) {
    return autoreleasedIfInit(new BezierTo(), &BezierTo::initWithDuration, t, c);
}

bool BezierTo::initWithDuration(float t, const ccBezierConfig& c) {
    ActionInterval::initWithDuration(t);
    _toConfig = c;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    // The base records _startPosition first; the offsets below are computed from it.
    BezierBy::startWithTarget(target);
    // The fixed positions become offsets from wherever the target is now.
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _startPosition;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _startPosition;
    _config.endPosition = _toConfig.endPosition - _startPosition;
}

BezierTo* BezierTo::clone() const {
    // Built from _toConfig, the fixed positions, since _config holds offsets from one particular
    // start.
    return create(_duration, _toConfig);
}

// ---- CardinalSplineTo ----

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return createSpline<CardinalSplineTo>(duration, points, tension);
}

CardinalSplineTo::~CardinalSplineTo() {
    // Balances the retain taken in initWithDuration.
    if (_points) _points->release();
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!points || points->count() == 0) return false;
    ActionInterval::initWithDuration(duration);
    // The new array is retained before the old one is released, so re-initialising with the same
    // array never drops its count to zero.
    points->retain();
    if (_points) _points->release();
    _points = points;
    _tension = tension;
    return true;
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const ssize_t n = _points ? _points->count() : 0;
    // Worked example: 5 points give 4 segments and _deltaT = 0.25, each segment taking a quarter
    // of the time; a single point gives 1.
    _deltaT = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
}

Vec2 CardinalSplineTo::splineAt(float time) const {
    const ssize_t n = _points->count();
    // One point makes no segment, so the target sits on it for the whole action.
    if (n < 2) return _points->getControlPointAtIndex(0);
    ssize_t p;
    float lt;
    // Turns the overall time into the segment index p and the local time lt within that segment.
    splineSegmentAt(time, n, _deltaT, &p, &lt);
    // Neighbours past either end repeat the end point (the array clamps the index).
    return cardinalSplineAt(_points->getControlPointAtIndex(p - 1), _points->getControlPointAtIndex(p),
                            _points->getControlPointAtIndex(p + 1), _points->getControlPointAtIndex(p + 2),
                            _tension, lt);
}

void CardinalSplineTo::update(float time) {
    if (!_target || !_points) return;
    // Goes through the virtual updatePosition so the By variants can add their start position.
    updatePosition(splineAt(time));
}

void CardinalSplineTo::updatePosition(const Vec2& newPos) {
    _target->setPosition(newPos);
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    // The clone is built on _points->clone() and reverse on _points->reverse(), not on _points
    // itself.
    return create(_duration, _points->clone(), _tension);
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(_duration, _points->reverse(), _tension);
}

// ---- CardinalSplineBy ----

namespace {

// The offsets of a relative path walked backwards from its end: the end becomes the start.
PointArray* reversedOffsets(const PointArray* points) {
    // Worked example: offsets (0,0),(10,0),(10,10) reverse to (10,10),(10,0),(0,0); subtracting
    // the end (10,10) gives (0,0),(0,-10),(-10,-10), which starts where the node is and walks back
    // to the old start.
    PointArray* reversed = points->reverse();
    const Vec2 end = points->getControlPointAtIndex(points->count() - 1);
    std::vector<Vec2> shifted = reversed->getControlPoints();
    for (Vec2& p : shifted)
        p = p - end;
    reversed->setControlPoints(std::move(shifted));
    return reversed;
}

}  // namespace

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return createSpline<CardinalSplineBy>(duration, points, tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    // Recorded after the base start, for updatePosition to add to every spline point.
    if (target) _startPosition = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& newPos) {
    // The spline points are offsets, so the target moves relative to where it started.
    _target->setPosition(_startPosition + newPos);
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return create(_duration, _points->clone(), _tension);
}

CardinalSplineBy* CardinalSplineBy::reverse() const {
    return create(_duration, reversedOffsets(_points), _tension);
}

// ---- Catmull-Rom ----

CatmullRomTo* CatmullRomTo::create(float dt, PointArray* points) {
    return createSpline<CatmullRomTo>(dt, points, 0.5f);
}

CatmullRomTo* CatmullRomTo::clone() const {
    return create(_duration, _points->clone());
}

CatmullRomTo* CatmullRomTo::reverse() const {
    return create(_duration, _points->reverse());
}

CatmullRomBy* CatmullRomBy::create(float dt, PointArray* points) {
    return createSpline<CatmullRomBy>(dt, points, 0.5f);
}

CatmullRomBy* CatmullRomBy::clone() const {
    return create(_duration, _points->clone());
}

CatmullRomBy* CatmullRomBy::reverse() const {
    // The relative reverse goes through reversedOffsets; CatmullRomTo::reverse above only reverses
    // the point order.
    return create(_duration, reversedOffsets(_points));
}

}  // namespace cocos2d
