// Shapes on chipmunk: each kind checks its input, builds its chipmunk shapes and computes its area, mass and
// moment.
#include "physics/PhysicsShape.h"

#include "physics/ChipmunkConvert.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsInput.h"
#include "physics/PhysicsWorld.h"

#include "base/Autoreleased.h"
#include "base/Log.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

namespace cocos2d {

using physics::fromCp;
using physics::toCp;

// All three values are zero, so a shape made with this default gets mass 0 and moment 0 from
// updateMassAndMoment until setDensity gives it a density.
const PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT(0.0f, 0.0f, 0.0f);

namespace {

// The offset is added in engine coordinates before each point is converted; callers check count
// against their minimum first.
std::vector<cpVect> toCpPoints(const Vec2* points, int count, const Vec2& offset) {
    std::vector<cpVect> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] = toCp(points[i] + offset);
    return out;
}

// Masses and moments come from doubles; the engine keeps floats, so values beyond the float range saturate.
float toFloat(double v) {
    // NaN fails v > 0 and becomes 0, while +inf becomes PHYSICS_INFINITY; a finite 1e40 is caught
    // by the next line and also becomes PHYSICS_INFINITY.
    if (!std::isfinite(v)) return v > 0 ? PHYSICS_INFINITY : 0.0f;
    if (v > PHYSICS_INFINITY) return PHYSICS_INFINITY;
    return static_cast<float>(v);
}

}  // namespace

PhysicsShape::PhysicsShape(Type type, const PhysicsMaterial& material) : _type(type), _material(material) {}

// The shape owns every chipmunk shape handed to addChipmunkShape, so each is freed here.
PhysicsShape::~PhysicsShape() {
    // The owner removes the shape from any space before the last reference goes.
    for (cpShape* s : _cpShapes)
        cpShapeFree(s);
}

// The user data lets the world map a chipmunk shape in a contact or query back to this object; the
// shape is pushed before applyFilter so that it gets the current bitmasks too.
void PhysicsShape::addChipmunkShape(cpShape* shape) {
    cpShapeSetUserData(shape, this);
    cpShapeSetElasticity(shape, _material.restitution);
    cpShapeSetFriction(shape, _material.friction);
    _cpShapes.push_back(shape);
    applyFilter();
}

// An invalid material is rejected whole; a valid one is applied field by field, and density goes
// through setDensity so that the body's totals follow.
void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
    if (!physics::isValidMaterial(material)) return;
    setDensity(material.density);
    setRestitution(material.restitution);
    setFriction(material.friction);
}

void PhysicsShape::setDensity(float density) {
    if (!physics::isFiniteNonNegative(density)) return;
    _material.density = density;
    // The old values are kept so the body gets only the change: area 4, density 1 to 2 gives mass
    // 4 to 8 and the body +4.
    const float oldMass = _mass, oldMoment = _moment;
    updateMassAndMoment();
    if (_body && _countedInBody)
        _body->changeShapesMass(static_cast<double>(_mass) - oldMass,
                                static_cast<double>(_moment) - oldMoment);
}

void PhysicsShape::updateMassAndMoment() {
    // The product is taken in double and saturated by toFloat, and the moment is then computed
    // from that float mass; edge kinds never set an area, so they stay at mass 0.
    _mass = toFloat(static_cast<double>(_material.density) * _area);
    _moment = toFloat(momentForMass(_mass));
}

void PhysicsShape::setRestitution(float restitution) {
    if (!physics::isFiniteNonNegative(restitution)) return;
    _material.restitution = restitution;
    // The value is also kept in _material, so a chipmunk shape added later gets it from
    // addChipmunkShape.
    for (cpShape* s : _cpShapes)
        cpShapeSetElasticity(s, restitution);
}

void PhysicsShape::setFriction(float friction) {
    if (!physics::isFiniteNonNegative(friction)) return;
    _material.friction = friction;
    for (cpShape* s : _cpShapes)
        cpShapeSetFriction(s, friction);
}

