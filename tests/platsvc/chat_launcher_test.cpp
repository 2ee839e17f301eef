// The chat launcher: which links may be opened, the link cut from the page, and the launch's flow.
#include "PlatsvcHelpers.h"

#include "ChatLauncher.h"

#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a link with whether IsWellFormedChatLink accepts it. The link must start with
// the messenger prefix, which may be followed by a slash and a query. These are refused: a longer
// path after the scheme, a space, a quote, a semicolon, command substitution, a newline, a bad or
// cut-off percent escape, the prefix anywhere but the start, and the empty string.
TEST(ChatLauncher, OnlyWellFormedMessengerLinksMayBeOpened) {
    struct Case {
        const char* link;
        bool good;
    } cases[] = {
        {"tencent://message/?uin=123456&Site=qq&Menu=yes", true},
        {"tencent://message?uin=1", true},
        {"tencent://message", true},
        {"tencent://message/?Site=%E5%AE%A2%E6%9C%8D&uin=1", true},
        {"tencent://messages/?uin=1", false},
        {"tencent://message/?uin=1 --help", false},
        {"tencent://message/?uin=1\"", false},
        {"tencent://message/?uin=1';rm", false},
        {"tencent://message/?uin=$(id)", false},
        {"tencent://message/?uin=`id`", false},
        {"tencent://message/?uin=1\n", false},
        {"tencent://message/?uin=%zz", false},
        {"tencent://message/?uin=%4", false},
        {"http://tencent://message/", false},
        {"file:///etc/passwd#tencent://message", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWellFormedChatLink(c.link), c.good) << c.link;
    // Every added character is a digit, so only the length can fail here: the query alone is
    // kChatPageBytes long.
    EXPECT_FALSE(IsWellFormedChatLink("tencent://message/?uin=" + std::string(kChatPageBytes, '1')));
    // The explicit length of 22 keeps the NUL and the "b" after it inside the string. A NUL in the
    // middle is therefore refused rather than ending the link early.
    EXPECT_FALSE(IsWellFormedChatLink(std::string("tencent://message/?a\0b", 22)));
}

// FindChatLink reads only the given byte count. It returns the link from the messenger prefix up
// to the closing quote, or up to the end of the data when no quote follows.
TEST(ChatLauncher, TheLinkIsCutAtTheScriptEndAndNeverReadPastTheData) {
    std::string page = "<script>open(\"tencent://message/?uin=42&Menu=yes\");window.close();</script>";
    EXPECT_EQ(FindChatLink(page.data(), page.size()), "tencent://message/?uin=42&Menu=yes");
    std::string open = "x tencent://message/?uin=7";
    EXPECT_EQ(FindChatLink(open.data(), open.size()), "tencent://message/?uin=7");
    // In the page the prefix starts at byte 14, after the 8 bytes of "<script>", 5 of "open(" and
    // the quote. With 20 bytes read, only 6 bytes of the prefix are inside, so nothing is found.
    EXPECT_EQ(FindChatLink(page.data(), 20), "") << "the prefix lies past the bytes read";
    EXPECT_EQ(FindChatLink("no link here", 12), "");
}

// The account is percent-encoded before it goes into kfguin. In the second call "&" and "=" become
// %26 and %3D, so an account cannot add query parameters of its own.
TEST(ChatLauncher, ThePageAddressCarriesTheAccountAndTheFixedQuery) {
    EXPECT_EQ(BuildChatPageUrl("wpa.example", "800012345"),
              "https://wpa.example/cgi/wpags?kfguin=800012345&p=&s=0&env=1&v=1&a=0&aty=0&sv=0&sp=");
    EXPECT_EQ(BuildChatPageUrl("h", "1&x=2"),
              "https://h/cgi/wpags?kfguin=1%26x%3D2&p=&s=0&env=1&v=1&a=0&aty=0&sv=0&sp=");
    // Only letters, digits and "-._~" stay as they are; every other byte is %XX in upper case.
    EXPECT_EQ(BuildChatPageUrl("h", "Az09-._~ +/%\xE4"),
              "https://h/cgi/wpags?kfguin=Az09-._~%20%2B%2F%25%E4&p=&s=0&env=1&v=1&a=0&aty=0&sv=0&sp=");
}

// The fake stands in for the three operations RunChatLaunch is given: the installed check, the
// page fetch and the link opener. It records each URL fetched and each link opened.
struct FakeDesktop {
    bool installed = true;
    bool fetchOk = true;
    std::string page;
    std::vector<std::string> fetched;
    std::vector<std::string> opened;
    // This runs inside the fetch, so a test can act while a launch is still under way.
    std::function<void()> duringFetch;

    // The lambdas capture this, so the returned ops must not outlive the FakeDesktop.
    ChatLauncherOps ops() {
        return ChatLauncherOps{[this] { return installed; },
                               [this](const std::string& url, std::string& out) {
                                   fetched.push_back(url);
                                   if (duringFetch) duringFetch();
                                   out = page;
                                   return fetchOk;
                               },
                               [this](const std::string& link) {
                                   opened.push_back(link);
                                   return true;
                               }};
    }
};

TEST(ChatLauncher, AMissingMessengerIsToldOnTheMainThreadEveryTime) {
    cocos2d::testhooks::MessageBoxRecorder notices;
    FakeDesktop desktop;
    desktop.installed = false;
    RunChatLaunch("h", "1", desktop.ops());
    RunChatLaunch("h", "1", desktop.ops());
    EXPECT_TRUE(notices.take().empty()) << "shown from the main thread, not the worker";
    // One frame runs the queued notices: one for each of the two launches.
    cocos2d::testhooks::stepFrame();
    auto shown = notices.take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, kChatNotInstalledTitle);
    EXPECT_EQ(shown[0].message, kChatNotInstalledText);
    // With no messenger installed, a launch stops before any fetch.
    EXPECT_TRUE(desktop.fetched.empty());
    EXPECT_FALSE(IsChatLaunchBusy());
}

