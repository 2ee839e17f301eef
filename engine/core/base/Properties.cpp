// Property files by url.
#include "base/Properties.h"

#include "platform/FileUtils.h"

namespace cocos2d {

Properties* Properties::createNonRefCounted(const std::string& url) {
    const size_t hash = url.find('#');
    // Everything before the first '#' names the file; with no '#', find gives npos and substr
    // keeps the whole url, so "a.plist#ns" and "a.plist" both check a.plist.
    const std::string file = url.substr(0, hash);
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file)) return nullptr;
    auto* properties = new Properties();
    properties->_path = files->fullPathForFilename(file);
    return properties;
}

}  // namespace cocos2d
