// Actions that move a node along a curve: cubic Bezier curves and cardinal (Catmull-Rom) splines.
#pragma once

#include "2d/ActionInterval.h"
#include "base/Types.h"
#include "math/Curves.h"
#include "math/Vec2.h"

namespace cocos2d {

class PointArray;

// Moves the target by the curve: the control points and the end are offsets from where the target starts.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    ccBezierConfig _config;
    Vec2 _startPosition;
};

// Moves the target to the curve's end: the control points and the end are positions in the parent.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    // A move to fixed positions has no reverse.
    BezierTo* reverse() const override { return nullptr; }

protected:
    ccBezierConfig _toConfig;
};

// Moves the target through every control point (positions in the parent) on a cardinal spline; the time is
// shared evenly among the segments.
class CardinalSplineTo : public ActionInterval {
public:
    // Null without points.
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    CardinalSplineTo() = default;
    ~CardinalSplineTo() override;
    bool initWithDuration(float duration, PointArray* points, float tension);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;

    PointArray* getPoints() const { return _points; }

protected:
    // Where the target goes for a point of the spline.
    virtual void updatePosition(const Vec2& newPos);
    Vec2 splineAt(float time) const;

    PointArray* _points = nullptr;  // retained
    float _deltaT = 0;
    float _tension = 0;
};

// As CardinalSplineTo, but the control points are offsets from where the target starts.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);

    void startWithTarget(Node* target) override;
    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;

protected:
    void updatePosition(const Vec2& newPos) override;
    Vec2 _startPosition;
};

// The Catmull-Rom spline: a cardinal spline of tension 0.5.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float dt, PointArray* points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float dt, PointArray* points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;
};

}  // namespace cocos2d
