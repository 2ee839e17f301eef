// Reading the studio module's JSON files (layouts, armatures) from the search paths.
#pragma once

#include "studio/StudioLimits.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace cocostudio {

// False, with the reason, when the file is missing, empty, too large, not JSON text (an engine's binary form)
// or not a JSON object.
bool readJsonObjectFile(const std::string& file, rapidjson::Document& doc, std::string* error);

// The text of a JSON string value.
inline std::string jsonText(const rapidjson::Value& s) {
    return std::string(s.GetString(), s.GetStringLength());
}

// The member under key, or null.
inline const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace cocostudio
