// The encoder: walks a parsed depict text over a Lua table and writes the record bytes.
#include "CppLua/TableToBuf.h"

#include "CppLua/DepictCache.h"
#include "CppLua/DepictKeys.h"
#include "CppLua/MarshalReport.h"
#include "CppLua/MarshalValues.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are little-endian and copied as they lie");

namespace {

// State shared by every level of one TableToBuf call: once any of the three flags is set,
// stopped() ends the array loops and record loops at all depths, and the two budgets are counted
// down across the whole pass and never reset.
struct EncodeContext {
    lua_State* L = nullptr;
    int typesIndex = 0;
    int depth = 0;
    // Spent by keepGoingAfter, one for each array element that moved curpos by nothing; when it
    // reaches 0 the current array loop breaks.
    std::int64_t zeroBudget = marshal::kZeroSizeBudget;
    // Spent by encodeRecord, one for each field that took no room; when it reaches 0 exhausted is
    // set and every level stops.
    std::int64_t emptyBudget = marshal::kEmptyFieldBudget;
    bool full = false;       // a field did not fit: the record ends there
    bool exhausted = false;  // too many fields that took no room: the pass ends
    bool aborted = false;    // a custom value could not be indexed
    std::string raiseText;
};

// memcpy writes at any address, so packed fields need no alignment of p for T.
template <typename T>
void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Declared ahead because encodeCustom recurses into a nested record.
bool encodeRecord(EncodeContext& ctx, int tableIndex, unsigned char* base, std::int64_t size,
                  const ParsedDepict& depict, ByteAlignState& bali);

bool stopped(const EncodeContext& ctx) {
    return ctx.full || ctx.aborted || ctx.exhausted;
}

// An element that moved curpos always continues; an empty one spends budget, so with the budget at
// 1 the next empty element brings it to 0 and the loop breaks.
bool keepGoingAfter(EncodeContext& ctx, std::int64_t before, std::int64_t after) {
    if (after != before) return true;
    return --ctx.zeroBudget > 0;
}

// Lua indexes tables and values whose metatable has an __index (strings); anything else raises.
bool indexable(lua_State* L, int index) {
    if (lua_istable(L, index)) return true;
    // luaL_getmetafield pushes the field only when it exists, so the pop below is needed only on
    // this path.
    if (!luaL_getmetafield(L, index, "__index")) return false;
    lua_pop(L, 1);
    return true;
}

// Writes the value at `value` as one built-in field; false when the conversion or the fit failed.
[[gnu::always_inline]] inline bool encodeBuiltin(EncodeContext& ctx, int value, unsigned char* base,
                                                 std::int64_t size, const DepictField& field,
                                                 ByteAlignState& bali) {
    lua_State* L = ctx.L;
    AlignField(bali, field.size);
    // The fit test uses curpos after AlignField, so it counts any padding: size 16, curpos 12, an
    // 8-byte field gives 20 > 16, and curpos is clamped to 16 so the record length never passes
    // the buffer.
    if (bali.curpos + field.size > size) {
        MARSHAL_CHECK_FAILED("bali.curpos <= bufsz");
        bali.curpos = std::min(bali.curpos, size);
        ctx.full = true;
        return false;
    }
    unsigned char* p = base + bali.curpos;
    bool ok = true;
    switch (field.type) {
        case FieldType::Boolean: {
            bool v = false;
            // On failure v stays false, so any non-boolean writes 0 and ok stays true.
            marshal::readBoolean(L, value, v);  // a failed boolean is 0 and no failure
            *p = v ? 1 : 0;
            break;
        }
        case FieldType::Byte: {
            std::uint8_t v = 0;
            ok = marshal::readByte(L, value, v);
            *p = ok ? v : 0;
            break;
        }
        case FieldType::Word: {
            std::uint16_t v = 0;
            ok = marshal::readWord(L, value, v);
            store<std::uint16_t>(p, ok ? v : 0);
            break;
        }
        case FieldType::Dword: {
            std::int32_t v = 0;
            ok = marshal::readInt32(L, value, v);
            store<std::int32_t>(p, ok ? v : 0);
            break;
        }
        case FieldType::Int64: {
            std::int64_t v = 0;
            ok = marshal::readInt64(L, value, v);
            store<std::int64_t>(p, ok ? v : 0);
            break;
        }
        case FieldType::Date: {
            std::int64_t v = 0;
            ok = marshal::readInt64(L, value, v);
            // The number is taken as Unix time and stored as the double UnixTimeToOleDate returns;
            // a failed read stores 0.0.
            store<double>(p, ok ? UnixTimeToOleDate(v) : 0.0);
            break;
        }
        case FieldType::Float: {
            double v = 0;
            ok = marshal::readNumber(L, value, v);
            store<float>(p, ok ? marshal::toFloat(v) : 0.0f);
            break;
        }
        case FieldType::Double: {
            double v = 0;
            ok = marshal::readNumber(L, value, v);
            store<double>(p, ok ? v : 0.0);
            break;
        }
        case FieldType::Custom:
            // A custom type goes through encodeCustom; reaching here fails without moving curpos.
            return false;
    }
    // curpos advances even after a failed read, so a failed field still holds its zeroed slot.
    bali.curpos += field.size;
    return ok;
}

bool encodeCustom(EncodeContext& ctx, int value, unsigned char* base, std::int64_t size,
                  const DepictField& field, ByteAlignState& bali) {
    lua_State* L = ctx.L;
    // The depth limit and the stack check bound recursion; failing here writes nothing and moves
    // nothing.
    if (stopped(ctx) || ctx.depth >= marshal::kMaxNesting ||
        !lua_checkstack(L, marshal::kStackSlotsPerLevel)) {
        return false;
    }
    const std::shared_ptr<const ParsedDepict> nested = FindCustomDepict(L, field.typeName, ctx.typesIndex);
    if (!nested) return false;
    // The nested record is aligned to its widest member, not to its size.
    const int align = nested->maxAlignment;
    AlignField(bali, align);
    // Only curpos past size fails; equal to size is allowed, so an empty nested record may sit at
    // the very end.
    if (bali.curpos > size) {
        MARSHAL_CHECK_FAILED("bali.curpos <= bufsz");
        bali.curpos = size;
        ctx.full = true;
        return false;
    }
    // The nested pass would index the value for its first field; a value Lua cannot index raised there.
    if (!nested->fields.empty() && !indexable(L, value)) {
        ctx.aborted = true;
        ctx.raiseText = std::string("attempt to index a ") + luaL_typename(L, value) + " value";
        return false;
    }
    // The nested pass counts from 0 at base + curpos and inherits only the pack; its final curpos
    // is the nested record's length.
    ByteAlignState sub;
    sub.pack = bali.pack;
    ++ctx.depth;
    const bool ok = encodeRecord(ctx, value, base + bali.curpos, size - bali.curpos, *nested, sub);
    --ctx.depth;
    if (sub.maxalignment != align) MARSHAL_CHECK_FAILED("tmpbali.maxalignment == tmpal");
    // The outer record takes the nested alignment, and curpos grows by the nested length, which
    // encodeRecord has already clamped to the remaining room.
    bali.maxalignment = std::max(bali.maxalignment, sub.maxalignment);
    bali.curpos += sub.curpos;
    return ok;
}

[[gnu::always_inline]] inline bool encodeElement(EncodeContext& ctx, int value, unsigned char* base,
                                                 std::int64_t size, const DepictField& field,
                                                 ByteAlignState& bali) {
    if (field.type == FieldType::Custom) return encodeCustom(ctx, value, base, size, field, bali);
    return encodeBuiltin(ctx, value, base, size, field, bali);
}

// A text for a "char", "TCHAR" or "BYTE" last level: dn bytes, zeroed, then filled; never a failure.
void encodeString(EncodeContext& ctx, int value, unsigned char* base, std::int64_t size,
                  const DepictField& field, int dn, ByteAlignState& bali) {
    // A text that does not fit is dropped: nothing is written and curpos stays.
    if (bali.curpos + dn > size) {
        MARSHAL_CHECK_FAILED("bali.curpos + vararr[arrindex] <= bufsz");
        return;
    }
    std::size_t len = 0;
    // The value is this pass's own stack slot, so turning a number into its text in place harms nobody.
    const char* text = lua_tolstring(ctx.L, value, &len);
    unsigned char* p = base + bali.curpos;
    std::memset(p, 0, static_cast<std::size_t>(dn));
    // "char" always keeps a terminating zero (and so writes nothing into a width of 0); "BYTE" has none.
    const std::size_t room =
        field.byteString ? static_cast<std::size_t>(dn) : static_cast<std::size_t>(std::max(dn - 1, 0));
    std::memcpy(p, text, std::min(len, room));
    bali.curpos += dn;
    // A text is byte-aligned, so it raises the record's alignment to at least 1.
    bali.maxalignment = std::max(bali.maxalignment, 1);
}

// Encodes the value at `value` as array level `level`; false when the field failed.
bool encodeLevel(EncodeContext& ctx, int value, unsigned char* base, std::int64_t size,
                 const DepictField& field, int level, ByteAlignState& bali) {
    lua_State* L = ctx.L;
    if (!lua_checkstack(L, marshal::kStackSlotsPerLevel)) return false;
    const int d = field.dims[level];
    const bool last = level == field.dimCount - 1;
    const int type = lua_type(L, value);
    if (!last) {
        // Not a table, or one longer than the dimension: nothing at this level, and no failure.
        if (type != LUA_TTABLE) return true;
        // lua_objlen gives a border of the table; a table longer than d is skipped whole at an
        // outer level, with no failure.
        const std::size_t n = lua_objlen(L, value);
        if (n > static_cast<std::size_t>(d)) return true;
        bool ok = true;
        for (int i = 1; i <= static_cast<int>(n) && !stopped(ctx); ++i) {
            const std::int64_t before = bali.curpos;
            lua_rawgeti(L, value, i);
            // The call comes before && so every element is encoded even after one has failed.
            ok = encodeLevel(ctx, lua_gettop(L), base, size, field, level + 1, bali) && ok;
            lua_pop(L, 1);
            if (!keepGoingAfter(ctx, before, bali.curpos)) break;
        }
        // The entries behind the table's length are nil, which the last level counts as a failure.
        if (n < static_cast<std::size_t>(d) && level + 1 == field.dimCount - 1) ok = false;
        return ok;
    }
    // Only the last level of a "char" or "BYTE" field takes a string or number as text; for any
    // other field a non-table there fails.
    if ((type == LUA_TSTRING || type == LUA_TNUMBER) && (field.charString || field.byteString)) {
        encodeString(ctx, value, base, size, field, d, bali);
        return true;
    }
    if (type != LUA_TTABLE) return false;
    const std::size_t n = lua_objlen(L, value);
    // A last-level table longer than its dimension fails and writes nothing.
    if (n > static_cast<std::size_t>(d)) return false;
    // Only the table's own entries take room; the next field follows the last one written.
    bool ok = true;
    for (int i = 1; i <= static_cast<int>(n) && !stopped(ctx); ++i) {
        const std::int64_t before = bali.curpos;
        lua_rawgeti(L, value, i);
        ok = encodeElement(ctx, lua_gettop(L), base, size, field, bali) && ok;
        lua_pop(L, 1);
        if (!keepGoingAfter(ctx, before, bali.curpos)) break;
    }
    return ok;
}

bool encodeRecord(EncodeContext& ctx, int tableIndex, unsigned char* base, std::int64_t size,
                  const ParsedDepict& depict, ByteAlignState& bali) {
    lua_State* L = ctx.L;
    // keys is the slot PushFieldKeys' table takes; field i's key is read from it at index i, in
    // field order.
    const int keys = lua_gettop(L) + 1;
    PushFieldKeys(L, depict);
    int failures = 0;
    int index = 0;
    for (const DepictField& field : depict.fields) {
        ++index;
        const std::int64_t before = bali.curpos;
        bool ok = false;
        // A field marked tooLong is never read: it counts as a failure and takes no room.
        if (!field.tooLong) {
            lua_rawgeti(L, keys, index);
            // lua_gettable honours __index, which is why indexable accepts values with such a
            // metafield.
            lua_gettable(L, tableIndex);
            const int value = lua_gettop(L);
            ok = field.dimCount == 0 ? encodeElement(ctx, value, base, size, field, bali)
                                     : encodeLevel(ctx, value, base, size, field, 0, bali);
            // Drops the value and anything the field left, keeping the keys table for the next
            // field.
            lua_settop(L, keys);
        }
        // An abort leaves without logging; its text travels up in ctx.raiseText.
        if (ctx.aborted) break;
        if (!ok) {
            ++failures;
            if (field.dimCount == 0) {
                WriteDebugLine("Table2Buf错误填0继续:%s_%s", field.typeName.c_str(), field.fieldName.c_str());
            } else {
                WriteDebugLine("Table2Buf错误填0继续:%s_%s[%d]", field.typeName.c_str(),
                               field.fieldName.c_str(), field.dims[field.dimCount - 1]);
            }
        }
        if (bali.curpos == before && --ctx.emptyBudget <= 0) {
            ctx.exhausted = true;
            ++failures;
        }
        // Once curpos reaches size no later field can fit, so the loop ends.
        if (stopped(ctx) || bali.curpos >= size) break;
    }
    lua_settop(L, keys - 1);
    if (ctx.aborted) return false;
    // The clamp after the end padding keeps curpos within size even when the padding would pass
    // it.
    AlignRecordEnd(bali);
    bali.curpos = std::min(bali.curpos, size);
    return failures == 0;
}

}  // namespace

