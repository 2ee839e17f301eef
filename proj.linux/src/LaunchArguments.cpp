// Launch settings to and from the command line: option parsing, the argument vector and the display line.
#include "LaunchSettings.h"
#include "TruncateToInt.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// atoi without its undefined overflow: leading blanks and a sign, digits up to the first other character,
// saturated to the int range; 0 when there are no digits.
int toInt(const std::string& text) {
    // On 64-bit long, strtol can return more than int holds; e.g. "99999999999" fits in long and
    // is clamped here to INT_MAX.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Pieces between ";" separators, empty ones included; nothing after a trailing ";".
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Example: "a;;b;" gives "a", "", "b", and an empty text gives no pieces, so the trailing ';'
    // written by joinFolders reads back cleanly.
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// "before<sep>after" with the separator present and not first; false leaves the outputs untouched.
bool splitPair(const std::string& text, char separator, int& first, int& second) {
    size_t at = text.find(separator);
    // With 'x': "960x640" gives 960 and 640, "960x" gives 960 and 0, and "x640" is rejected.
    if (at == std::string::npos || at == 0) return false;
    first = toInt(text.substr(0, at));
    second = toInt(text.substr(at + 1));
    return true;
}

// Double quotes around the text. Backslashes before a quote (or the closing quote) are doubled and inner
// quotes escaped, so the usual command-line splitting gives the text back unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
        } else {
            // Trace for a\"b: the pending backslash is kept, one more doubles it and a third
            // escapes the quote, giving "a\\\"b".
            if (c == '"') out.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        out += c;
    }
    out.append(backslashes, '\\');
    out += '"';
    return out;
}

// Every folder, the last one included, is followed by ';'. With quote set, each folder is quoted
// on its own before its separator.
std::string joinFolders(const std::vector<std::string>& folders, bool quote) {
    std::string joined;
    for (const std::string& folder : folders) {
        joined += quote ? quoted(folder) : folder;
        joined += ';';
    }
    return joined;
}

}  // namespace

// Both forms come from one list, so buildArguments and buildCommandLine always hold the same items
// in the same order.
struct LaunchSettings::Argument {
    std::string value;    // as the new process receives it
    std::string display;  // as the command line shows it
};

void LaunchSettings::parseArguments(const std::vector<std::string>& arguments) {
    const size_t count = arguments.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string& option = arguments[i];

        // Options without a value.
        if (option == "-landscape") {
            _frameSize = cocos2d::Size(960.0f, 640.0f);
            continue;
        }
        if (option == "-portrait") {
            _frameSize = cocos2d::Size(640.0f, 960.0f);
            continue;
        }
        if (option == "-app-menu") {
            _appMenu = true;
            continue;
        }
        if (option == "-resize-window") {
            _resizeWindow = true;
            continue;
        }
        if (option == "-retina-display") {
            _retinaDisplay = true;
            continue;
        }
        if (option == "-port") continue;

        static const char* const kValueOptions[] = {"-workdir",
                                                    "-writable-path",
                                                    "-entry",
                                                    "-resolution",
                                                    "-scale",
                                                    "-write-debug-log",
                                                    "-console",
                                                    "-position",
                                                    "-debugger",
                                                    "-listen",
                                                    "-search-path",
                                                    "-first-search-path",
                                                    "-language-data-path"};
        bool takesValue = false;
        for (const char* name : kValueOptions)
            if (option == name) takesValue = true;
        // Any word not named in the lists above, unknown options included, is skipped.
        if (!takesValue) continue;
        // A value option in last place has no value and ends parsing. Otherwise the next word is
        // always consumed as the value, even when it starts with '-': "-entry -portrait" makes
        // "-portrait" the script.
        if (i + 1 >= count) break;
        const std::string& value = arguments[++i];

        if (option == "-workdir") {
            setProjectFolder(value);
            // Order matters. A -writable-path given before -workdir survives, while one given
            // after it replaces the folder set here.
            if (_writablePath.empty()) setWritablePath(value);
        } else if (option == "-writable-path") {
            setWritablePath(value);
        } else if (option == "-entry") {
            setScriptFile(value);
        } else if (option == "-resolution") {
            int width = 0, height = 0;
            // A malformed size such as "x640" leaves the frame size as it was.
            if (splitPair(value, 'x', width, height))
                setFrameSize(cocos2d::Size(static_cast<float>(width), static_cast<float>(height)));
        } else if (option == "-scale") {
            // atof gives 0 for text that is not a number.
            setFrameScale(static_cast<float>(std::atof(value.c_str())));
        } else if (option == "-write-debug-log") {
            _debugLogFile = value;
            _writeDebugLog = true;
        } else if (option == "-console") {
            // Only the exact word "enable" turns the console on; any other value turns it off.
            _showConsole = value == "enable";
        } else if (option == "-position") {
            int x = 0, y = 0;
            if (splitPair(value, ',', x, y))
                _windowOffset = cocos2d::Vec2(static_cast<float>(x), static_cast<float>(y));
        } else if (option == "-debugger") {
            // Values other than codeide and studio leave the debugger kind unchanged.
            if (value == "codeide")
                _debuggerKind = kDebuggerCodeIDE;
            else if (value == "studio")
                _debuggerKind = kDebuggerStudio;
        } else if (option == "-listen") {
            _listenAddress = value;
        } else if (option == "-search-path") {
            // A repeated option replaces the earlier list rather than adding to it.
            _searchFolders = splitList(value);
        } else if (option == "-first-search-path") {
            _firstSearchFolders = splitList(value);
        } else if (option == "-language-data-path") {
            setLanguageDataPath(value);
        }
    }
}

