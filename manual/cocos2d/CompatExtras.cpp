// The CCArray-taking extras of older scripts for the tables registered as "Sequence", "Menu" and
// "LayerMultiplex", and the converters from CCArray to engine containers they use.
#include "Compat.h"
#include "CompatArrayElements.h"
#include "ManualSupport.h"

#include "2d/ActionInterval.h"
#include "2d/LayerMultiplex.h"
#include "2d/Menu.h"
#include "base/CCArray.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"

using namespace cocos2d;

namespace manual {

namespace {

// Texts, doubles, floats, integers and booleans; other elements are skipped.
bool arrayToValueVector(__Array* array, ValueVector* out) {
    if (!array || array->count() == 0) return false;
    for (Ref* object : *array) {
        if (auto* s = dynamic_cast<__String*>(object))
            out->emplace_back(s->_string);
        else if (auto* d = dynamic_cast<__Double*>(object))
            out->emplace_back(d->getValue());
        else if (auto* f = dynamic_cast<__Float*>(object))
            out->emplace_back(f->getValue());
        else if (auto* i = dynamic_cast<__Integer*>(object))
            out->emplace_back(i->getValue());
        else if (auto* b = dynamic_cast<__Bool*>(object))
            out->emplace_back(b->getValue());
    }
    return true;
}

// Class table first, then one CCArray.
bool isClassAndArray(lua_State* L, tolua_Error* err) {
    return tolua_istable(L, 1, 0, err) && luaIsLiveObject(L, 2, "CCArray", err) && tolua_isnoobj(L, 3, err);
}

int Sequence_createWithTwoActions(lua_State* L) {
    tolua_Error err;
    if (!tolua_istable(L, 1, 0, &err) || !luaIsLiveObject(L, 2, "cc.FiniteTimeAction", &err) ||
        !luaIsLiveObject(L, 3, "cc.FiniteTimeAction", &err) || !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "createWithTwoActions", &err);
    auto* first = static_cast<FiniteTimeAction*>(static_cast<Ref*>(tolua_tousertype(L, 2, nullptr)));
    auto* second = static_cast<FiniteTimeAction*>(static_cast<Ref*>(tolua_tousertype(L, 3, nullptr)));
    pushObject(L, Sequence::createWithTwoActions(first, second), "cc.Sequence");
    return 1;
}

// Other argument lists (and an array without actions) go to the core binding of cc.Sequence:create.
int Sequence_create(lua_State* L) {
    tolua_Error err;
    Vector<FiniteTimeAction*> actions;
    if (isClassAndArray(L, &err) && arrayToVector(arrayAt(L, 2), &actions)) {
        pushObject(L, Sequence::create(actions), "cc.Sequence");
        return 1;
    }
    return forwardToClassFunction(L, "cc.Sequence", "create", Sequence_create);
}

int Menu_createWithArray(lua_State* L) {
    tolua_Error err;
    if (!isClassAndArray(L, &err)) return compatArgumentError(L, "createWithArray", &err);
    Vector<MenuItem*> items;
    pushObject(L, arrayToVector(arrayAt(L, 2), &items) ? Menu::createWithArray(items) : nullptr, "cc.Menu");
    return 1;
}

int alignWithArray(lua_State* L, const char* name, void (Menu::*align)(const ValueVector&)) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "cc.Menu", 0, &err) || !luaIsLiveObject(L, 2, "CCArray", &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, name, &err);
    Menu* menu = checkSelf<Menu>(L, "cc.Menu", name);
    ValueVector numbers;
    if (arrayToValueVector(arrayAt(L, 2), &numbers)) (menu->*align)(numbers);
    return 0;
}

int Menu_alignItemsInColumnsWithArray(lua_State* L) {
    return alignWithArray(L, "alignItemsInColumnsWithArray", &Menu::alignItemsInColumnsWithArray);
}

int Menu_alignItemsInRowsWithArray(lua_State* L) {
    return alignWithArray(L, "alignItemsInRowsWithArray", &Menu::alignItemsInRowsWithArray);
}

int LayerMultiplex_createWithArray(lua_State* L) {
    tolua_Error err;
    if (!isClassAndArray(L, &err)) return compatArgumentError(L, "createWithArray", &err);
    Vector<Layer*> layers;
    pushObject(L, arrayToVector(arrayAt(L, 2), &layers) ? LayerMultiplex::createWithArray(layers) : nullptr,
               "cc.LayerMultiplex");
    return 1;
}

const luaL_Reg kSequenceExtras[] = {
    {"createWithTwoActions", Sequence_createWithTwoActions},
    {"create", Sequence_create},
    {nullptr, nullptr},
};

const luaL_Reg kMenuExtras[] = {
    {"createWithArray", Menu_createWithArray},
    {"alignItemsInColumnsWithArray", Menu_alignItemsInColumnsWithArray},
    {"alignItemsInRowsWithArray", Menu_alignItemsInRowsWithArray},
    {nullptr, nullptr},
};

const luaL_Reg kLayerMultiplexExtras[] = {
    {"createWithArray", LayerMultiplex_createWithArray},
    {nullptr, nullptr},
};

}  // namespace

// Only a table registered under the bare name receives the extras; the classes of this system are
// registered under their "cc." names, so none does unless such a table is made.
void installCompatSequenceExtras(lua_State* L) {
    addMethods(L, "Sequence", kSequenceExtras);
}

void installCompatMenuExtras(lua_State* L) {
    addMethods(L, "Menu", kMenuExtras);
}

void installCompatLayerMultiplexExtras(lua_State* L) {
    addMethods(L, "LayerMultiplex", kLayerMultiplexExtras);
}

}  // namespace manual
