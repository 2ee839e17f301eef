// Armature descriptions read from JSON armature files: {"armatures": [{"name", "bones": [names], "movements":
// [{"name", "duration" in frames, "loop", "events": [{"frame", "bone", "name"}]}]}]}.
#pragma once

#include <string>
#include <vector>

namespace cocostudio {

struct FrameEventData {
    int frame = 0;
    std::string bone;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 0;
    bool loop = true;
    std::vector<FrameEventData> events;  // in frame order
};

struct ArmatureData {
    std::string name;
    std::vector<std::string> bones;
    std::vector<MovementData> movements;

    const MovementData* getMovement(const std::string& movementName) const;
};

// The armatures of one file; false, with the reason, when the file cannot be read or a value has the wrong
// type, an event names no bone of its armature or lies outside its movement.
bool readArmatureFile(const std::string& file, std::vector<ArmatureData>* out, std::string* error);

}  // namespace cocostudio
