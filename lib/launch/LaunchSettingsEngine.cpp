// The launch-settings operations that ask the engine: the existence check and the localisation data.
#include "LaunchSettings.h"

#include "platform/FileUtils.h"
#include "studio/LocalizationManager.h"

bool LaunchSettings::validate() const {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    return files->isDirectoryExist(_projectFolder) && files->isDirectoryExist(writablePath()) &&
           files->isFileExist(scriptFilePath());
}

// The file's ending picks the manager; the path itself is not kept.
void LaunchSettings::setLanguageDataPath(const std::string& path) {
    const std::string json = ".json";
    const bool isJson =
        path.size() >= json.size() && path.compare(path.size() - json.size(), json.size(), json) == 0;
    cocostudio::ILocalizationManager* manager = isJson ? cocostudio::JsonLocalizationManager::getInstance()
                                                       : cocostudio::BinLocalizationManager::getInstance();
    manager->initLanguageData(path);
    cocostudio::LocalizationHelper::setCurrentManager(manager, !isJson);
}
