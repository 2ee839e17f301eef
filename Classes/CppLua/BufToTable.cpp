// The decoder: walks a parsed depict text over the record bytes and builds the Lua table.
#include "CppLua/BufToTable.h"

#include "CppLua/DepictCache.h"
#include "CppLua/DepictKeys.h"
#include "CppLua/MarshalReport.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

namespace {

// State shared by one whole BufToTable call across every nesting level, so both budgets count over
// the entire record tree and not per field.
struct DecodeContext {
    lua_State* L = nullptr;
    // Absolute stack index of the script's table of custom types, or 0 for none; it must be
    // absolute because every level pushes values above it.
    int typesIndex = 0;
    int depth = 0;
    std::int64_t zeroBudget = marshal::kZeroSizeBudget;
    std::int64_t emptyBudget = marshal::kEmptyFieldBudget;
};

// Reads a T from a possibly unaligned byte position; memcpy avoids an unaligned or type-punned
// access.
template <typename T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool decodeRecord(DecodeContext& ctx, const unsigned char* base, std::int64_t len, const ParsedDepict& depict,
                  ByteAlignState& bali);

// An entry that took no room repeats forever in a long enough array; stop once the budget for such entries is
// spent.
bool keepGoingAfter(DecodeContext& ctx, std::int64_t before, std::int64_t after) {
    // With the default budget of 4096, the 4096th zero-width entry returns false; once spent, the
    // budget keeps falling, so every later zero-width entry ends its loop at once.
    if (after != before) return true;
    return --ctx.zeroBudget > 0;
}

// Pushes one built-in value read at the aligned curpos; nothing on failure.
[[gnu::always_inline]] inline bool decodeBuiltin(DecodeContext& ctx, const unsigned char* base,
                                                 std::int64_t len, const DepictField& field,
                                                 ByteAlignState& bali) {
    lua_State* L = ctx.L;
    // The field is aligned before the bounds check, so padding counts toward the fit; a field that
    // starts inside the buffer but runs past its end fails here.
    AlignField(bali, field.size);
    if (bali.curpos + field.size > len) {
        MARSHAL_CHECK_FAILED("bali.curpos <= bufsz");
        return false;
    }
    const unsigned char* p = base + bali.curpos;
    switch (field.type) {
        case FieldType::Boolean:
            lua_pushboolean(L, *p != 0);
            break;
        case FieldType::Byte:
            // Byte and Word read unsigned, while Dword reads signed, so the bytes FF FF FF FF give
            // -1.
            lua_pushinteger(L, *p);
            break;
        case FieldType::Word:
            lua_pushinteger(L, load<std::uint16_t>(p));
            break;
        case FieldType::Dword:
            lua_pushinteger(L, load<std::int32_t>(p));
            break;
        case FieldType::Int64:
            lua_pushnumber(L, static_cast<lua_Number>(load<std::int64_t>(p)));
            break;
        case FieldType::Date:
            lua_pushnumber(L, static_cast<lua_Number>(OleDateToUnixTime(load<double>(p))));
            break;
        case FieldType::Float:
            lua_pushnumber(L, load<float>(p));
            break;
        case FieldType::Double:
            lua_pushnumber(L, load<double>(p));
            break;
        // Custom fields are routed to decodeCustom by decodeElement; this case pushes nothing and
        // reports failure.
        case FieldType::Custom:
            return false;
    }
    bali.curpos += field.size;
    return true;
}

// Pushes the nested record's table; nothing on failure. elemAlign and elemSize describe what was read.
bool decodeCustom(DecodeContext& ctx, const unsigned char* base, std::int64_t len, const DepictField& field,
                  ByteAlignState& bali, int& elemAlign, std::int64_t& elemSize) {
    lua_State* L = ctx.L;
    // The depth cap and the stack check come before the type look-up, so a self-referencing type
    // fails cleanly instead of recursing without end.
    if (ctx.depth >= marshal::kMaxNesting || !lua_checkstack(L, marshal::kStackSlotsPerLevel)) return false;
    const std::shared_ptr<const ParsedDepict> nested = FindCustomDepict(L, field.typeName, ctx.typesIndex);
    if (!nested) return false;
    const int align = nested->maxAlignment;
    // A custom type whose text has no usable "MaxAlignment" (0 or negative) cannot be nested.
    if (align < 1) return false;
    AlignField(bali, align);
    if (bali.curpos > len) {
        MARSHAL_CHECK_FAILED("bali.curpos <= bufsz");
        return false;
    }
    if (ctx.emptyBudget <= 0) return false;
    // The nested record gets a fresh state, with curpos 0 and the outer pack, and a base moved to
    // its start; its offsets are therefore relative to itself, and its size is added back
    // afterwards.
    ByteAlignState sub;
    sub.pack = bali.pack;
    ++ctx.depth;
    const bool ok = decodeRecord(ctx, base + bali.curpos, len - bali.curpos, *nested, sub);
    --ctx.depth;
    if (!ok) {
        // decodeRecord leaves its table on the stack even when it fails, so it is popped to keep
        // the "nothing on failure" contract.
        lua_pop(L, 1);
        return false;
    }
    if (sub.curpos == 0) --ctx.emptyBudget;
    if (sub.curpos > 0 && sub.maxalignment != align) {
        WriteDebugLine("字节对齐有问题:%d|%d<=%s", sub.maxalignment, align, nested->text.c_str());
    }
    bali.maxalignment = std::max(bali.maxalignment, sub.maxalignment);
    // Example: at pack 8 and curpos 5, a type of alignment 4 starts at 5-1+4 = 8; a body of one
    // int32 and one byte ends at 5, is padded to 8, and moves the outer curpos to 16.
    bali.curpos += sub.curpos;
    elemAlign = align;
    elemSize = sub.curpos;
    return true;
}

[[gnu::always_inline]] inline bool decodeElement(DecodeContext& ctx, const unsigned char* base,
                                                 std::int64_t len, const DepictField& field,
                                                 ByteAlignState& bali, int& elemAlign,
                                                 std::int64_t& elemSize) {
    if (field.type == FieldType::Custom)
        return decodeCustom(ctx, base, len, field, bali, elemAlign, elemSize);
    // For built-in types, alignment and element size are both the type's size.
    elemAlign = field.size;
    elemSize = field.size;
    return decodeBuiltin(ctx, base, len, field, bali);
}

// The open-ended last level "[0]": elements while another whole one still fits, its size known from the
// first.
bool decodeOpenArray(DecodeContext& ctx, const unsigned char* base, std::int64_t len,
                     const DepictField& field, ByteAlignState& bali) {
    lua_State* L = ctx.L;
    lua_newtable(L);
    // No bytes are left, so the result is an empty table.
    if (bali.curpos >= len) return true;
    int align = 0;
    std::int64_t size = 0;
    if (!decodeElement(ctx, base, len, field, bali, align, size)) {
        lua_pop(L, 1);
        return false;
    }
    lua_rawseti(L, -2, 1);
    // An element of size 0 would fit forever, so the array stops after it.
    if (size <= 0) return true;
    for (int i = 2;; ++i) {
        // The next element's position is tested on a copy, so an element that would not fit leaves
        // the real state unpadded. Example: with len 10 and a Dword, elements sit at 0 and 4; the
        // probe at 8 needs 12 > 10 and stops.
        ByteAlignState probe = bali;
        if (AlignField(probe, align) + size > len) break;
        if (!decodeElement(ctx, base, len, field, bali, align, size)) {
            lua_pop(L, 1);
            return false;
        }
        lua_rawseti(L, -2, i);
    }
    return true;
}

// Pushes the value of array level `level` (0 is the outermost dimension); nothing on failure.
bool decodeLevel(DecodeContext& ctx, const unsigned char* base, std::int64_t len, const DepictField& field,
                 int level, ByteAlignState& bali) {
    lua_State* L = ctx.L;
    if (!lua_checkstack(L, marshal::kStackSlotsPerLevel)) return false;
    const int d = field.dims[level];
    const bool last = level == field.dimCount - 1;
    // A char or TCHAR last dimension becomes one Lua string: at most d bytes, cut at the first
    // zero byte or at the record's end. curpos still advances by the full d. Example: with d = 8
    // and bytes "ab\0…", the result is "ab" and curpos rises by 8.
    if (last && field.charString) {
        // The caller only gets here with curpos inside the record.
        const std::int64_t avail = std::min<std::int64_t>(d, len - bali.curpos);
        const unsigned char* p = base + bali.curpos;
        const void* zero = avail > 0 ? std::memchr(p, 0, static_cast<std::size_t>(avail)) : nullptr;
        const std::size_t n =
            zero ? static_cast<const unsigned char*>(zero) - p : static_cast<std::size_t>(avail);
        lua_pushlstring(L, reinterpret_cast<const char*>(p), n);
        bali.curpos += d;
        bali.maxalignment = std::max(bali.maxalignment, 1);
        return true;
    }
    if (last && d == 0) return decodeOpenArray(ctx, base, len, field, bali);
    // Entries past the record's end are nil, so a huge dimension stops where the data does.
    const std::int64_t room = std::max<std::int64_t>(len - bali.curpos, 0);
    // The preallocation is capped by the dimension, by the bytes left and by 4096, so a large
    // declared dimension over a short buffer allocates little.
    lua_createtable(L, static_cast<int>(std::min<std::int64_t>({d, room, 4096})), 0);
    for (int i = 1; i <= d && bali.curpos < len; ++i) {
        const std::int64_t before = bali.curpos;
        bool ok;
        if (last) {
            int align;
            std::int64_t size;
            ok = decodeElement(ctx, base, len, field, bali, align, size);
        } else {
            // Inner dimensions recurse, so [2][3] of Word yields a table of two tables, each
            // holding three integers.
            ok = decodeLevel(ctx, base, len, field, level + 1, bali);
        }
        if (!ok) {
            lua_pop(L, 1);
            return false;
        }
        lua_rawseti(L, -2, i);
        if (!keepGoingAfter(ctx, before, bali.curpos)) break;
    }
    return true;
}

bool decodeRecord(DecodeContext& ctx, const unsigned char* base, std::int64_t len, const ParsedDepict& depict,
                  ByteAlignState& bali) {
    lua_State* L = ctx.L;
    // Field names go in the hash part, sized by the field count but capped at 1024.
    lua_createtable(L, 0, static_cast<int>(std::min<std::size_t>(depict.fields.size(), 1024)));
    const int table = lua_gettop(L);
    // PushFieldKeys puts the name table directly above the result, so field i's key is entry i of
    // that table.
    PushFieldKeys(L, depict);
    const int keys = table + 1;
    int index = 0;
    for (const DepictField& field : depict.fields) {
        // A field at or behind the record's end is absent, and so is everything after it.
        if (bali.curpos >= len) break;
        // Each iteration pushes a key and then a value; lua_rawset pops both, so the stack stays
        // at table and keys.
        lua_rawgeti(L, keys, ++index);
        bool ok = false;
        if (!field.tooLong) {
            if (field.dimCount == 0) {
                int align;
                std::int64_t size;
                ok = decodeElement(ctx, base, len, field, bali, align, size);
            } else {
                ok = decodeLevel(ctx, base, len, field, 0, bali);
            }
        }
        if (!ok) {
            // This drops the keys table and any half-pushed key or value but keeps the partly
            // filled result for the caller. The debug line names the failing field.
            lua_settop(L, table);
            if (field.dimCount == 0) {
                WriteDebugLine("解析失败:type:%s name:%s", field.typeName.c_str(), field.fieldName.c_str());
            } else {
                WriteDebugLine("解析失败:type:%s name:%s[%d]", field.typeName.c_str(),
                               field.fieldName.c_str(), field.dimCount);
            }
            return false;
        }
        lua_rawset(L, table);
    }
    // The keys table is removed, and the record's end is padded by its largest alignment, so
    // curpos becomes its full size.
    lua_settop(L, table);
    AlignRecordEnd(bali);
    return true;
}

}  // namespace

