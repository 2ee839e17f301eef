// Value storage, copying and the conversions between its kinds.
#include "base/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace cocos2d {

const Value Value::Null;

namespace {

// Saturating double-to-integer conversion with NaN as 0, so out-of-range numbers have a defined result.
template <typename Int>
Int saturate(double v, double lo, double hi) {
    // NaN gives 0, and values at or beyond a bound give that bound: with int's bounds, 3e9 gives
    // 2147483647 and -1e20 gives -2147483648.
    if (std::isnan(v)) return 0;
    if (v <= lo) return static_cast<Int>(lo);
    if (v >= hi) return static_cast<Int>(hi);
    return static_cast<Int>(v);
}

double parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    // strtod skips leading spaces and reads the longest numeric prefix, so "  12.5px" gives 12.5;
    // text with no number at all gives 0.0.
    return end == begin ? 0.0 : v;
}

template <typename Float>
std::string shortestText(Float v, int maxDigits) {
    char buffer[64];
    // Tries 1 up to maxDigits significant digits and keeps the first text that parses back to v,
    // so 0.1f prints "0.1" rather than "0.100000001"; 9 digits always suffice for a float and 17
    // for a double.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
        // The parsed double is cast to Float before comparing, so a float is matched at float
        // precision; NaN never compares equal to itself, so the isnan test stops the loop at once.
        if (static_cast<Float>(std::strtod(buffer, nullptr)) == v || std::isnan(v)) break;
    }
    return buffer;
}

}  // namespace

Value::Value() : _type(Type::NONE) {
    // Zeroing intVal gives the union defined contents for the NONE type.
    _field.intVal = 0;
}

Value::Value(unsigned char v) : _type(Type::BYTE) {
    _field.byteVal = v;
}
Value::Value(int v) : _type(Type::INTEGER) {
    _field.intVal = v;
}
Value::Value(float v) : _type(Type::FLOAT) {
    _field.floatVal = v;
}
Value::Value(double v) : _type(Type::DOUBLE) {
    _field.doubleVal = v;
}
Value::Value(bool v) : _type(Type::BOOLEAN) {
    _field.boolVal = v;
}
Value::Value(const char* v) : _type(Type::STRING) {
    // A null pointer becomes an empty string; every STRING value owns a heap string that clear
    // deletes.
    _field.strVal = new std::string(v ? v : "");
}
Value::Value(const std::string& v) : _type(Type::STRING) {
    _field.strVal = new std::string(v);
}
Value::Value(std::string&& v) : _type(Type::STRING) {
    _field.strVal = new std::string(std::move(v));
}
Value::Value(const ValueVector& v) : _type(Type::VECTOR) {
    _field.vectorVal = new ValueVector(v);
}
Value::Value(ValueVector&& v) : _type(Type::VECTOR) {
    _field.vectorVal = new ValueVector(std::move(v));
}
Value::Value(const ValueMap& v) : _type(Type::MAP) {
    _field.mapVal = new ValueMap(v);
}
Value::Value(ValueMap&& v) : _type(Type::MAP) {
    _field.mapVal = new ValueMap(std::move(v));
}
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP) {
    _field.intKeyMapVal = new ValueMapIntKey(v);
}
Value::Value(ValueMapIntKey&& v) : _type(Type::INT_KEY_MAP) {
    _field.intKeyMapVal = new ValueMapIntKey(std::move(v));
}

// Starting as NONE means copyFrom's reset has nothing to free.
Value::Value(const Value& other) : _type(Type::NONE) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept : _field(other._field), _type(other._type) {
    // The pointer moves without allocating; leaving the source as NONE keeps its destructor from
    // freeing what this value now owns.
    other._type = Type::NONE;
    other._field.intVal = 0;
}

Value::~Value() {
    clear();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: the source may live inside this value's own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Frees this value's own storage before taking over the other value's pointer.
        clear();
        _field = other._field;
        _type = other._type;
        other._type = Type::NONE;
        other._field.intVal = 0;
    }
    return *this;
}

bool Value::operator==(const Value& v) const {
    if (this == &v) return true;
    // Different kinds never compare equal, so Value(1) != Value(1.0) and Value(true) != Value(1).
    if (_type != v._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return _field.byteVal == v._field.byteVal;
        case Type::INTEGER:
            return _field.intVal == v._field.intVal;
        case Type::FLOAT:
            // A NaN float or double is unequal to a copy of itself, though it is equal to the very
            // same object through the identity check above.
            return _field.floatVal == v._field.floatVal;
        case Type::DOUBLE:
            return _field.doubleVal == v._field.doubleVal;
        case Type::BOOLEAN:
            return _field.boolVal == v._field.boolVal;
        case Type::STRING:
            return *_field.strVal == *v._field.strVal;
        case Type::VECTOR:
            return *_field.vectorVal == *v._field.vectorVal;
        case Type::MAP:
            return *_field.mapVal == *v._field.mapVal;
        case Type::INT_KEY_MAP:
            return *_field.intKeyMapVal == *v._field.intKeyMapVal;
    }
    return false;
}

