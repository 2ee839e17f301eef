// The registry of the classes a layout may name: a class name and the function that makes an instance.
#pragma once

#include "base/Ref.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace cocostudio {

class ObjectFactory {
public:
    typedef cocos2d::Ref* (*Instance)();
    typedef std::function<cocos2d::Ref*()> InstanceFunc;

    // One class: its name and how to make one (the plain function when set, else the callable). Instances
    // come back autoreleased or otherwise owned by their maker; the loader that adds them to a parent retains
    // them.
    struct TInfo {
        TInfo() = default;
        TInfo(const std::string& type, Instance ins);
        TInfo(const std::string& type, const InstanceFunc& ins);

        std::string _class;
        Instance _fun = nullptr;
        InstanceFunc _func;
    };

    // Made on first use with the core classes ("Node", "Sprite", "Layer", "Widget") registered.
    static ObjectFactory* getInstance();

    // A later registration under the same name replaces the earlier one.
    void registerType(const TInfo& t);
    // Null for a name nobody registered, or when the maker gives none.
    cocos2d::Ref* createObject(const std::string& name);
    bool isRegistered(const std::string& name) const { return _typeMap.count(name) != 0; }
    void removeAll() { _typeMap.clear(); }

private:
    ObjectFactory();

    std::unordered_map<std::string, TInfo> _typeMap;
};

}  // namespace cocostudio