bool TableToBuf(lua_State* L, int tableIndex, char* buf, std::int64_t bufsz, std::string_view depict,
                ByteAlignState& bali, int typesIndex, std::string* raiseText) {
    if (raiseText) raiseText->clear();
    // Negative relative indices become absolute because the pass pushes values; pseudo-indices at
    // or below LUA_REGISTRYINDEX are kept. With top 5, -2 becomes 4.
    if (tableIndex < 0 && tableIndex > LUA_REGISTRYINDEX) tableIndex = lua_gettop(L) + tableIndex + 1;
    if (typesIndex < 0 && typesIndex > LUA_REGISTRYINDEX) typesIndex = lua_gettop(L) + typesIndex + 1;
    // A size of 0 with a null buffer is accepted; only a positive size needs a buffer.
    if (bufsz < 0 || (bufsz > 0 && buf == nullptr) || !lua_checkstack(L, marshal::kStackSlotsPerLevel)) {
        return false;
    }
    const int top = lua_gettop(L);
    const std::shared_ptr<const ParsedDepict> parsed = DepictCache::getInstance().get(depict);
    // The same index test encodeCustom makes, at the top: the text is set and nothing is encoded.
    if (!parsed->fields.empty() && !indexable(L, tableIndex)) {
        if (raiseText)
            *raiseText = std::string("attempt to index a ") + luaL_typename(L, tableIndex) + " value";
        return false;
    }
    EncodeContext ctx;
    ctx.L = L;
    ctx.typesIndex = typesIndex;
    const bool ok =
        encodeRecord(ctx, tableIndex, reinterpret_cast<unsigned char*>(buf), bufsz, *parsed, bali);
    // Restores the caller's stack on every path once encoding has run.
    lua_settop(L, top);
    if (ctx.aborted) {
        if (raiseText) *raiseText = std::move(ctx.raiseText);
        return false;
    }
    return ok;
}

bool TableToBufOrRaise(lua_State* L, int tableIndex, char* buf, std::int64_t bufsz, std::string_view depict,
                       ByteAlignState& bali, int typesIndex) {
    std::string raiseText;
    const bool ok = TableToBuf(L, tableIndex, buf, bufsz, depict, bali, typesIndex, &raiseText);
    // raiseText is non-empty only when the encoding aborted.
    if (!raiseText.empty()) {
        lua_pushlstring(L, raiseText.data(), raiseText.size());
        // The text is freed before lua_error, which leaves this frame without returning, possibly
        // without running its destructors.
        raiseText = std::string();
        lua_error(L);
    }
    return ok;
}
