// Triangle lists of model files.
#include "3d/Bundle3D.h"

#include "3d/ObjModel.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace cocos2d {

std::vector<Vec3> Bundle3D::getTrianglesList(const std::string& path) {
    std::vector<Vec3> triangles;
    std::string error;
    // An empty name is never resolved, so the loader reports that it cannot read the file.
    const std::string full =
        path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
    // On failure the loader leaves triangles untouched, so the caller gets an empty list.
    if (!detail::loadObjTriangles(full, &triangles, &error))
        log("Bundle3D: cannot read the model \"%s\": %s", path.c_str(), error.c_str());
    return triangles;
}

}  // namespace cocos2d
