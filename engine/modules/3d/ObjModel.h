// Triangles of a Wavefront OBJ file, the one model format the 3D classes read.
#pragma once

#include "math/Vec3.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace detail {

// Larger model files are not read at all.
constexpr unsigned long long kMaxModelFileBytes = 64ull * 1024 * 1024;

// The corner positions of every face, three per triangle (polygons are split into triangles), read from a
// file by its full path. Materials the file names are not read. False, with a reason, for a missing,
// oversized or malformed file, a face that names a vertex the file lacks, or a coordinate that is not
// finite; `out` is then untouched.
bool loadObjTriangles(const std::string& fullPath, std::vector<Vec3>* out, std::string* error);
// The same from the bytes of a file.
bool parseObjTriangles(const std::string& bytes, std::vector<Vec3>* out, std::string* error);

}  // namespace detail
}  // namespace cocos2d
