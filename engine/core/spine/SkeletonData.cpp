// Reading skeleton files: event definitions, animations, their durations and event keys.
#include "spine/SkeletonData.h"

#include "base/JsonParse.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace spine {

namespace {

using rapidjson::Value;

// Finite numbers only; the int range saturates.
bool readFloat(const Value& v, float* out) {
    // Rejects non-numbers, NaN, infinities and values outside float range, so the cast never
    // overflows. *out is left untouched on failure.
    if (!v.IsNumber()) return false;
    double d = v.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
    *out = static_cast<float>(d);
    return true;
}

bool readInt(const Value& v, int* out) {
    if (!v.IsNumber()) return false;
    double d = v.GetDouble();
    if (std::isnan(d)) return false;
    // Out-of-range values saturate: 1e12 becomes INT_MAX, and an infinity also saturates.
    // Fractions truncate toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (d <= static_cast<double>(INT_MIN))
        *out = INT_MIN;
    else if (d >= static_cast<double>(INT_MAX))
        *out = INT_MAX;
    else
        *out = static_cast<int>(d);
    return true;
}

// Applies "int", "float" and "string" members of an object to a value holder; false on a member of the wrong
// type.
template <class T>
bool readValues(const Value& object, T& target, std::string* what) {
    // Every member is optional. Values that are absent keep what the target already holds; for an
    // Event these are its definition's defaults.
    if (object.HasMember("int")) {
        int i = 0;
        if (!readInt(object["int"], &i)) {
            *what = "\"int\" is no number";
            return false;
        }
        target.setIntValue(i);
    }
    if (object.HasMember("float")) {
        float f = 0;
        if (!readFloat(object["float"], &f)) {
            *what = "\"float\" is no finite number";
            return false;
        }
        target.setFloatValue(f);
    }
    if (object.HasMember("string")) {
        const Value& s = object["string"];
        if (!s.IsString()) {
            *what = "\"string\" is no string";
            return false;
        }
        // The string is built with its length, so characters past an embedded NUL are kept.
        target.setStringValue(std::string(s.GetString(), s.GetStringLength()));
    }
    return true;
}

bool isTimeKey(const Value& name) {
    // The length is checked first, so the 4-character copy never reads past a shorter name.
    return name.GetStringLength() == 4 && std::string(name.GetString(), 4) == "time";
}

// The latest "time" keyed anywhere inside an animation (bone, slot, event... timelines). Walked with a list
// of its own, so deep nesting costs no call stack.
float latestKeyTime(const Value& animation) {
    // Starting at 0 means negative times never lower the result, and an animation without keys
    // lasts 0.
    float latest = 0.0f;
    std::vector<const Value*> pending{&animation};
    while (!pending.empty()) {
        const Value* v = pending.back();
        pending.pop_back();
        if (v->IsArray()) {
            for (const Value& item : v->GetArray())
                pending.push_back(&item);
        } else if (v->IsObject()) {
            for (const auto& member : v->GetObject()) {
                float t = 0;
                // A "time" member that is not a finite number is walked like any other value. For
                // example, {"bones":{"a":{"rotate":[{"time":0.5},{"time":1.25}]}}} gives 1.25.
                if (isTimeKey(member.name) && readFloat(member.value, &t))
                    latest = std::max(latest, t);
                else
                    pending.push_back(&member.value);
            }
        }
    }
    return latest;
}

}  // namespace

