// Reading the studio module's JSON files (layouts, armatures) from the search paths.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace cocostudio {

// The module's files are resources of a few kilobytes; anything this large is not one of them.
constexpr std::size_t kMaxStudioFileBytes = 16 * 1024 * 1024;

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
