// Reading OBJ triangles through tinyobjloader, with every index and number checked before use.
#include "3d/ObjModel.h"

#include "base/ReadWholeFile.h"

#include <tiny_obj_loader.h>

#include <cmath>
#include <sstream>

namespace cocos2d {
namespace detail {

bool loadObjTriangles(const std::string& fullPath, std::vector<Vec3>* out, std::string* error) {
    std::string bytes;
    // An empty path is rejected without touching the file system. Files above kMaxModelFileBytes
    // are not read.
    if (fullPath.empty() || !readWholeFile(fullPath, bytes, kMaxModelFileBytes)) {
        if (error) *error = "cannot read the file";
        return false;
    }
    return parseObjTriangles(bytes, out, error);
}

bool parseObjTriangles(const std::string& bytes, std::vector<Vec3>* out, std::string* error) {
    std::string dummy;
    // why points at the caller's string when one is given and at a local otherwise, so later
    // assignments need no null check.
    std::string& why = error ? *error : dummy;
    // A null out fails without setting a reason.
    if (!out) return false;
    std::istringstream stream(bytes);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    // The final true asks tinyobjloader to triangulate. The null material reader means material
    // files are never opened. Warnings are discarded.
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &stream, nullptr, true)) {
        why = err.empty() ? "not an OBJ model" : err;
        return false;
    }
    const std::vector<tinyobj::real_t>& v = attrib.vertices;
    // Vertices are stored as flat x, y, z triples; for example, 9 floats give 3 vertices.
    const size_t vertexCount = v.size() / 3;
    std::vector<Vec3> triangles;
    for (const tinyobj::shape_t& shape : shapes) {
        const std::vector<tinyobj::index_t>& indices = shape.mesh.indices;
        size_t offset = 0;
        for (unsigned char faceSize : shape.mesh.num_face_vertices) {
            // The face's range is checked before any index in it is read, so a short index list
            // fails here instead of overrunning.
            if (offset + faceSize > indices.size()) {
                why = "a face runs past the index list";
                return false;
            }
            // Triangulation leaves only triangles; anything else (a point or a line) is not a surface.
            if (faceSize == 3) {
                for (size_t k = 0; k < 3; ++k) {
                    int index = indices[offset + k].vertex_index;
                    // Negative indices and indices at or beyond vertexCount are both rejected.
                    // With 3 vertices, index 3 fails.
                    if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
                        why = "a face names a vertex the file lacks";
                        return false;
                    }
                    Vec3 p(v[3 * index], v[3 * index + 1], v[3 * index + 2]);
                    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                        why = "a vertex is not a finite number";
                        return false;
                    }
                    triangles.push_back(p);
                }
            }
            offset += faceSize;
        }
    }
    // out changes only here, after every face has passed. Its previous contents are discarded.
    out->swap(triangles);
    return true;
}

}  // namespace detail
}  // namespace cocos2d
