// A custom widget type defined by a script: the layout readers ask it for new instances and hand it the
// type's custom properties, and Lua handlers answer both.
#pragma once

#include "base/Ref.h"

#include <rapidjson/document.h>

#include <string>

namespace cocostudio {

class CustomGUIReader : public cocos2d::Ref {
public:
    // A reader registered under className with the object factory and the layout readers, where a later
    // reader of the same name replaces it. Readers are never released: the registrations hold plain pointers,
    // so every reader lives until the process ends.
    static CustomGUIReader* create(const std::string& className, int createHandler, int setPropsHandler);

    // Releases both handlers.
    ~CustomGUIReader() override;

    // The widget the create handler returns; null when it fails or returns no "ccui.Widget".
    cocos2d::Ref* createInstance();
    // Calls the properties handler with the class name, the widget and the properties as compact JSON text.
    void applyCustomProperties(const std::string& classType, cocos2d::Ref* widget,
                               const rapidjson::Value& customOptions);

private:
    CustomGUIReader() = default;

    std::string _className;
    int _createHandler = 0;
    int _setPropsHandler = 0;
};

}  // namespace cocostudio
