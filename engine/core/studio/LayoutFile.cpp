// Reading and checking layout files.
#include "studio/LayoutFile.h"

#include "studio/JsonFile.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace cocostudio {

namespace {

using rapidjson::Value;

std::string text(const Value& s) {
    return jsonText(s);
}

const Value* member(const Value& object, const char* key) {
    return jsonMember(object, key);
}

bool finiteFloat(const Value& v, float* out) {
    if (!v.IsNumber()) return false;
    const double d = v.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *out = static_cast<float>(d);
    return true;
}

// An object of two finite numbers; a missing one is 0.
bool readPair(const Value& v, const char* first, const char* second, float* a, float* b) {
    if (!v.IsObject()) return false;
    *a = *b = 0;
    const Value* x = member(v, first);
    const Value* y = member(v, second);
    return (!x || finiteFloat(*x, a)) && (!y || finiteFloat(*y, b));
}

// Custom properties are written out as JSON text, which walks them recursively: their nesting is bounded.
bool nestedAtMost(const Value& root, int maxDepth) {
    std::vector<std::pair<const Value*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const Value* v = pending.back().first;
        const int depth = pending.back().second;
        pending.pop_back();
        if (!v->IsArray() && !v->IsObject()) continue;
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

bool readString(const Value& node, const char* key, std::optional<std::string>* out, std::string* error) {
    const Value* v = member(node, key);
    if (!v) return true;
    if (!v->IsString()) {
        *error = std::string("\"") + key + "\" is no string";
        return false;
    }
    *out = text(*v);
    return true;
}

bool readNode(const Value& v, LayoutNodeSpec* out, int depth, std::string* error) {
    if (depth > kMaxLayoutDepth) {
        *error = "the node tree is deeper than " + std::to_string(kMaxLayoutDepth) + " levels";
        return false;
    }
    if (!v.IsObject()) {
        *error = "a node is no JSON object";
        return false;
    }
    std::optional<std::string> className, customClass;
    if (!readString(v, "class", &className, error) || !readString(v, "customClass", &customClass, error) ||
        !readString(v, "name", &out->name, error))
        return false;
    if (className) out->className = *className;
    if (customClass) out->customClass = *customClass;
    if (const Value* tag = member(v, "tag")) {
        if (!tag->IsInt()) {
            *error = "\"tag\" is no whole number in the int range";
            return false;
        }
        out->tag = tag->GetInt();
    }
    float a = 0, b = 0;
    if (const Value* position = member(v, "position")) {
        if (!readPair(*position, "x", "y", &a, &b)) {
            *error = "\"position\" is no object of finite \"x\" and \"y\"";
            return false;
        }
        out->position = cocos2d::Vec2(a, b);
    }
    if (const Value* size = member(v, "size")) {
        if (!readPair(*size, "width", "height", &a, &b) || a < 0 || b < 0) {
            *error = "\"size\" is no object of finite \"width\" and \"height\" of 0 or more";
            return false;
        }
        out->size = cocos2d::Size(a, b);
    }
    if (const Value* anchor = member(v, "anchor")) {
        if (!readPair(*anchor, "x", "y", &a, &b)) {
            *error = "\"anchor\" is no object of finite \"x\" and \"y\"";
            return false;
        }
        out->anchor = cocos2d::Vec2(a, b);
    }
    out->customProperty = member(v, "customProperty");
    if (out->customProperty && !nestedAtMost(*out->customProperty, kMaxLayoutDepth)) {
        *error = "\"customProperty\" is nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels";
        return false;
    }
    if (const Value* children = member(v, "children")) {
        if (!children->IsArray()) {
            *error = "\"children\" is no list";
            return false;
        }
        out->children.reserve(children->Size());
        for (const Value& child : children->GetArray()) {
            out->children.emplace_back();
            if (!readNode(child, &out->children.back(), depth + 1, error)) return false;
        }
    }
    return true;
}

}  // namespace

bool readLayoutDocument(const std::string& file, rapidjson::Document& doc, std::string* error) {
    return readJsonObjectFile(file, doc, error);
}

bool readLayoutNode(const rapidjson::Value& value, LayoutNodeSpec* out, std::string* error) {
    return readNode(value, out, 1, error);
}

bool readLayoutTimeline(const rapidjson::Value& root, LayoutTimelineSpec* out, std::string* error) {
    if (!root.IsObject()) {
        *error = "the file holds no JSON object";
        return false;
    }
    if (const Value* duration = member(root, "duration")) {
        if (!duration->IsInt() || duration->GetInt() < 0) {
            *error = "\"duration\" is no whole number of frames, 0 or more";
            return false;
        }
        out->duration = duration->GetInt();
    }
    if (const Value* events = member(root, "events")) {
        if (!events->IsArray()) {
            *error = "\"events\" is no list";
            return false;
        }
        for (const Value& event : events->GetArray()) {
            const Value* frame = event.IsObject() ? member(event, "frame") : nullptr;
            const Value* name = event.IsObject() ? member(event, "name") : nullptr;
            if (!frame || !name || !frame->IsInt() || frame->GetInt() < 0 ||
                frame->GetInt() > out->duration || !name->IsString()) {
                *error = "an event needs a \"frame\" from 0 to the duration and a \"name\"";
                return false;
            }
            out->events.emplace_back(frame->GetInt(), text(*name));
        }
    }
    return true;
}

}  // namespace cocostudio
