// The node keys layout and builder files share: "name", "tag", "position", "size" and "anchor", type-tested.
#pragma once

#include "math/Geometry.h"
#include "math/Vec2.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>

namespace cocos2d {
class Node;
}

namespace cocostudio {

struct NodeProperties {
    std::optional<std::string> name;
    std::optional<int> tag;
    std::optional<cocos2d::Vec2> position;
    std::optional<cocos2d::Size> size;
    std::optional<cocos2d::Vec2> anchor;

    // Sets what the file gave; the rest keeps the node's defaults.
    void applyTo(cocos2d::Node* node) const;
};

// False, with the reason, when one of the keys holds a value of the wrong type: "tag" a whole number in the
// int range, "position" and "anchor" {"x", "y"}, "size" {"width", "height"} of finite numbers (a missing one
// is 0, sizes are 0 or more).
bool readNodeProperties(const rapidjson::Value& node, NodeProperties* out, std::string* error);

// The string under key, when there is one; false, with the reason, when it is no string.
bool readOptionalString(const rapidjson::Value& object, const char* key, std::optional<std::string>* out,
                        std::string* error);

}  // namespace cocostudio
