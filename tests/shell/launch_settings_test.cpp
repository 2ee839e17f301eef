// Launch settings: every option read from the command line, path forms, and the written-back arguments.
#include "LaunchSettings.h"
#include "ScratchFolder.h"
#include "studio/LocalizationManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// A program name is put in front because the parser treats the first element as the program and
// never reads it as an option.
LaunchSettings parsed(Args arguments) {
    arguments.insert(arguments.begin(), "halvora");
    LaunchSettings settings;
    settings.parseArguments(arguments);
    return settings;
}

// Splits a display line the way a command line is read back: quotes group, backslashes escape only quotes.
Args splitCommandLine(const std::string& line) {
    Args out;
    std::string current;
    bool inQuotes = false, started = false;
    // The display quoting is undone one character at a time. started marks that an argument has
    // begun, so a pair of quotes with nothing inside still yields an empty argument.
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\') {
            size_t n = 0;
            // A run of n backslashes before a quote gives n/2 backslashes, and an odd n makes the
            // quote literal. For example, three backslashes and a quote give one backslash and a
            // quote character.
            while (i < line.size() && line[i] == '\\')
                ++n, ++i;
            if (i < line.size() && line[i] == '"') {
                current.append(n / 2, '\\');
                if (n % 2) {
                    current += '"';
                } else {
                    --i;  // the quote toggles on the next round
                }
            } else {
                // Backslashes not followed by a quote are kept as typed. The index steps back
                // because the for loop advances it again.
                current.append(n, '\\');
                --i;
            }
            started = true;
        } else if (c == '"') {
            inQuotes = !inQuotes;
            started = true;
        } else if (c == ' ' && !inQuotes) {
            if (started) out.push_back(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started) out.push_back(current);
    return out;
}

