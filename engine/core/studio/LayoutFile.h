// Layout files: JSON text describing a node tree ("class", "name", "tag", "position", "size", "anchor",
// "children", "customClass", "customProperty") and, beside the root's keys, its timeline ("duration" in
// frames and "events": [{"frame", "name"}]). Everything is type-tested here, before any node is made.
#pragma once

#include "studio/NodeProperties.h"
#include "studio/StudioLimits.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace cocostudio {

// False, with the reason, when the file is missing, empty, too large, not JSON text (a binary layout) or not
// a JSON object.
bool readLayoutDocument(const std::string& file, rapidjson::Document& doc, std::string* error);

// One node as the file describes it. Points into the document, which must outlive it.
struct LayoutNodeEntry {
    std::string className = "Node";
    std::string customClass;  // empty: none
    const rapidjson::Value* customProperty = nullptr;
    NodeProperties properties;
    std::vector<LayoutNodeEntry> children;

    // The class the object factory is asked for.
    const std::string& factoryClass() const { return customClass.empty() ? className : customClass; }
};

// The node object and its children; false, with the reason, on a value of the wrong type or too deep a tree.
bool readLayoutNode(const rapidjson::Value& value, LayoutNodeEntry* out, std::string* error);

struct LayoutTimelineEntry {
    int duration = 0;
    std::vector<std::pair<int, std::string>> events;  // frame index, event name
};

// The root's "duration" and "events"; a layout without them has an empty timeline.
bool readLayoutTimeline(const rapidjson::Value& root, LayoutTimelineEntry* out, std::string* error);

}  // namespace cocostudio
