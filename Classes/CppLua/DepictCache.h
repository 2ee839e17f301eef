// Depict texts parsed once into field lists, kept in a bounded cache keyed by the text.
#pragma once

#include "CppLua/BufAndTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One field of a parsed depict text.
struct DepictField {
    std::string typeName;  // as written
    std::string fieldName;
    FieldType type = FieldType::Custom;
    int size = 0;             // built-in types: size and alignment
    bool tooLong = false;     // refused identifier: the field fails
    bool charString = false;  // type written exactly "char" or "TCHAR"
    bool byteString = false;  // type written exactly "BYTE"
    int dimCount = 0;
    int dims[MAX_VAR_ARRAY] = {};
};

// A depict text as the decoder and encoder walk it.
struct ParsedDepict {
    std::string text;  // up to its first zero byte
    std::vector<DepictField> fields;
    int maxAlignment = 0;      // its "MaxAlignment", when it serves as a custom type
    std::uint64_t serial = 0;  // unique per parse the cache keeps; 0 for a parse it does not keep
};

// Parses a whole depict text (the fields up to the first line that ends it).
std::shared_ptr<const ParsedDepict> ParseDepict(std::string_view text, std::uint64_t serial = 0);

// The parsed depict of the custom type typeName, found as PushCustomDepict finds it; null, with a debug line
// naming the type, when there is none. The Lua stack is left as it was.
std::shared_ptr<const ParsedDepict> FindCustomDepict(lua_State* L, const std::string& typeName,
                                                     int typesIndex);

// The process-wide cache. Entries are shared, so one evicted while a pass still walks it stays alive until
// the pass ends.
class DepictCache {
public:
    static DepictCache& getInstance();

    // The parsed form of text, parsed on first use.
    std::shared_ptr<const ParsedDepict> get(std::string_view text);

    void clear();
    std::size_t size() const;

private:
    DepictCache() = default;
    // Makes entry the newest of the recent ones; the caller holds the lock.
    const std::shared_ptr<const ParsedDepict>& remember(const std::shared_ptr<const ParsedDepict>& entry);

    mutable std::mutex _mutex;
    // Keyed by the text's hash; each bucket holds the texts with that hash.
    std::unordered_map<std::size_t, std::vector<std::shared_ptr<const ParsedDepict>>> _entries;
    std::vector<std::size_t> _order;  // hashes in insertion order, oldest first, for eviction
    std::size_t _count = 0;
    std::atomic<std::uint64_t> _lastSerial{0};
    // The entries handed out last, compared before the text is hashed: a pass asks for the same few texts
    // (its own and its custom types') again and again, and comparing a text costs a fraction of hashing it.
    // They may outlive their eviction by a few look-ups, still correct for their text.
    std::array<std::shared_ptr<const ParsedDepict>, 4> _recent;
    std::size_t _nextRecent = 0;
};
