// PhysicsShape and its kinds (circle, box, polygon, edge box, edge polygon, edge chain): the chipmunk shapes
// a body collides with, their material, area, mass and moment, and the collision bitmasks.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <cfloat>
#include <cstdint>
#include <vector>

struct cpBody;
struct cpShape;

namespace cocos2d {

class PhysicsBody;
class PhysicsWorld;

// "No limit" for masses and moments, as scripts see it.
constexpr float PHYSICS_INFINITY = FLT_MAX;

// Shapes made on their own default to no density, restitution or friction.
extern const PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT;

class PhysicsShape : public Ref {
public:
    enum class Type { UNKNOWN, CIRCLE, BOX, POLYGON, EDGEBOX, EDGEPOLYGON, EDGECHAIN };

    ~PhysicsShape() override;

    Type getType() const { return _type; }
    // The body the shape belongs to, or null.
    PhysicsBody* getBody() const { return _body; }

    const PhysicsMaterial& getMaterial() const { return _material; }
    // Each setter ignores a value that is negative or not finite. A new density gives the shape (and the
    // body it counts in) a new mass and moment; restitution and friction take effect at the next contact.
    void setMaterial(const PhysicsMaterial& material);
    void setDensity(float density);
    float getDensity() const { return _material.density; }
    void setRestitution(float restitution);
    float getRestitution() const { return _material.restitution; }
    void setFriction(float friction);
    float getFriction() const { return _material.friction; }
    float getArea() const { return _area; }
    // Density × area; edges have none.
    float getMass() const { return _mass; }
    // About the body's origin.
    float getMoment() const { return _moment; }
    // The centre in the body's coordinates.
    virtual Vec2 getCenter() const { return Vec2::ZERO; }
    virtual Vec2 getOffset() const { return Vec2::ZERO; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    // Shapes collide when each one's category has a bit of the other's collision mask; a contact is
    // reported when either one's category has a bit of the other's contact-test mask.
    void setCategoryBitmask(uint32_t bitmask);
    uint32_t getCategoryBitmask() const { return _categoryBitmask; }
    void setCollisionBitmask(uint32_t bitmask);
    uint32_t getCollisionBitmask() const { return _collisionBitmask; }
    void setContactTestBitmask(uint32_t bitmask) { _contactTestBitmask = bitmask; }
    uint32_t getContactTestBitmask() const { return _contactTestBitmask; }

    // The centroid of a polygon; (0, 0) for fewer than 3 points, points that are not finite, or points on one
    // line.
    static Vec2 getPolygonCenter(const Vec2* points, int count);
    // Moves the points so that their centroid lands on `center`. False, and nothing changed, when a point or
    // the centre is not finite.
    static bool recenterPoints(Vec2* points, int count, const Vec2& center = Vec2::ZERO);

    // For the body and the world.
    const std::vector<cpShape*>& getChipmunkShapes() const { return _cpShapes; }
    void setBody(PhysicsBody* body) { _body = body; }
    // Whether the shape's mass and moment are part of its body's.
    void setCountedInBody(bool counted) { _countedInBody = counted; }
    // Ties the chipmunk shapes to a chipmunk body (or to none); only while no space holds them.
    void setChipmunkBody(cpBody* body);
    // The world whose space holds the chipmunk shapes (it may lag behind the body's membership while a step
    // or a query runs).
    PhysicsWorld* getSpaceWorld() const { return _spaceWorld; }
    void setSpaceWorld(PhysicsWorld* world) { _spaceWorld = world; }

protected:
    PhysicsShape(Type type, const PhysicsMaterial& material);
    // Takes ownership; applies the material and the bitmasks.
    void addChipmunkShape(cpShape* shape);
    void applyFilter();
    // The moment about the body's origin that the shape has at this mass; shapes without area have none.
    virtual double momentForMass(double /*mass*/) const { return 0.0; }
    // Mass and moment from the density and the area (a shape's kind sets the area first).
    void updateMassAndMoment();

    Type _type;
    PhysicsMaterial _material;
    std::vector<cpShape*> _cpShapes;
    PhysicsBody* _body = nullptr;  // not retained: the body holds its shapes
    PhysicsWorld* _spaceWorld = nullptr;
    float _area = 0.0f;
    float _mass = 0.0f;
    float _moment = 0.0f;
    int _tag = 0;
    uint32_t _categoryBitmask = UINT32_MAX;
    uint32_t _collisionBitmask = UINT32_MAX;
    uint32_t _contactTestBitmask = 0;
    bool _countedInBody = false;
};

class PhysicsShapeCircle : public PhysicsShape {
public:
    // Null for a radius that is not positive and finite, a bad material or offset.
    static PhysicsShapeCircle* create(float radius,
                                      const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    float getRadius() const { return _radius; }
    Vec2 getCenter() const override { return _offset; }
    Vec2 getOffset() const override { return _offset; }

protected:
    PhysicsShapeCircle(const PhysicsMaterial& material) : PhysicsShape(Type::CIRCLE, material) {}
    double momentForMass(double mass) const override;
    float _radius = 0.0f;
    Vec2 _offset;
};

class PhysicsShapePolygon : public PhysicsShape {
public:
    // The convex hull of the points, moved by the offset. Null for fewer than 3 points, points that are not
    // finite or that lie on one line, and a bad material, offset or radius.
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::ZERO, float radius = 0.0f);
    // The area of the outline (whatever its winding); 0 for fewer than 3 points or points that are not
    // finite.
    static float calculateArea(const Vec2* points, int count);
    // The moment of inertia about the origin; 0 where the area is 0 or an input is not finite.
    static float calculateMoment(float mass, const Vec2* points, int count, const Vec2& offset = Vec2::ZERO,
                                 float radius = 0.0f);

