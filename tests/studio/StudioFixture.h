// A running scene with the Lua bindings, a private folder for the layout files a test writes, and the
// engine's log lines while the test runs.
#pragma once

#include "../corebind/CoreBindFixture.h"

#include "ClassRows.h"

#include "base/Log.h"
#include "ui/UIWidget.h"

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
        std::string base = std::string(std::getenv("XDG_DATA_HOME")) + "/studio-XXXXXX";
        std::vector<char> name(base.begin(), base.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = std::string(name.data()) + "/";
        run("dir = '" + dir + "'");
        ensureWidgetClass();
        cocos2d::detail::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        cocos2d::detail::setLogSink(nullptr);
        run("dir = nil");
        CoreBindTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Custom widget types answer with "ccui.Widget" objects. Where the UI module is not linked, the test
    // declares that class itself, with a create function.
    void ensureWidgetClass() {
        luaL_getmetatable(L, "ccui.Widget");
        const bool registered = lua_istable(L, -1);
        lua_pop(L, 1);
        if (registered) return;
        static const luaL_Reg methods[] = {{"create", widgetCreate}, {nullptr, nullptr}};
        static const bindings::ClassRow row[] = {
            {"ccui.Widget", "Widget", "cc.Node", &typeid(cocos2d::ui::Widget), nullptr, methods}};
        bindings::registerClassRows(L, row);
    }

    static int widgetCreate(lua_State* state) {
        objectToLua(state, "ccui.Widget", cocos2d::ui::Widget::create());
        return 1;
    }

    void restartWithWidgets() {
        restartLua();
        ensureWidgetClass();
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
