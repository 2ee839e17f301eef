// Conversion of Values into the legacy container objects.
#include "base/LegacyObjects.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"
#include "base/PlistReader.h"

namespace cocos2d {
namespace detail {

// Converts recursively: each container calls back into this function for each element, so the
// value's nesting depth sets the recursion depth.
Ref* legacyObjectFromValue(const Value& value) {
    switch (value.getType()) {
        case Value::Type::NONE:
            // NONE yields null.
            return nullptr;
        case Value::Type::BYTE:
        // BYTE is widened into an __Integer, since there is no separate byte box.
        case Value::Type::INTEGER:
            return __Integer::create(value.asInt());
        case Value::Type::FLOAT:
            return __Float::create(value.asFloat());
        case Value::Type::DOUBLE:
            return __Double::create(value.asDouble());
        case Value::Type::BOOLEAN:
            return __Bool::create(value.asBool());
        case Value::Type::STRING:
            return __String::create(value.asString());
        case Value::Type::VECTOR: {
            // The capacity is the element count, so the array needs no growth while it fills.
            __Array* array = __Array::createWithCapacity(static_cast<ssize_t>(value.asValueVector().size()));
            for (const Value& item : value.asValueVector())
                array->addObject(legacyObjectFromValue(item));
            return array;
        }
        case Value::Type::MAP: {
            __Dictionary* dict = __Dictionary::create();
            for (const auto& item : value.asValueMap())
                dict->setObject(legacyObjectFromValue(item.second), item.first);
            return dict;
        }
        case Value::Type::INT_KEY_MAP: {
            __Dictionary* dict = __Dictionary::create();
            for (const auto& item : value.asIntKeyMap())
                dict->setObject(legacyObjectFromValue(item.second), static_cast<intptr_t>(item.first));
            return dict;
        }
    }
    // Reached only when the type matches none of the cases above.
    return nullptr;
}

Ref* legacyObjectFromPlistFile(const std::string& path) {
    // The whole file is read into a Value first and then converted in one pass.
    return legacyObjectFromValue(readPlistFile(path));
}

}  // namespace detail
}  // namespace cocos2d
