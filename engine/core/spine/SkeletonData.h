// What a skeleton file holds for the animation model: named animations with their durations and timed events,
// and the event definitions with their default values.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace spine {

// An event as the skeleton file defines it; its values are the defaults of every key that names it.
class EventData {
public:
    explicit EventData(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    int getIntValue() const { return _intValue; }
    void setIntValue(int value) { _intValue = value; }
    float getFloatValue() const { return _floatValue; }
    void setFloatValue(float value) { _floatValue = value; }
    const std::string& getStringValue() const { return _stringValue; }
    void setStringValue(const std::string& value) { _stringValue = value; }

private:
    std::string _name;
    int _intValue = 0;
    float _floatValue = 0.0f;
    std::string _stringValue;
};

// One key of an animation's event timeline: its time and its own values.
class Event {
public:
    Event(float time, const EventData& data)
        : _data(&data),
          _time(time),
          _intValue(data.getIntValue()),
          _floatValue(data.getFloatValue()),
          _stringValue(data.getStringValue()) {}

    const EventData& getData() const { return *_data; }
    float getTime() const { return _time; }
    int getIntValue() const { return _intValue; }
    void setIntValue(int value) { _intValue = value; }
    float getFloatValue() const { return _floatValue; }
    void setFloatValue(float value) { _floatValue = value; }
    const std::string& getStringValue() const { return _stringValue; }
    void setStringValue(const std::string& value) { _stringValue = value; }

private:
    const EventData* _data;
    float _time;
    int _intValue;
    float _floatValue;
    std::string _stringValue;
};

class Animation {
public:
    Animation(std::string name, float duration, std::vector<Event> events)
        : _name(std::move(name)), _duration(duration), _events(std::move(events)) {}

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }
    // Sorted by time.
    const std::vector<Event>& getEvents() const { return _events; }
    std::vector<Event>& getEvents() { return _events; }

private:
    std::string _name;
    float _duration;
    std::vector<Event> _events;
};

class SkeletonData {
public:
    // Reads a skeleton file in JSON: "events" maps names to {"int", "float", "string"} defaults; "animations"
    // maps names to animations whose "events" list {"time", "name"} keys (values may override the defaults).
    // An animation lasts its "duration" when it gives one, else until its latest keyed "time" of any
    // timeline. Null with *error set when the text is no such file.
    static std::unique_ptr<SkeletonData> readJson(const std::string& json, float scale, std::string* error);

    // Null when there is none of that name.
    Animation* findAnimation(const std::string& name) const;
    EventData* findEvent(const std::string& name) const;
    float getScale() const { return _scale; }

private:
    float _scale = 1.0f;
    // Events keep pointers to their data: the map never moves its values.
    std::map<std::string, std::unique_ptr<EventData>> _events;
    std::map<std::string, std::unique_ptr<Animation>> _animations;
};

}  // namespace spine
