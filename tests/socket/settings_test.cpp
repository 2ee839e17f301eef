// The settings file: the fixture loads, every broken form is refused with the file, the key and the fault
// named.
#include "Settings/Settings.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>

namespace {

// Built from the HALVORA_SOURCE_DIR definition, so the tests read the fixture from the source tree
// whatever the working directory.
const std::string kFixture = std::string(HALVORA_SOURCE_DIR) + "/tests/fixtures/settings.json";

// The fixture with one change applied, as text.
std::string mutated(const std::function<void(rapidjson::Document&)>& change) {
    // The parse result is not looked at: the fixture is taken as valid JSON. Each mutated text
    // then differs from it in exactly one place, which is the one the error message must name.
    rapidjson::Document doc;
    doc.Parse(readFile(kFixture).c_str());
    change(doc);
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    doc.Accept(w);
    return buf.GetString();
}

// Beyond the listed keys, the loaded settings must hold a receive table that undoes the send table
// for all 256 byte values.
TEST(Settings, FixtureLoadsWithEveryKeyAndTheInverseTable) {
    halvora::Settings s;
    std::string error;
    ASSERT_TRUE(halvora::Settings::loadFile(kFixture, s, error)) << error;
    EXPECT_EQ(s.scriptKey, "Vb7Tq2Hs9Lw4Pd8");
    EXPECT_EQ(s.deviceKey, "Qy8#fL2u");
    EXPECT_EQ(s.deviceIV, "mesa317.");
    EXPECT_EQ(s.devicePlaceholders.mobile.size(), 11u);
    EXPECT_EQ(s.devicePlaceholders.imei.size(), 4u);
    EXPECT_EQ(s.devicePlaceholders.mobileType.size(), 7u);
    // recvTable[sendTable[i]] == i for every i means recvTable is the inverse permutation of
    // sendTable.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(s.scrambler.recvTable[s.scrambler.sendTable[i]], i);
    }
    // The process-wide accessor reads the same file (HALVORA_SETTINGS points at the fixture).
    EXPECT_EQ(halvora::Settings::get().scrambler.seed, s.scrambler.seed);
}

// Unlike required keys, which the broken-file cases expect to be reported as "missing", these two
// may be absent, and they then load as empty strings.
TEST(Settings, OptionalStringsMayBeLeftOut) {
    std::string text = mutated([](rapidjson::Document& d) {
        d.RemoveMember("chatHost");
        d.RemoveMember("usageEndpoint");
    });
    halvora::Settings s;
    std::string error;
    // The second argument is only the name the error messages cite; the text itself is what gets
    // parsed.
    ASSERT_TRUE(halvora::Settings::parse(text, "x.json", s, error)) << error;
    EXPECT_TRUE(s.chatHost.empty());
    EXPECT_TRUE(s.usageEndpoint.empty());
}

