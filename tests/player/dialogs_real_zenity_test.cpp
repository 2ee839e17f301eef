// A message box through the real zenity on an X server of the test's own, answered with xdotool as a user
// would: keys pressed on the shared display would reach whichever test's window had the focus.
#include "PlayerMessageBox.h"
#include "PlayerTestSupport.h"
#include "PrivateXServer.h"

#include "platform/ProcessSpawn.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <future>

namespace {

// Runs xdotool with the arguments; its output, or "" when it failed.
std::string xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    cocos2d::ProcessRunOptions options;
    options.captureOutput = true;
    options.timeout = std::chrono::seconds(10);
    cocos2d::ProcessRunResult result = cocos2d::runProcess(argv, options);
    return result.exited && result.exitStatus == 0 ? result.output : std::string();
}

// Presses the key in the dialog titled so, until the dialog has answered or the wait limit passes.
int answerWithKey(std::future<int>& answer, const std::string& title, const char* key) {
    const auto deadline = std::chrono::steady_clock::now() + playertest::kWaitLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string window = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
        window = window.substr(0, window.find('\n'));
        if (!window.empty()) {
            // Other tests' windows come and go on the same server: focus the dialog, then press at once.
            xdotool({"windowfocus", "--sync", window});
            xdotool({"key", "--window", window, key});
        }
        if (answer.wait_for(std::chrono::milliseconds(500)) == std::future_status::ready) return answer.get();
    }
    return -1;
}

TEST(RealZenityTest, AUserAnswersAMessageBoxWithTheKeyboard) {
    testsupport::PrivateXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    // zenity and xdotool, started by this process, find the server through DISPLAY.
    ::setenv("DISPLAY", server.display().c_str(), 1);
    using P = player::PlayerMessageBoxServiceProtocol;
    player::PlayerMessageBoxServiceWin boxes(0);
    // A dialog nobody answers ends with the test.
    boxes.dialog().setWaitLimit(std::chrono::seconds(60));
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"Return", P::kAnswerYes},  // the default button
        {"Escape", P::kAnswerCancel},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string title =
            "halvora question " + std::to_string(::getpid()) + "-" + std::to_string(n++);
        std::future<int> answer = std::async(std::launch::async, [&boxes, title] {
            return boxes.showMessageBox(title, "继续吗? \"yes\" <b>not bold</b> & more",
                                        P::kButtonsYesNoCancel);
        });
        EXPECT_EQ(answerWithKey(answer, title, c.key), c.expected);
        if (answer.valid()) answer.wait();
    }
}

}  // namespace
