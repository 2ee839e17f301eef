// The gg entries: argument-count rules, bit operations, the desktop answers, marshalling glue and the log.
#include "WholeFiles.h"
#include "gg_fixture.h"

#include "MainScene.h"
#include "ProgramLog.h"

#include "LuaScriptHandlerMgr.h"

namespace {

// One script call and the text the results must render to.
struct Case {
    const char* call;
    const char* expected;  // "n:v1,v2" (n results, tostring of each), or "error:" for a raised Lua error
};

// The text the desktop build gives for features it lacks. Several tests expect it in callback
// answers.
const std::string kNotOnWindows = gg::kNotOnWindowsGbk;

}  // namespace

class GgLibraryTest : public GgTest {
protected:
    // An "error:" expectation accepts any error message, because only the "error:" prefix is
    // checked. All other expectations must match exactly.
    void check(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const std::string got = results(c.call);
            if (std::string(c.expected) == "error:")
                EXPECT_EQ(got.rfind("error:", 0), 0u) << c.call << " gave " << got;
            else
                EXPECT_EQ(got, c.expected) << c.call;
        }
    }
};

// A binding called with the wrong number or type of arguments returns no values instead of
// raising. The three "error:" rows at the end raise a Lua error instead.
TEST_F(GgLibraryTest, ArgumentCountRulesGiveNoResultsWhenBroken) {
    // TableToBuf returns the packed bytes and their length: 1 as a little-endian int is 01 00 00
    // 00, length 4.
    check({
        {"(function(s, n) return s == '\\1\\0\\0\\0', n end)(gg.TableToBuf({a = 1}, 'int a;'))", "2:true,4"},
        {"gg.TableToBuf({a = 1})", "0:"},
        {"gg.TableToBuf('not a table', 'int a;')", "0:"},
        {"gg.BufToTable('\\1\\0\\0\\0', 4, 'int a;').a", "1:1"},
        {"select(2, gg.BufToTable('\\1\\0\\0\\0', 4, 'int a;'))", "1:4"},
        {"gg.BufToTable('\\1\\0\\0\\0', 4)", "0:"},
        {"gg.BufToTable('\\1\\0\\0\\0', 4, 'int a;', 8, {}, 6)", "0:"},
        {"gg.MD5('abc')", "1:900150983cd24fb0d6963f7d28e17f72"},
        {"gg.MD5()", "0:"},
        {"gg.MD5('a', 'b')", "0:"},
        {"#gg.EncryptMobileInfo()", "1:147"},
        {"gg.EncryptMobileInfo(1)", "0:"},
        {"gg.NetTest('127.0.0.1', 1)", "0:"},
        {"gg.NetTest('127.0.0.1', 1, function() end, 4)", "0:"},
        {"gg.NetTest('127.0.0.1', 1, 'not a function')", "0:"},
        {"gg.GBKTOUTF8('中文')", "1:中文"},
        {"gg.GBKTOUTF8('')", "1:"},
        {"gg.GBKTOUTF8()", "0:"},
        {"gg.UTF8TOGBK('中文')", "1:中文"},
        {"gg.UTF8TOGBK()", "0:"},
        {"gg.SaveImageToPhotos('x.png')", "0:"},
        {"gg.WeiXinOnce(1, 'text', 'extra')", "0:"},
        {"gg.setOrientation(1)", "0:"},
        {"gg.UnLockScreen(1)", "0:"},
        {"gg.DebugLog('x')", "0:"},
        {"gg.WriteLog()", "error:"},
        {"gg.WriteVMID()", "error:"},
        {"gg.BitO()", "error:"},
        {"type(gg.clock())", "1:number"},
    });
}

// Shift counts are taken modulo 32. 1 << 33 is 1 << 1 = 2, 256 >> 36 is 256 >> 4 = 16, and 1 << -1
// becomes 1 << 31. Right shifts keep the sign (-8 >> 1 = -4). An unknown operator returns the
// first operand, while an empty one returns nothing.
TEST_F(GgLibraryTest, BitOperationsWorkOnThirtyTwoBits) {
    check({
        {"gg.BitO('<<', 1, 33)", "1:2"},
        {"gg.BitO('<<', 1, -1)", "1:-2147483648"},
        {"gg.BitO('<<', 3, 30)", "1:-1073741824"},
        {"gg.BitO('>>', -8, 1)", "1:-4"},
        {"gg.BitO('>>', -1, 31)", "1:-1"},
        {"gg.BitO('>>', 256, 36)", "1:16"},
        {"gg.BitO('|', 5, 2)", "1:7"},
        {"gg.BitO('&', 6, 3)", "1:2"},
        {"gg.BitO('^', 6, 3)", "1:5"},
        {"gg.BitO('~', 0, 99)", "1:-1"},
        {"gg.BitO('?', 5, 1)", "1:5"},
        {"gg.BitO('', 5, 1)", "0:"},
        {"gg.BitO('&', 0xFFFFFFFF, 1)", "1:0"},  // out of the 32-bit range reads as -2^31
        {"gg.BitO('|', 1)", "0:"},
        {"gg.BitO('|', 'x', 1)", "0:"},
    });
}