void PhysicsShape::setChipmunkBody(cpBody* body) {
    for (cpShape* s : _cpShapes)
        cpShapeSetBody(s, body);
}

void PhysicsShape::applyFilter() {
    // CP_NO_GROUP leaves group exclusion off; only the category and collision masks go to
    // chipmunk, while the contact-test mask stays here for the world's contact handling.
    cpShapeFilter filter = cpShapeFilterNew(CP_NO_GROUP, _categoryBitmask, _collisionBitmask);
    for (cpShape* s : _cpShapes)
        cpShapeSetFilter(s, filter);
}

void PhysicsShape::setCategoryBitmask(uint32_t bitmask) {
    _categoryBitmask = bitmask;
    applyFilter();
}

void PhysicsShape::setCollisionBitmask(uint32_t bitmask) {
    _collisionBitmask = bitmask;
    applyFilter();
}

Vec2 PhysicsShape::getPolygonCenter(const Vec2* points, int count) {
    // The points are used as given, with no hull, and a centroid that comes out not finite falls
    // back to (0, 0).
    if (count < 3 || !physics::arePointsFinite(points, count)) return Vec2::ZERO;
    std::vector<cpVect> cps = toCpPoints(points, count, Vec2::ZERO);
    Vec2 center = fromCp(cpCentroidForPoly(count, cps.data()));
    return physics::isFinite(center) ? center : Vec2::ZERO;
}

bool PhysicsShape::recenterPoints(Vec2* points, int count, const Vec2& center) {
    if (!physics::arePointsFinite(points, count) || !physics::isFinite(center)) return false;
    // Triangle (0,0), (3,0), (0,3) has centroid (1,1), so a target of (0,0) shifts every point by
    // (-1,-1); with fewer than 3 points the centroid reads as (0,0) and the points move by the
    // whole target.
    const Vec2 shift = center - getPolygonCenter(points, count);
    for (int i = 0; i < count; ++i)
        points[i] += shift;
    return true;
}

// ---- circle

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material,
                                               const Vec2& offset) {
    return autoreleasedIfInit(new PhysicsShapeCircle(material), [&](PhysicsShapeCircle* shape) {
        // A false return here makes create give null, as the header states.
        if (!physics::isFinite(radius) || !(radius > 0.0f) || !physics::isValidMaterial(material) ||
            !physics::isFinite(offset)) {
            log("PhysicsShapeCircle: the radius must be positive and the material and offset finite");
            return false;
        }
        shape->_radius = radius;
        shape->_offset = offset;
        // cpAreaForCircle with inner radius 0 is pi times r squared: radius 2 gives about 12.57.
        shape->_area = toFloat(cpAreaForCircle(0.0, radius));
        // Radius and offset are already stored because momentForMass reads them.
        shape->updateMassAndMoment();
        // The chipmunk shape starts with no body; setChipmunkBody attaches one later.
        shape->addChipmunkShape(cpCircleShapeNew(nullptr, radius, toCp(offset)));
        return true;
    });
}

double PhysicsShapeCircle::momentForMass(double mass) const {
    // The offset adds the parallel-axis term: mass 2, radius 1, offset (3,0) gives 2 * 1 / 2 + 2 *
    // 9 = 19.
    return cpMomentForCircle(mass, 0.0, _radius, toCp(_offset));
}

// ---- polygon and box

