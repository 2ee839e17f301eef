// Bundle3D: reads model files; here only the triangle list of an OBJ model.
#pragma once

#include "math/Vec3.h"

#include <string>
#include <vector>

namespace cocos2d {

class Bundle3D {
public:
    // The corners of every triangle of the model (three per triangle, in file order); empty, with a log
    // line, when the file is missing or unreadable. Relative names go through the file search list.
    static std::vector<Vec3> getTrianglesList(const std::string& path);
};

}  // namespace cocos2d
