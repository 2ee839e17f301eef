// Parses the bindings reference pages into sections of names.
#include "ReferencePages.h"

#include "WholeFiles.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace reference {
namespace {

// A heading counts as a Lua name when it is non-empty, does not start with a digit, and holds only
// letters, digits, underscores and dots: cc.Node passes, but a heading with a space does not.
bool isLuaName(const std::string& s) {
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
           });
}

// The text between the first pair of backticks after `from`, or "".
std::string firstQuoted(const std::string& line, size_t from = 0) {
    // With no opening backtick, close is npos as well, and a lone backtick also yields ""; for "|
    // `addChild` | ..." the result is addChild.
    size_t open = line.find('`', from);
    size_t close = open == std::string::npos ? open : line.find('`', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

}  // namespace

// Sections are filled in place in the shared pages map, so calling this for several pages merges
// them; a name already present is recorded as a duplicate, and its rows are ignored because
// current stays null.
void readPage(const std::string& page, const std::string& text, Pages& pages) {
    std::istringstream lines(text);
    std::string line;
    PageSection* current = nullptr;
    bool fenced = false;
    while (std::getline(lines, line)) {
        // A fence line flips the state before the check, so the opening fence is skipped; the
        // closing one falls through but matches none of the patterns below.
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (fenced) continue;
        if (line.rfind("## ", 0) == 0) {
            std::string name = line.substr(3);
            // Any ## heading ends the previous section, even a heading that is not a Lua name.
            current = nullptr;
            if (!isLuaName(name)) continue;
            auto found = pages.sections.find(name);
            if (found != pages.sections.end()) {
                pages.duplicates.push_back(name + " (" + found->second.page + ", " + page + ")");
                continue;
            }
            current = &pages.sections[name];
            current->page = page;
        } else if (current && line.rfind("Base:", 0) == 0 && current->base.empty()) {
            std::string quoted = firstQuoted(line);
            size_t word = line.find_first_not_of(' ', 5);
            current->base = !quoted.empty() ? quoted : word == std::string::npos ? "?" : line.substr(word);
        } else if (current && line.rfind("| `", 0) == 0) {
            current->names.insert(firstQuoted(line));
        }
    }
}

Pages readPages(const std::string& folder) {
    Pages pages;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".md") files.push_back(entry.path());
    // Sorting fixes the order, so for a duplicated section the page first by name keeps it, and
    // the message lists the pages in that order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string name = file.filename().string();
        if (name == "README.md" || name == "numbers.md") continue;
        readPage(name, readFile(file.string()), pages);
    }
    return pages;
}

}  // namespace reference
