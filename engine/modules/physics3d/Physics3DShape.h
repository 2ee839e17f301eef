// Physics3DShape: a collision shape on Bullet (box, sphere, triangle mesh, height field or a compound of
// shapes). Every number is checked before Bullet sees it: a bad shape is never made.
#pragma once

#include "3d/AABB.h"
#include "base/Ref.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

#include <memory>
#include <utility>
#include <vector>

class btCollisionShape;

namespace cocos2d {

class Physics3DShape : public Ref {
public:
    enum class ShapeType {
        UNKNOWN = 0,
        BOX,
        SPHERE,
        CYLINDER,
        CAPSULE,
        CONVEX,
        MESH,
        HEIGHT_FIELD,
        COMPOUND
    };

    // Null, with a log line, for sizes that are not finite and positive.
    static Physics3DShape* createBox(const Vec3& extent);
    static Physics3DShape* createSphere(float radius);
    // A static triangle mesh from three corners per triangle. Null unless 1 <= numTriangles and
    // 3 * numTriangles <= the number of corners the caller holds (`numVertices`), and every corner is finite.
    static Physics3DShape* createMesh(const Vec3* triangles, int numTriangles, long long numVertices);
    // A grid of width x length heights (row by row), copied: floats when useFloatData, else bytes scaled
    // by heightScale. Null unless both sides are at least 2, their product fits, the heights and limits are
    // finite and minHeight <= maxHeight.
    static Physics3DShape* createHeightfield(int heightStickWidth, int heightStickLength,
                                             const void* heightfieldData, float heightScale, float minHeight,
                                             float maxHeight, bool useFloatData, bool flipQuadEdges,
                                             bool useDiamondSubdivision = false);
    // Children placed by their transforms (rotation and translation; scale is dropped). Null children are
    // skipped; a child that is not finite makes no shape. An empty list gives a compound without children.
    static Physics3DShape* createCompoundShape(const std::vector<std::pair<Physics3DShape*, Mat4>>& shapes);

    ~Physics3DShape() override;

    ShapeType getShapeType() const { return _shapeType; }
    btCollisionShape* getbtShape() const { return _btShape; }
    // The shape's box in its own frame.
    AABB getAABB() const;
    // Shapes of a compound, in the order given (null children left out).
    int getChildCount() const { return static_cast<int>(_children.size()); }

protected:
    Physics3DShape() = default;
    // A new shape (not autoreleased) owning the Bullet shape.
    static Physics3DShape* make(ShapeType type, btCollisionShape* shape);

    ShapeType _shapeType = ShapeType::UNKNOWN;
    btCollisionShape* _btShape = nullptr;
    // What Bullet keeps pointers into: the mesh's triangles, the height field's samples, compound children.
    struct Storage;
    std::unique_ptr<Storage> _storage;
    std::vector<Physics3DShape*> _children;  // retained
};

}  // namespace cocos2d
