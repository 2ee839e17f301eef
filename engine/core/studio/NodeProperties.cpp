// Reading and applying the shared node keys.
#include "studio/NodeProperties.h"

#include "2d/Node.h"
#include "studio/JsonFile.h"

#include <cmath>
#include <limits>

namespace cocostudio {

namespace {

using rapidjson::Value;

// Any JSON number, integer or not, is accepted once it fits in a float.
bool finiteFloat(const Value& v, float* out) {
    if (!v.IsNumber()) return false;
    const double d = v.GetDouble();
    // Infinities, NaN and magnitudes beyond the float maximum are refused, so the cast cannot
    // overflow: 1e39 fails, 1e38 passes.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *out = static_cast<float>(d);
    return true;
}

// An object of two finite numbers; a missing one is 0.
bool readPair(const Value& v, const char* first, const char* second, float* a, float* b) {
    // A non-object fails before anything is written; for an object both outputs start at 0, so a
    // missing key reads as 0.
    if (!v.IsObject()) return false;
    *a = *b = 0;
    const Value* x = jsonMember(v, first);
    const Value* y = jsonMember(v, second);
    // On a false return the first output may already hold its number; callers write nothing to the
    // entry in that case.
    return (!x || finiteFloat(*x, a)) && (!y || finiteFloat(*y, b));
}

}  // namespace

bool readOptionalString(const Value& object, const char* key, std::optional<std::string>* out,
                        std::string* error) {
    const Value* v = jsonMember(object, key);
    // An absent key is no error and leaves out untouched.
    if (!v) return true;
    if (!v->IsString()) {
        *error = std::string("\"") + key + "\" is no string";
        return false;
    }
    *out = jsonText(*v);
    return true;
}

bool readNodeProperties(const Value& v, NodeProperties* out, std::string* error) {
    if (!readOptionalString(v, "name", &out->name, error)) return false;
    if (const Value* tag = jsonMember(v, "tag")) {
        // rapidjson types 2.0 as a double, so it is refused here even though its value is whole.
        if (!tag->IsInt()) {
            *error = "\"tag\" is no whole number in the int range";
            return false;
        }
        out->tag = tag->GetInt();
    }
    // Reused for each pair; readPair zeroes them for every object it reads, so no number carries
    // over from one key to the next.
    float a = 0, b = 0;
    if (const Value* position = jsonMember(v, "position")) {
        if (!readPair(*position, "x", "y", &a, &b)) {
            *error = "\"position\" is no object of finite \"x\" and \"y\"";
            return false;
        }
        out->position = cocos2d::Vec2(a, b);
    }
    if (const Value* size = jsonMember(v, "size")) {
        // The sign test runs after both numbers are read, so a negative width or height fails as a
        // whole pair.
        if (!readPair(*size, "width", "height", &a, &b) || a < 0 || b < 0) {
            *error = "\"size\" is no object of finite \"width\" and \"height\" of 0 or more";
            return false;
        }
        out->size = cocos2d::Size(a, b);
    }
    if (const Value* anchor = jsonMember(v, "anchor")) {
        if (!readPair(*anchor, "x", "y", &a, &b)) {
            *error = "\"anchor\" is no object of finite \"x\" and \"y\"";
            return false;
        }
        out->anchor = cocos2d::Vec2(a, b);
    }
    return true;
}

// Each setter runs only for a key the file gave; unset fields leave the node as it was.
void NodeProperties::applyTo(cocos2d::Node* node) const {
    if (name) node->setName(*name);
    if (tag) node->setTag(*tag);
    if (size) node->setContentSize(*size);
    if (anchor) node->setAnchorPoint(*anchor);
    if (position) node->setPosition(*position);
}

}  // namespace cocostudio
