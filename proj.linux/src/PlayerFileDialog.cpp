// File dialogs: filter texts, the zenity options of each dialog, and the chosen paths.
#include "PlayerFileDialog.h"

#include <unistd.h>

#include <cerrno>

namespace player {

namespace {

// Several chosen files come back one per line; a name holding a new line cannot be told apart.
constexpr const char* kPathSeparator = "\n";

// Always returns at least one part, and empty pieces are kept. For example, "a;;b" gives {"a", "",
// "b"}, "" gives {""}, and "a;" gives {"a", ""}. Callers drop the empty parts themselves.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// For example, {"*.lua", "*.luac"} with ";" gives "*.lua;*.luac", and an empty list gives "".
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? separator : "") + parts[i];
    return text;
}

// The zenity filter option: "name | pattern pattern". "*.*" means every file here as it does where the
// filter texts come from, though a name without a dot would not match it on this desktop.
std::string zenityFilterOption(const FileFilter& filter) {
    // For example, {"Scripts (*.lua;*.luac)", {"*.lua", "*.luac"}} becomes "--file-filter=Scripts
    // (*.lua;*.luac) | *.lua *.luac".
    std::string option = "--file-filter=" + filter.description + " |";
    for (const std::string& pattern : filter.patterns)
        option += " " + (pattern == "*.*" ? std::string("*") : pattern);
    return option;
}

// Starts with a 256-byte buffer and doubles it on each ERANGE, up to 1 MiB (1 << 20). Any other
// error, or a folder path longer than that, gives "".
std::string currentFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        if (errno != ERANGE || buffer.size() >= (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

// A folder as zenity's starting point: its path with a final "/", so the dialog opens inside it.
std::string startingFolderOption(const std::string& folder) {
    // An empty folder falls back to the current one. If that cannot be found either, no option is
    // added and zenity picks its own starting point.
    std::string start = folder.empty() ? currentFolder() : folder;
    if (start.empty()) return std::string();
    // A path that already ends in "/" is left as it is, so "/home/" stays "/home/" and "/home"
    // becomes "/home/".
    if (start.back() != '/') start += '/';
    return "--filename=" + start;
}

}  // namespace

std::vector<FileFilter> parseFileFilters(const std::string& text) {
    std::vector<FileFilter> filters;
    // `saveFile` relies on this case always holding exactly one filter when it takes `front()`.
    if (text.empty()) {
        filters.push_back({"All Files (*.*)", {"*.*"}});
        return filters;
    }
    // An entry without "|" serves as both description and patterns. For example, "*.png" gives the
    // description "*.png (*.png)" and the single pattern "*.png".
    for (const std::string& entry : split(text, ';')) {
        if (entry.empty()) continue;
        const std::size_t bar = entry.find('|');
        const std::string description = bar == std::string::npos ? entry : entry.substr(0, bar);
        const std::string patterns = bar == std::string::npos ? entry : entry.substr(bar + 1);
        FileFilter filter;
        for (const std::string& pattern : split(patterns, ','))
            if (!pattern.empty()) filter.patterns.push_back(pattern);
        filter.description = description + " (" + joined(filter.patterns, ";") + ")";
        filters.push_back(filter);
    }
    return filters;
}

std::vector<std::string> PlayerFileDialogServiceWin::choose(const char* kind, const std::string& title,
                                                            std::vector<std::string> options, bool several) {
    // The selection option and the title are put first, ahead of the caller's options.
    options.insert(options.begin(), {"--file-selection", "--title=" + title});
    const DialogAnswer answer = _dialog.run(options);
    if (answer.outcome == DialogAnswer::kUnavailable) {
        logDialogUnavailable(kind, title, "nothing chosen");
        return {};
    }
    // A declined dialog and an accepted one with no output both give no paths, so callers cannot
    // tell them apart.
    if (answer.outcome != DialogAnswer::kAccepted || answer.output.empty()) return {};
    // With one path expected, the whole output is taken as that path without splitting it.
    if (!several) return {answer.output};
    std::vector<std::string> paths;
    // Splitting works only because `openMultipleFiles` passes this same separator to zenity. Empty
    // pieces, such as one left after a trailing new line, are dropped.
    for (const std::string& path : split(answer.output, kPathSeparator[0]))
        if (!path.empty()) paths.push_back(path);
    return paths;
}

std::string PlayerFileDialogServiceWin::openFile(const std::string& title, const std::string& folder,
                                                 const std::string& filter) {
    std::vector<std::string> options;
    const std::string start = startingFolderOption(folder);
    if (!start.empty()) options.push_back(start);
    for (const FileFilter& entry : parseFileFilters(filter))
        options.push_back(zenityFilterOption(entry));
    std::vector<std::string> paths = choose("file dialog", title, options, false);
    // Returns the single chosen path, or "" when the dialog was cancelled or unavailable.
    return paths.empty() ? std::string() : paths.front();
}

std::vector<std::string> PlayerFileDialogServiceWin::openMultipleFiles(const std::string& title,
                                                                       const std::string& folder,
                                                                       const std::string& filter) {
    // The separator given to zenity must be the character that `choose` splits on.
    std::vector<std::string> options = {"--multiple", std::string("--separator=") + kPathSeparator};
    const std::string start = startingFolderOption(folder);
    if (!start.empty()) options.push_back(start);
    for (const FileFilter& entry : parseFileFilters(filter))
        options.push_back(zenityFilterOption(entry));
    return choose("file dialog", title, options, true);
}

std::string PlayerFileDialogServiceWin::saveFile(const std::string& title, const std::string& path) {
    std::vector<std::string> options = {"--save"};
    // The path is handed over unchanged as the proposed file; here an empty path does not fall
    // back to the current folder.
    if (!path.empty()) options.push_back("--filename=" + path);
    // A save dialog always gets just the one all-files filter, whatever filters the other dialogs
    // use.
    options.push_back(zenityFilterOption(parseFileFilters(std::string()).front()));
    std::vector<std::string> paths = choose("save dialog", title, options, false);
    return paths.empty() ? std::string() : paths.front();
}

std::string PlayerFileDialogServiceWin::openDirectory(const std::string& title, const std::string& folder) {
    std::vector<std::string> options = {"--directory"};
    // Only a given folder adds a starting point; with an empty one, no `--filename` option is
    // passed.
    if (!folder.empty()) options.push_back(startingFolderOption(folder));
    std::vector<std::string> paths = choose("folder dialog", title, options, false);
    return paths.empty() ? std::string() : paths.front();
}

}  // namespace player
