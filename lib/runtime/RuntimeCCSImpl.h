// The project runtime for studio layouts: a ".csd" project file or a ".csb" layout shown as the scene.
#pragma once

#include "RuntimeProtocol.h"

#include <string>

namespace cocos2d {
class Node;
}

class RuntimeCCSImpl : public RuntimeProtocol {
public:
    static RuntimeCCSImpl* create() { return new RuntimeCCSImpl(); }

    // An empty path runs the configured entry file. A path holding ".csd" is loaded as a project file,
    // else one holding ".csb" as a layout; anything else does nothing.
    void runEntryScript(const std::string& path) override;
    void handleStartLogic(const rapidjson::Document& /*request*/, rapidjson::Document& /*reply*/) override {}
    void handleReload(const rapidjson::Document& /*request*/, rapidjson::Document& /*reply*/) override {}

    // The layout sized to the visible area and shown; a file the loader cannot read changes nothing.
    void loadCsbScene(const std::string& file);
    // The same for a project file, with its timeline started at frame 0; skeleton and node projects are
    // centred on the visible area.
    void loadCsdScene(const std::string& file);

    // True for a project file whose property group says it holds a skeleton or a node (those are centred);
    // false for anything else, files the loader cannot read included.
    static bool isCentredProject(const std::string& file);

private:
    static void showAsScene(cocos2d::Node* node);
};
