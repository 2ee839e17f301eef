// The tagged value's makers, deep copies and release.
#include "LuaValue.h"

namespace cocos2d {

LuaValue LuaValue::fromInt(int intValue) {
    LuaValue v;
    // The tag is set before the union member because copy() and release() read the tag to decide
    // which member is live. Int, float and boolean values own no storage.
    v._type = LuaValueTypeInt;
    v._field.intValue = intValue;
    return v;
}

LuaValue LuaValue::fromFloat(float floatValue) {
    LuaValue v;
    v._type = LuaValueTypeFloat;
    v._field.floatValue = floatValue;
    return v;
}

LuaValue LuaValue::fromBoolean(bool booleanValue) {
    LuaValue v;
    v._type = LuaValueTypeBoolean;
    v._field.booleanValue = booleanValue;
    return v;
}

LuaValue LuaValue::fromCString(const char* stringValue) {
    LuaValue v;
    v._type = LuaValueTypeString;
    // Each text value owns its own heap string, which release() deletes. A null pointer becomes an
    // empty text, so stringValue() always has a string to dereference.
    v._field.stringValue = new std::string(stringValue ? stringValue : "");
    return v;
}

LuaValue LuaValue::fromString(const std::string& stringValue) {
    LuaValue v;
    v._type = LuaValueTypeString;
    v._field.stringValue = new std::string(stringValue);
    return v;
}

LuaValue LuaValue::fromDict(const LuaValueDict& dictValue) {
    LuaValue v;
    v._type = LuaValueTypeDict;
    // The dictionary is copied deeply. Each nested LuaValue goes through the copy constructor, so
    // nested texts, containers and objects get their own storage or their own retain.
    v._field.dictValue = new LuaValueDict(dictValue);
    return v;
}

LuaValue LuaValue::fromArray(const LuaValueArray& arrayValue) {
    LuaValue v;
    v._type = LuaValueTypeArray;
    v._field.arrayValue = new LuaValueArray(arrayValue);
    return v;
}

LuaValue LuaValue::fromObject(Ref* ccobjectValue, const char* objectTypename) {
    LuaValue v;
    v._type = LuaValueTypeObject;
    v._field.ccobjectValue = ccobjectValue;
    // Each object value holds exactly one retain. release() balances it, from the destructor or
    // from assignment.
    if (ccobjectValue) ccobjectValue->retain();
    // The type name is stored even for a null object, so getObjectTypename() still returns the
    // name that was passed in.
    v._ccobjectType = new std::string(objectTypename ? objectTypename : "");
    return v;
}

LuaValue LuaValue::fromObject(Ref* ccobjectValue, const std::string& objectTypename) {
    return fromObject(ccobjectValue, objectTypename.c_str());
}

LuaValue::LuaValue(const LuaValue& rhs) : _type(LuaValueTypeInt), _ccobjectType(nullptr) {
    _field.ccobjectValue = nullptr;
    copy(rhs);
}

LuaValue& LuaValue::operator=(const LuaValue& rhs) {
    // Without this check, self-assignment would have release() free the string or container that
    // copy() then reads.
    if (this != &rhs) {
        release();
        copy(rhs);
    }
    return *this;
}

LuaValue::~LuaValue() {
    release();
}

const std::string& LuaValue::getObjectTypename() const {
    // The function-local static gives a reference that stays valid for the value's lifetime. Every
    // value without a stored type name returns it.
    static const std::string empty;
    return _ccobjectType ? *_ccobjectType : empty;
}

void LuaValue::copy(const LuaValue& rhs) {
    _type = rhs._type;
    // This is cleared first so that only the object case below sets a type name. Every other kind
    // keeps null, and release() deletes nothing for it.
    _ccobjectType = nullptr;
    switch (_type) {
        case LuaValueTypeString:
            _field.stringValue = new std::string(*rhs._field.stringValue);
            break;
        case LuaValueTypeDict:
            _field.dictValue = new LuaValueDict(*rhs._field.dictValue);
            break;
        case LuaValueTypeArray:
            _field.arrayValue = new LuaValueArray(*rhs._field.arrayValue);
            break;
        case LuaValueTypeObject:
            _field.ccobjectValue = rhs._field.ccobjectValue;
            if (_field.ccobjectValue) _field.ccobjectValue->retain();
            // If the source object value has no type name, the copy keeps null, and
            // getObjectTypename() returns the empty text.
            if (rhs._ccobjectType) _ccobjectType = new std::string(*rhs._ccobjectType);
            break;
        default:
            // Int, float and boolean values are copied as raw union bits.
            _field = rhs._field;
    }
}

void LuaValue::release() {
    switch (_type) {
        case LuaValueTypeString:
            delete _field.stringValue;
            break;
        case LuaValueTypeDict:
            delete _field.dictValue;
            break;
        case LuaValueTypeArray:
            delete _field.arrayValue;
            break;
        case LuaValueTypeObject:
            if (_field.ccobjectValue) _field.ccobjectValue->release();
            delete _ccobjectType;
            break;
        default:
            break;
    }
    // Resetting to the int tag with null pointers means a later release() from the destructor
    // frees nothing a second time.
    _type = LuaValueTypeInt;
    _field.ccobjectValue = nullptr;
    _ccobjectType = nullptr;
}

}  // namespace cocos2d
