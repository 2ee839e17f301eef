// The sections of the bindings reference pages (docs/bindings/*.md): heading, base line and method rows.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace reference {

struct PageSection {
    std::string page;  // the file name, for messages
    std::string base;  // "none", a Lua name, or "" when the section has no `Base:` line
    std::set<std::string> names;
};

struct Pages {
    std::map<std::string, PageSection> sections;  // by the heading's Lua name
    std::vector<std::string> duplicates;          // "name (first.md, second.md)"
};

// Reads one page: `## <Lua name>` starts a section (other `##` headings end it), `Base: none` or
// Base: `<name>` gives its base, and each table row whose first cell starts with a name in backticks names a
// method. Fenced code blocks are skipped.
void readPage(const std::string& page, const std::string& text, Pages& pages);

// Every *.md page in the folder except the index and the numbers page.
Pages readPages(const std::string& folder);

}  // namespace reference