bool PhysicsShapePolygon::initPolygon(const Vec2* points, int count, const Vec2& offset, float radius) {
    // The material is checked here because create hands it straight to the constructor.
    if (count < 3 || !physics::arePointsFinite(points, count) || !physics::isFinite(offset) ||
        !physics::isFiniteNonNegative(radius) || !physics::isValidMaterial(_material)) {
        log("PhysicsShapePolygon: needs at least 3 finite points, a finite offset and radius and a valid "
            "material");
        return false;
    }
    std::vector<cpVect> cps = toCpPoints(points, count, offset);
    std::vector<cpVect> hull(cps.size());
    // The hull comes out convex with any interior points dropped: a square plus its centre point
    // gives 4 vertices from 5.
    int hullCount = cpConvexHull(count, cps.data(), hull.data(), nullptr, 0.0);
    // Area is tested with radius 0, because a positive radius adds area even to points on one
    // line.
    const double area = hullCount >= 3 ? cpAreaForPoly(hullCount, hull.data(), 0.0) : 0.0;
    if (!(area > 0.0) || !std::isfinite(area)) {
        log("PhysicsShapePolygon: the points lie on one line");
        return false;
    }
    // The stored area includes the rounding radius, so a radius raises the mass.
    _area = toFloat(cpAreaForPoly(hullCount, hull.data(), radius));
    // The centroid is of the hull alone, already moved by the offset.
    _center = fromCp(cpCentroidForPoly(hullCount, hull.data()));
    // The raw form uses the hull vertices as they are, since the hull is already computed.
    addChipmunkShape(cpPolyShapeNewRaw(nullptr, hullCount, hull.data(), radius));
    // This must follow addChipmunkShape: momentForMass reads the vertices back from the first
    // chipmunk shape.
    updateMassAndMoment();
    return true;
}

// With no chipmunk shape yet there is no moment; the offset is cpvzero because the stored vertices
// already include it.
double PhysicsShapePolygon::momentForMass(double mass) const {
    if (_cpShapes.empty()) return 0.0;
    const cpShape* shape = _cpShapes.front();
    std::vector<cpVect> verts(static_cast<size_t>(cpPolyShapeGetCount(shape)));
    for (size_t i = 0; i < verts.size(); ++i)
        verts[i] = cpPolyShapeGetVert(shape, static_cast<int>(i));
    return cpMomentForPoly(mass, static_cast<int>(verts.size()), verts.data(), cpvzero,
                           cpPolyShapeGetRadius(shape));
}

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count,
                                                 const PhysicsMaterial& material, const Vec2& offset,
                                                 float radius) {
    return autoreleasedIfInit(new PhysicsShapePolygon(Type::POLYGON, material),
                              &PhysicsShapePolygon::initPolygon, points, count, offset, radius);
}

float PhysicsShapePolygon::calculateArea(const Vec2* points, int count) {
    if (count < 3 || !physics::arePointsFinite(points, count)) return 0.0f;
    std::vector<cpVect> cps = toCpPoints(points, count, Vec2::ZERO);
    // The absolute value makes winding irrelevant: (0,0), (2,0), (2,2), (0,2) gives 4 in either
    // direction; the points are not hulled first.
    return toFloat(std::fabs(cpAreaForPoly(count, cps.data(), 0.0)));
}

float PhysicsShapePolygon::calculateMoment(float mass, const Vec2* points, int count, const Vec2& offset,
                                           float radius) {
    if (count < 3 || !physics::isFinite(mass) || !physics::arePointsFinite(points, count) ||
        !physics::isFinite(offset) || !physics::isFiniteNonNegative(radius))
        return 0.0f;
    std::vector<cpVect> cps = toCpPoints(points, count, Vec2::ZERO);
    // A zero area at radius 0 (points on one line) returns 0 before chipmunk computes any moment.
    if (cpAreaForPoly(count, cps.data(), 0.0) == 0.0) return 0.0f;
    const double moment = cpMomentForPoly(mass, count, cps.data(), toCp(offset), radius);
    return std::isfinite(moment) ? toFloat(moment) : 0.0f;
}

int PhysicsShapePolygon::getPointsCount() const {
    // The count is that of the hull, which may be fewer than the points passed to create.
    return _cpShapes.empty() ? 0 : cpPolyShapeGetCount(_cpShapes.front());
}

Vec2 PhysicsShapePolygon::getPoint(int i) const {
    // An index out of range gives (0, 0) rather than reading past the vertices.
    if (i < 0 || i >= getPointsCount()) return Vec2::ZERO;
    return fromCp(cpPolyShapeGetVert(_cpShapes.front(), i));
}

