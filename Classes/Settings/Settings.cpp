// Reading and checking the JSON settings file.
#include "Settings/Settings.h"

#include "base/JsonParse.h"
#include "base/ReadWholeFile.h"
#include "platform/ProgramPath.h"

#include <rapidjson/document.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace halvora {
namespace {

using rapidjson::Value;

// Collects the first problem found; every message names the file and the key, never the value.
class Reader {
public:
    // Keeps references to the path and the caller's error string, so a Reader must not outlive
    // either; parse builds one on its own stack for exactly that span.
    Reader(const std::string& path, std::string& error) : _path(path), _error(error) {}

    bool failed() const { return _failed; }

    // Only the first problem is written into the error, so a file with several faults reports the
    // earliest key read. Returns false so a caller can return the result directly.
    bool fail(const std::string& key, const std::string& what) {
        if (!_failed) {
            _failed = true;
            _error = "settings file " + _path + ": key \"" + key + "\": " + what;
        }
        return false;
    }

    // Once anything has failed this answers null, which turns every later read into a no-op; that
    // is why parse can call all readers in a row and check failed() once at the end. A missing
    // optional key also gives null but is no failure.
    const Value* member(const Value& object, const char* name, const std::string& key, bool required) {
        if (_failed) return nullptr;
        auto it = object.FindMember(name);
        if (it == object.MemberEnd()) {
            if (required) fail(key, "missing");
            return nullptr;
        }
        return &it->value;
    }

    // A required (or, with required = false, optional) string.
    void string(const Value& object, const char* name, const std::string& key, std::string& out,
                bool required) {
        const Value* v = member(object, name, key, required);
        if (!v) return;
        if (!v->IsString()) {
            fail(key, "must be a string");
            return;
        }
        // The length-aware assign keeps any zero bytes the JSON string holds.
        out.assign(v->GetString(), v->GetStringLength());
    }

    // A required string of exactly `length` characters that each satisfy `ok`.
    void fixedText(const Value& object, const char* name, const std::string& key, std::string& out,
                   std::size_t length, int (*ok)(int), const char* what) {
        // A missing or non-string key has already failed here, so the length check is skipped.
        string(object, name, key, out, true);
        if (_failed) return;
        // The length counts bytes, not characters: for deviceKey "abcdefgh" passes and "abcdefg"
        // fails. A null ok accepts any byte; the cast keeps bytes above 127 from reaching the
        // ctype call as negative values.
        bool good = out.size() == length;
        for (char c : out)
            good = good && (!ok || ok(static_cast<unsigned char>(c)));
        if (!good) fail(key, what);
    }

    void uint32(const Value& object, const char* name, const std::string& key, std::uint32_t& out) {
        const Value* v = member(object, name, key, true);
        if (!v) return;
        // IsUint rejects negatives, fractions and values above 32 bits, so GetUint cannot
        // truncate.
        if (!v->IsUint()) {
            fail(key, "must be a whole number from 0 to 4294967295");
            return;
        }
        out = v->GetUint();
    }

