// Launch settings to and from the command line: option parsing, the argument vector and the display line.
#include "LaunchSettings.h"
#include "TruncateToInt.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// What follows an option. A relative Path means what it meant in the folder the program was started from;
// Text is taken as it is, so the entry and debug-log files stay relative to the project folder.
enum class Takes { Nothing, Text, Path, PathList };

// One command-line option: its exact name, what it takes from the next element, and its effect.
struct Option {
    const char* name;
    Takes takes;
    void (*apply)(LaunchSettings& settings, const std::string& value);
};

const Option kOptions[] = {
    {"-workdir", Takes::Path,
     [](LaunchSettings& s, const std::string& v) {
         s.setProjectFolder(v);
         if (s.storedWritablePath().empty()) s.setWritablePath(v);
     }},
    {"-writable-path", Takes::Path, [](LaunchSettings& s, const std::string& v) { s.setWritablePath(v); }},
    {"-entry", Takes::Text, [](LaunchSettings& s, const std::string& v) { s.setScriptFile(v); }},
    {"-landscape", Takes::Nothing,
     [](LaunchSettings& s, const std::string&) { s.setFrameSize(cocos2d::Size(960.0f, 640.0f)); }},
    {"-portrait", Takes::Nothing,
     [](LaunchSettings& s, const std::string&) { s.setFrameSize(cocos2d::Size(640.0f, 960.0f)); }},
    {"-resolution", Takes::Text,
     [](LaunchSettings& s, const std::string& v) {
         int width = 0, height = 0;
         if (splitPair(v, 'x', width, height))
             s.setFrameSize(cocos2d::Size(static_cast<float>(width), static_cast<float>(height)));
     }},
    {"-scale", Takes::Text,
     [](LaunchSettings& s, const std::string& v) {
         s.setFrameScale(static_cast<float>(std::atof(v.c_str())));
     }},
    {"-write-debug-log", Takes::Text,
     [](LaunchSettings& s, const std::string& v) {
         s.setDebugLogFile(v);
         s.setWriteDebugLog(true);
     }},
    {"-console", Takes::Text,
     [](LaunchSettings& s, const std::string& v) { s.setShowConsole(v == "enable"); }},
    {"-position", Takes::Text,
     [](LaunchSettings& s, const std::string& v) {
         int x = 0, y = 0;
         if (splitPair(v, ',', x, y))
             s.setWindowOffset(cocos2d::Vec2(static_cast<float>(x), static_cast<float>(y)));
     }},
    {"-debugger", Takes::Text,
     [](LaunchSettings& s, const std::string& v) {
         if (v == "codeide")
             s.setDebuggerKind(LaunchSettings::kDebuggerCodeIDE);
         else if (v == "studio")
             s.setDebuggerKind(LaunchSettings::kDebuggerStudio);
     }},
    {"-app-menu", Takes::Nothing, [](LaunchSettings& s, const std::string&) { s.setAppMenu(true); }},
    {"-resize-window", Takes::Nothing,
     [](LaunchSettings& s, const std::string&) { s.setResizeWindow(true); }},
    {"-retina-display", Takes::Nothing,
     [](LaunchSettings& s, const std::string&) { s.setRetinaDisplay(true); }},
    {"-port", Takes::Nothing, [](LaunchSettings&, const std::string&) {}},
    {"-listen", Takes::Text, [](LaunchSettings& s, const std::string& v) { s.setListenAddress(v); }},
    {"-search-path", Takes::PathList,
     [](LaunchSettings& s, const std::string& v) { s.setSearchFolders(splitList(v)); }},
    {"-first-search-path", Takes::PathList,
     [](LaunchSettings& s, const std::string& v) { s.setFirstSearchFolders(splitList(v)); }},
    {"-language-data-path", Takes::Path,
     [](LaunchSettings&, const std::string& v) { LaunchSettings::setLanguageDataPath(v); }},
};

const Option* findOption(const std::string& name) {
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

// What the pass does not use: an element beginning with "-" that names no option, another element that is
// no option's value, and an option whose value is missing at the end.
enum class Skipped { UnknownOption, BareArgument, MissingValue };

// One pass as the parser makes it, from the first element (the program name, which matches nothing):
// found(option, index of its value or 0 when it takes none) for each option, skipped(element, why) for each
// later element it does not use. A second element beginning with "/" is used: it names the folder of
// config.json.
template <typename Found, typename Skip>
void walkArguments(const std::vector<std::string>& arguments, Found found, Skip skipped) {
    const size_t count = arguments.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string& element = arguments[i];
        const Option* option = findOption(element);
        if (!option) {
            if (i == 0 || (i == 1 && !element.empty() && element[0] == '/')) continue;
            skipped(element,
                    !element.empty() && element[0] == '-' ? Skipped::UnknownOption : Skipped::BareArgument);
            continue;
        }
        if (option->takes == Takes::Nothing) {
            found(*option, 0);
            continue;
        }
        // An option missing its value ends the pass.
        if (i + 1 >= count) {
            skipped(element, Skipped::MissingValue);
            break;
        }
        found(*option, ++i);
    }
}

void ignoreSkipped(const std::string&, Skipped) {}

}  // namespace

void LaunchSettings::parseArguments(const std::vector<std::string>& arguments) {
    static const std::string kNoValue;
    walkArguments(
        arguments,
        [&](const Option& option, size_t value) { option.apply(*this, value ? arguments[value] : kNoValue); },
        ignoreSkipped);
}

std::vector<std::string> LaunchSettings::commandLineProblems(const std::vector<std::string>& arguments) {
    std::vector<std::string> problems;
    walkArguments(
        arguments, [](const Option&, size_t) {},
        [&](const std::string& element, Skipped why) {
            switch (why) {
                case Skipped::UnknownOption:
                    problems.push_back("unknown option " + element + " (ignored)");
                    break;
                case Skipped::BareArgument:
                    problems.push_back(element.empty()
                                           ? std::string("an empty argument is not an option (ignored)")
                                           : "argument " + element + " is not an option (ignored)");
                    break;
                case Skipped::MissingValue:
                    problems.push_back("option " + element + " is missing its value (ignored)");
                    break;
            }
        });
    return problems;
}

std::string LaunchSettings::pathFromFolder(std::string path, const std::string& folder) {
    if (path.empty() || folder.empty() || isAbsolutePath(path) ||
        path.compare(0, std::strlen(kProjectDirToken), kProjectDirToken) == 0)
        return path;
    while (path.compare(0, 2, "./") == 0)
        path.erase(0, 2);
    if (path == ".") path.clear();
    return folder + (folder.back() == '/' ? "" : "/") + path;
}

std::vector<std::string> LaunchSettings::resolveRelativePaths(const std::vector<std::string>& arguments,
                                                              const std::string& startFolder) {
    std::vector<std::string> resolved = arguments;
    walkArguments(
        arguments,
        [&](const Option& option, size_t value) {
            if (option.takes == Takes::Path) {
                resolved[value] = pathFromFolder(arguments[value], startFolder);
            } else if (option.takes == Takes::PathList) {
                // Rebuilt piece by piece, so the separators (a trailing one too) stay where they were.
                std::string list;
                size_t start = 0;
                const std::string& text = arguments[value];
                for (;;) {
                    size_t end = text.find(';', start);
                    list += pathFromFolder(text.substr(start, end == std::string::npos ? end : end - start),
                                           startFolder);
                    if (end == std::string::npos) break;
                    list += ';';
                    start = end + 1;
                }
                resolved[value] = list;
            }
        },
        ignoreSkipped);
    return resolved;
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
