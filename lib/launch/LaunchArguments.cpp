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
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Pieces between ";" separators, empty ones included; nothing after a trailing ";".
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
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
            if (c == '"') out.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        out += c;
    }
    out.append(backslashes, '\\');
    out += '"';
    return out;
}

std::string joinFolders(const std::vector<std::string>& folders, bool quote) {
    std::string joined;
    for (const std::string& folder : folders) {
        joined += quote ? quoted(folder) : folder;
        joined += ';';
    }
    return joined;
}

}  // namespace

struct LaunchSettings::Argument {
    std::string value;    // as the new process receives it
    std::string display;  // as the command line shows it
};

namespace {

using Settings = LaunchSettings;
using Value = const std::string&;

// One command-line option: its exact name, whether it takes the next element, and its effect.
struct Option {
    const char* name;
    bool takesValue;
    void (*apply)(Settings& s, Value value);
};

const Option kOptions[] = {
    {"-workdir", true,
     [](Settings& s, Value v) {
         s.setProjectFolder(v);
         if (s.storedWritablePath().empty()) s.setWritablePath(v);
     }},
    {"-writable-path", true, [](Settings& s, Value v) { s.setWritablePath(v); }},
    {"-entry", true, [](Settings& s, Value v) { s.setScriptFile(v); }},
    {"-landscape", false, [](Settings& s, Value) { s.setFrameSize(cocos2d::Size(960.0f, 640.0f)); }},
    {"-portrait", false, [](Settings& s, Value) { s.setFrameSize(cocos2d::Size(640.0f, 960.0f)); }},
    {"-resolution", true,
     [](Settings& s, Value v) {
         int width = 0, height = 0;
         if (splitPair(v, 'x', width, height))
             s.setFrameSize(cocos2d::Size(static_cast<float>(width), static_cast<float>(height)));
     }},
    {"-scale", true, [](Settings& s, Value v) { s.setFrameScale(static_cast<float>(std::atof(v.c_str()))); }},
    {"-write-debug-log", true,
     [](Settings& s, Value v) {
         s.setDebugLogFile(v);
         s.setWriteDebugLog(true);
     }},
    {"-console", true, [](Settings& s, Value v) { s.setShowConsole(v == "enable"); }},
    {"-position", true,
     [](Settings& s, Value v) {
         int x = 0, y = 0;
         if (splitPair(v, ',', x, y))
             s.setWindowOffset(cocos2d::Vec2(static_cast<float>(x), static_cast<float>(y)));
     }},
    {"-debugger", true,
     [](Settings& s, Value v) {
         if (v == "codeide")
             s.setDebuggerKind(Settings::kDebuggerCodeIDE);
         else if (v == "studio")
             s.setDebuggerKind(Settings::kDebuggerStudio);
     }},
    {"-app-menu", false, [](Settings& s, Value) { s.setAppMenu(true); }},
    {"-resize-window", false, [](Settings& s, Value) { s.setResizeWindow(true); }},
    {"-retina-display", false, [](Settings& s, Value) { s.setRetinaDisplay(true); }},
    {"-port", false, [](Settings&, Value) {}},
    {"-listen", true, [](Settings& s, Value v) { s.setListenAddress(v); }},
    {"-search-path", true, [](Settings& s, Value v) { s.setSearchFolders(splitList(v)); }},
    {"-first-search-path", true, [](Settings& s, Value v) { s.setFirstSearchFolders(splitList(v)); }},
    {"-language-data-path", true, [](Settings&, Value v) { Settings::setLanguageDataPath(v); }},
};

}  // namespace

void LaunchSettings::parseArguments(const std::vector<std::string>& arguments) {
    static const std::string kNoValue;
    const size_t count = arguments.size();
    for (size_t i = 0; i < count; ++i) {
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (arguments[i] == candidate.name) option = &candidate;
        if (!option) continue;
        if (!option->takesValue) {
            option->apply(*this, kNoValue);
            continue;
        }
        // An option missing its value ends the pass.
        if (i + 1 >= count) break;
        option->apply(*this, arguments[++i]);
    }
}

std::vector<LaunchSettings::Argument> LaunchSettings::argumentsFor(unsigned mask) const {
    std::vector<Argument> out;
    auto plain = [&out](const std::string& text) { out.push_back({text, text}); };
    auto path = [&out](const std::string& text) { out.push_back({text, quoted(text)}); };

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
        plain(std::to_string(truncateToInt(_frameSize.width)) + "x" +
              std::to_string(truncateToInt(_frameSize.height)));
    }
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

std::string LaunchSettings::buildCommandLine(unsigned mask) const {
    std::string line;
    for (const Argument& argument : argumentsFor(mask)) {
        if (!line.empty()) line += ' ';
        line += argument.display;
    }
    return line;
}