TEST(LaunchSettingsTest, EachOptionReadsBackAsTheWrittenCommandLine) {
    // The default resolution and console state are always written, so they form the tail of every
    // line. Position, debugger, listen and search parts come after this tail.
    const std::string tail = "-resolution 960x640 -console enable";
    struct Case {
        // Paths: the work folder gains a trailing slash and forward slashes. Entry and writable
        // path default to it, and a relative entry or debug log is joined to it, as "/g/" plus
        // "src\main.lua" gives "/g/src/main.lua".
        Args arguments;
        // Values: a resolution needs two positive parts, and an oversized number clamps to
        // 2147483647. -portrait swaps the default to 640x960. A scale shows with two decimals
        // (0.333 as 0.33), while 0, negatives, nan and 2 leave it out. Only the exact word
        // "enable" enables the console, and the last repeat wins.
        std::string line;
    } cases[] = {
        {{}, tail},
        {{"-workdir", "/home/u/game"},
         "-workdir \"/home/u/game/\" -entry \"/home/u/game/\" -writable-path \"/home/u/game/\" " + tail},
        {{"-workdir", "\\srv\\game/"},
         "-workdir \"/srv/game/\" -entry \"/srv/game/\" -writable-path \"/srv/game/\" " + tail},
        {{"-entry", "src/main.lua", "-workdir", "/g"},
         "-workdir \"/g/\" -entry \"/g/src/main.lua\" -writable-path \"/g/\" " + tail},
        {{"-workdir", "/g", "-entry", "src\\main.lua"},
         "-workdir \"/g/\" -entry \"/g/src/main.lua\" -writable-path \"/g/\" " + tail},
        {{"-workdir", "/g", "-writable-path", "/data/save"},
         "-workdir \"/g/\" -entry \"/g/\" -writable-path \"/data/save/\" " + tail},
        {{"-resolution", "1280x720"}, "-resolution 1280x720 -console enable"},
        {{"-resolution", "1280"}, tail},
        {{"-resolution", "x720"}, tail},
        {{"-resolution", "0x720"}, tail},
        {{"-resolution", "800x"}, tail},
        {{"-resolution", "-portrait"}, tail},  // the value is consumed even when unusable
        {{"-resolution", "99999999999x2"}, "-resolution 2147483647x2 -console enable"},
        {{"-portrait"}, "-resolution 640x960 -console enable"},
        {{"-resolution", "100x200", "-landscape"}, tail},
        {{"-scale", "0.5"}, "-resolution 960x640 -scale 0.5 -console enable"},
        {{"-scale", "0.333"}, "-resolution 960x640 -scale 0.33 -console enable"},
        {{"-scale", "0"}, tail},
        {{"-scale", "-0.5"}, tail},
        {{"-scale", "nan"}, tail},
        {{"-scale", "2"}, tail},
        {{"-console", "disable"}, "-resolution 960x640 -console disable"},
        {{"-console", "Enable"}, "-resolution 960x640 -console disable"},
        {{"-console", "disable", "-console", "enable"}, tail},
        {{"-position", "10,20"}, tail + " -position 10,20"},
        {{"-position", "10"}, tail},
        {{"-position", ",20"}, tail},
        {{"-position", "0,20"}, tail},
        {{"-debugger", "codeide"}, tail + " -debugger codeide"},
        {{"-debugger", "studio"}, tail + " -debugger studio"},
        {{"-debugger", "gdb"}, tail},
        {{"-listen", "127.0.0.1"}, tail + " -listen 127.0.0.1"},
        {{"-port", "-listen", "::1"}, tail + " -listen ::1"},
        {{"-search-path", "a;;b;"}, tail + " -search-path \"a\";\"\";\"b\";"},
        {{"-first-search-path", "x"}, tail + " -first-search-path \"x\";"},
        {{"-write-debug-log", "dbg.txt", "-workdir", "/g"},
         "-workdir \"/g/\" -entry \"/g/\" -writable-path \"/g/\" -resolution 960x640 -write-debug-log "
         "/g/dbg.txt "
         "-console enable"},
        {{"-write-debug-log", "/var/log/d.txt"},
         "-resolution 960x640 -write-debug-log /var/log/d.txt -console enable"},
        {{"-WORKDIR", "/g"}, tail},
        {{"-entry"}, tail},
        {{"-resolution", "800x600", "-entry"}, "-resolution 800x600 -console enable"},
    };
    // More rules in the table: a position needs both numbers, and "0,20" writes nothing. Only
    // codeide and studio are debuggers. -port takes no value, so a following -listen is still
    // read. Search folders are each quoted and ended by ';', with empty ones kept. Option names
    // are case-sensitive, and a trailing option without its value is dropped while earlier ones
    // stay.
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += a + " ";
        SCOPED_TRACE(shown);
        // The whole line is compared, so the order of the parts is checked too.
        EXPECT_EQ(c.line, parsed(c.arguments).buildCommandLine(LaunchSettings::kArgAll));
    }
}

// A default object has the app menu on, resize, retina and debug log off, and ports 6010 and 6020.
// These flags, like a position with x of zero, leave no written part yet are stored.
TEST(LaunchSettingsTest, FlagsWithoutWrittenFormAreSet) {
    LaunchSettings plain;
    EXPECT_TRUE(plain.appMenu());
    EXPECT_FALSE(plain.resizeWindow());
    EXPECT_FALSE(plain.retinaDisplay());
    EXPECT_FALSE(plain.writeDebugLog());
    EXPECT_EQ(6010, plain.consolePort());
    EXPECT_EQ(6020, plain.uploadPort());

    LaunchSettings set = parsed({"-resize-window", "-retina-display", "-app-menu", "-position", "0,7"});
    EXPECT_TRUE(set.resizeWindow());
    EXPECT_TRUE(set.retinaDisplay());
    EXPECT_TRUE(set.appMenu());
    EXPECT_EQ(cocos2d::Vec2(0, 7), set.windowOffset());
    // The list keeps the empty folder between two separators but drops the one after the final
    // ';'.
    EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), parsed({"-search-path", "a;;b;"}).searchFolders());
}