std::unique_ptr<SkeletonData> SkeletonData::readJson(const std::string& json, float scale,
                                                     std::string* error) {
    std::string ignored;
    // Messages go to the caller's string, or to a local one when error is null, so every failure
    // path can assign without checking.
    std::string& err = error ? *error : ignored;
    rapidjson::Document doc;
    if (!cocos2d::parseJson(doc, json)) {
        err = cocos2d::describeJsonError(doc);
        return nullptr;
    }
    if (!doc.IsObject()) {
        err = "the file holds no JSON object";
        return nullptr;
    }
    auto data = std::unique_ptr<SkeletonData>(new SkeletonData());
    data->_scale = scale;

    // All definitions are read before any animation, so keys can name events wherever they appear
    // in the file.
    if (doc.HasMember("events")) {
        const Value& events = doc["events"];
        if (!events.IsObject()) {
            err = "\"events\" is no object";
            return nullptr;
        }
        for (const auto& member : events.GetObject()) {
            std::string name(member.name.GetString(), member.name.GetStringLength());
            if (!member.value.IsObject()) {
                err = "event '" + name + "' is no object";
                return nullptr;
            }
            auto eventData = std::make_unique<EventData>(name);
            std::string what;
            if (!readValues(member.value, *eventData, &what)) {
                err = "event '" + name + "': " + what;
                return nullptr;
            }
            // A repeated name replaces the earlier definition. No key points at it yet, because
            // animations are read afterwards.
            data->_events[name] = std::move(eventData);
        }
    }

    if (doc.HasMember("animations")) {
        const Value& animations = doc["animations"];
        if (!animations.IsObject()) {
            err = "\"animations\" is no object";
            return nullptr;
        }
        for (const auto& member : animations.GetObject()) {
            std::string name(member.name.GetString(), member.name.GetStringLength());
            const Value& animation = member.value;
            if (!animation.IsObject()) {
                err = "animation '" + name + "' is no object";
                return nullptr;
            }
            std::vector<Event> keys;
            if (animation.HasMember("events")) {
                const Value& list = animation["events"];
                if (!list.IsArray()) {
                    err = "animation '" + name + "': \"events\" is no list";
                    return nullptr;
                }
                for (const Value& key : list.GetArray()) {
                    float time = 0;
                    // A key without "time" sits at 0. A negative or non-finite time rejects the
                    // whole file.
                    if (!key.IsObject() || !key.HasMember("name") || !key["name"].IsString() ||
                        (key.HasMember("time") && (!readFloat(key["time"], &time) || time < 0))) {
                        err =
                            "animation '" + name + "': an event key needs a \"name\" and a time of 0 or more";
                        return nullptr;
                    }
                    std::string eventName(key["name"].GetString(), key["name"].GetStringLength());
                    EventData* eventData = data->findEvent(eventName);
                    if (!eventData) {
                        err = "animation '" + name + "': event '" + eventName + "' is not defined";
                        return nullptr;
                    }
                    // The key starts with its definition's values; readValues then overrides the
                    // ones the key gives.
                    Event event(time, *eventData);
                    std::string what;
                    if (!readValues(key, event, &what)) {
                        err = "animation '" + name + "', event '" + eventName + "': " + what;
                        return nullptr;
                    }
                    keys.push_back(std::move(event));
                }
            }
            // The stable sort keeps keys with equal times in file order, so they are raised in
            // that order.
            std::stable_sort(keys.begin(), keys.end(),
                             [](const Event& a, const Event& b) { return a.getTime() < b.getTime(); });
            float duration = 0;
            // An explicit duration wins even when keys lie past it. AnimationState never raises
            // keys after an entry's end.
            if (animation.HasMember("duration")) {
                if (!readFloat(animation["duration"], &duration) || duration < 0) {
                    err = "animation '" + name + "': \"duration\" is no number of 0 or more";
                    return nullptr;
                }
            } else {
                // Event key times count here too, so the last key decides the length when nothing
                // else is keyed later.
                duration = latestKeyTime(animation);
            }
            // A repeated animation name replaces the earlier one.
            data->_animations[name] = std::make_unique<Animation>(name, duration, std::move(keys));
        }
    }
    return data;
}

// The pointer is owned by this SkeletonData and stays valid only as long as it does.
Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

EventData* SkeletonData::findEvent(const std::string& name) const {
    auto it = _events.find(name);
    return it == _events.end() ? nullptr : it->second.get();
}

}  // namespace spine
