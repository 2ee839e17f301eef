// The launch-settings operations that ask the engine: the existence check and the localisation data.
#include "LaunchSettings.h"

#include "platform/FileUtils.h"

bool LaunchSettings::validate() const {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    return files->isDirectoryExist(_projectFolder) && files->isDirectoryExist(writablePath()) &&
           files->isFileExist(scriptFilePath());
}

// PENDING: loads nothing until the engine's localisation managers exist.
void LaunchSettings::setLanguageDataPath(const std::string& /*path*/) {}