void PhysicsShapePolygon::getPoints(Vec2* outPoints) const {
    const int n = getPointsCount();
    // A null buffer writes nothing; otherwise the caller's buffer must hold getPointsCount()
    // points.
    for (int i = 0; outPoints && i < n; ++i)
        outPoints[i] = getPoint(i);
}

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material,
                                         const Vec2& offset, float radius) {
    return autoreleasedIfInit(new PhysicsShapeBox(material), [&](PhysicsShapeBox* shape) {
        if (!physics::isFinite(size) || !(size.width > 0.0f) || !(size.height > 0.0f)) {
            log("PhysicsShapeBox: the size must be positive and finite");
            return false;
        }
        // Size 4 by 2 gives corners at plus or minus 2 and plus or minus 1, area 8; initPolygon
        // adds the offset, so the hull centroid returned by getOffset equals it.
        const float w = size.width / 2.0f, h = size.height / 2.0f;
        const Vec2 corners[4] = {Vec2(-w, -h), Vec2(-w, h), Vec2(w, h), Vec2(w, -h)};
        shape->_size = size;
        return shape->initPolygon(corners, 4, offset, radius);
    });
}

// ---- edges

bool PhysicsShapeEdges::initEdges(const Vec2* points, int count, int minimum, float border, bool closed) {
    // The callers pass a minimum of 3 for closed outlines and 2 for chains, so the average below
    // never divides by zero.
    if (!points || count < minimum || !physics::arePointsFinite(points, count) ||
        !physics::isFiniteNonNegative(border) || !physics::isValidMaterial(_material)) {
        log("PhysicsShapeEdge: needs at least %d finite points, a finite border width and a valid material",
            minimum);
        return false;
    }
    // The points are kept as given, with no hull or reordering, unlike polygons.
    _points.assign(points, points + count);
    Vec2 sum;
    for (const Vec2& p : _points)
        sum += p;
    // A plain average of the points, not an area centroid; for the edge box corners it equals the
    // offset.
    _center = sum / static_cast<float>(count);
    // Closed outlines add a segment from the last point back to the first through the modulo: 4
    // points give 4 segments, chains give 3.
    const int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i)
        addChipmunkShape(cpSegmentShapeNew(nullptr, toCp(points[i]), toCp(points[(i + 1) % count]), border));
    return true;
}

void PhysicsShapeEdges::getPoints(Vec2* outPoints) const {
    // A null buffer writes nothing.
    for (size_t i = 0; outPoints && i < _points.size(); ++i)
        outPoints[i] = _points[i];
}

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(const Vec2* points, int count,
                                                         const PhysicsMaterial& material, float border) {
    return autoreleasedIfInit(new PhysicsShapeEdgePolygon(Type::EDGEPOLYGON, material),
                              &PhysicsShapeEdgePolygon::initEdges, points, count, 3, border, true);
}

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material,
                                                 float border, const Vec2& offset) {
    return autoreleasedIfInit(new PhysicsShapeEdgeBox(material), [&](PhysicsShapeEdgeBox* shape) {
        if (!physics::isFinite(size) || !(size.width > 0.0f) || !(size.height > 0.0f) ||
            !physics::isFinite(offset)) {
            log("PhysicsShapeEdgeBox: the size must be positive and the offset finite");
            return false;
        }
        const float w = size.width / 2.0f, h = size.height / 2.0f;
        // initEdges takes no offset, so it is added to each corner here, and the averaged centre
        // lands on it.
        const Vec2 corners[4] = {offset + Vec2(-w, -h), offset + Vec2(-w, h), offset + Vec2(w, h),
                                 offset + Vec2(w, -h)};
        return shape->initEdges(corners, 4, 3, border, true);
    });
}

PhysicsShapeEdgeChain* PhysicsShapeEdgeChain::create(const Vec2* points, int count,
                                                     const PhysicsMaterial& material, float border) {
    // Two points are enough for an open chain, which gets count - 1 segments and no closing one.
    return autoreleasedIfInit(new PhysicsShapeEdgeChain(material), &PhysicsShapeEdgeChain::initEdges, points,
                              count, 2, border, false);
}

}  // namespace cocos2d
