// Reading a skeleton node's files.
#include "spine/SkeletonRenderer.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace spine {

bool SkeletonRenderer::initWithJsonFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                        float scale) {
    // SkeletonAnimation clears its tracks before calling this, because their entries point into
    // the data freed here.
    _skeletonData.reset();
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // A missing atlas is only logged; the skeleton file is still read.
    if (files->fullPathForFilename(atlasFile).empty())
        cocos2d::log("spine: atlas file not found: %s", atlasFile.c_str());
    const std::string path = files->fullPathForFilename(skeletonDataFile);
    if (path.empty()) {
        cocos2d::log("spine: skeleton file not found: %s", skeletonDataFile.c_str());
        return false;
    }
    std::string error;
    // On failure _skeletonData stays null and the log shows the reason.
    _skeletonData = SkeletonData::readJson(files->getStringFromFile(path), scale, &error);
    if (!_skeletonData) {
        cocos2d::log("spine: cannot read skeleton file %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace spine
