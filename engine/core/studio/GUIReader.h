// The custom widget types of the layout readers: per class name, the object that reads its custom properties
// and the member function it reads them with.
#pragma once

#include "base/Ref.h"

#include <rapidjson/document.h>

#include <string>
#include <unordered_map>

namespace cocostudio {

typedef void (cocos2d::Ref::*SEL_ParseEvent)(const std::string&, cocos2d::Ref*, const rapidjson::Value&);
#define parseselector(_SELECTOR) (cocostudio::SEL_ParseEvent)(&_SELECTOR)

class GUIReader : public cocos2d::Ref {
public:
    static GUIReader* getInstance();

    // Both tables are set by key: a later registration of the class replaces the earlier one. The object is
    // not retained; it must outlive its registration.
    void registerCustomWidget(const std::string& classType, cocos2d::Ref* object, SEL_ParseEvent callBack);
    cocos2d::Ref* getCustomObject(const std::string& classType) const;
    SEL_ParseEvent getParseCallback(const std::string& classType) const;

    // Hands a widget's custom properties to the reader of its class; false when the class has none.
    bool applyCustomProperties(const std::string& classType, cocos2d::Ref* widget,
                               const rapidjson::Value& customOptions);

private:
    GUIReader() = default;

    std::unordered_map<std::string, cocos2d::Ref*> _mapObject;
    std::unordered_map<std::string, SEL_ParseEvent> _mapParseSelector;
};

}  // namespace cocostudio
