// CCArray: the engine's legacy array of objects for older scripts.
#include "Compat.h"
#include "ManualSupport.h"

#include "ClassRows.h"

#include "base/CCArray.h"

#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace manual {

namespace {

// Registry and tolua++ name of the compatibility class; isStatic, isMethod and pushArray all test
// or push under it.
const char* const kArray = "CCArray";
// Base class that object arguments must pass as, and the fallback class for pushed elements.
const char* const kRef = "cc.Ref";

// An index argument as the engine's unsigned 32-bit index. NaN, negatives and values beyond 32 bits lie
// outside every array, so they come out as -1, which the array refuses.
ssize_t indexArg(lua_State* L, int lo) {
    double d = tolua_tonumber(L, lo, 0);
    // The test is negated so that NaN fails it too, and 2^32 is the first value a 32-bit index
    // cannot hold.
    if (!(d >= 0.0) || d >= 4294967296.0) return -1;
    // The cast truncates toward zero, so 2.9 becomes 2 and 4294967295.5 becomes 4294967295.
    return static_cast<ssize_t>(static_cast<uint32_t>(d));
}

Ref* objectArg(lua_State* L, int lo) {
    // tolua_isusertype also accepts nil, so this may return null, which several callers below test
    // before use.
    return static_cast<Ref*>(tolua_tousertype(L, lo, nullptr));
}

__Array* arrayArg(lua_State* L, int lo) {
    // The untyped pointer is first read as Ref and only then cast down to the array, which applies
    // any base-to-derived pointer adjustment.
    return static_cast<__Array*>(static_cast<Ref*>(tolua_tousertype(L, lo, nullptr)));
}

// tolua_isboolean passes nil, and tolua_toboolean reads a nil that is present as false: an explicit nil would
// leave the removed object with a reference nobody gives back.
bool releaseArg(lua_State* L, int lo) {
    // Absent or nil therefore means release, and only an explicit false keeps the reference.
    return lua_isnoneornil(L, lo) || lua_toboolean(L, lo) != 0;
}

__Array* self(lua_State* L, const char* name) {
    return checkSelf<__Array>(L, kArray, name);
}

// Pushes under CCArray, the class the creators return.
void pushArray(lua_State* L, __Array* array) {
    pushObject(L, array, kArray);
}

// Elements go out as their own Lua class, or "cc.Ref" when theirs has none.
void pushElement(lua_State* L, Ref* object) {
    objectToLua(L, kRef, object);
}

bool isStatic(lua_State* L, tolua_Error* err) {
    // Static calls pass the class table itself first, as in CCArray:create(), while methods pass
    // an instance box.
    return tolua_isusertable(L, 1, kArray, 0, err);
}

bool isMethod(lua_State* L, tolua_Error* err) {
    // This is the instance form: the first argument must be a CCArray box, and nil also passes
    // this check.
    return tolua_isusertype(L, 1, kArray, 0, err);
}

int CCArray_create(lua_State* L) {
    tolua_Error err;
    // Every check must pass before anything is read. A failing check fills err, which
    // compatArgumentError reports under the method name, and tolua_isnoobj rejects any extra
    // argument, so CCArray:create(5) fails.
    if (!isStatic(L, &err) || !tolua_isnoobj(L, 2, &err)) return compatArgumentError(L, "create", &err);
    // Each creator pushes its result through pushArray, so scripts receive CCArray boxes.
    pushArray(L, __Array::create());
    return 1;
}

int CCArray_createWithObject(lua_State* L) {
    tolua_Error err;
    if (!isStatic(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "createWithObject", &err);
    // Nil passes the type check above, so object may be null here.
    Ref* object = objectArg(L, 2);
    // An array made from nothing would only hide the script's mistake.
    pushArray(L, object ? __Array::createWithObject(object) : nullptr);
    return 1;
}

int CCArray_createWithArray(lua_State* L) {
    tolua_Error err;
    if (!isStatic(L, &err) || !tolua_isusertype(L, 2, kArray, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "createWithArray", &err);
    pushArray(L, __Array::createWithArray(arrayArg(L, 2)));
    return 1;
}

int CCArray_createWithCapacity(lua_State* L) {
    tolua_Error err;
    if (!isStatic(L, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "createWithCapacity", &err);
    // The engine caps what it reserves.
    double capacity = tolua_tonumber(L, 2, 0);
    // For example, -3 or NaN gives 0, 1e12 gives 4294967295, and 16.7 truncates to 16.
    ssize_t n = !(capacity >= 0.0)         ? 0
                : capacity >= 4294967296.0 ? 4294967295
                                           : static_cast<ssize_t>(capacity);
    pushArray(L, __Array::createWithCapacity(n));
    return 1;
}

int CCArray_createWithContentsOfFile(lua_State* L) {
    tolua_Error err;
    if (!isStatic(L, &err) || !tolua_isstring(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "createWithContentsOfFile", &err);
    // tolua_isstring also passes nil, which reads here as the empty path, and an empty path pushes
    // nil without touching the file system.
    const std::string path = luaStringOrEmpty(L, 2, "");
    pushArray(L, path.empty() ? nullptr : __Array::createWithContentsOfFile(path));
    return 1;
}

int CCArray_count(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnoobj(L, 2, &err)) return compatArgumentError(L, "count", &err);
    // An array's count and capacity both go back as plain Lua numbers.
    lua_pushnumber(L, static_cast<lua_Number>(self(L, "count")->count()));
    return 1;
}

int CCArray_capacity(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnoobj(L, 2, &err)) return compatArgumentError(L, "capacity", &err);
    lua_pushnumber(L, static_cast<lua_Number>(self(L, "capacity")->capacity()));
    return 1;
}

int CCArray_indexOfObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "indexOfObject", &err);
    __Array* array = self(L, "indexOfObject");
    Ref* object = objectArg(L, 2);
    // A nil object skips the search and reports CC_INVALID_INDEX.
    lua_pushnumber(L, static_cast<lua_Number>(object ? array->getIndexOfObject(object) : CC_INVALID_INDEX));
    return 1;
}

int CCArray_objectAtIndex(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "objectAtIndex", &err);
    __Array* array = self(L, "objectAtIndex");
    // Indexes are zero-based, and any index that indexArg refuses reaches the engine as -1.
    pushElement(L, array->getObjectAtIndex(indexArg(L, 2)));
    return 1;
}

