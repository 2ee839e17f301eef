// Value: a tagged value (number, boolean, text, vector, text-keyed or integer-keyed map) that converts
// between kinds.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Value;

typedef std::vector<Value> ValueVector;
typedef std::unordered_map<std::string, Value> ValueMap;
typedef std::unordered_map<int, Value> ValueMapIntKey;

class Value {
public:
    enum class Type { NONE = 0, BYTE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value();
    explicit Value(unsigned char v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);  // null gives an empty text
    explicit Value(const std::string& v);
    explicit Value(std::string&& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);
    explicit Value(ValueMapIntKey&& v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    // Same type and equal content; numbers of different types are different values.
    bool operator==(const Value& v) const;
    bool operator!=(const Value& v) const { return !(*this == v); }

    // Numbers convert between each other (out-of-range and NaN saturate, NaN to 0); a text is read as a
    // decimal number (0 when it is none); a boolean is 1 or 0; anything else 0.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // A number is true when not zero; a text is false when empty, "0" or "false"; anything else false.
    bool asBool() const;
    // Numbers in decimal (the shortest form that reads back to the same number), booleans "true"/"false",
    // other kinds "".
    std::string asString() const;

    // The container itself when the value holds one; otherwise an empty container (a fresh one for each call
    // of the non-const forms, so writes to it go nowhere).
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    bool isNull() const { return _type == Type::NONE; }
    Type getType() const { return _type; }
    void clear();

private:
    void reset(Type type);
    void copyFrom(const Value& other);

    union {
        unsigned char byteVal;
        int intVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
        std::string* strVal;
        ValueVector* vectorVal;
        ValueMap* mapVal;
        ValueMapIntKey* intKeyMapVal;
    } _field;
    Type _type;
};

}  // namespace cocos2d
