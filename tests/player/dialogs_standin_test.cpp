// Message boxes, file dialogs and edit boxes against a stand-in zenity that records its arguments and gives
// the answer the test chose; and what each gives without zenity.
#include "PlayerEditBox.h"
#include "PlayerFileDialog.h"
#include "PlayerMessageBox.h"
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

using player::PlayerMessageBoxServiceProtocol;

namespace {

// Quotes, a shell's special characters, a new line and Chinese: texts must arrive byte for byte.
const std::string kAwkwardText = "引号 \"double\" 'single' $HOME `id` \\back; *.lua\nline 2";

// The stand-in "zenity": records each call's arguments (NUL-separated), its locale variables and any file
// named by --filename, then prints the answer and ends with the status the test set.
const char* const kStandInScript = R"SH(#!/bin/sh
dir=$(dirname "$0")
n=$(ls "$dir" | grep -c '^call-')
printf '%s\0' "$@" > "$dir/call-$n"
printf 'LC_ALL=%s LC_CTYPE=%s' "$LC_ALL" "$LC_CTYPE" > "$dir/locale-$n"
for a in "$@"; do
    case "$a" in --filename=*) cat "${a#--filename=}" > "$dir/file-$n" 2>/dev/null;; esac
done
cat "$dir/answer" 2>/dev/null
exit "$(cat "$dir/status" 2>/dev/null || echo 0)"
)SH";

class StandInZenityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a folder the script path below would be plain "zenity", relative to the working
        // directory.
        ASSERT_FALSE(scratch.path().empty());
        const std::string script = scratch.path() + "zenity";
        writeFile(script, kStandInScript);
        // A PATH lookup runs only a file it may execute, so the mode must include the owner's
        // execute bit.
        ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
        const char* path = std::getenv("PATH");
        // An unset PATH is kept as "", and TearDown then sets PATH to "" rather than removing it.
        savedPath = path ? path : "";
        setenv("PATH", (scratch.path() + ":" + savedPath).c_str(), 1);
    }
    // gtest runs TearDown after a failed assertion too, so a failing test still gets PATH back.
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    // The script reads both files on every call, so one answer holds for all later calls until
    // replaced; the four cancelled calls at the end of the file-dialog test all see
    // "/data/ignored\n" with status 1.
    void answer(const std::string& output, int status) {
        writeFile(scratch.path() + "answer", output);
        writeFile(scratch.path() + "status", std::to_string(status));
    }
    // The arguments of call n (0 first).
    std::vector<std::string> call(int n) const {
        const std::string bytes = readFile(scratch.path() + "call-" + std::to_string(n));
        std::vector<std::string> args;
        std::size_t start = 0;
        // printf '%s\0' ends every argument with a NUL, so splitting on NUL gives the arguments
        // back: "a\0b\0" becomes {"a", "b"}, and an empty argument stays an empty string.
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(bytes.substr(start, end - start));
        return args;
    }
    // Matches whole arguments only, so "--title=x" counts only when the title is exactly x.
    static bool has(const std::vector<std::string>& args, const std::string& arg) {
        return std::find(args.begin(), args.end(), arg) != args.end();
    }

    ScratchFolder scratch;
    std::string savedPath;
};