int Value::asInt() const {
    if (_type == Type::INTEGER) return _field.intVal;
    // Every other kind goes through asDouble and saturates: Value("3.9") gives 3, and Value(1e10)
    // gives 2147483647.
    return saturate<int>(asDouble(), -2147483648.0, 2147483647.0);
}

float Value::asFloat() const {
    if (_type == Type::FLOAT) return _field.floatVal;
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BYTE:
            return _field.byteVal;
        case Type::INTEGER:
            return _field.intVal;
        case Type::FLOAT:
            return _field.floatVal;
        case Type::DOUBLE:
            return _field.doubleVal;
        case Type::BOOLEAN:
            return _field.boolVal ? 1.0 : 0.0;
        case Type::STRING:
            return parseNumber(*_field.strVal);
        // NONE and the container kinds have no number and give 0.0.
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BYTE:
            return _field.byteVal != 0;
        case Type::INTEGER:
            return _field.intVal != 0;
        case Type::FLOAT:
            return _field.floatVal != 0.0f;
        case Type::DOUBLE:
            return _field.doubleVal != 0.0;
        case Type::BOOLEAN:
            return _field.boolVal;
        case Type::STRING: {
            const std::string& s = *_field.strVal;
            // Only empty, "0" and "false" are false, so "FALSE", "no" and "0.0" count as true,
            // even though asDouble gives 0 for "0.0".
            return !(s.empty() || s == "0" || s == "false");
        }
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BYTE:
            // The byte is promoted to int, so 65 prints as "65" rather than as a character.
            return std::to_string(_field.byteVal);
        case Type::INTEGER:
            return std::to_string(_field.intVal);
        case Type::FLOAT:
            return shortestText(_field.floatVal, 9);
        case Type::DOUBLE:
            return shortestText(_field.doubleVal, 17);
        case Type::BOOLEAN:
            return _field.boolVal ? "true" : "false";
        case Type::STRING:
            return *_field.strVal;
        default:
            return std::string();
    }
}

ValueVector& Value::asValueVector() {
    if (_type == Type::VECTOR) return *_field.vectorVal;
    // A value of another kind hands out a per-thread scratch vector: writes to it never reach this
    // Value, and the next such call on the same thread empties it again.
    static thread_local ValueVector scratch;
    scratch.clear();
    return scratch;
}

const ValueVector& Value::asValueVector() const {
    // The const overload returns one shared empty vector instead.
    static const ValueVector empty;
    return _type == Type::VECTOR ? *_field.vectorVal : empty;
}

ValueMap& Value::asValueMap() {
    if (_type == Type::MAP) return *_field.mapVal;
    static thread_local ValueMap scratch;
    scratch.clear();
    return scratch;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return _type == Type::MAP ? *_field.mapVal : empty;
}

ValueMapIntKey& Value::asIntKeyMap() {
    if (_type == Type::INT_KEY_MAP) return *_field.intKeyMapVal;
    static thread_local ValueMapIntKey scratch;
    scratch.clear();
    return scratch;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    static const ValueMapIntKey empty;
    return _type == Type::INT_KEY_MAP ? *_field.intKeyMapVal : empty;
}

void Value::clear() {
    switch (_type) {
        case Type::STRING:
            delete _field.strVal;
            break;
        case Type::VECTOR:
            delete _field.vectorVal;
            break;
        case Type::MAP:
            delete _field.mapVal;
            break;
        case Type::INT_KEY_MAP:
            delete _field.intKeyMapVal;
            break;
        default:
            break;
    }
    // Leaving NONE behind means a second clear, or the destructor after a move, frees nothing.
    _type = Type::NONE;
    _field.intVal = 0;
}

void Value::reset(Type type) {
    clear();
    // The type is set but the union is left zero; for heap kinds the caller must store the pointer
    // next, as copyFrom does.
    _type = type;
}

void Value::copyFrom(const Value& other) {
    reset(other._type);
    switch (other._type) {
        case Type::STRING:
            _field.strVal = new std::string(*other._field.strVal);
            break;
        case Type::VECTOR:
            _field.vectorVal = new ValueVector(*other._field.vectorVal);
            break;
        case Type::MAP:
            _field.mapVal = new ValueMap(*other._field.mapVal);
            break;
        case Type::INT_KEY_MAP:
            _field.intKeyMapVal = new ValueMapIntKey(*other._field.intKeyMapVal);
            break;
        default:
            // Scalar kinds copy the union as it is, while the heap kinds above get deep copies, so
            // two Values never share storage.
            _field = other._field;
            break;
    }
}

}  // namespace cocos2d
