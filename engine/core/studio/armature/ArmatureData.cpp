// Reading armature files.
#include "studio/armature/ArmatureData.h"

#include "studio/JsonFile.h"

#include <algorithm>

namespace cocostudio {

namespace {

using rapidjson::Value;

// Any string is accepted as the name; when it is missing or not a string, *out is left as it was.
bool readName(const Value& object, std::string* out) {
    const Value* name = jsonMember(object, "name");
    if (!name || !name->IsString()) return false;
    *out = jsonText(*name);
    return true;
}

// Fills *out in place. A missing "duration" or "loop" keeps the defaults, 0 and true.
bool readMovement(const Value& v, const ArmatureData& armature, MovementData* out, std::string* error) {
    if (!v.IsObject() || !readName(v, &out->name)) {
        *error = "armature '" + armature.name + "': a movement is no object with a \"name\"";
        return false;
    }
    const std::string where = "armature '" + armature.name + "', movement '" + out->name + "': ";
    // Duration is read before the events, so the events are bounded by it whatever the key order
    // in the file.
    if (const Value* duration = jsonMember(v, "duration")) {
        if (!duration->IsInt() || duration->GetInt() < 0) {
            *error = where + "\"duration\" is no whole number of frames, 0 or more";
            return false;
        }
        out->duration = duration->GetInt();
    }
    if (const Value* loop = jsonMember(v, "loop")) {
        if (!loop->IsBool()) {
            *error = where + "\"loop\" is no boolean";
            return false;
        }
        out->loop = loop->GetBool();
    }
    if (const Value* events = jsonMember(v, "events")) {
        if (!events->IsArray()) {
            *error = where + "\"events\" is no list";
            return false;
        }
        for (const Value& e : events->GetArray()) {
            FrameEventData event;
            const Value* frame = e.IsObject() ? jsonMember(e, "frame") : nullptr;
            const Value* bone = e.IsObject() ? jsonMember(e, "bone") : nullptr;
            // The frame must lie in 0..duration inclusive: with duration 4, frame 4 passes and
            // frame 5 fails.
            if (!frame || !frame->IsInt() || frame->GetInt() < 0 || frame->GetInt() > out->duration ||
                !bone || !bone->IsString() || !readName(e, &event.name)) {
                *error =
                    where + "an event needs a \"frame\" from 0 to the duration, a \"bone\" and a \"name\"";
                return false;
            }
            event.frame = frame->GetInt();
            event.bone = jsonText(*bone);
            // Needs the armature's bones already read, which readArmature does before its
            // movements.
            if (std::find(armature.bones.begin(), armature.bones.end(), event.bone) == armature.bones.end()) {
                *error = where + "event '" + event.name + "' names no bone of the armature";
                return false;
            }
            out->events.push_back(std::move(event));
        }
        // A stable sort keeps the file order of events on the same frame, which is the order in
        // which they are reported.
        std::stable_sort(out->events.begin(), out->events.end(),
                         [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    }
    return true;
}

// On failure, the movements read so far stay in *out.
bool readArmature(const Value& v, ArmatureData* out, std::string* error) {
    if (!v.IsObject() || !readName(v, &out->name)) {
        *error = "an armature is no object with a \"name\"";
        return false;
    }
    if (const Value* bones = jsonMember(v, "bones")) {
        if (!bones->IsArray()) {
            *error = "armature '" + out->name + "': \"bones\" is no list";
            return false;
        }
        for (const Value& bone : bones->GetArray()) {
            if (!bone.IsString()) {
                *error = "armature '" + out->name + "': a bone name is no string";
                return false;
            }
            out->bones.push_back(jsonText(bone));
        }
    }
    if (const Value* movements = jsonMember(v, "movements")) {
        if (!movements->IsArray()) {
            *error = "armature '" + out->name + "': \"movements\" is no list";
            return false;
        }
        for (const Value& movement : movements->GetArray()) {
            // Emplaced first so the movement is read in place against *out; a failed movement
            // stays behind half filled.
            out->movements.emplace_back();
            if (!readMovement(movement, *out, &out->movements.back(), error)) return false;
        }
    }
    return true;
}

}  // namespace

// A linear search; with duplicate names, the first movement wins.
const MovementData* ArmatureData::getMovement(const std::string& movementName) const {
    for (const MovementData& movement : movements)
        if (movement.name == movementName) return &movement;
    return nullptr;
}

// Appends to *out without clearing it; on failure, the armatures read so far remain.
bool readArmatureFile(const std::string& file, std::vector<ArmatureData>* out, std::string* error) {
    rapidjson::Document doc;
    if (!readJsonObjectFile(file, doc, error)) return false;
    const Value* armatures = jsonMember(doc, "armatures");
    if (!armatures || !armatures->IsArray()) {
        *error = "\"armatures\" is no list";
        return false;
    }
    for (const Value& armature : armatures->GetArray()) {
        out->emplace_back();
        if (!readArmature(armature, &out->back(), error)) return false;
    }
    return true;
}

}  // namespace cocostudio