int CCArray_lastObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnoobj(L, 2, &err)) return compatArgumentError(L, "lastObject", &err);
    pushElement(L, self(L, "lastObject")->getLastObject());
    return 1;
}

int CCArray_randomObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnoobj(L, 2, &err)) return compatArgumentError(L, "randomObject", &err);
    pushElement(L, self(L, "randomObject")->getRandomObject());
    return 1;
}

int CCArray_isEqualToArray(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kArray, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "isEqualToArray", &err);
    __Array* array = self(L, "isEqualToArray");
    lua_pushboolean(L, array->isEqualToArray(arrayArg(L, 2)));
    return 1;
}

int CCArray_containsObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "containsObject", &err);
    __Array* array = self(L, "containsObject");
    Ref* object = objectArg(L, 2);
    // A nil object answers false without asking the engine.
    lua_pushboolean(L, object && array->containsObject(object));
    return 1;
}

int CCArray_addObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "addObject", &err);
    self(L, "addObject")->addObject(objectArg(L, 2));
    return 0;
}

int CCArray_addObjectsFromArray(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kArray, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "addObjectsFromArray", &err);
    self(L, "addObjectsFromArray")->addObjectsFromArray(arrayArg(L, 2));
    return 0;
}

int CCArray_insertObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) || !tolua_isnumber(L, 3, 0, &err) ||
        !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "insertObject", &err);
    self(L, "insertObject")->insertObject(objectArg(L, 2), indexArg(L, 3));
    return 0;
}

int CCArray_removeLastObject(lua_State* L) {
    tolua_Error err;
    // The argument 1 makes the flag optional, so removeLastObject() with no arguments is accepted.
    if (!isMethod(L, &err) || !tolua_isboolean(L, 2, 1, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "removeLastObject", &err);
    // With no flag, releaseArg gives true, so the removed object's reference is released.
    self(L, "removeLastObject")->removeLastObject(releaseArg(L, 2));
    return 0;
}

int CCArray_removeObject(lua_State* L) {
    tolua_Error err;
    // Here the optional flag is the third argument, after the object.
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) || !tolua_isboolean(L, 3, 1, &err) ||
        !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "removeObject", &err);
    __Array* array = self(L, "removeObject");
    // Nil objects are skipped, so removing nil does nothing.
    if (Ref* object = objectArg(L, 2)) array->removeObject(object, releaseArg(L, 3));
    return 0;
}

int CCArray_removeObjectAtIndex(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isboolean(L, 3, 1, &err) ||
        !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "removeObjectAtIndex", &err);
    // The index goes through indexArg, so a negative or NaN index reaches the engine as -1.
    self(L, "removeObjectAtIndex")->removeObjectAtIndex(indexArg(L, 2), releaseArg(L, 3));
    return 0;
}

int CCArray_removeObjectsInArray(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kArray, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "removeObjectsInArray", &err);
    self(L, "removeObjectsInArray")->removeObjectsInArray(arrayArg(L, 2));
    return 0;
}

int CCArray_removeAllObjects(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnoobj(L, 2, &err))
        return compatArgumentError(L, "removeAllObjects", &err);
    self(L, "removeAllObjects")->removeAllObjects();
    return 0;
}

int CCArray_fastRemoveObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "fastRemoveObject", &err);
    __Array* array = self(L, "fastRemoveObject");
    // As with removeObject, a nil object leaves the array unchanged.
    if (Ref* object = objectArg(L, 2)) array->fastRemoveObject(object);
    return 0;
}

