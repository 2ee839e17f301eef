// A small tagged value (integer, float, boolean, text, dictionary, array, engine object) that native code
// hands to Lua.
#pragma once

#include "base/Ref.h"

#include <list>
#include <map>
#include <string>

namespace cocos2d {

class LuaValue;
typedef std::map<std::string, LuaValue> LuaValueDict;
typedef std::list<LuaValue> LuaValueArray;

enum LuaValueType {
    LuaValueTypeInt = 0,
    LuaValueTypeFloat,
    LuaValueTypeBoolean,
    LuaValueTypeString,
    LuaValueTypeDict,
    LuaValueTypeArray,
    LuaValueTypeObject,
};

// Owns its text, dictionary, array and type name; holds one reference on its object.
union LuaValueField {
    int intValue;
    float floatValue;
    bool booleanValue;
    std::string* stringValue;
    LuaValueDict* dictValue;
    LuaValueArray* arrayValue;
    Ref* ccobjectValue;
};

class LuaValue {
public:
    static LuaValue fromInt(int intValue);
    static LuaValue fromFloat(float floatValue);
    static LuaValue fromBoolean(bool booleanValue);
    // A null text gives the empty text.
    static LuaValue fromCString(const char* stringValue);
    static LuaValue fromString(const std::string& stringValue);
    static LuaValue fromDict(const LuaValueDict& dictValue);
    static LuaValue fromArray(const LuaValueArray& arrayValue);
    // A null object makes a value that pushes nil.
    static LuaValue fromObject(Ref* ccobjectValue, const char* objectTypename);
    static LuaValue fromObject(Ref* ccobjectValue, const std::string& objectTypename);

    LuaValue() : _type(LuaValueTypeInt), _ccobjectType(nullptr) { _field.ccobjectValue = nullptr; }
    LuaValue(const LuaValue& rhs);
    LuaValue& operator=(const LuaValue& rhs);
    ~LuaValue();

    LuaValueType getType() const { return _type; }
    const std::string& getObjectTypename() const;
    int intValue() const { return _field.intValue; }
    float floatValue() const { return _field.floatValue; }
    bool booleanValue() const { return _field.booleanValue; }
    const std::string& stringValue() const { return *_field.stringValue; }
    const LuaValueDict& dictValue() const { return *_field.dictValue; }
    const LuaValueArray& arrayValue() const { return *_field.arrayValue; }
    Ref* ccobjectValue() const { return _field.ccobjectValue; }

private:
    void copy(const LuaValue& rhs);
    void release();

    LuaValueField _field;
    LuaValueType _type;
    std::string* _ccobjectType;
};

}  // namespace cocos2d