TEST(ChatLauncher, WithoutAChatHostAndAccountInTheSettingsNothingStarts) {
    cocos2d::testhooks::MessageBoxRecorder notices;
    // OpenQQ reads the host and account from the settings; with both empty it shows no notice and
    // leaves nothing busy.
    OpenQQ();  // the test settings leave both empty
    cocos2d::testhooks::runFrames(3);
    EXPECT_TRUE(notices.take().empty());
    EXPECT_FALSE(IsChatLaunchBusy());
}

TEST(ChatLauncher, ALaunchOpensOnlyTheLinkAndClearsTheBusyFlagOnEveryWayOut) {
    FakeDesktop desktop;
    desktop.page = "var a = \"tencent://message/?uin=42\");location.href='x';";
    bool busyDuringFetch = false;
    desktop.duringFetch = [&] {
        busyDuringFetch = IsChatLaunchBusy();
        // The busy flag is set at this point, so the nested launch returns without fetching and
        // fetched stays at one.
        RunChatLaunch("h", "1", desktop.ops());  // a second launch while the first fetches returns at once
    };
    RunChatLaunch("h", "1", desktop.ops());
    EXPECT_TRUE(busyDuringFetch);
    EXPECT_EQ(desktop.fetched.size(), 1u);
    // Only the link up to its closing quote is opened; the rest of the page is dropped.
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"tencent://message/?uin=42"});
    EXPECT_FALSE(IsChatLaunchBusy());

    desktop.duringFetch = nullptr;
    desktop.fetchOk = false;
    // A failed fetch must still clear the busy flag.
    RunChatLaunch("h", "1", desktop.ops());
    EXPECT_FALSE(IsChatLaunchBusy());
    desktop.fetchOk = true;
    // The space in this link fails the well-formedness check, so the page is fetched but nothing
    // is opened.
    desktop.page = "open(\"tencent://message/?uin=1 && evil\");";
    RunChatLaunch("h", "1", desktop.ops());
    // Fetches so far: the first launch, the failed one and this one.
    EXPECT_EQ(desktop.fetched.size(), 3u) << "a failed fetch does not stop the next launch";
    EXPECT_EQ(desktop.opened.size(), 1u) << "a malformed link is not opened";
}

}  // namespace
