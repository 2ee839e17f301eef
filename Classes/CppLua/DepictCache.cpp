// Parsing of whole depict texts and the bounded cache of their parsed forms.
#include "CppLua/DepictCache.h"

#include "CppLua/ByteAlignment.h"
#include "CppLua/MarshalReport.h"

#include <lua.hpp>

#include <algorithm>
#include <functional>

std::shared_ptr<const ParsedDepict> ParseDepict(std::string_view text, std::uint64_t serial) {
    // Everything after a zero byte is dropped, so texts that differ only after it parse and cache
    // alike.
    text = text.substr(0, text.find('\0'));
    auto parsed = std::make_shared<ParsedDepict>();
    parsed->serial = serial;
    parsed->text.assign(text.data(), text.size());
    parsed->maxAlignment = MyGetAlignmentFromDepict(text);
    std::size_t pos = 0;
    for (;;) {
        // Fields are read one line at a time from pos until a line that ends the text or that has
        // no following line.
        DepictLine line = ParseDepictLine(text, pos);
        if (line.ends()) break;
        DepictField field;
        field.type = ClassifyTypeName(line.typeName);
        field.size = FieldTypeSize(field.type);
        field.tooLong = line.tooLong;
        // Only the exact spellings count, so a typedef of char decodes as its classified built-in
        // type and not as a string.
        field.charString = line.typeName == "char" || line.typeName == "TCHAR";
        field.byteString = line.typeName == "BYTE";
        field.dimCount = line.dimCount;
        std::copy(line.dims, line.dims + line.dimCount, field.dims);
        field.typeName = std::move(line.typeName);
        field.fieldName = std::move(line.fieldName);
        parsed->fields.push_back(std::move(field));
        if (!line.hasNext) break;
        pos = line.next;
    }
    return parsed;
}

DepictCache& DepictCache::getInstance() {
    static DepictCache cache;
    return cache;
}

std::shared_ptr<const ParsedDepict> DepictCache::get(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // Oversized texts are parsed with serial 0 and never kept, so PushFieldKeys rebuilds their
    // name tables on every pass.
    if (text.size() > marshal::kDepictCacheMaxText) return ParseDepict(text);
    std::size_t hash;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The small ring of recent hand-outs is checked first, by text comparison alone, before
        // any hashing.
        for (const auto& entry : _recent) {
            if (entry && entry->text == text) return entry;
        }
        hash = std::hash<std::string_view>{}(text);
        auto it = _entries.find(hash);
        if (it != _entries.end()) {
            for (const auto& entry : it->second) {
                // Entries in one bucket share a hash, so a match still needs equal text.
                if (entry->text == text) return remember(entry);
            }
        }
    }
    // Parsed outside the lock; a second thread parsing the same text at once only wastes the work.
    std::shared_ptr<const ParsedDepict> parsed = ParseDepict(text, ++_lastSerial);
    std::lock_guard<std::mutex> lock(_mutex);
    // _order holds one hash per insertion, and each bucket appends in insertion order, so the
    // bucket's first entry is the oldest one to evict.
    if (_count >= marshal::kDepictCacheEntries && !_order.empty()) {
        auto oldest = _entries.find(_order.front());
        if (oldest != _entries.end() && !oldest->second.empty()) {
            oldest->second.erase(oldest->second.begin());
            --_count;
            if (oldest->second.empty()) _entries.erase(oldest);
        }
        _order.erase(_order.begin());
    }
    _entries[hash].push_back(parsed);
    _order.push_back(hash);
    ++_count;
    return remember(parsed);
}

const std::shared_ptr<const ParsedDepict>& DepictCache::remember(
    const std::shared_ptr<const ParsedDepict>& entry) {
    // The ring of four overwrites its oldest slot.
    _recent[_nextRecent] = entry;
    _nextRecent = (_nextRecent + 1) % _recent.size();
    return entry;
}

void DepictCache::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.clear();
    _order.clear();
    _count = 0;
    // The recent ring is emptied as well, so no entry outlives the clear through it.
    _recent = {};
}

std::size_t DepictCache::size() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _count;
}

std::shared_ptr<const ParsedDepict> FindCustomDepict(lua_State* L, const std::string& typeName,
                                                     int typesIndex) {
    if (!PushCustomDepict(L, typeName, typesIndex)) {
        WriteDebugLine("can't find custom data type:%s", typeName.c_str());
        return nullptr;
    }
    std::size_t textLen = 0;
    const char* text = lua_tolstring(L, -1, &textLen);
    // The parse copies the text, so popping the Lua string afterwards leaves the result intact.
    std::shared_ptr<const ParsedDepict> parsed = DepictCache::getInstance().get({text, textLen});
    lua_pop(L, 1);
    return parsed;
}
