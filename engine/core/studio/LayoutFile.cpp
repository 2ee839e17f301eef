// Reading and checking layout files.
#include "studio/LayoutFile.h"

#include "studio/JsonFile.h"

#include <utility>
#include <vector>

namespace cocostudio {

namespace {

using rapidjson::Value;

// Custom properties are written out as JSON text, which walks them recursively: their nesting is bounded.
bool nestedAtMost(const Value& root, int maxDepth) {
    // An explicit stack instead of recursion, so the depth check itself cannot run deep; the root
    // counts as level 1.
    std::vector<std::pair<const Value*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const Value* v = pending.back().first;
        const int depth = pending.back().second;
        pending.pop_back();
        // Scalars add no level: with maxDepth 2, {"a":[1]} passes, since only the object (1) and
        // the array (2) are counted.
        if (!v->IsArray() && !v->IsObject()) continue;
        // A container is tested when popped and its items are pushed only if it passes: with
        // maxDepth 2, {"a":[[]]} fails on the inner array at level 3.
        if (depth > maxDepth) return false;
        if (v->IsArray()) {
            for (const Value& item : v->GetArray())
                pending.emplace_back(&item, depth + 1);
        } else {
            for (const auto& m : v->GetObject())
                pending.emplace_back(&m.value, depth + 1);
        }
    }
    return true;
}

bool readNode(const Value& v, LayoutNodeEntry* out, int depth, std::string* error) {
    // The root is level 1, so 64 levels of nodes are read and a node on level 65 fails before any
    // of its keys are looked at.
    if (depth > kMaxNodeDepth) {
        *error = "the node tree is deeper than " + std::to_string(kMaxNodeDepth) + " levels";
        return false;
    }
    if (!v.IsObject()) {
        *error = "a node is no JSON object";
        return false;
    }
    // Absent keys leave the entry's defaults: className "Node", customClass empty.
    std::optional<std::string> className, customClass;
    if (!readOptionalString(v, "class", &className, error) ||
        !readOptionalString(v, "customClass", &customClass, error) ||
        !readNodeProperties(v, &out->properties, error))
        return false;
    if (className) out->className = *className;
    if (customClass) out->customClass = *customClass;
    // Only a pointer into the document is kept; the value may be of any JSON type, and only its
    // nesting is tested.
    out->customProperty = jsonMember(v, "customProperty");
    if (out->customProperty && !nestedAtMost(*out->customProperty, kMaxNodeDepth)) {
        *error = "\"customProperty\" is nested deeper than " + std::to_string(kMaxNodeDepth) + " levels";
        return false;
    }
    if (const Value* children = jsonMember(v, "children")) {
        if (!children->IsArray()) {
            *error = "\"children\" is no list";
            return false;
        }
        // Reserving first keeps the subtrees already read from being moved as later children are
        // appended.
        out->children.reserve(children->Size());
        for (const Value& child : children->GetArray()) {
            out->children.emplace_back();
            // The first faulty child ends the read; out is left partly filled and holds no meaning
            // after false.
            if (!readNode(child, &out->children.back(), depth + 1, error)) return false;
        }
    }
    return true;
}

}  // namespace

bool readLayoutDocument(const std::string& file, rapidjson::Document& doc, std::string* error) {
    return readJsonObjectFile(file, doc, error);
}

bool readLayoutNode(const rapidjson::Value& value, LayoutNodeEntry* out, std::string* error) {
    return readNode(value, out, 1, error);
}

// Duration is read before events because each event frame is tested against it; without "duration"
// the entry keeps its prior value, so a fresh entry accepts only frame 0.
bool readLayoutTimeline(const rapidjson::Value& root, LayoutTimelineEntry* out, std::string* error) {
    if (!root.IsObject()) {
        *error = "the file holds no JSON object";
        return false;
    }
    if (const Value* duration = jsonMember(root, "duration")) {
        // IsInt refuses fractions and numbers outside the int range as well as negatives.
        if (!duration->IsInt() || duration->GetInt() < 0) {
            *error = "\"duration\" is no whole number of frames, 0 or more";
            return false;
        }
        out->duration = duration->GetInt();
    }
    if (const Value* events = jsonMember(root, "events")) {
        if (!events->IsArray()) {
            *error = "\"events\" is no list";
            return false;
        }
        for (const Value& event : events->GetArray()) {
            // A non-object event yields null pointers and falls into the same error as a missing
            // key.
            const Value* frame = event.IsObject() ? jsonMember(event, "frame") : nullptr;
            const Value* name = event.IsObject() ? jsonMember(event, "name") : nullptr;
            // Frames run from 0 to duration inclusive: with duration 30, frame 30 passes and frame
            // 31 fails.
            if (!frame || !name || !frame->IsInt() || frame->GetInt() < 0 ||
                frame->GetInt() > out->duration || !name->IsString()) {
                *error = "an event needs a \"frame\" from 0 to the duration and a \"name\"";
                return false;
            }
            // Events are kept in file order, unsorted, and duplicates are kept.
            out->events.emplace_back(frame->GetInt(), jsonText(*name));
        }
    }
    return true;
}

}  // namespace cocostudio