std::vector<LaunchSettings::Argument> LaunchSettings::argumentsFor(unsigned mask) const {
    std::vector<Argument> out;
    // A plain item shows exactly as it is passed. A path item is shown quoted, so spaces stay
    // inside one word of the displayed line.
    auto plain = [&out](const std::string& text) { out.push_back({text, text}); };
    auto path = [&out](const std::string& text) { out.push_back({text, quoted(text)}); };

    // Each block adds an option only when its mask bit is set and, for most, only when there is
    // something to pass.
    if ((mask & kArgWorkDir) && !_projectFolder.empty()) {
        plain("-workdir");
        path(_projectFolder);
    }
    if (mask & kArgEntry) {
        std::string script = scriptFilePath();
        if (!script.empty()) {
            plain("-entry");
            path(script);
        }
    }
    if (mask & kArgWritablePath) {
        std::string writable = writablePath();
        if (!writable.empty()) {
            plain("-writable-path");
            path(writable);
        }
    }
    if (mask & kArgResolution) {
        plain("-resolution");
        // Both sides go through truncateToInt; e.g. a 960 by 640 frame gives "960x640".
        plain(std::to_string(truncateToInt(_frameSize.width)) + "x" +
              std::to_string(truncateToInt(_frameSize.height)));
    }
    // Only scales below 1 are written. %.2g keeps two significant digits, so 0.75 gives "0.75" and
    // 0.333 gives "0.33".
    if ((mask & kArgScale) && _frameScale < 1.0f) {
        char scale[32];
        std::snprintf(scale, sizeof scale, "%.2g", static_cast<double>(_frameScale));
        plain("-scale");
        plain(scale);
    }
    if ((mask & kArgWriteDebugLog) && _writeDebugLog) {
        plain("-write-debug-log");
        plain(debugLogFilePath());
    }
    if (mask & kArgConsole) {
        plain("-console");
        plain(_showConsole ? "enable" : "disable");
    }
    if ((mask & kArgPosition) && _windowOffset.x != 0.0f && _windowOffset.y != 0.0f) {
        plain("-position");
        plain(std::to_string(truncateToInt(_windowOffset.x)) + "," +
              std::to_string(truncateToInt(_windowOffset.y)));
    }
    if ((mask & kArgDebugger) && (_debuggerKind == kDebuggerCodeIDE || _debuggerKind == kDebuggerStudio)) {
        plain("-debugger");
        plain(_debuggerKind == kDebuggerCodeIDE ? "codeide" : "studio");
    }
    if ((mask & kArgListen) && !_listenAddress.empty()) {
        plain("-listen");
        plain(_listenAddress);
    }
    if ((mask & kArgSearchPath) && !_searchFolders.empty()) {
        plain("-search-path");
        // The new process gets the folders unquoted, as a b;c; for {a b, c}. Only the display
        // quotes each folder: "a b";"c";.
        out.push_back({joinFolders(_searchFolders, false), joinFolders(_searchFolders, true)});
    }
    if ((mask & kArgFirstSearchPath) && !_firstSearchFolders.empty()) {
        plain("-first-search-path");
        out.push_back({joinFolders(_firstSearchFolders, false), joinFolders(_firstSearchFolders, true)});
    }
    return out;
}

std::vector<std::string> LaunchSettings::buildArguments(unsigned mask) const {
    std::vector<std::string> values;
    for (const Argument& argument : argumentsFor(mask))
        values.push_back(argument.value);
    return values;
}

// Items are joined by single spaces in argumentsFor's order; a mask that selects nothing gives an
// empty line.
std::string LaunchSettings::buildCommandLine(unsigned mask) const {
    std::string line;
    for (const Argument& argument : argumentsFor(mask)) {
        if (!line.empty()) line += ' ';
        line += argument.display;
    }
    return line;
}
