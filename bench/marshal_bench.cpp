// Decoding and encoding a 40-field record by its depict text, beside hand-written code for the same record.
#include "CppLua/BufAndTable.h"
#include "CppLua/BufToTable.h"
#include "CppLua/MarshalValues.h"
#include "CppLua/TableToBuf.h"
#include "Socket/Packet.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A date field: the record holds an OLE date, Lua sees Unix seconds.
struct OleDate {
    // Days as a double, converted to and from Unix seconds at the Lua boundary.
    double days;
};

// C type, depict type, field name: 37 scalars of every width; with the name, the array and the nested
// record, 40.
#define RECORD_SCALARS(X)                                                                                    \
    X(std::int32_t, "dword", dwUserID)                                                                       \
    X(std::uint16_t, "word", wFaceID)                                                                        \
    X(std::uint8_t, "byte", cbGender)                                                                        \
    X(bool, "bool", bOnline)                                                                                 \
    X(std::int32_t, "int", lScore) X(std::int64_t, "int64", lGold) X(double, "double", dRate)                \
        X(float, "float", fRatio) X(std::int32_t, "long", lExperience) X(std::uint16_t, "word", wTableID)    \
            X(std::uint16_t, "word", wChairID) X(std::uint8_t, "byte", cbStatus)                             \
                X(std::int64_t, "longlong", lInsure) X(std::int32_t, "dword", dwGameID)                      \
                    X(std::int32_t, "int", lLoveliness) X(std::uint8_t, "byte", cbMemberOrder)               \
                        X(double, "double", dWinRate) X(std::int32_t, "int", lWinCount)                      \
                            X(std::int32_t, "int", lLostCount) X(std::int32_t, "int", lDrawCount)            \
                                X(std::int32_t, "int", lFleeCount) X(std::int64_t, "int64", lIngot) X(       \
                                    float, "float", fBonus) X(std::uint16_t, "word", wKindID)                \
                                    X(std::uint16_t, "word", wServerID) X(std::int32_t, "dword", dwCustomID) \
                                        X(std::uint8_t, "byte", cbMasterOrder) X(                            \
                                            std::int64_t, "__int64", lBeans) X(std::int32_t, "int", lRank)   \
                                            X(bool, "bool", bAndroid) X(std::int32_t, "dword", dwRoomCard)   \
                                                X(std::uint16_t, "word", wAvatar)                            \
                                                    X(double, "double", dLongitude)                          \
                                                        X(double, "double", dLatitude)                       \
                                                            X(std::int32_t, "int", lVipLevel)                \
                                                                X(std::uint8_t, "byte", cbDeviceType)        \
                                                                    X(OleDate, "date", tLogin)

// Layout matches kInnerDepict: int, word, byte, float, in that order.
struct Inner {
    std::int32_t id;
    std::uint16_t level;
    std::uint8_t flags;
    float rate;
};

// Fields follow the macro's order, then the name, the array and the nested record, the same order
// recordDepict writes, since the depict decoder reads these very bytes.
struct Record {
#define FIELD(T, depictType, name) T name;
    RECORD_SCALARS(FIELD)
#undef FIELD
    char szName[32];
    std::int32_t lRecent[20];
    Inner stInfo;
};

// Inner's widest member is 4 bytes, the alignment stated here.
const char* kInnerDepict = "-- MaxAlignment = 4\nint id\nword level\nbyte flags\nfloat rate\n";

// Each scalar becomes one line of depict type and name, so X(std::int32_t, "dword", dwUserID)
// gives "dword dwUserID"; the last line names the type Inner, the global set in Fixture.
std::string recordDepict() {
    std::string text = "-- MaxAlignment = 8\n";
#define LINE(T, depictType, name) text += std::string(depictType) + " " #name "\n";
    RECORD_SCALARS(LINE)
#undef LINE
    text += "char szName[32]\nint lRecent[20]\nInner stInfo\n";
    return text;
}

// Hand-written pushes and reads, one per C type.
void pushValue(lua_State* L, bool v) {
    lua_pushboolean(L, v);
}
void pushValue(lua_State* L, std::uint8_t v) {
    lua_pushinteger(L, v);
}
void pushValue(lua_State* L, std::uint16_t v) {
    lua_pushinteger(L, v);
}
void pushValue(lua_State* L, std::int32_t v) {
    lua_pushinteger(L, v);
}
void pushValue(lua_State* L, std::int64_t v) {
    lua_pushnumber(L, static_cast<lua_Number>(v));
}
void pushValue(lua_State* L, float v) {
    lua_pushnumber(L, v);
}
void pushValue(lua_State* L, double v) {
    lua_pushnumber(L, v);
}
void pushValue(lua_State* L, OleDate v) {
    lua_pushnumber(L, static_cast<lua_Number>(OleDateToUnixTime(v.days)));
}

