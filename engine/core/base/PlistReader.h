// Reading XML property lists into Values (used by the legacy containers' file creators).
#pragma once

#include "base/Value.h"

#include <string>

namespace cocos2d {
namespace detail {

// Parses the text of an XML property list; false (output untouched) when it is not one. <integer> gives an
// INTEGER (a DOUBLE when it does not fit), <real> a DOUBLE, <true/>/<false/> a BOOLEAN, <string>, <date> and
// <data> (its base64 text, as written) a STRING; nesting is capped.
bool parsePlist(const std::string& text, Value& out);
// The whole file parsed; a NONE value when it cannot be read or parsed.
Value readPlistFile(const std::string& path);

}  // namespace detail
}  // namespace cocos2d
