// The layout class registry.
#include "studio/ObjectFactory.h"

#include "studio/LayoutClasses.h"

namespace cocostudio {

namespace {
ObjectFactory* g_factory = nullptr;
}

ObjectFactory::TInfo::TInfo(const std::string& type, Instance ins) : _class(type), _fun(ins) {}

ObjectFactory::TInfo::TInfo(const std::string& type, const InstanceFunc& ins) : _class(type), _func(ins) {}

ObjectFactory::ObjectFactory() {
    for (const TInfo& info : coreLayoutClasses())
        registerType(info);
}

ObjectFactory* ObjectFactory::getInstance() {
    if (!g_factory) g_factory = new ObjectFactory();
    return g_factory;
}

void ObjectFactory::registerType(const TInfo& t) {
    _typeMap[t._class] = t;
}

cocos2d::Ref* ObjectFactory::createObject(const std::string& name) {
    auto it = _typeMap.find(name);
    if (it == _typeMap.end()) return nullptr;
    // A copy: the maker may register types itself (a script defining a class while its layout loads).
    TInfo info = it->second;
    if (info._fun) return info._fun();
    if (info._func) return info._func();
    return nullptr;
}

}  // namespace cocostudio
