// Reading and checking builder files.
#include "cocosbuilder/BuilderFile.h"

#include "studio/JsonFile.h"

#include <algorithm>
#include <cmath>

namespace cocosbuilder {

namespace {

using cocostudio::jsonMember;
using cocostudio::jsonText;
using rapidjson::Value;

// The control event bits 0 to 8.
constexpr int kAllControlEvents = (1 << 9) - 1;

// Only the exact texts "document" and "owner" are accepted; on false, *out is left unchanged.
bool readTarget(const Value& object, CallbackTarget* out) {
    const Value* target = jsonMember(object, "target");
    if (!target || !target->IsString()) return false;
    const std::string text = jsonText(*target);
    if (text == "document")
        *out = CallbackTarget::Document;
    else if (text == "owner")
        *out = CallbackTarget::Owner;
    else
        return false;
    return true;
}

// A callback must be an object with a text "name" and a valid target. "controlEvents" is optional
// and, when absent, keeps the field's prior value. When present it must be an integer from 0 to
// 511, so 3 selects bits 0 and 1 and 512 is refused.
bool readCallback(const Value& v, BuilderCallback* out, std::string* error) {
    const Value* name = v.IsObject() ? jsonMember(v, "name") : nullptr;
    if (!name || !name->IsString() || !readTarget(v, &out->target)) {
        *error = "a \"callback\" needs a \"name\" and a \"target\" of \"owner\" or \"document\"";
        return false;
    }
    out->name = jsonText(*name);
    if (const Value* events = jsonMember(v, "controlEvents")) {
        if (!events->IsInt() || events->GetInt() < 0 || events->GetInt() > kAllControlEvents) {
            *error = "\"controlEvents\" is no mask of the control event bits 0 to 8";
            return false;
        }
        out->controlEvents = events->GetInt();
    }
    return true;
}

// depth is 1 for the root and grows by one per level, so a node past kMaxNodeDepth is refused
// before it is read, which bounds the recursion. The first error stops reading and leaves out
// partly filled.
bool readNode(const Value& v, BuilderNodeEntry* out, int depth, std::string* error) {
    if (depth > cocostudio::kMaxNodeDepth) {
        *error = "the node tree is deeper than " + std::to_string(cocostudio::kMaxNodeDepth) + " levels";
        return false;
    }
    if (!v.IsObject()) {
        *error = "a node is no JSON object";
        return false;
    }
    std::optional<std::string> className;
    if (!cocostudio::readOptionalString(v, "class", &className, error) ||
        !cocostudio::readNodeProperties(v, &out->properties, error))
        return false;
    if (className) out->className = *className;
    // Callbacks belong to child nodes only; depth 1 is the root.
    if (const Value* callback = jsonMember(v, "callback")) {
        if (depth == 1) {
            *error = "the root node takes no \"callback\"";
            return false;
        }
        out->callback.emplace();
        if (!readCallback(*callback, &*out->callback, error)) return false;
    }
    if (const Value* children = jsonMember(v, "children")) {
        if (!children->IsArray()) {
            *error = "\"children\" is no list";
            return false;
        }
        // Each child is appended first, then filled in place, so on error the children read before
        // the failing one remain.
        out->children.reserve(children->Size());
        for (const Value& child : children->GetArray()) {
            out->children.emplace_back();
            if (!readNode(child, &out->children.back(), depth + 1, error)) return false;
        }
    }
    return true;
}

// Accepts any JSON number, integer or not, from 0 to 1e9 seconds; NaN and infinities are refused.
bool finiteSeconds(const Value& v, float* out) {
    if (!v.IsNumber()) return false;
    const double d = v.GetDouble();
    if (!std::isfinite(d) || d < 0 || d > 1e9) return false;
    *out = static_cast<float>(d);
    return true;
}

bool readSequence(const Value& v, BuilderSequence* out, std::string* error) {
    const Value* name = v.IsObject() ? jsonMember(v, "name") : nullptr;
    if (!name || !name->IsString()) {
        *error = "a sequence is no object with a \"name\"";
        return false;
    }
    out->name = jsonText(*name);
    const std::string where = "sequence '" + out->name + "': ";
    // Optional; when absent, out->duration keeps its prior value, and callback times are checked
    // against that.
    if (const Value* duration = jsonMember(v, "duration")) {
        if (!finiteSeconds(*duration, &out->duration)) {
            *error = where + "\"duration\" is no number of seconds, 0 or more";
            return false;
        }
    }
    if (const Value* callbacks = jsonMember(v, "callbacks")) {
        if (!callbacks->IsArray()) {
            *error = where + "\"callbacks\" is no list";
            return false;
        }
        for (const Value& c : callbacks->GetArray()) {
            const Value* time = c.IsObject() ? jsonMember(c, "time") : nullptr;
            const Value* callbackName = c.IsObject() ? jsonMember(c, "name") : nullptr;
            float seconds = 0;
            CallbackTarget target;
            // A callback time may equal the duration but not pass it: with a duration of 2, a time
            // of 2 is taken and 2.5 refused.
            if (!time || !finiteSeconds(*time, &seconds) || seconds > out->duration || !callbackName ||
                !callbackName->IsString() || !readTarget(c, &target)) {
                *error = where +
                         "a callback needs a \"time\" within the duration, a \"name\" and a \"target\" of "
                         "\"owner\" or \"document\"";
                return false;
            }
            // Target and name are stored together as one combined key.
            out->callbacks.emplace_back(seconds, combinedCallbackName(target, jsonText(*callbackName)));
        }
        // The sort is stable, so callbacks sharing a time keep their order from the file.
        std::stable_sort(out->callbacks.begin(), out->callbacks.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return true;
}

}  // namespace

// The target's numeric value, a colon, then the name, so one name under the two targets gives two
// different keys.
std::string combinedCallbackName(CallbackTarget target, const std::string& name) {
    return std::to_string(static_cast<int>(target)) + ":" + name;
}

// Reads optional "controller" and "autoPlay" texts, a required "root" node and an optional
// "sequences" list. Each step stops at the first error with *error set, leaving *out partly
// filled.
bool readBuilderFile(const std::string& file, BuilderDocument* out, std::string* error) {
    rapidjson::Document doc;
    if (!cocostudio::readJsonObjectFile(file, doc, error)) return false;
    std::optional<std::string> controller, autoPlay;
    if (!cocostudio::readOptionalString(doc, "controller", &controller, error) ||
        !cocostudio::readOptionalString(doc, "autoPlay", &autoPlay, error))
        return false;
    if (controller) out->controller = *controller;
    const Value* root = jsonMember(doc, "root");
    if (!root) {
        *error = "no \"root\" node";
        return false;
    }
    if (!readNode(*root, &out->root, 1, error)) return false;
    if (const Value* sequences = jsonMember(doc, "sequences")) {
        if (!sequences->IsArray()) {
            *error = "\"sequences\" is no list";
            return false;
        }
        for (const Value& sequence : sequences->GetArray()) {
            out->sequences.emplace_back();
            if (!readSequence(sequence, &out->sequences.back(), error)) return false;
        }
    }
    // autoPlay is resolved only after every sequence is read, and the first sequence with that
    // name wins. This relies on autoPlaySequence starting below 0.
    if (autoPlay) {
        for (size_t i = 0; i < out->sequences.size() && out->autoPlaySequence < 0; ++i)
            if (out->sequences[i].name == *autoPlay) out->autoPlaySequence = static_cast<int>(i);
        if (out->autoPlaySequence < 0) {
            *error = "\"autoPlay\" names no sequence";
            return false;
        }
    }
    return true;
}

}  // namespace cocosbuilder
