// Timelines from layout files.
#include "studio/timeline/ActionTimelineCache.h"

#include "base/Log.h"
#include "studio/LayoutFile.h"
#include "studio/timeline/ActionTimeline.h"

namespace cocostudio {
namespace timeline {

namespace {
// Made on first use and never destroyed.
ActionTimelineCache* g_cache = nullptr;
}

ActionTimelineCache* ActionTimelineCache::getInstance() {
    if (!g_cache) g_cache = new ActionTimelineCache();
    return g_cache;
}

ActionTimeline* ActionTimelineCache::createAction(const std::string& fileName) {
    rapidjson::Document doc;
    std::string error;
    LayoutTimelineEntry entry;
    // Both the document and its timeline must read; either error is logged with the file name.
    if (!readLayoutDocument(fileName, doc, &error) || !readLayoutTimeline(doc, &entry, &error)) {
        cocos2d::log("ActionTimelineCache: %s: %s", fileName.c_str(), error.c_str());
        return nullptr;
    }
    ActionTimeline* timeline = ActionTimeline::create();
    if (!timeline) return nullptr;
    timeline->setDuration(entry.duration);
    // Each entry pairs a frame index (first) with an event name (second).
    for (const auto& event : entry.events) {
        EventFrame* frame = EventFrame::create();
        // A frame that fails to be made is skipped, and the others are still added.
        if (!frame) continue;
        frame->setFrameIndex(static_cast<unsigned int>(event.first));
        frame->setEvent(event.second);
        // addFrame keeps the frames in index order, with file order within one index.
        timeline->addFrame(frame);
    }
    return timeline;
}

// Reads the same layout file in the same way as createAction.
ActionTimeline* ActionTimelineCache::createActionWithFlatBuffersForSimulator(const std::string& fileName) {
    return createAction(fileName);
}

}  // namespace timeline
}  // namespace cocostudio
