// Studio layouts as the program's scene.
#include "RuntimeCCSImpl.h"

#include "ConfigJsonReader.h"
#include "LogText.h"
#include "StudioLayoutLoader.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Log.h"

// The type string the layout loader reports for the file decides; any other string, an empty one
// included, gives false, so such projects keep the position doLayout gave them.
bool RuntimeCCSImpl::isCentredProject(const std::string& file) {
    const std::string type = studiolayout::projectType(file);
    return type == "Skeleton" || type == "Node";
}

void RuntimeCCSImpl::runEntryScript(const std::string& path) {
    // Extensions are found as substrings anywhere in the name, and ".csd" is tried first, so
    // "a.csd.csb" loads as a project file; a name holding neither leaves the current scene as it
    // is.
    const std::string file = path.empty() ? ConfigJsonReader::getInstance()->entryFile() : path;
    if (file.find(".csd") != std::string::npos)
        loadCsdScene(file);
    else if (file.find(".csb") != std::string::npos)
        loadCsbScene(file);
}

// The director only accepts replaceScene while a scene is running, so the very first layout shown
// has to go through runWithScene instead.
void RuntimeCCSImpl::showAsScene(cocos2d::Node* node) {
    cocos2d::Scene* scene = cocos2d::Scene::create();
    scene->addChild(node);
    cocos2d::Director* director = cocos2d::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

void RuntimeCCSImpl::loadCsbScene(const std::string& file) {
    cocos2d::Node* node = studiolayout::createNode(file);
    if (!node) {
        cocos2d::log("runtime: the layout %s cannot be loaded", logtext::quoted(file).c_str());
        return;
    }
    // The size is set before doLayout so the layout's relative positions and sizes are worked out
    // against the visible area and not the size stored in the file.
    node->setContentSize(cocos2d::Director::getInstance()->getVisibleSize());
    studiolayout::doLayout(node);
    showAsScene(node);
}

void RuntimeCCSImpl::loadCsdScene(const std::string& file) {
    cocos2d::Node* node = studiolayout::createNodeForSimulator(file);
    if (!node) {
        cocos2d::log("runtime: the project file %s cannot be loaded", logtext::quoted(file).c_str());
        return;
    }
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    node->setContentSize(visible);
    studiolayout::doLayout(node);
    // Centring comes after doLayout so it is not overwritten; with a 960x640 visible area the root
    // node is placed at (480, 320).
    if (isCentredProject(file)) node->setPosition(cocos2d::Vec2(visible.width / 2, visible.height / 2));
    showAsScene(node);
}