int CCArray_fastRemoveObjectAtIndex(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "fastRemoveObjectAtIndex", &err);
    // The fast form also takes its index through indexArg.
    self(L, "fastRemoveObjectAtIndex")->fastRemoveObjectAtIndex(indexArg(L, 2));
    return 0;
}

int CCArray_exchangeObject(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isusertype(L, 2, kRef, 0, &err) ||
        !tolua_isusertype(L, 3, kRef, 0, &err) || !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "exchangeObject", &err);
    __Array* array = self(L, "exchangeObject");
    Ref* first = objectArg(L, 2);
    Ref* second = objectArg(L, 3);
    // The swap needs both objects; if either is nil, the array is left as it was.
    if (first && second) array->exchangeObject(first, second);
    return 0;
}

int CCArray_exchangeObjectAtIndex(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnumber(L, 3, 0, &err) ||
        !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "exchangeObjectAtIndex", &err);
    // Each index is converted on its own, so either one may come out as -1.
    self(L, "exchangeObjectAtIndex")->exchangeObjectAtIndex(indexArg(L, 2), indexArg(L, 3));
    return 0;
}

int CCArray_reverseObjects(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnoobj(L, 2, &err))
        return compatArgumentError(L, "reverseObjects", &err);
    self(L, "reverseObjects")->reverseObjects();
    return 0;
}

int CCArray_reduceMemoryFootprint(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnoobj(L, 2, &err))
        return compatArgumentError(L, "reduceMemoryFootprint", &err);
    self(L, "reduceMemoryFootprint")->reduceMemoryFootprint();
    return 0;
}

int CCArray_replaceObjectAtIndex(lua_State* L) {
    tolua_Error err;
    if (!isMethod(L, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isusertype(L, 3, kRef, 0, &err) ||
        !tolua_isboolean(L, 4, 1, &err) || !tolua_isnoobj(L, 5, &err))
        return compatArgumentError(L, "replaceObjectAtIndex", &err);
    // The argument order is index, object, flag, matching the checks above, and the flag defaults
    // to release.
    self(L, "replaceObjectAtIndex")->replaceObjectAtIndex(indexArg(L, 2), objectArg(L, 3), releaseArg(L, 4));
    return 0;
}

// Static constructors and instance methods share this one table, and the first-argument check in
// each function decides which use is allowed.
const luaL_Reg kArrayFunctions[] = {
    {"create", CCArray_create},
    {"createWithObject", CCArray_createWithObject},
    {"createWithArray", CCArray_createWithArray},
    {"createWithCapacity", CCArray_createWithCapacity},
    {"createWithContentsOfFile", CCArray_createWithContentsOfFile},
    {"count", CCArray_count},
    {"capacity", CCArray_capacity},
    {"indexOfObject", CCArray_indexOfObject},
    {"objectAtIndex", CCArray_objectAtIndex},
    {"lastObject", CCArray_lastObject},
    {"randomObject", CCArray_randomObject},
    {"isEqualToArray", CCArray_isEqualToArray},
    {"containsObject", CCArray_containsObject},
    {"addObject", CCArray_addObject},
    {"addObjectsFromArray", CCArray_addObjectsFromArray},
    {"insertObject", CCArray_insertObject},
    {"removeLastObject", CCArray_removeLastObject},
    {"removeObject", CCArray_removeObject},
    {"removeObjectAtIndex", CCArray_removeObjectAtIndex},
    {"removeObjectsInArray", CCArray_removeObjectsInArray},
    {"removeAllObjects", CCArray_removeAllObjects},
    {"fastRemoveObject", CCArray_fastRemoveObject},
    {"fastRemoveObjectAtIndex", CCArray_fastRemoveObjectAtIndex},
    {"exchangeObject", CCArray_exchangeObject},
    {"exchangeObjectAtIndex", CCArray_exchangeObjectAtIndex},
    {"reverseObjects", CCArray_reverseObjects},
    {"reduceMemoryFootprint", CCArray_reduceMemoryFootprint},
    {"replaceObjectAtIndex", CCArray_replaceObjectAtIndex},
    {nullptr, nullptr},
};

}  // namespace

// "CCObject" is registered nowhere, so the class inherits no functions.
void registerCompatArray(lua_State* L) {
    // The type is declared first because tolua_cclass below links the class table to that type's
    // metatable.
    tolua_usertype(L, kArray);
    tolua_cclass(L, kArray, kArray, "CCObject", nullptr);
    // Opening the class as a module makes addModuleFunctions store the functions in the CCArray
    // table, and the end call returns to the enclosing module, the global one per Compat.h.
    tolua_beginmodule(L, kArray);
    bindings::addModuleFunctions(L, kArrayFunctions);
    tolua_endmodule(L);
}

}  // namespace manual
