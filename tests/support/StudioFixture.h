// A running scene with the Lua bindings, a private folder for the layout files a test writes, and the
// engine's log lines while the test runs.
#pragma once

#include "CoreBindFixture.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class StudioTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        ASSERT_FALSE(dir.empty());
        run("dir = '" + dir + "'");
    }

    void TearDown() override {
        run("dir = nil");
        CoreBindTest::TearDown();
    }

    void restartWithDir() {
        restartLua();
        run("dir = '" + dir + "'");
    }

    void write(const std::string& name, const std::string& content) { writeFile(dir + name, content); }

    ScratchFolder folder{"studio"};
    const std::string& dir = folder.path();
    LogCapture logs;
};
