// A scratch folder of script files at the front of the engine's search paths, for one test.
#pragma once

#include "platform/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

class ScriptFolder {
public:
    explicit ScriptFolder(const std::string& name) {
        const char* home = std::getenv("XDG_DATA_HOME");
        // Test processes of one executable run side by side under one home: each takes its own folder.
        root_ = std::filesystem::path(home ? home : HALVORA_BINARY_DIR) / "scripts" /
                (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        auto* utils = cocos2d::FileUtils::getInstance();
        saved_ = utils->getSearchPaths();
        utils->addSearchPath(root_.string(), true);
    }
    ~ScriptFolder() {
        cocos2d::FileUtils::getInstance()->setSearchPaths(saved_);
        std::filesystem::remove_all(root_);
    }

    void write(const std::string& relative, const std::string& bytes) {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void remove(const std::string& relative) { std::filesystem::remove(root_ / relative); }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
    std::vector<std::string> saved_;
};
