// Makes timelines from layout files.
#pragma once

#include <string>

namespace cocostudio {
namespace timeline {

class ActionTimeline;

class ActionTimelineCache {
public:
    static ActionTimelineCache* getInstance();

    // A new autoreleased timeline from the file's "duration" and "events"; null when the file cannot be read
    // as a layout (the reason goes to the log). Files are read afresh each time, so an edited layout shows.
    ActionTimeline* createAction(const std::string& fileName);
    ActionTimeline* createActionWithFlatBuffersForSimulator(const std::string& fileName);

private:
    ActionTimelineCache() = default;
};

}  // namespace timeline
}  // namespace cocostudio