TEST_F(StandInZenityTest, MessageBoxesShowTheirButtonsAndReturnTheOneChosen) {
    using P = PlayerMessageBoxServiceProtocol;
    const struct {
        int buttons;
        std::string output;
        int status;
        int expected;
        std::vector<std::string> options;
    } cases[] = {
        {P::kButtonsOk, "", 0, P::kAnswerOk, {"--info", "--ok-label=OK"}},
        {17, "", 1, P::kAnswerOk, {"--info"}},
        {P::kButtonsOkCancel, "", 0, P::kAnswerOk, {"--question", "--ok-label=OK", "--cancel-label=Cancel"}},
        {P::kButtonsOkCancel, "", 1, P::kAnswerCancel, {"--question"}},
        {P::kButtonsYesNo, "", 0, P::kAnswerYes, {"--question", "--ok-label=Yes", "--cancel-label=No"}},
        {P::kButtonsYesNo, "", 1, P::kAnswerNo, {"--question"}},
        {P::kButtonsYesNoCancel, "", 0, P::kAnswerYes, {"--question", "--extra-button=No"}},
        {P::kButtonsYesNoCancel, "No\n", 1, P::kAnswerNo, {"--question"}},
        // The window closed: no button printed.
        {P::kButtonsYesNoCancel, "", 1, P::kAnswerCancel, {"--question"}},
        // zenity's own time-out or error.
        {P::kButtonsYesNoCancel, "", 5, P::kAnswerCancel, {"--question"}},
        {P::kButtonsYesNo, "", 255, P::kAnswerNo, {"--question"}},
    };
    // The value given here must come back as --attach= in decimal, as std::to_string writes it.
    player::PlayerMessageBoxServiceWin boxes(0x2a00007);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        answer(c.output, c.status);
        EXPECT_EQ(boxes.showMessageBox(kAwkwardText + " title", kAwkwardText, c.buttons), c.expected);
        const std::vector<std::string> args = call(n++);
        // An empty list means no call file was found for this case, and the option checks below
        // could then prove nothing.
        ASSERT_FALSE(args.empty());
        for (const std::string& option : c.options)
            EXPECT_TRUE(has(args, option)) << option;
        // Title and text must each arrive whole as one argument, with the quotes, dollar,
        // backquotes, backslash and new line unchanged.
        EXPECT_TRUE(has(args, "--title=" + kAwkwardText + " title"));
        EXPECT_TRUE(has(args, "--text=" + kAwkwardText));
        // The text is shown as it is, not read as markup.
        EXPECT_TRUE(has(args, "--no-markup"));
        EXPECT_TRUE(has(args, "--attach=" + std::to_string(0x2a00007)));
        EXPECT_TRUE(has(args, "--modal"));
    }
}

// In the filter text a semicolon separates filters, "|" ends a description and commas separate
// patterns; a filter with no "|" takes its own text as description, as "*.png,*.jpg" shows.
TEST_F(StandInZenityTest, FileDialogsPassFolderAndFiltersAndReturnTheChosenPaths) {
    player::PlayerFileDialogServiceWin dialogs(0);
    const std::string chosen = "/data/dir with blanks/中文 \"quoted\".lua";

    answer(chosen + "\n", 0);
    EXPECT_EQ(dialogs.openFile("Open " + kAwkwardText, "/data/scripts", "Scripts|*.lua,*.luac;*.png,*.jpg"),
              chosen);
    std::vector<std::string> args = call(0);
    EXPECT_TRUE(has(args, "--file-selection"));
    EXPECT_TRUE(has(args, "--title=Open " + kAwkwardText));
    // The starting folder is passed with a slash added after it.
    EXPECT_TRUE(has(args, "--filename=/data/scripts/"));
    EXPECT_TRUE(has(args, "--file-filter=Scripts (*.lua;*.luac) | *.lua *.luac"));
    EXPECT_TRUE(has(args, "--file-filter=*.png,*.jpg (*.png;*.jpg) | *.png *.jpg"));
    EXPECT_FALSE(has(args, "--multiple"));

    // Two files chosen: two full paths.
    answer("/data/a.lua\n" + chosen + "\n", 0);
    // An empty folder and an empty filter text are both allowed.
    EXPECT_EQ(dialogs.openMultipleFiles("Open", "", ""), (std::vector<std::string>{"/data/a.lua", chosen}));
    args = call(1);
    EXPECT_TRUE(has(args, "--multiple"));
    // Paths are separated by new lines, so the output "/data/a.lua\n<chosen>\n" becomes two
    // entries even though the chosen path holds blanks and quotes.
    EXPECT_TRUE(has(args, "--separator=\n"));
    // All files, whatever their names; the starting folder is the current one.
    EXPECT_TRUE(has(args, "--file-filter=All Files (*.*) | *"));
    // getcwd with a null buffer allocates one that the caller must free, as done below; the
    // expected folder is the current one with a slash added.
    char* current = ::getcwd(nullptr, 0);
    EXPECT_TRUE(has(args, "--filename=" + std::string(current) + "/"));
    std::free(current);

    // saveFile's proposed name passes as --filename unchanged, with no slash added.
    answer("/data/new name.txt\n", 0);
    EXPECT_EQ(dialogs.saveFile("Save", "/data/proposed.txt"), "/data/new name.txt");
    args = call(2);
    EXPECT_TRUE(has(args, "--save"));
    EXPECT_TRUE(has(args, "--filename=/data/proposed.txt"));

    answer("/data/folder\n", 0);
    EXPECT_EQ(dialogs.openDirectory("Folder", "/data"), "/data/folder");
    args = call(3);
    EXPECT_TRUE(has(args, "--directory"));
    EXPECT_TRUE(has(args, "--filename=/data/"));

    // Cancelled: nothing, whatever was printed.
    answer("/data/ignored\n", 1);
    EXPECT_EQ(dialogs.openFile("Open", "", ""), "");
    EXPECT_TRUE(dialogs.openMultipleFiles("Open", "", "").empty());
    EXPECT_EQ(dialogs.saveFile("Save", ""), "");
    EXPECT_EQ(dialogs.openDirectory("Folder", ""), "");
}

