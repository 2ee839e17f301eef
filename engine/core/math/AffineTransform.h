// 2D affine transform (x' = a*x + c*y + tx, y' = b*x + d*y + ty) and its helpers.
#pragma once

#include "math/Geometry.h"
#include "math/Mat4.h"

namespace cocos2d {

struct AffineTransform {
    float a, b, c, d;
    float tx, ty;

    static const AffineTransform IDENTITY;
};

AffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
#define AffineTransformMake __CCAffineTransformMake

Vec2 __CCPointApplyAffineTransform(const Vec2& point, const AffineTransform& t);
#define PointApplyAffineTransform __CCPointApplyAffineTransform

Rect RectApplyTransform(const Rect& rect, const Mat4& transform);
Vec2 PointApplyTransform(const Vec2& point, const Mat4& transform);
AffineTransform AffineTransformRotate(const AffineTransform& aTransform, float anAngle);
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy);
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
// The transform itself when it is singular.
AffineTransform AffineTransformInvert(const AffineTransform& t);

void CGAffineToGL(const AffineTransform& t, float* m);

}  // namespace cocos2d