// Each read takes the value the caller has just pushed with lua_getfield at the top of the stack;
// popping is left to the caller.
void readValue(lua_State* L, bool& v) {
    v = lua_toboolean(L, -1) != 0;
}
// The static_cast keeps only the low bits of what toUint64Wrapped returns.
void readValue(lua_State* L, std::uint8_t& v) {
    v = static_cast<std::uint8_t>(marshal::toUint64Wrapped(lua_tonumber(L, -1)));
}
void readValue(lua_State* L, std::uint16_t& v) {
    v = static_cast<std::uint16_t>(marshal::toUint64Wrapped(lua_tonumber(L, -1)));
}
void readValue(lua_State* L, std::int32_t& v) {
    v = marshal::toInt32(lua_tonumber(L, -1));
}
void readValue(lua_State* L, std::int64_t& v) {
    v = marshal::toInt64Saturated(lua_tonumber(L, -1));
}
void readValue(lua_State* L, float& v) {
    v = marshal::toFloat(lua_tonumber(L, -1));
}
void readValue(lua_State* L, double& v) {
    v = lua_tonumber(L, -1);
}
void readValue(lua_State* L, OleDate& v) {
    v.days = UnixTimeToOleDate(marshal::toInt64Saturated(lua_tonumber(L, -1)));
}