    int getPointsCount() const;
    Vec2 getPoint(int i) const;
    // Writes getPointsCount() points.
    void getPoints(Vec2* outPoints) const;
    Vec2 getCenter() const override { return _center; }

protected:
    PhysicsShapePolygon(Type type, const PhysicsMaterial& material) : PhysicsShape(type, material) {}
    bool initPolygon(const Vec2* points, int count, const Vec2& offset, float radius);
    double momentForMass(double mass) const override;
    Vec2 _center;
};

class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    // Null for a size that is not positive and finite, or a bad material, offset or radius.
    static PhysicsShapeBox* create(const Size& size,
                                   const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                   const Vec2& offset = Vec2::ZERO, float radius = 0.0f);
    Size getSize() const { return _size; }
    Vec2 getOffset() const override { return _center; }

protected:
    PhysicsShapeBox(const PhysicsMaterial& material) : PhysicsShapePolygon(Type::BOX, material) {}
    Size _size;
};

// Edges: segments with a border width, for walls and floors; they have no area and no mass.
class PhysicsShapeEdges : public PhysicsShape {
public:
    int getPointsCount() const { return static_cast<int>(_points.size()); }
    // Writes getPointsCount() points.
    void getPoints(Vec2* outPoints) const;
    Vec2 getCenter() const override { return _center; }

protected:
    PhysicsShapeEdges(Type type, const PhysicsMaterial& material) : PhysicsShape(type, material) {}
    // Null points, fewer than `minimum`, points that are not finite or a bad border: false.
    bool initEdges(const Vec2* points, int count, int minimum, float border, bool closed);
    std::vector<Vec2> _points;
    Vec2 _center;
};

class PhysicsShapeEdgePolygon : public PhysicsShapeEdges {
public:
    // A closed outline. Null for fewer than 3 points, points that are not finite, or a bad material or
    // border.
    static PhysicsShapeEdgePolygon* create(const Vec2* points, int count,
                                           const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                           float border = 1.0f);

protected:
    PhysicsShapeEdgePolygon(Type type, const PhysicsMaterial& material) : PhysicsShapeEdges(type, material) {}
};

class PhysicsShapeEdgeBox : public PhysicsShapeEdgePolygon {
public:
    // Null for a size that is not positive and finite, or a bad material, border or offset.
    static PhysicsShapeEdgeBox* create(const Size& size,
                                       const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                       float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    Vec2 getOffset() const override { return _center; }

protected:
    PhysicsShapeEdgeBox(const PhysicsMaterial& material) : PhysicsShapeEdgePolygon(Type::EDGEBOX, material) {}
};

class PhysicsShapeEdgeChain : public PhysicsShapeEdges {
public:
    // An open line through the points. Null for fewer than 2 points, points that are not finite, or a bad
    // material or border.
    static PhysicsShapeEdgeChain* create(const Vec2* points, int count,
                                         const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                         float border = 1.0f);

protected:
    PhysicsShapeEdgeChain(const PhysicsMaterial& material) : PhysicsShapeEdges(Type::EDGECHAIN, material) {}
};

}  // namespace cocos2d