// A fresh object stores the script and writable paths as the "$(PROJDIR)/" placeholder. With no
// project folder, the script path resolves to empty and those two parts are not written.
TEST(LaunchSettingsTest, PathsUnderTheProjectFolderFollowIt) {
    LaunchSettings fresh;
    EXPECT_EQ("$(PROJDIR)/", fresh.storedScriptFile());
    EXPECT_EQ("$(PROJDIR)/", fresh.storedWritablePath());
    EXPECT_EQ("", fresh.scriptFilePath());
    EXPECT_EQ("", fresh.buildCommandLine(LaunchSettings::kArgEntry | LaunchSettings::kArgWritablePath));

    // The work folder gains its slash. The writable path stays stored as the placeholder while
    // resolving to "/g/".
    LaunchSettings settings = parsed({"-workdir", "/g"});
    EXPECT_EQ("/g/", settings.projectFolder());
    EXPECT_EQ("$(PROJDIR)/", settings.storedWritablePath());
    EXPECT_EQ("/g/", settings.writablePath());

    // A script under the project folder is stored relative to the placeholder, so it follows a
    // later project change. "/g/src/main.lua" is stored as "$(PROJDIR)/src/main.lua" and then
    // reads as "/h/src/main.lua".
    settings.setScriptFile("/g/src/main.lua");
    EXPECT_EQ("$(PROJDIR)/src/main.lua", settings.storedScriptFile());
    settings.setProjectFolder("/h");
    EXPECT_EQ("/h/src/main.lua", settings.scriptFilePath());
    EXPECT_EQ("/h/", settings.writablePath());

    // A script outside the project folder is stored as given.
    settings.setScriptFile("/elsewhere/main.lua");
    EXPECT_EQ("/elsewhere/main.lua", settings.storedScriptFile());

    // Without a chosen file, the debug log sits in the project folder as debug.log. An absolute
    // choice replaces it.
    EXPECT_EQ("/h/debug.log", settings.debugLogFilePath());
    settings.setDebugLogFile("/tmp/d.log");
    EXPECT_EQ("/tmp/d.log", settings.debugLogFilePath());

    // An empty search list gives ";". searchString skips the empty folder, prefixes relative ones
    // with the placeholder and turns backslashes into slashes. searchPathString joins them to the
    // project folder instead, giving "/h//res".
    EXPECT_EQ(";", settings.searchPathString());
    settings.addSearchFolder("");
    settings.addSearchFolder("res");
    settings.addSearchFolder("/abs\\lib");
    EXPECT_EQ("$(PROJDIR)/res;/abs/lib", settings.searchString());
    EXPECT_EQ("/h//res;/abs/lib;;", settings.searchPathString());
}

// Sizes with a zero or negative side, and scales of zero or below, are ignored, leaving 960x640
// and 1.0.
TEST(LaunchSettingsTest, FrameSizeSettersKeepOnlyUsableValues) {
    LaunchSettings s;
    s.setFrameSize(cocos2d::Size(0, 100));
    s.setFrameSize(cocos2d::Size(100, -1));
    EXPECT_EQ(cocos2d::Size(960, 640), s.frameSize());
    s.setFrameScale(0);
    s.setFrameScale(-2);
    EXPECT_EQ(1.0f, s.frameScale());

    struct Case {
        cocos2d::Size size;
        bool landscape;
        cocos2d::Size expected;
    } cases[] = {
        {{960, 640}, true, {960, 640}},  {{640, 960}, true, {960, 640}}, {{960, 640}, false, {640, 960}},
        {{640, 960}, false, {640, 960}}, {{500, 500}, true, {500, 500}}, {{500, 500}, false, {500, 500}},
    };
    // setLandscape and setPortrait swap the sides when needed so the wider side matches the
    // orientation. A square size stays as it is.
    for (const Case& c : cases) {
        LaunchSettings t;
        t.setFrameSize(c.size);
        if (c.landscape)
            t.setLandscape();
        else
            t.setPortrait();
        EXPECT_EQ(c.expected, t.frameSize()) << c.size.width << "x" << c.size.height << " " << c.landscape;
    }
}

