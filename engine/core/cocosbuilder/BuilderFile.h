// Builder files: JSON text with the node tree under "root" (the layout keys "class", "name", "tag",
// "position", "size", "anchor", "children", and "callback": {"name", "target": "owner" or "document",
// "controlEvents"}), the document controller's name under "controller", timed callbacks in "sequences":
// [{"name", "duration" in seconds, "callbacks": [{"time", "name", "target"}]}], and the sequence to play
// first under "autoPlay". Everything is type-tested here, before any node is made.
#pragma once

#include "studio/NodeProperties.h"
#include "studio/StudioLimits.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cocosbuilder {

// The numbers builder callbacks carry in front of their names ("1:onOpen", "2:onClose").
enum class CallbackTarget { Document = 1, Owner = 2 };

struct BuilderCallback {
    std::string name;
    CallbackTarget target = CallbackTarget::Document;
    int controlEvents = 1;  // the control event bits a control's callback answers
};

struct BuilderNodeEntry {
    std::string className = "Node";
    cocostudio::NodeProperties properties;
    std::optional<BuilderCallback> callback;
    std::vector<BuilderNodeEntry> children;
};

struct BuilderSequence {
    std::string name;
    float duration = 0;
    std::vector<std::pair<float, std::string>> callbacks;  // time, "target:name"; in time order
};

struct BuilderDocument {
    std::string controller;
    int autoPlaySequence = -1;
    BuilderNodeEntry root;
    std::vector<BuilderSequence> sequences;
};

// False, with the reason, when the file cannot be read, a value has the wrong type, the tree is too deep, the
// root has a callback (its animation manager would keep it alive for ever) or "autoPlay" names no sequence.
bool readBuilderFile(const std::string& file, BuilderDocument* out, std::string* error);

// "1:name" for a document callback, "2:name" for an owner's.
std::string combinedCallbackName(CallbackTarget target, const std::string& name);

}  // namespace cocosbuilder