// Bindings for features the desktop lacks give fixed answers or nothing.
TEST_F(GgLibraryTest, DesktopAnswersForOtherPlatformsFeatures) {
    check({
        {"gg.checkVPN()", "1:0"},
        {"gg.GetSchemeData()", "1:"},
        {"gg.AdjustGetAdID()", "1:windows no adid"},
        {"gg.AdjustAttribution2dx().campaign", "1:campaign"},
        {"gg.AdjustAttribution2dx().clickLabel", "1:clickLabel"},
        {"gg.WeiXinReg(1, 2)", "0:"},
        {"gg.SendMsgToWX()", "0:"},
        {"gg.WeiXinShare('a')", "0:"},
        {"gg.LogonByWeiXin()", "0:"},
        {"gg.GetWeiXinVer()", "0:"},
        {"gg.shareToApp(1)", "0:"},
        {"gg.AdjustStart()", "0:"},
        {"gg.AdjustEvent('e')", "0:"},
        {"gg.AdjustEventRevenue('e', 1)", "0:"},
        {"gg.AdjustgetGoogleAdId()", "0:"},
    });
    // The SD path is the documents folder with a trailing slash.
    EXPECT_EQ(eval("gg.GetSDPath()"), documents.string() + "/");
    // Walks the gg table with lua_next and counts keys named GetSDPath, to show the name is
    // registered once.
    int keys = 0;
    lua_getglobal(L, "gg");
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        keys += lua_isstring(L, -2) && std::string(lua_tostring(L, -2)) == "GetSDPath";
    lua_pop(L, 1);
    EXPECT_EQ(keys, 1);
}

// BufToTable decodes only the bytes of the string it gets, whatever size is passed, and fails on a
// field that starts inside the data but runs past it.
TEST_F(GgLibraryTest, BufToTableDecodesOnlyTheBytesGiven) {
    check({
        // size beyond the data: only the data is decoded, so the second field is absent
        {"select(2, gg.BufToTable('\\1\\0\\0\\0', 8, 'int a;\\nint b;'))", "1:4"},
        {"gg.BufToTable('\\1\\0\\0\\0', 8, 'int a;\\nint b;').b", "1:nil"},
        {"gg.BufToTable('\\1\\0\\0\\0', -1, 'int a;')", "0:"},
        // a field that begins inside the data but does not fit fails the decode
        {"gg.BufToTable('\\1\\0', 2, 'int a;')", "0:"},
        // pack 1 puts the int right behind the byte
        {"gg.BufToTable('\\7\\1\\0\\0\\0', 5, 'BYTE c;\\nint a;', 1).a", "1:1"},
    });
}

TEST_F(GgLibraryTest, WeiXinOnceAnswersBeforeItReturns) {
    MainScene* scene = MainScene::getInstance();
    // The extra reference keeps the scene alive for the test; it is released at the end.
    scene->retain();
    run("calls = {}; for i = 1, 2 do gg.WeiXinOnce(0, 'text', 'extra', function(code, text) "
        "calls[#calls + 1] = i .. ':' .. code .. ':' .. text end) end");
    // Both callbacks have run by the time the chunk returns, so the answer comes synchronously.
    EXPECT_EQ(eval("#calls"), "2");
    EXPECT_EQ(eval("calls[1]"), "1:0:" + kNotOnWindows);
    EXPECT_EQ(eval("calls[2]"), "2:0:" + kNotOnWindows);
    EXPECT_EQ(gg::PendingWeiXinText(), "text");
    // The second call replaced the first handler.
    int kept = 0;
    // Counts this scene's handlers of the WeiXin-once kind. A count of one shows registration
    // replaces and never stacks.
    for (const auto& pair : cocos2d::ScriptHandlerMgr::getInstance()->getHandlers().at(scene))
        kept += pair.first == cocos2d::ScriptHandlerMgr::HANDLER_WEIXIN_ONCE;
    EXPECT_EQ(kept, 1);
    run("calls = nil");
    // Removes the handler and the slot, so later tests start without them.
    cocos2d::ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(scene);
    scene->onWeiXinOnceResult = nullptr;
    scene->release();
}