// Values with blanks, embedded quotes, a trailing backslash and an escaped quote check writing and
// reading against each other. Arguments that are written, parsed again and written again must be
// identical.
TEST(LaunchSettingsTest, WrittenArgumentsReadBackToTheSameSettings) {
    LaunchSettings original = parsed({"-workdir",
                                      "/games/my \"best\" game",
                                      "-entry",
                                      "src/a b.lua",
                                      "-writable-path",
                                      "/save dir",
                                      "-resolution",
                                      "1136x640",
                                      "-scale",
                                      "0.75",
                                      "-write-debug-log",
                                      "/tmp/debug.log",
                                      "-console",
                                      "disable",
                                      "-position",
                                      "-5,12",
                                      "-debugger",
                                      "studio",
                                      "-listen",
                                      "0.0.0.0",
                                      "-search-path",
                                      "one;two words;C:\\tail\\",
                                      "-first-search-path",
                                      "first\\\"q;"});
    const Args argv = original.buildArguments(LaunchSettings::kArgAll);

    Args fromArgv = argv;
    fromArgv.insert(fromArgv.begin(), "halvora");
    LaunchSettings viaArgv;
    viaArgv.parseArguments(fromArgv);
    EXPECT_EQ(argv, viaArgv.buildArguments(LaunchSettings::kArgAll));
    EXPECT_EQ(original.searchFolders(), viaArgv.searchFolders());
    EXPECT_EQ(original.firstSearchFolders(), viaArgv.firstSearchFolders());
    // The relative entry is joined to the work folder even when that folder has blanks and quotes.
    EXPECT_EQ("/games/my \"best\" game/src/a b.lua", viaArgv.scriptFilePath());

    // The display line splits back into the same vector (the debug log path is shown unquoted, so it has no
    // blank).
    Args fromLine = splitCommandLine(original.buildCommandLine(LaunchSettings::kArgAll));
    // The trailing backslash of the third search folder and the escaped quote in the first-search
    // folder must come back unchanged through splitCommandLine's backslash rule.
    EXPECT_EQ(argv, fromLine);
}

// A mask picks single parts. buildArguments gives the same part as separate elements without
// quotes, and for these settings 0x4 | 0x80 gives an empty line.
TEST(LaunchSettingsTest, MaskSelectsParts) {
    LaunchSettings s = parsed({"-workdir", "/g", "-scale", "0.5", "-listen", "h"});
    EXPECT_EQ("-workdir \"/g/\"", s.buildCommandLine(LaunchSettings::kArgWorkDir));
    EXPECT_EQ("-scale 0.5 -listen h",
              s.buildCommandLine(LaunchSettings::kArgScale | LaunchSettings::kArgListen));
    EXPECT_EQ("", s.buildCommandLine(0x4 | 0x80));
    EXPECT_EQ((Args{"-workdir", "/g/"}), s.buildArguments(LaunchSettings::kArgWorkDir));
}

}  // namespace

// The file ending chooses the manager. A .json path loads the JSON manager, which leaves out
// entries that are not text, so their keys come back. A .csb path switches to the binary manager
// even though no such file exists in the folder.
TEST(LaunchSettingsTest, LanguageDataPicksItsManagerByTheFileEnding) {
    ScratchFolder folder;
    const std::string json = folder.path() + "lang.json";
    std::ofstream(json) << R"({"hello": "你好", "count": 3})";
    parsed({"-language-data-path", json});
    auto* current = cocostudio::LocalizationHelper::getCurrentManager();
    ASSERT_EQ(current, cocostudio::JsonLocalizationManager::getInstance());
    EXPECT_FALSE(cocostudio::LocalizationHelper::isBinManager());
    EXPECT_EQ(current->getLocalizationString("hello"), "你好");
    EXPECT_EQ(current->getLocalizationString("count"), "count") << "a value that is no text is skipped";

    parsed({"-language-data-path", folder.path() + "lang.csb"});
    EXPECT_EQ(cocostudio::LocalizationHelper::getCurrentManager(),
              cocostudio::BinLocalizationManager::getInstance());
    EXPECT_TRUE(cocostudio::LocalizationHelper::isBinManager());
}