// Copies the bytes into a Record so every field is read aligned, then leaves one table on the
// stack for the caller to pop; 40 hash slots are reserved, the 37 scalars plus three.
void handDecode(lua_State* L, const char* bytes) {
    Record r;
    std::memcpy(&r, bytes, sizeof r);
    lua_createtable(L, 0, 40);
#define PUSH(T, depictType, name) \
    pushValue(L, r.name);         \
    lua_setfield(L, -2, #name);
    RECORD_SCALARS(PUSH)
#undef PUSH
    lua_pushlstring(L, r.szName, strnlen(r.szName, sizeof r.szName));
    lua_setfield(L, -2, "szName");
    // lRecent becomes a sequence indexed 1 to 20.
    lua_createtable(L, 20, 0);
    for (int i = 0; i < 20; ++i) {
        lua_pushinteger(L, r.lRecent[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "lRecent");
    lua_createtable(L, 0, 4);
    pushValue(L, r.stInfo.id);
    lua_setfield(L, -2, "id");
    pushValue(L, r.stInfo.level);
    lua_setfield(L, -2, "level");
    pushValue(L, r.stInfo.flags);
    lua_setfield(L, -2, "flags");
    pushValue(L, r.stInfo.rate);
    lua_setfield(L, -2, "rate");
    lua_setfield(L, -2, "stInfo");
}

// t must be an absolute index, since every lua_getfield pushes and would shift a relative one.
// Zeroing first leaves padding and unused name bytes zero, as in Fixture's record, so the memcmp
// after the loop can match.
void handEncode(lua_State* L, int t, char* out) {
    Record r;
    std::memset(&r, 0, sizeof r);
#define READ(T, depictType, name) \
    lua_getfield(L, t, #name);    \
    readValue(L, r.name);         \
    lua_pop(L, 1);
    RECORD_SCALARS(READ)
#undef READ
    lua_getfield(L, t, "szName");
    std::size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    // At most 31 bytes are copied, so the last byte stays zero from the memset.
    if (s) std::memcpy(r.szName, s, std::min(len, sizeof r.szName - 1));
    lua_pop(L, 1);
    lua_getfield(L, t, "lRecent");
    for (int i = 0; i < 20; ++i) {
        // The array table is at -1 here; each element is read and then popped.
        lua_rawgeti(L, -1, i + 1);
        readValue(L, r.lRecent[i]);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_getfield(L, t, "stInfo");
    // The four inner reads are not popped one by one; settop back to inner-1 drops them and the
    // stInfo table together.
    const int inner = lua_gettop(L);
    lua_getfield(L, inner, "id");
    readValue(L, r.stInfo.id);
    lua_getfield(L, inner, "level");
    readValue(L, r.stInfo.level);
    lua_getfield(L, inner, "flags");
    readValue(L, r.stInfo.flags);
    lua_getfield(L, inner, "rate");
    readValue(L, r.stInfo.rate);
    lua_settop(L, inner - 1);
    std::memcpy(out, &r, sizeof r);
}

// A Lua state with the nested type in a global, and one sample record as bytes.
struct Fixture {
    // Members initialize in declaration order, so L and the depict text exist before the
    // constructor body runs.
    lua_State* L = luaL_newstate();
    std::string depict = recordDepict();
    char bytes[sizeof(Record)] = {};

    Fixture() {
        // Stores the nested depict under the global name Inner, the type name used on the record
        // depict's last line.
        lua_pushstring(L, kInnerDepict);
        lua_setglobal(L, "Inner");
        Record r;
        std::memset(&r, 0, sizeof r);  // padding included: the encoder leaves it zero
        // n counts scalars from 1 in macro order and fill stores n*3: dwUserID gets 3, wFaceID 6,
        // cbGender 9, bOnline false from 4, and the date, 37th, 45037 days. No byte field gets
        // more than 108, so every value fits unchanged.
        std::int64_t n = 1;
#define FILL(T, depictType, name) fill(r.name, n++);
        RECORD_SCALARS(FILL)
#undef FILL
        std::memcpy(r.szName, "a player name of thirty-one char", 31);
        for (int i = 0; i < 20; ++i)
            r.lRecent[i] = i * 1000 - 7;
        r.stInfo = {42, 7, 3, 0.5f};
        std::memcpy(bytes, &r, sizeof r);
    }
    ~Fixture() {
        lua_close(L);
    }

    // Scaled by 3 and cast to the field's type; the bool and OleDate overloads below win over this
    // template as exact non-template matches.
    template <typename T>
    static void fill(T& v, std::int64_t n) {
        v = static_cast<T>(n * 3);
    }
    static void fill(bool& v, std::int64_t n) {
        v = n % 2;
    }
    static void fill(OleDate& v, std::int64_t n) {
        v.days = 45000.0 + static_cast<double>(n);
    }
};

// A fresh ByteAlignState each pass, and the table is popped so the stack does not grow across
// passes.
void BM_DecodeByDepict(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        ByteAlignState bali;
        BufToTable(f.L, f.bytes, sizeof f.bytes, f.depict, bali);
        lua_pop(f.L, 1);
    }
}

void BM_DecodeByHand(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        handDecode(f.L, f.bytes);
        lua_pop(f.L, 1);
    }
}

// Decodes once before the loop so the table sits at stack index 1, the stack being empty after the
// constructor's setglobal. After the loop the first sizeof(Record) bytes must equal the source
// bytes, so the round trip doubles as a check, and a mismatch marks the run as failed.
void BM_EncodeByDepict(benchmark::State& state) {
    Fixture f;
    ByteAlignState first;
    BufToTable(f.L, f.bytes, sizeof f.bytes, f.depict, first);
    char out[SOCKET_RECORD_BUFFER];
    for (auto _ : state) {
        // Zeroed each pass, so every pass starts from the same buffer.
        std::memset(out, 0, sizeof out);
        ByteAlignState bali;
        TableToBuf(f.L, 1, out, sizeof out, f.depict, bali);
        benchmark::DoNotOptimize(out);
    }
    if (std::memcmp(out, f.bytes, sizeof f.bytes) != 0) state.SkipWithError("the encoded record differs");
}

// Same set-up and check as the depict encoder, so both start from the table the depict decoder
// built.
void BM_EncodeByHand(benchmark::State& state) {
    Fixture f;
    ByteAlignState first;
    BufToTable(f.L, f.bytes, sizeof f.bytes, f.depict, first);
    char out[SOCKET_RECORD_BUFFER];
    for (auto _ : state) {
        std::memset(out, 0, sizeof out);
        handEncode(f.L, 1, out);
        benchmark::DoNotOptimize(out);
    }
    if (std::memcmp(out, f.bytes, sizeof f.bytes) != 0)
        state.SkipWithError("the hand-encoded record differs");
}

BENCHMARK(BM_DecodeByDepict);
BENCHMARK(BM_DecodeByHand);
BENCHMARK(BM_EncodeByDepict);
BENCHMARK(BM_EncodeByHand);

}  // namespace

BENCHMARK_MAIN();
