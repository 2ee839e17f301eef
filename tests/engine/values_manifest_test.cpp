// Update manifests: every field read with its type checked, names that would leave the storage folder
// refused, and versions ordered part by part.
#include "extension/Manifest.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::extension::Manifest;

namespace {

TEST(Manifest, FieldsAssetsAndSearchPathsAreRead) {
    // Every field the reader knows, two assets and two search paths; the "unknown" key is ignored
    // rather than refused.
    const std::string text = R"({"packageUrl": "http://h/p/", "remoteManifestUrl": "http://h/m",
        "remoteVersionUrl": "http://h/v", "version": "1.2", "engineVersion": "3.x",
        "assets": {"a/b.png": {"md5": "AB12", "group": "1"}, "c.zip": {"compressed": true}},
        "searchPaths": ["res", "src/"], "unknown": [1, 2]})";
    std::string problem;
    Manifest* manifest = Manifest::parse(text, problem);
    // On failure, problem says why.
    ASSERT_NE(manifest, nullptr) << problem;
    EXPECT_EQ(manifest->getPackageUrl(), "http://h/p/");
    EXPECT_EQ(manifest->getManifestFileUrl(), "http://h/m");
    EXPECT_EQ(manifest->getVersionFileUrl(), "http://h/v");
    EXPECT_EQ(manifest->getVersion(), "1.2");
    EXPECT_EQ(manifest->getEngineVersion(), "3.x");
    ASSERT_EQ(manifest->getAssets().size(), 2u);
    const Manifest::Asset& png = manifest->getAssets().at("a/b.png");
    EXPECT_EQ(png.md5, "AB12");
    EXPECT_EQ(png.group, "1");
    // A missing "compressed" reads as false.
    EXPECT_FALSE(png.compressed);
    EXPECT_TRUE(manifest->getAssets().at("c.zip").compressed);
    EXPECT_EQ(manifest->getSearchPaths(), (std::vector<std::string>{"res", "src/"}));
    // The parsed text is kept verbatim.
    EXPECT_EQ(manifest->getText(), text);

    // A version file is a manifest of a version alone.
    manifest = Manifest::parse(R"({"version": "7"})", problem);
    ASSERT_NE(manifest, nullptr) << problem;
    EXPECT_EQ(manifest->getVersion(), "7");
    EXPECT_TRUE(manifest->getAssets().empty());
    cocos2d::testhooks::drainPool();
}

TEST(Manifest, MalformedOrEscapingManifestsAreRefused) {
    // Each text fails one check: truncated JSON, a non-object root, a number where text belongs,
    // null, an asset list or entry of the wrong shape, field values of the wrong type, names that
    // climb with "..", are absolute or are empty, and search paths that are not a list of relative
    // strings.
    const char* cases[] = {
        "{\"version\": ",
        "[]",
        R"({"version": 2})",
        R"({"packageUrl": null})",
        R"({"assets": []})",
        R"({"assets": {"a": "md5"}})",
        R"({"assets": {"a": {"md5": 5}}})",
        R"({"assets": {"a": {"compressed": "yes"}}})",
        R"({"assets": {"../a": {}}})",
        R"({"assets": {"/etc/a": {}}})",
        R"({"assets": {"": {}}})",
        R"({"searchPaths": "res"})",
        R"({"searchPaths": ["res/../.."]})",
        R"({"searchPaths": [3]})",
    };
    for (const char* text : cases) {
        std::string problem;
        EXPECT_EQ(Manifest::parse(text, problem), nullptr) << text;
        // Every refusal must also say why.
        EXPECT_FALSE(problem.empty()) << text;
    }
}

TEST(Manifest, VersionsCompareByParts) {
    const struct {
        const char* candidate;
        const char* current;
        bool newer;
    } cases[] = {
        {"1.1", "1.0", true},    {"1.0", "1.1", false},
        {"1.10", "1.9", true},   {"10", "9", true},
        {"1.0", "1", false},     {"1", "1.0", false},
        {"1.0.1", "1.0", true},  {"007", "7", false},
        {"1.0b", "1.0a", true},  {"1.0a", "1.0", true},
        {"same", "same", false}, {"", "1", false},
        {"1", "", true},         {"123456789012345678901", "123456789012345678900", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Manifest::isNewer(c.candidate, c.current), c.newer) << c.candidate << " vs " << c.current;
}

}  // namespace
