// Custom widget readers answered by Lua handlers.
#include "CustomGUIReader.h"

#include "cocos2d/ManualSupport.h"

#include "LuaObjectConversions.h"
#include "LuaStack.h"

#include "studio/GUIReader.h"
#include "studio/ObjectFactory.h"
#include "ui/UIWidget.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <new>
#include <vector>

namespace cocostudio {

namespace {

// Every reader ever made: the registrations hold plain pointers, and a replaced reader must still outlive
// any layout read that might reach it. Never destroyed, like the readers.
std::vector<CustomGUIReader*>& allReaders() {
    static auto* readers = new std::vector<CustomGUIReader*>();
    return *readers;
}

}  // namespace

CustomGUIReader* CustomGUIReader::create(const std::string& className, int createHandler,
                                         int setPropsHandler) {
    auto* reader = new (std::nothrow) CustomGUIReader();
    if (!reader) return nullptr;
    allReaders().push_back(reader);
    reader->_className = className;
    reader->_createHandler = createHandler;
    reader->_setPropsHandler = setPropsHandler;
    ObjectFactory::getInstance()->registerType(ObjectFactory::TInfo(
        className, ObjectFactory::InstanceFunc([reader]() { return reader->createInstance(); })));
    GUIReader::getInstance()->registerCustomWidget(className, reader,
                                                   parseselector(CustomGUIReader::applyCustomProperties));
    return reader;
}

CustomGUIReader::~CustomGUIReader() {
    manual::releaseHandler(_createHandler);
    manual::releaseHandler(_setPropsHandler);
}

cocos2d::Ref* CustomGUIReader::createInstance() {
    cocos2d::LuaStack* stack = manual::currentStack();
    if (!stack) return nullptr;
    cocos2d::ui::Widget* widget = nullptr;
    stack->executeFunction(_createHandler, 0, 1, [&widget](lua_State* L, int /*results*/) {
        // Anything but a live widget (nil, a number, another class) gives no instance.
        cocos2d::ui::Widget* result = nullptr;
        if (luaToObject(L, -1, "ccui.Widget", &result)) widget = result;
        lua_pop(L, 1);
    });
    return widget;
}

void CustomGUIReader::applyCustomProperties(const std::string& classType, cocos2d::Ref* widget,
                                            const rapidjson::Value& customOptions) {
    if (_setPropsHandler == 0) return;
    cocos2d::LuaStack* stack = manual::currentStack();
    if (!stack) return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    customOptions.Accept(writer);
    stack->pushString(classType.c_str(), static_cast<int>(classType.size()));
    stack->pushObject(widget, "cc.Ref");
    stack->pushString(buffer.GetString(), static_cast<int>(buffer.GetSize()));
    stack->executeFunctionByHandler(_setPropsHandler, 3);
}

}  // namespace cocostudio