TEST(FileFilterTest, FilterTextsBecomeDescriptionsAndPatterns) {
    // The last row shows that empty pieces between or after semicolons make no filter, and the
    // first that an empty text gives one filter of all files.
    const struct {
        const char* text;
        std::vector<std::pair<std::string, std::vector<std::string>>> filters;
    } cases[] = {
        {"", {{"All Files (*.*)", {"*.*"}}}},
        {"Scripts|*.lua,*.luac", {{"Scripts (*.lua;*.luac)", {"*.lua", "*.luac"}}}},
        {"*.png,*.jpg", {{"*.png,*.jpg (*.png;*.jpg)", {"*.png", "*.jpg"}}}},
        {"Images|*.png;;Text|*.txt;", {{"Images (*.png)", {"*.png"}}, {"Text (*.txt)", {"*.txt"}}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::vector<std::string>>> got;
        // Description and patterns are copied into pairs so that a whole list can be compared in
        // one EXPECT_EQ.
        for (const player::FileFilter& filter : player::parseFileFilters(c.text))
            got.push_back({filter.description, filter.patterns});
        EXPECT_EQ(got, c.filters) << c.text;
    }
}

TEST_F(StandInZenityTest, EditBoxesStartFromTheirTextAndKeepItWhenCancelled) {
    player::PlayerEditBoxServiceWin edit(0);
    // The edit box's current text is what the entry starts with.
    edit.setText(kAwkwardText);
    answer("typed 中文 'text'\n", 0);
    edit.showSingleLineEditBox(cocos2d::Rect(10, 10, 200, 30));
    EXPECT_EQ(edit.text(), "typed 中文 'text'");
    std::vector<std::string> args = call(0);
    EXPECT_TRUE(has(args, "--entry"));
    EXPECT_TRUE(has(args, "--entry-text=" + kAwkwardText));

    // This cancelled call is call 1; only the unchanged text is checked, not its arguments.
    answer("", 1);
    edit.showSingleLineEditBox(cocos2d::Rect());
    EXPECT_EQ(edit.text(), "typed 中文 'text'");

    // Several lines: the text goes through a private file that zenity opens and that is gone afterwards.
    edit.setText("first\nsecond 中文\n");
    // The font becomes one argument, name and size joined by a blank.
    edit.setFont("Monospace", 12);
    // An answer with no final new line is kept as given, with its inner new line.
    answer("edited\nlines", 0);
    edit.showMultiLineEditBox(cocos2d::Rect());
    EXPECT_EQ(edit.text(), "edited\nlines");
    args = call(2);
    EXPECT_TRUE(has(args, "--text-info"));
    EXPECT_TRUE(has(args, "--editable"));
    EXPECT_TRUE(has(args, "--font=Monospace 12"));
    EXPECT_EQ(readFile(scratch.path() + "file-2"), "first\nsecond 中文\n");
    for (const std::string& arg : args)
        if (arg.rfind("--filename=", 0) == 0) {
            // substr(11) drops the 11 characters of "--filename="; access returns nonzero when the
            // file is gone, as the test requires.
            EXPECT_NE(::access(arg.substr(11).c_str(), F_OK), 0) << arg;
        }
}

TEST_F(StandInZenityTest, AZenityOutsideAUtf8LocaleIsGivenOneForItsTexts) {
    // getenv's pointers may not stay valid once setenv runs, so the values are copied at once; the
    // pointers are used only to tell a set variable from an unset one.
    const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
    const std::string savedValues[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                       saved[2] ? saved[2] : ""};
    // Per row: LANG "C" alone gets LC_CTYPE=C.UTF-8; a LANG already in UTF-8 gets nothing; LC_ALL
    // "POSIX" overrides LANG and is replaced; an LC_CTYPE with "utf8" in lower case counts as
    // UTF-8 and stays.
    const struct {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        const char* seen;
    } cases[] = {
        {"", "", "C", "LC_ALL= LC_CTYPE=C.UTF-8"},
        {"", "", "zh_CN.UTF-8", "LC_ALL= LC_CTYPE="},
        {"POSIX", "", "zh_CN.UTF-8", "LC_ALL=C.UTF-8 LC_CTYPE="},
        {"", "en_US.utf8", "C", "LC_ALL= LC_CTYPE=en_US.utf8"},
    };
    player::PlayerMessageBoxServiceWin boxes(0);
    answer("", 0);
    int n = 0;
    for (const auto& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LC_CTYPE", c.lcCtype, 1);
        setenv("LANG", c.lang, 1);
        boxes.showMessageBox("t", "中文", 0);
        EXPECT_EQ(readFile(scratch.path() + "locale-" + std::to_string(n++)), c.seen) << c.lang;
    }
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    // Variables unset before the test are unset again, so none of the values set here reach later
    // tests.
    for (int i = 0; i < 3; ++i)
        if (saved[i])
            setenv(names[i], savedValues[i].c_str(), 1);
        else
            unsetenv(names[i]);
}

TEST(NoZenityTest, EachServiceGivesItsDefaultAnswerAndSaysSo) {
    ScratchFolder empty;
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // A PATH naming only an empty folder means no zenity can be found.
    setenv("PATH", empty.path().c_str(), 1);
    // From here the capture collects each log line that the failed starts write.
    LogCapture log;
    using P = PlayerMessageBoxServiceProtocol;
    player::PlayerMessageBoxServiceWin boxes(0);
    // Without a dialog, an OK box answers OK and every other set gives its cancelling or negative
    // answer.
    EXPECT_EQ(boxes.showMessageBox("t0", "m", P::kButtonsOk), P::kAnswerOk);
    EXPECT_EQ(boxes.showMessageBox("t1", "m", P::kButtonsOkCancel), P::kAnswerCancel);
    EXPECT_EQ(boxes.showMessageBox("t2", "m", P::kButtonsYesNo), P::kAnswerNo);
    EXPECT_EQ(boxes.showMessageBox("t3", "m", P::kButtonsYesNoCancel), P::kAnswerCancel);
    player::PlayerFileDialogServiceWin dialogs(0);
    EXPECT_EQ(dialogs.openFile("t4", "", ""), "");
    EXPECT_TRUE(dialogs.openMultipleFiles("t5", "", "").empty());
    EXPECT_EQ(dialogs.saveFile("t6", "/x"), "");
    EXPECT_EQ(dialogs.openDirectory("t7", ""), "");
    player::PlayerEditBoxServiceWin edit(0);
    edit.setText("kept");
    // Neither edit box may change the text when nothing could be shown.
    edit.showSingleLineEditBox(cocos2d::Rect());
    edit.showMultiLineEditBox(cocos2d::Rect());
    EXPECT_EQ(edit.text(), "kept");
    // PATH is put back before the log checks; the services are no longer needed.
    setenv("PATH", savedPath.c_str(), 1);

    // 10 is one log line per call above: four message boxes, four file dialogs and two edit boxes.
    EXPECT_EQ(log.containing("zenity could not be started").size(), 10u);
    // One title per kind of service that has a title; each must appear quoted in exactly one line.
    for (const char* title : {"\"t0\"", "\"t3\"", "\"t7\""})
        EXPECT_EQ(log.containing(title).size(), 1u) << title;
}

}  // namespace
