// A running scene with the Lua bindings, a skeleton file made for the test, and a recorder of the track
// events that reach Lua, frame by frame.
#pragma once

#include "CoreBindFixture.h"
#include "LuaLog.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// "walk" lasts 1 s (its latest key) with a footstep at 0.5 s; "wave" lasts 0.5 s with a shout at 0.25 s.
inline const char* kHeroSkeleton = R"({
  "skeleton": {"spine": "3.8"},
  "events": {
    "footstep": {"int": 7, "float": 0.25, "string": "left"},
    "shout": {}
  },
  "animations": {
    "walk": {
      "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.0, "angle": 30}]}},
      "events": [{"time": 0.5, "name": "footstep"}]
    },
    "wave": {"duration": 0.5, "events": [{"time": 0.25, "name": "shout", "int": -3, "string": "hi"}]}
  }
})";

class SpineTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        ASSERT_FALSE(dir.empty());
        std::ofstream(dir + "hero.json") << kHeroSkeleton;
        std::ofstream(dir + "hero.atlas") << "hero.png\n";
        run("dir = '" + dir + "'");
        // Every event as "frame:type:animation:loopCount[:event name]".
        run(R"(
            frame = 0
            log = {}
            function rec(e)
                local line = frame .. ':' .. e.type .. ':' .. e.animation .. ':' .. e.loopCount
                if e.eventData then line = line .. ':' .. e.eventData.name end
                log[#log + 1] = line
            end
        )");
    }

    void TearDown() override {
        run("n = nil; log = nil; rec = nil");
        CoreBindTest::TearDown();
    }

    // A skeleton node from the test's files, in the running scene, as the global `n`.
    void makeHero() {
        run("n = sp.SkeletonAnimation:create(dir .. 'hero.json', dir .. 'hero.atlas'); scene:addChild(n)");
    }

    // Frame i runs after steps[i] (a Lua snippet, may be empty) with `frame` set to i + 1.
    std::string play(const std::vector<std::string>& steps, float dt = 0.25f) {
        for (size_t i = 0; i < steps.size(); ++i) {
            run("frame = " + std::to_string(i + 1));
            if (!steps[i].empty()) run(steps[i]);
            cocos2d::testhooks::stepFrame(dt);
        }
        return readLuaLog(L, ",");
    }

    ScratchFolder folder{"spine"};
    const std::string& dir = folder.path();
};
