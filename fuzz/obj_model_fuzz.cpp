// Fuzz target: one input as an OBJ model file, read the way Sprite3D, Bundle3D and NavMesh read theirs; small
// models also go through the navigation-mesh build and become a physics mesh.
#include "3d/ObjModel.h"
#include "base/AutoreleasePool.h"
#include "navmesh/NavMesh.h"
#include "physics3d/Physics3DShape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<cocos2d::Vec3> triangles;
    if (!cocos2d::detail::parseObjTriangles(std::string(reinterpret_cast<const char*>(data), size),
                                            &triangles, nullptr))
        return 0;
    if (triangles.size() % 3 != 0) __builtin_trap();  // three corners per triangle, always
    float extent = 0;
    for (const auto& p : triangles)
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    // Large models are valid too, but build slowly; the build's own limits are what is under test here.
    if (!triangles.empty() && triangles.size() <= 300 && extent <= 100.0f) {
        cocos2d::NavMesh::createWithTriangles(triangles);
        cocos2d::Physics3DShape::createMesh(triangles.data(), static_cast<int>(triangles.size() / 3),
                                            static_cast<long long>(triangles.size()));
    }
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
