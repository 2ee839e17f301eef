// Bezier and cardinal-spline movement.
#include "2d/CurveActions.h"

#include "2d/Node.h"
#include "base/Autoreleased.h"
#include "math/PointArray.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

Vec2 bezierPointAt(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float t) {
    const float u = 1.0f - t;
    const float wa = u * u * u, wb = 3.0f * t * u * u, wc = 3.0f * t * t * u, wd = t * t * t;
    return Vec2(wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y);
}

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float t) {
    // Hermite curve from p1 to p2 whose tangents are (1 - tension) / 2 times the chord of the neighbours.
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1.0f - tension) / 2.0f;
    const float b1 = s * (-t3 + 2.0f * t2 - t);
    const float b2 = s * (-t3 + t2) + (2.0f * t3 - 3.0f * t2 + 1.0f);
    const float b3 = s * (t3 - 2.0f * t2 + t) + (-2.0f * t3 + 3.0f * t2);
    const float b4 = s * (t3 - t2);
    return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

namespace {

// Null without points: the spline's init refuses them.
template <class T>
T* createSpline(float duration, PointArray* points, float tension) {
    return autoreleasedIfInit(new T(), &T::initWithDuration, duration, points, tension);
}

}  // namespace

// ---- BezierBy ----

BezierBy* BezierBy::create(float t, const ccBezierConfig& c) {
    return autoreleasedIfInit(new BezierBy(), &BezierBy::initWithDuration, t, c);
}

bool BezierBy::initWithDuration(float t, const ccBezierConfig& c) {
    ActionInterval::initWithDuration(t);
    _config = c;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _startPosition = target->getPosition();
}

void BezierBy::update(float time) {
    if (!_target) return;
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
    BezierBy::startWithTarget(target);
    // The fixed positions become offsets from wherever the target is now.
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _startPosition;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _startPosition;
    _config.endPosition = _toConfig.endPosition - _startPosition;
}

BezierTo* BezierTo::clone() const {
    return create(_duration, _toConfig);
}

// ---- CardinalSplineTo ----

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return createSpline<CardinalSplineTo>(duration, points, tension);
}

CardinalSplineTo::~CardinalSplineTo() {
    if (_points) _points->release();
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!points || points->count() == 0) return false;
    ActionInterval::initWithDuration(duration);
    points->retain();
    if (_points) _points->release();
    _points = points;
    _tension = tension;
    return true;
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const ssize_t n = _points ? _points->count() : 0;
    _deltaT = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
}

Vec2 CardinalSplineTo::splineAt(float time) const {
    const ssize_t n = _points->count();
    if (n < 2) return _points->getControlPointAtIndex(0);
    ssize_t p;
    float lt;
    if (time >= 1.0f) {
        p = n - 1;
        lt = 1.0f;
    } else {
        time = std::max(0.0f, time);
        p = std::min<ssize_t>(static_cast<ssize_t>(time / _deltaT), n - 1);
        lt = (time - _deltaT * static_cast<float>(p)) / _deltaT;
    }
    // Neighbours past either end repeat the end point (the array clamps the index).
    return cardinalSplineAt(_points->getControlPointAtIndex(p - 1), _points->getControlPointAtIndex(p),
                            _points->getControlPointAtIndex(p + 1), _points->getControlPointAtIndex(p + 2),
                            _tension, lt);
}

void CardinalSplineTo::update(float time) {
    if (!_target || !_points) return;
    updatePosition(splineAt(time));
}

void CardinalSplineTo::updatePosition(const Vec2& newPos) {
    _target->setPosition(newPos);
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    return create(_duration, _points->clone(), _tension);
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(_duration, _points->reverse(), _tension);
}

// ---- CardinalSplineBy ----

namespace {

// The offsets of a relative path walked backwards from its end: the end becomes the start.
PointArray* reversedOffsets(const PointArray* points) {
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
    if (target) _startPosition = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& newPos) {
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
    return create(_duration, reversedOffsets(_points));
}

}  // namespace cocos2d
