// Physics3DShape on Bullet's collision shapes.
#include "physics3d/Physics3DShape.h"

#include "physics3d/BulletConvert.h"
#include "physics3d/PhysicsChecks.h"

#include "base/Autoreleased.h"
#include "base/Log.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <cstring>

namespace cocos2d {

// Owns the data Bullet reads through raw pointers. It lives exactly as long as the shape that was
// built over it.
struct Physics3DShape::Storage {
    std::unique_ptr<btTriangleMesh> mesh;
    std::vector<unsigned char> heights;
};

namespace {

// NaN and infinities fail the finiteness test, and zero and negatives fail the comparison.
bool positiveFinite(float f) {
    return std::isfinite(f) && f > 0.0f;
}

}  // namespace

// Always attaches an empty Storage, so the mesh and height field factories can move their data
// into it after the Bullet shape exists.
Physics3DShape* Physics3DShape::make(ShapeType type, btCollisionShape* shape) {
    auto* s = new Physics3DShape();
    s->_shapeType = type;
    s->_btShape = shape;
    s->_storage.reset(new Storage());
    return s;
}

Physics3DShape* Physics3DShape::createBox(const Vec3& extent) {
    if (!positiveFinite(extent.x) || !positiveFinite(extent.y) || !positiveFinite(extent.z)) {
        log("Physics3DShape: a box needs finite, positive extents");
        return nullptr;
    }
    // The extent is the full size and Bullet takes half sizes. For example, (2,4,6) becomes half
    // extents (1,2,3).
    auto* shape = new btBoxShape(physics3d::toBt(extent * 0.5f));
    return autoreleased(make(ShapeType::BOX, shape));
}

Physics3DShape* Physics3DShape::createSphere(float radius) {
    if (!positiveFinite(radius)) {
        log("Physics3DShape: a sphere needs a finite, positive radius");
        return nullptr;
    }
    return autoreleased(make(ShapeType::SPHERE, new btSphereShape(radius)));
}

Physics3DShape* Physics3DShape::createMesh(const Vec3* triangles, int numTriangles, long long numVertices) {
    // The product is taken in long long so a large triangle count cannot overflow int. For
    // example, 2 triangles need numVertices of at least 6.
    if (!triangles || numTriangles < 1 || numVertices < 0 || 3LL * numTriangles > numVertices) {
        log("Physics3DShape: a mesh needs at least one triangle and three corners for each");
        return nullptr;
    }
    const long long corners = 3LL * numTriangles;
    // Every corner is checked before any Bullet object is made, so a bad corner leaves nothing
    // allocated.
    for (long long i = 0; i < corners; ++i) {
        if (!physics3d::isFinite(triangles[i])) {
            log("Physics3DShape: a mesh corner is not a finite number");
            return nullptr;
        }
    }
    std::unique_ptr<btTriangleMesh> mesh(new btTriangleMesh());
    for (long long i = 0; i < corners; i += 3)
        mesh->addTriangle(physics3d::toBt(triangles[i]), physics3d::toBt(triangles[i + 1]),
                          physics3d::toBt(triangles[i + 2]));
    // The Bullet shape keeps a pointer to the mesh, so the mesh is moved into storage afterwards.
    // Moving the unique_ptr does not move the mesh itself.
    auto* shape = new btBvhTriangleMeshShape(mesh.get(), true);
    Physics3DShape* s = make(ShapeType::MESH, shape);
    s->_storage->mesh = std::move(mesh);
    return autoreleased(s);
}

Physics3DShape* Physics3DShape::createHeightfield(int heightStickWidth, int heightStickLength,
                                                  const void* heightfieldData, float heightScale,
                                                  float minHeight, float maxHeight, bool useFloatData,
                                                  bool flipQuadEdges, bool useDiamondSubdivision) {
    if (!heightfieldData || heightStickWidth < 2 || heightStickLength < 2) {
        log("Physics3DShape: a height field needs at least 2 by 2 heights");
        return nullptr;
    }
    // The product is formed in long long, and the cap is checked before any allocation. For
    // example, width 3 and length 4 give 12 heights, which is 48 bytes as floats or 12 as bytes.
    const long long count = static_cast<long long>(heightStickWidth) * heightStickLength;
    const size_t element = useFloatData ? sizeof(float) : 1;
    if (count > (1LL << 28)) {
        log("Physics3DShape: a height field of %lld heights is too large", count);
        return nullptr;
    }
    if (!std::isfinite(heightScale) || !std::isfinite(minHeight) || !std::isfinite(maxHeight) ||
        minHeight > maxHeight) {
        log("Physics3DShape: a height field needs finite limits, the lower not above the upper");
        return nullptr;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(count) * element);
    // Reads exactly width × length elements from the caller's buffer, which must hold at least
    // that many.
    std::memcpy(bytes.data(), heightfieldData, bytes.size());
    // Only float samples can be non-finite, so byte heights skip this check.
    if (useFloatData) {
        const float* h = reinterpret_cast<const float*>(bytes.data());
        for (long long i = 0; i < count; ++i) {
            if (!std::isfinite(h[i])) {
                log("Physics3DShape: a height is not a finite number");
                return nullptr;
            }
        }
    }
    // The up-axis argument 1 makes heights run along Y. The shape reads from the local copy, not
    // the caller's data.
    auto* shape = new btHeightfieldTerrainShape(heightStickWidth, heightStickLength, bytes.data(),
                                                heightScale, minHeight, maxHeight, 1,
                                                useFloatData ? PHY_FLOAT : PHY_UCHAR, flipQuadEdges);
    shape->setUseDiamondSubdivision(useDiamondSubdivision);
    Physics3DShape* s = make(ShapeType::HEIGHT_FIELD, shape);
    s->_storage->heights = std::move(bytes);  // the buffer moves, its address does not
    return autoreleased(s);
}

Physics3DShape* Physics3DShape::createCompoundShape(
    const std::vector<std::pair<Physics3DShape*, Mat4>>& shapes) {
    // Every transform is converted before the compound is created, so a bad child returns null
    // without allocating or retaining anything.
    std::vector<std::pair<Physics3DShape*, btTransform>> placed;
    for (const auto& entry : shapes) {
        if (!entry.first) continue;
        btTransform placement;
        if (!physics3d::toBtTransform(entry.second, &placement)) {
            log("Physics3DShape: a compound child's transform is not finite");
            return nullptr;
        }
        placed.emplace_back(entry.first, placement);
    }
    auto* compound = new btCompoundShape();
    Physics3DShape* s = make(ShapeType::COMPOUND, compound);
    for (auto& child : placed) {
        compound->addChildShape(child.second, child.first->getbtShape());
        // Each child is retained because the compound keeps pointing at its Bullet shape. The
        // destructor drops the child after deleting the compound.
        child.first->retain();
        s->_children.push_back(child.first);
    }
    return autoreleased(s);
}

Physics3DShape::~Physics3DShape() {
    delete _btShape;  // before the children and storage it points into
    for (Physics3DShape* child : _children)
        child->release();
}

AABB Physics3DShape::getAABB() const {
    if (!_btShape) return AABB();
    btVector3 lo, hi;
    // Uses the identity transform, so the box is in the shape's own frame. A shape with no Bullet
    // shape gives a default AABB.
    _btShape->getAabb(btTransform::getIdentity(), lo, hi);
    return AABB(physics3d::toVec3(lo), physics3d::toVec3(hi));
}

}  // namespace cocos2d