    const Value* object(const Value& parent, const char* name, const std::string& key) {
        const Value* v = member(parent, name, key, true);
        if (v && !v->IsObject()) {
            fail(key, "must be an object");
            return nullptr;
        }
        return v;
    }

private:
    const std::string& _path;
    std::string& _error;
    bool _failed = false;
};

// These wrappers have the exact int(int) signature that fixedText takes as its character test.
int isLetter(int c) {
    return std::isalpha(c);
}
int isDigit(int c) {
    return std::isdigit(c);
}

// Maps a hex digit of either case to its value and anything else to -1; for "1f" the two calls
// give 1 and 15.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void readMask(Reader& r, const Value& root, Settings& out) {
    std::string text;
    r.string(root, "userDefaultMask", "userDefaultMask", text, true);
    if (r.failed()) return;
    if (text.size() != 32) {
        r.fail("userDefaultMask", "must be 32 hexadecimal digits");
        return;
    }
    // Each pair of characters is one byte, high digit first: "1f" at the start stores 1 << 4 | 15
    // = 31 in byte 0. A bad digit stops after earlier bytes were written, but parse then discards
    // the whole Settings.
    for (std::size_t i = 0; i < 16; ++i) {
        int hi = hexValue(text[2 * i]), lo = hexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            r.fail("userDefaultMask", "must be 32 hexadecimal digits");
            return;
        }
        out.userDefaultMask[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
}

void readScrambler(Reader& r, const Value& root, ScramblerSettings& out) {
    const Value* s = r.object(root, "scrambler", "scrambler");
    if (!s) return;
    const Value* table = r.member(*s, "sendTable", "scrambler.sendTable", true);
    if (!table) return;
    if (!table->IsArray() || table->Size() != 256) {
        r.fail("scrambler.sendTable", "must be an array of 256 numbers");
        return;
    }
    // Marks which byte values have appeared; among 256 entries of 0-255 a repeat means some value
    // is missing, so no repeat means sendTable is a permutation.
    std::array<bool, 256> seen{};
    for (rapidjson::SizeType i = 0; i < 256; ++i) {
        const Value& e = (*table)[i];
        if (!e.IsUint() || e.GetUint() > 255) {
            r.fail("scrambler.sendTable", "entry " + std::to_string(i) + " must be a number from 0 to 255");
            return;
        }
        unsigned v = e.GetUint();
        if (seen[v]) {
            r.fail("scrambler.sendTable", "is not a permutation of 0-255 (a value repeats)");
            return;
        }
        seen[v] = true;
        out.sendTable[i] = static_cast<std::uint8_t>(v);
        // Builds the inverse as it goes: sendTable[3] = 200 stores recvTable[200] = 3.
        out.recvTable[v] = static_cast<std::uint8_t>(i);
    }
    // Read into a 32-bit value first so an out-of-range step such as 300 is reported instead of
    // wrapping to 44 on the cast.
    std::uint32_t step = 0;
    r.uint32(*s, "step", "scrambler.step", step);
    if (!r.failed() && step > 255) r.fail("scrambler.step", "must be a number from 0 to 255");
    out.step = static_cast<std::uint8_t>(step);
    r.uint32(*s, "seed", "scrambler.seed", out.seed);
    r.uint32(*s, "multiplier", "scrambler.multiplier", out.multiplier);
    r.uint32(*s, "addend", "scrambler.addend", out.addend);
    r.uint32(*s, "mask", "scrambler.mask", out.mask);
}

void readPlaceholders(Reader& r, const Value& root, DevicePlaceholders& out) {
    const Value* p = r.object(root, "devicePlaceholders", "devicePlaceholders");
    if (!p) return;
    r.fixedText(*p, "mobile", "devicePlaceholders.mobile", out.mobile, 11, isDigit, "must be 11 digits");
    r.fixedText(*p, "imei", "devicePlaceholders.imei", out.imei, 4, isLetter, "must be 4 letters");
    r.fixedText(*p, "mobileType", "devicePlaceholders.mobileType", out.mobileType, 7, isLetter,
                "must be 7 letters");
}

// An empty program folder falls back to ".", giving "./settings.json" relative to the working
// directory.
std::string executableFolder() {
    std::string folder = cocos2d::programFolder();
    return folder.empty() ? std::string(".") : folder;
}

// The process-wide load result; the mutex guards all the other fields.
struct Loaded {
    std::mutex mutex;
    bool done = false;
    bool ok = false;
    std::string error;
    Settings settings;
};

Loaded& loaded() {
    // A function-local static is built on first call, thread-safely under C++11, so no load runs
    // before something asks for settings.
    static Loaded instance;
    return instance;
}

}  // namespace

bool Settings::parse(const std::string& text, const std::string& path, Settings& out, std::string& error) {
    rapidjson::Document doc;
    if (!cocos2d::parseJson(doc, text)) {
        error = "settings file " + path + ": not valid JSON at " + cocos2d::describeJsonError(doc);
        return false;
    }
    Reader r(path, error);
    // fail returns false, so this reports and returns in one step.
    if (!doc.IsObject()) return r.fail("(top level)", "must be an object");

    // Filled in a local and moved into out only on success, so out keeps its old contents after
    // any error.
    Settings s;
    r.string(doc, "scriptKey", "scriptKey", s.scriptKey, true);
    r.fixedText(doc, "deviceKey", "deviceKey", s.deviceKey, 8, nullptr, "must be 8 characters");
    r.fixedText(doc, "deviceIV", "deviceIV", s.deviceIV, 8, nullptr, "must be 8 characters");
    r.uint32(doc, "deviceMask", "deviceMask", s.deviceMask);
    readMask(r, doc, s);
    readScrambler(r, doc, s.scrambler);
    readPlaceholders(r, doc, s.devicePlaceholders);
    // These keys are optional: when absent, the fields stay empty strings.
    r.string(doc, "chatHost", "chatHost", s.chatHost, false);
    r.string(doc, "chatAccount", "chatAccount", s.chatAccount, false);
    r.string(doc, "usageEndpoint", "usageEndpoint", s.usageEndpoint, false);
    r.string(doc, "usagePropertyId", "usagePropertyId", s.usagePropertyId, false);
    if (r.failed()) return false;
    out = std::move(s);
    return true;
}

std::string Settings::defaultPath() {
    const char* env = std::getenv("HALVORA_SETTINGS");
    // An empty variable counts as unset.
    if (env && *env) return env;
    return executableFolder() + "/settings.json";
}

bool Settings::loadFile(const std::string& path, Settings& out, std::string& error) {
    std::string text;
    if (!cocos2d::readWholeFile(path, text, cocos2d::kAnyFileSize, cocos2d::FileKinds::Any)) {
        error = "settings file " + path + ": cannot be read";
        return false;
    }
    return parse(text, path, out, error);
}

bool Settings::load(std::string& error) {
    Loaded& l = loaded();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (!l.done) {
        // done is set before loading, so a failed load is never retried; every later call returns
        // the same result and error text.
        l.done = true;
        l.ok = loadFile(defaultPath(), l.settings, l.error);
    }
    // error is written only on failure; on success it is left as the caller had it.
    if (!l.ok) error = l.error;
    return l.ok;
}

const Settings& Settings::get() {
    std::string error;
    if (!load(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    // Read without the lock: once done is set nothing writes the settings again, so the reference
    // stays valid for the rest of the process.
    return loaded().settings;
}

}  // namespace halvora
