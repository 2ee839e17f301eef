// Reading the node trees of layout and builder files: the depth bound, the object test and the "children"
// list around each file kind's own keys.
#pragma once

#include "studio/JsonFile.h"

#include <string>

namespace cocostudio {

// Reads the node at `depth` (the root is 1) into out: readKeys(node, out, depth, error) takes the kind's own
// keys, then each of "children" is read the same way one level deeper into out->children. False, with the
// reason, on the first fault.
template <class Entry, class ReadKeys>
bool readNodeTree(const rapidjson::Value& v, Entry* out, int depth, std::string* error,
                  const ReadKeys& readKeys) {
    if (depth > kMaxNodeDepth) {
        *error = "the node tree is deeper than " + std::to_string(kMaxNodeDepth) + " levels";
        return false;
    }
    if (!v.IsObject()) {
        *error = "a node is no JSON object";
        return false;
    }
    if (!readKeys(v, out, depth, error)) return false;
    if (const rapidjson::Value* children = jsonMember(v, "children")) {
        if (!children->IsArray()) {
            *error = "\"children\" is no list";
            return false;
        }
        out->children.reserve(children->Size());
        for (const rapidjson::Value& child : children->GetArray()) {
            out->children.emplace_back();
            if (!readNodeTree(child, &out->children.back(), depth + 1, error, readKeys)) return false;
        }
    }
    return true;
}

}  // namespace cocostudio