TEST_F(GgLibraryTest, AWeiXinShareAnswersTheSceneWithItsTextInCodePage936) {
    MainScene* scene = MainScene::getInstance();
    scene->retain();
    std::vector<std::pair<int, std::string>> answers;
    scene->onShareResult = [&answers](int code, const char* text) { answers.emplace_back(code, text); };
    // "\nWindows 下不支持此功能\n分享到微信_" and the kind, "聊天" (chat) or "朋友圈" (moments), in code page
    // 936.
    const std::string heading =
        "\nWindows "
        "\xcf\xc2\xb2\xbb\xd6\xa7\xb3\xd6\xb4\xcb\xb9\xa6\xc4\xdc\n\xb7\xd6\xcf\xed\xb5\xbd\xce\xa2\xd0\xc5_";
    // Kind 2 and kind 0 end the heading with different texts. The "%s" in the title must come
    // through literally, not be used as a format.
    gg::ShareToWeiXin(2, "title %s", "about", "http://x/", "http://x/p.png");
    gg::ShareToWeiXin(0, "", "", "", "");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 1);
    EXPECT_EQ(answers[0].second, heading +
                                     "\xc1\xc4\xcc\xec\ntitle:title %s\ndescriptor:about\nurl:http://x/\n"
                                     "urlpic:http://x/p.png\n");
    EXPECT_EQ(answers[1].second, heading + "\xc5\xf3\xd3\xd1\xc8\xa6\ntitle:\ndescriptor:\nurl:\nurlpic:\n");
    // Without a slot the share only goes to the debug log.
    scene->onShareResult = nullptr;
    gg::ShareToWeiXin(1, "t", "d", "u", "p");
    EXPECT_EQ(answers.size(), 2u);
    scene->release();
}

// A binding that the library does not list: it reads its integer and answers nothing.
TEST_F(GgLibraryTest, TheUnlistedOrientationBindingReadsItsIntegerAndDoesNothing) {
    // Registered as a global only for this test, and cleared at its end.
    lua_register(L, "unlistedOrientation", gg::SetOrientationUnlisted);
    check({{"unlistedOrientation(1)", "0:"},
           {"unlistedOrientation('portrait')", "0:"},
           {"unlistedOrientation()", "0:"}});
    // No value in the gg table may be this C function.
    int listed = 0;
    lua_getglobal(L, "gg");
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        listed += lua_tocfunction(L, -1) == gg::SetOrientationUnlisted;
    lua_pop(L, 1);
    EXPECT_EQ(listed, 0);
    run("unlistedOrientation = nil");
}

// The answer comes on later frames, never during the call. Only the second registration's callback
// answers, once.
TEST_F(GgLibraryTest, SaveImageToPhotosAnswersHalfASecondLater) {
    MainScene* scene = MainScene::getInstance();
    scene->retain();
    const std::string image = (documents / "shot.png").string();
    std::ofstream(image) << "png";
    struct Row {
        std::string path;
        std::string text;
    };
    const Row rows[] = {{image, kNotOnWindows}, {(documents / "missing.png").string(), "未找到对应的文件!"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        run("answers = {}; for i = 1, 2 do gg.SaveImageToPhotos('" + row.path +
            "', function(code, text) answers[#answers + 1] = i .. ':' .. code .. ':' .. text end) end");
        EXPECT_EQ(eval("#answers"), "0");
        EXPECT_TRUE(pumpUntil([&] { return eval("#answers") != "0"; }, 5.0));
        // Forty more frames pass a second check time. A count still at one shows no repeat answer.
        cocos2d::testhooks::runFrames(40);  // past a second check time: only one answer comes
        EXPECT_EQ(eval("#answers"), "1");
        EXPECT_EQ(eval("answers[1]"), "2:0:" + row.text);
    }
    run("answers = nil");
    cocos2d::ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(scene);
    scene->onSaveImageResult = nullptr;
    scene->release();
}

// Script text goes into the log as given: "%d" and "%s" stay as they are. A missing traceback
// argument writes nothing, and nil writes an empty line.
TEST_F(GgLibraryTest, LogLinesCarryScriptTextLiterally) {
    OpenLogFile();
    const std::string path = cocos2d::FileUtils::getInstance()->getWritablePath() + kLogFileName;
    run("gg.WriteLog('script %d %s line')");
    run("buglyReportLuaException('attempt to call nil %d', 'stack traceback:')");
    run("buglyReportLuaException('absent traceback')");
    run("buglyReportLuaException('nil traceback', nil)");
    const std::string log = readFile(path);
    EXPECT_NE(log.find("\tscript %d %s line\n"), std::string::npos);
    EXPECT_NE(log.find("\t\n代码错误信息Begin============================\nattempt to call nil %d\nstack "
                       "traceback:\n代码错误信息Begin============================\n\n"),
              std::string::npos);
    EXPECT_EQ(log.find("absent traceback"), std::string::npos) << "an absent argument does not convert";
    EXPECT_NE(log.find("\nnil traceback\n\n"), std::string::npos) << "nil converts to the empty text";
}
