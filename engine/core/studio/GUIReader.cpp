// The custom widget tables.
#include "studio/GUIReader.h"

namespace cocostudio {

namespace {
// Created on the first getInstance call.
GUIReader* g_reader = nullptr;
}

GUIReader* GUIReader::getInstance() {
    if (!g_reader) g_reader = new GUIReader();
    return g_reader;
}

// Both tables are written under the same key together, so through this function a class has an
// entry in both or in neither.
void GUIReader::registerCustomWidget(const std::string& classType, cocos2d::Ref* object,
                                     SEL_ParseEvent callBack) {
    _mapObject[classType] = object;
    _mapParseSelector[classType] = callBack;
}

cocos2d::Ref* GUIReader::getCustomObject(const std::string& classType) const {
    auto it = _mapObject.find(classType);
    return it == _mapObject.end() ? nullptr : it->second;
}

SEL_ParseEvent GUIReader::getParseCallback(const std::string& classType) const {
    auto it = _mapParseSelector.find(classType);
    return it == _mapParseSelector.end() ? nullptr : it->second;
}

bool GUIReader::applyCustomProperties(const std::string& classType, cocos2d::Ref* widget,
                                      const rapidjson::Value& customOptions) {
    cocos2d::Ref* object = getCustomObject(classType);
    SEL_ParseEvent callBack = getParseCallback(classType);
    // A class registered with a null object or null callback counts as having no reader; otherwise
    // the member function runs on the registered object, with the widget as argument.
    if (!object || !callBack) return false;
    (object->*callBack)(classType, widget, customOptions);
    return true;
}

}  // namespace cocostudio
