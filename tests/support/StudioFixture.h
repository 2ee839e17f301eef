// A running scene with the Lua bindings, a private folder for the layout files a test writes, and the
// engine's log lines while the test runs.
#pragma once

#include "CoreBindFixture.h"
#include "ScratchFolder.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class StudioTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        dir = makeScratchFolder("studio");
        ASSERT_FALSE(dir.empty());
        run("dir = '" + dir + "'");
        cocos2d::detail::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        cocos2d::detail::setLogSink(nullptr);
        run("dir = nil");
        CoreBindTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void restartWithDir() {
        restartLua();
        run("dir = '" + dir + "'");
    }

    void write(const std::string& name, const std::string& content) {
        std::ofstream(dir + name, std::ios::binary) << content;
    }

    // The last log line, or "" when nothing was logged.
    std::string lastLog() const { return logLines.empty() ? std::string() : logLines.back(); }

    std::string dir;
    std::vector<std::string> logLines;
};
