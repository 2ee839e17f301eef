// Fuzz target: a property-list text as the legacy containers' file creators read it.
#include "base/PlistReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cocos2d::Value value;
    // A read that succeeds always yields a value.
    if (cocos2d::detail::parsePlist(std::string(reinterpret_cast<const char*>(data), size), value) &&
        value.getType() == cocos2d::Value::Type::NONE)
        __builtin_trap();
    return 0;
}