bool BufToTable(lua_State* L, const char* buf, std::int64_t bufsz, std::string_view depict,
                ByteAlignState& bali, int typesIndex) {
    // Relative indices are made absolute because the decoder pushes values; pseudo-indices such as
    // the registry are left as they are.
    if (typesIndex < 0 && typesIndex > LUA_REGISTRYINDEX) typesIndex = lua_gettop(L) + typesIndex + 1;
    if (!lua_checkstack(L, marshal::kStackSlotsPerLevel)) {
        // Too deep a caller for even the result table; nothing the decoder can do.
        return false;
    }
    // A negative size, or bytes with a null pointer, still leaves an empty table as the header
    // promises. A null buffer with size 0 is accepted and decodes to an empty table.
    if (bufsz < 0 || (bufsz > 0 && buf == nullptr)) {
        lua_newtable(L);
        return false;
    }
    // The shared pointer keeps the parse alive for the whole pass, even if the cache evicts it
    // meanwhile.
    const std::shared_ptr<const ParsedDepict> parsed = DepictCache::getInstance().get(depict);
    DecodeContext ctx;
    ctx.L = L;
    ctx.typesIndex = typesIndex;
    return decodeRecord(ctx, reinterpret_cast<const unsigned char*>(buf), bufsz, *parsed, bali);
}
