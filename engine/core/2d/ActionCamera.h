// Camera actions: an eye for the target, which the orbit camera moves on a sphere around the origin. The eye
// is kept as state: nothing renders through it here.
#pragma once

#include "2d/ActionInterval.h"
#include "math/Vec3.h"

namespace cocos2d {

class ActionCamera : public ActionInterval {
public:
    ActionCamera* clone() const override;
    // A plain camera action holds its eye still: its reverse is a copy.
    ActionCamera* reverse() const override;

protected:
    ActionCamera() = default;
    Vec3 _eye = Vec3(0.0f, 0.0f, 1e-7f);
};

class OrbitCamera : public ActionCamera {
public:
    // Angles in degrees: the radius, the zenith (from the z axis) and the azimuth (in the x-y plane) start at
    // the given values and change by the deltas over the duration.
    static OrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

    // The eye in spherical coordinates: the distance, the zenith and the azimuth in radians. Null outputs are
    // skipped.
    void sphericalRadius(float* newRadius, float* zenith, float* azimuth) const;

    void update(float time) override;
    OrbitCamera* clone() const override;
    // Orbits back from where this one ends to where it starts.
    OrbitCamera* reverse() const override;

protected:
    float _radius = 0, _deltaRadius = 0;
    float _angleZ = 0, _deltaAngleZ = 0;
    float _angleX = 0, _deltaAngleX = 0;
};

}  // namespace cocos2d