// Relative path options are prefixed with the starting folder and a slash. A leading "./" is
// dropped, "." becomes the folder itself, and ".." is kept. Search lists are resolved per entry,
// keeping absolute and empty entries as they are.
TEST(LaunchSettingsTest, RelativePathOptionsAreTakenFromTheStartingFolderAndOtherValuesStay) {
    const struct {
        Args given;
        Args resolved;
    } rows[] = {
        {{"-workdir", "sample"}, {"-workdir", "/start/sample"}},
        {{"-workdir", "./sample/"}, {"-workdir", "/start/sample/"}},
        {{"-workdir", "."}, {"-workdir", "/start/"}},
        {{"-workdir", "../up"}, {"-workdir", "/start/../up"}},
        {{"-writable-path", "saved"}, {"-writable-path", "/start/saved"}},
        {{"-language-data-path", "lang.json"}, {"-language-data-path", "/start/lang.json"}},
        {{"-search-path", "a;/abs;;b;"}, {"-search-path", "/start/a;/abs;;/start/b;"}},
        {{"-first-search-path", "x"}, {"-first-search-path", "/start/x"}},
        // Absolute paths, the project-folder form and empty values stay.
        {{"-workdir", "/abs/game", "-writable-path", "$(PROJDIR)/w"},
         {"-workdir", "/abs/game", "-writable-path", "$(PROJDIR)/w"}},
        {{"-workdir", ""}, {"-workdir", ""}},
        // The entry and debug-log files are relative to the project folder, wherever the program started.
        {{"-entry", "src/main.lua", "-write-debug-log", "debug.log"},
         {"-entry", "src/main.lua", "-write-debug-log", "debug.log"}},
        // A value is a value even when it looks like an option, and an element that is no option's value is
        // no path.
        {{"-listen", "-workdir", "sample"}, {"-listen", "-workdir", "sample"}},
        {{"-resolution", "960x640", "sample"}, {"-resolution", "960x640", "sample"}},
        // An option missing its value ends the pass, as in parsing.
        {{"-workdir"}, {"-workdir"}},
    };
    // A program name is added to both sides, and the comparison shows it is left as it is.
    for (const auto& row : rows) {
        Args given = row.given, resolved = row.resolved;
        given.insert(given.begin(), "halvora");
        resolved.insert(resolved.begin(), "halvora");
        EXPECT_EQ(LaunchSettings::resolveRelativePaths(given, "/start"), resolved) << given[1];
    }
    // Without a starting folder nothing changes.
    EXPECT_EQ(LaunchSettings::resolveRelativePaths({"halvora", "-workdir", "sample"}, ""),
              (Args{"halvora", "-workdir", "sample"}));
}

// Each element the pass cannot use gives one problem line, in order. A value taken by an option
// gives none, even when it looks like an option, and a complete, valid line gives an empty list.
TEST(LaunchSettingsTest, EachElementThePassDoesNotUseIsOneProblemButValuesAreNone) {
    const struct {
        Args given;
        Args problems;
    } rows[] = {
        {{"-workdir", "/g", "-bogus", "-entry", "-x"}, {"unknown option -bogus (ignored)"}},
        {{"-listen", "-not-an-option", "--help", "-"},
         {"unknown option --help (ignored)", "unknown option - (ignored)"}},
        // A second element beginning with "/" names the folder of config.json; other words are not options.
        {{"/project", "word", "-Workdir", "-port", "-h"},
         {"argument word is not an option (ignored)", "unknown option -Workdir (ignored)",
          "unknown option -h (ignored)"}},
        {{"lobby", "/abs", ""},
         {"argument lobby is not an option (ignored)", "argument /abs is not an option (ignored)",
          "an empty argument is not an option (ignored)"}},
        {{"-resolution", "960x640", "-writable-path"},
         {"option -writable-path is missing its value (ignored)"}},
        {{"-workdir"}, {"option -workdir is missing its value (ignored)"}},
        {{"-workdir", "/g", "-retina-display", "-scale", "2"}, {}},
    };
    for (const auto& row : rows) {
        Args given = row.given;
        // The first element stands for the program name, so even though it looks like an option it
        // is never reported.
        given.insert(given.begin(), "-program-name-is-not-an-option");
        EXPECT_EQ(LaunchSettings::commandLineProblems(given), row.problems) << given[1];
    }
}
