// The bindings reference in docs/bindings/ names every class and method the program registers, no more, with
// the right bases.
#include "LuaTestFixture.h"
#include "ReferencePages.h"
#include "RegisteredSurface.h"

#include <sstream>

namespace {

// Comma-separated, in the set's sorted order; empty for an empty set.
std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The names in from that are in neither a nor b.
std::set<std::string> without(const std::set<std::string>& from, const std::set<std::string>& a,
                              const std::set<std::string>& b = {}) {
    std::set<std::string> out;
    for (const auto& n : from)
        if (!a.count(n) && !b.count(n)) out.insert(n);
    return out;
}

}  // namespace

TEST_F(LuaTest, TheBindingsReferenceNamesEveryRegisteredClassAndMethod) {
    std::string walkError;
    const reference::Surface surface = reference::registeredSurface(L, walkError);
    ASSERT_TRUE(walkError.empty()) << walkError;
    // Checks that the walk found the bindings at all before comparing, so an empty walk is not
    // reported as every page being stale.
    ASSERT_TRUE(surface.count("cc.Node") && surface.at("cc.Node").functions.count("addChild"))
        << "the walk found no cc.Node:addChild";
    const reference::Pages pages = reference::readPages(HALVORA_SOURCE_DIR "/docs/bindings");

    std::ostringstream undocumented, wrong;
    size_t undocumentedCount = 0;
    for (const auto& [name, registered] : surface) {
        auto found = pages.sections.find(name);
        if (found == pages.sections.end()) {
            // Six names per output line: the count modulo 6 starts a new indented line at 0, 6, 12
            // and so on, and each name carries its number of functions.
            undocumented << (undocumentedCount++ % 6 ? ", " : "\n  ") << name << " ("
                         << registered.functions.size() << ")";
            continue;
        }
        const reference::PageSection& page = found->second;
        // Every registered function must be on the page; fields need not be, but a page may name
        // them, so stale names are checked against both.
        std::set<std::string> missing = without(registered.functions, page.names);
        std::set<std::string> stale = without(page.names, registered.functions, registered.fields);
        if (!missing.empty()) wrong << "\n  " << name << ": missing " << joined(missing);
        if (!stale.empty())
            wrong << "\n  " << name << " (" << page.page << "): not registered " << joined(stale);
        // A page without a Base: line has an empty base and is reported as such, while registered
        // roots and module tables read none.
        if (page.base != registered.base)
            wrong << "\n  " << name << " (" << page.page << "): base on the page `"
                  << (page.base.empty() ? "no Base: line" : page.base) << "`, registered `" << registered.base
                  << "`";
    }
    // The reverse direction: a page section whose name nothing registers.
    for (const auto& [name, page] : pages.sections)
        if (!surface.count(name)) wrong << "\n  " << name << " (" << page.page << "): no such class or table";
    for (const auto& d : pages.duplicates)
        wrong << "\n  " << d << ": documented twice";

    // Undocumented tables are counted separately so their list prints in groups; every other
    // mismatch collects in wrong.
    EXPECT_EQ(undocumentedCount, 0u) << "classes and tables no page documents (own functions):"
                                     << undocumented.str();
    EXPECT_TRUE(wrong.str().empty()) << "pages that differ from what is registered:" << wrong.str();
}