TEST(Settings, MissingFileIsNamed) {
    halvora::Settings s;
    std::string error;
    // A path under a directory that does not exist: the message must carry both the path and the
    // reason.
    EXPECT_FALSE(halvora::Settings::loadFile("/nonexistent/dir/settings.json", s, error));
    EXPECT_NE(error.find("/nonexistent/dir/settings.json"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// One refused input, either the fixture with `change` applied or the raw `text`; `key` and `what`
// are substrings the error must contain.
struct BadCase {
    const char* name;
    std::function<void(rapidjson::Document&)> change;  // null: use `text`
    const char* text;
    const char* key;   // expected in the message
    const char* what;  // expected in the message
};

// The pointer uses JSON Pointer syntax, where a number token such as "/scrambler/sendTable/7"
// indexes an array; Set replaces the value already there.
void setPointer(rapidjson::Document& d, const char* pointer, rapidjson::Value v) {
    rapidjson::Pointer(pointer).Set(d, v);
}

TEST(Settings, BrokenFilesAreRefusedWithKeyAndReason) {
    using rapidjson::Value;
    // Nesting far deeper than any call stack holds: refused like any other bad file, never a crash.
    const std::string deepOpen(300000, '[');
    // The unclosed form fails at offset 300000, the end of the input. The closed form is valid
    // JSON, so it gets as far as the check that the top level is an object.
    const std::string deepArray = deepOpen + std::string(300000, ']');
    // For "bad json" the text is 14 characters long ("{", the 11-character quoted key, ":" and a
    // space), so the parser stops at offset 14, the end of the input. An empty key matches any
    // message.
    const BadCase cases[] = {
        {"bad json", nullptr, "{\"scriptKey\": ", "", "not valid JSON at offset 14: "},
        {"deep unclosed", nullptr, deepOpen.c_str(), "", "not valid JSON at offset 300000: "},
        {"deep array", nullptr, deepArray.c_str(), "top level", "must be an object"},
        {"not an object", nullptr, "[1,2]", "top level", "must be an object"},
        {"missing key", [](rapidjson::Document& d) { d.RemoveMember("deviceKey"); }, nullptr, "deviceKey",
         "missing"},
        {"missing nested key", [](rapidjson::Document& d) { d["scrambler"].RemoveMember("seed"); }, nullptr,
         "scrambler.seed", "missing"},
        {"wrong type string", [](rapidjson::Document& d) { setPointer(d, "/scriptKey", Value(5)); }, nullptr,
         "scriptKey", "must be a string"},
        {"wrong type number",
         [](rapidjson::Document& d) { setPointer(d, "/scrambler/multiplier", Value("7")); }, nullptr,
         "scrambler.multiplier", "whole number"},
        {"negative number", [](rapidjson::Document& d) { setPointer(d, "/deviceMask", Value(-1)); }, nullptr,
         "deviceMask", "whole number"},
        {"short key", [](rapidjson::Document& d) { setPointer(d, "/deviceIV", Value("mesa")); }, nullptr,
         "deviceIV", "8 characters"},
        {"mask not hex",
         [](rapidjson::Document& d) {
             // The length stays that of a mask and only the leading characters are not hex digits,
             // so the hexadecimal check is the one that fails.
             setPointer(d, "/userDefaultMask", Value("zz436619a54d89bc1029ef1e8465037d"));
         },
         nullptr, "userDefaultMask", "hexadecimal"},
        {"step too large", [](rapidjson::Document& d) { setPointer(d, "/scrambler/step", Value(256)); },
         nullptr, "scrambler.step", "0 to 255"},
        {"table not a permutation",
         [](rapidjson::Document& d) {
             // Copying entry 8 over entry 7 leaves one value twice and another missing. Length and
             // range stay valid, so only the permutation check can refuse it.
             setPointer(d, "/scrambler/sendTable/7", Value(d["scrambler"]["sendTable"][8].GetUint()));
         },
         nullptr, "scrambler.sendTable", "not a permutation"},
        {"table too short", [](rapidjson::Document& d) { d["scrambler"]["sendTable"].PopBack(); }, nullptr,
         "scrambler.sendTable", "256 numbers"},
        {"table entry out of range",
         [](rapidjson::Document& d) { setPointer(d, "/scrambler/sendTable/0", Value(300)); }, nullptr,
         "scrambler.sendTable", "0 to 255"},
        {"placeholder wrong form",
         [](rapidjson::Document& d) { setPointer(d, "/devicePlaceholders/imei", Value("12AB")); }, nullptr,
         "devicePlaceholders.imei", "4 letters"},
        {"section wrong type", [](rapidjson::Document& d) { setPointer(d, "/scrambler", Value(1)); }, nullptr,
         "scrambler", "must be an object"},
        {"optional string wrong type",
         [](rapidjson::Document& d) { setPointer(d, "/chatHost", Value(true)); }, nullptr, "chatHost",
         "must be a string"},
    };
    // Each case must fail, and its message must name the file path, the key and the reason.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A null `change` selects the raw text, as with the deep-nesting and non-object cases.
        std::string text = c.change ? mutated(c.change) : std::string(c.text);
        halvora::Settings s;
        std::string error;
        EXPECT_FALSE(halvora::Settings::parse(text, "/some/where/settings.json", s, error));
        EXPECT_NE(error.find("/some/where/settings.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

// The key is cut one character short so that it fails a length rule, and the message must not echo
// what was in the file.
TEST(Settings, MessagesNeverCarryTheValues) {
    std::string text =
        mutated([](rapidjson::Document& d) { setPointer(d, "/deviceKey", rapidjson::Value("Qy8#fL2")); });
    halvora::Settings s;
    std::string error;
    EXPECT_FALSE(halvora::Settings::parse(text, "f.json", s, error));
    EXPECT_EQ(error.find("Qy8#fL2"), std::string::npos) << error;
}

}  // namespace
