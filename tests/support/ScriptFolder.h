// A scratch folder of script files at the front of the engine's search paths, for one test.
#pragma once

#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "platform/FileUtils.h"

#include <string>
#include <vector>

class ScriptFolder {
public:
    explicit ScriptFolder(const std::string& name) : folder_(name) {
        auto* utils = cocos2d::FileUtils::getInstance();
        saved_ = utils->getSearchPaths();
        utils->addSearchPath(folder_.path(), true);
    }
    ~ScriptFolder() { cocos2d::FileUtils::getInstance()->setSearchPaths(saved_); }

    void write(const std::string& relative, const std::string& bytes) {
        writeFileWithFolders(path(relative), bytes);
    }
    void remove(const std::string& relative) { std::filesystem::remove(path(relative)); }
    std::string path(const std::string& relative) const { return folder_ / relative; }

private:
    ScratchFolder folder_;
    std::vector<std::string> saved_;
};
