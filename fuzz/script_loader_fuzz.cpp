// Fuzz target: arbitrary bytes as a script file through the loader, plain, behind the sign, and encrypted.
// Each run gets a fresh Lua state with caps on its live memory and on all the memory it is handed; what loads
// as source runs under an instruction and a time budget, precompiled chunks are loaded but never run.
#include "LuaStack.h"
#include "xxtea.h"

#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"

#include <lua.hpp>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

const char kKey[] = "TestKey-0123456";
const char kSign[] = "BbhrTbtiZ";
// Live memory: bounds any one value, and with it the work of any one instruction.
constexpr size_t kMemoryCap = 16u << 20;
// Library functions such as string.rep copy in C, where the instruction hook never looks: in a loop they can
// copy gigabytes while each result fits the live cap. Every byte a run is handed counts here.
constexpr size_t kAllocationBudget = 32u << 20;
// Copies that allocate nothing (a concatenation whose result is still interned from the last iteration)
// escape both caps; processor time, checked with the instruction count, ends those.
constexpr std::clock_t kTimeBudget = CLOCKS_PER_SEC / 2;
constexpr int kInstructionBudget = 200000;
constexpr int kHookEvery = 1000;

struct Budget {
    size_t used = 0;
    size_t handedOut = 0;
    int instructions = 0;
    std::clock_t started = 0;
};

void* cappedAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* budget = static_cast<Budget*>(ud);
    if (nsize == 0) {
        budget->used -= osize;
        std::free(ptr);
        return nullptr;
    }
    // Lua can ask for sizes near SIZE_MAX; compare against the room left so the sums cannot wrap. Only growth
    // can fail: Lua relies on frees and shrinks succeeding.
    const bool grows = nsize > osize;
    if (grows && (nsize - osize > kMemoryCap - budget->used || nsize > kAllocationBudget - budget->handedOut))
        return nullptr;
    void* p = std::realloc(ptr, nsize);
    if (!p) return nullptr;
    budget->used = budget->used - osize + nsize;
    if (grows) budget->handedOut += nsize;
    return p;
}

Budget* budgetOf(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return static_cast<Budget*>(ud);
}

void countHook(lua_State* L, lua_Debug*) {
    Budget* budget = budgetOf(L);
    budget->instructions += kHookEvery;
    if (budget->instructions > kInstructionBudget) luaL_error(L, "instruction budget spent");
    if (std::clock() - budget->started > kTimeBudget) luaL_error(L, "time budget spent");
}

int noPrint(lua_State*) {
    return 0;
}

// Base, table, string and math only; nothing that reaches files or processes, no pattern matching (it
// recurses in C, out of the hook's reach) and no loading of further files.
void openSafeLibraries(lua_State* L) {
    const lua_CFunction openers[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math};
    for (lua_CFunction open : openers) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    for (const char* name : {"dofile", "loadfile", "require", "module"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_pushcfunction(L, noPrint);
    lua_setglobal(L, "print");
    lua_getglobal(L, "string");
    for (const char* name : {"find", "match", "gmatch", "gsub"}) {
        lua_pushnil(L);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

// The bytes the Lua loader sees after the sign test, decryption and the byte-order mark.
bool isPrecompiled(const std::string& file) {
    std::string plain = file;
    if (file.size() >= 9 && file.compare(0, 9, kSign) == 0) {
        int32_t n = 0;
        std::unique_ptr<unsigned char[]> out(xxteaDecrypt(
            reinterpret_cast<const unsigned char*>(file.data()) + 9, static_cast<int32_t>(file.size() - 9),
            reinterpret_cast<const unsigned char*>(kKey), 15, &n));
        if (!out) return false;
        plain.assign(reinterpret_cast<char*>(out.get()), n);
    }
    size_t start = plain.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    return plain.size() > start && plain[start] == '\x1B';
}

const std::string& scratchFile() {
    static const std::string path = [] {
        std::string dir = "/tmp/fuzz_script_loader_" + std::to_string(getpid());
        cocos2d::FileUtils::getInstance()->createDirectory(dir);
        return dir + "/script.lua";
    }();
    return path;
}

void loadAndRun(const std::string& file) {
    std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc) << file;
    cocos2d::Data data = cocos2d::FileUtils::getInstance()->getDataFromFile(scratchFile());

    Budget budget;
    lua_State* L = lua_newstate(cappedAlloc, &budget);
    if (!L) return;
    openSafeLibraries(L);
    cocos2d::LuaStack* stack = cocos2d::LuaStack::attach(L);
    stack->retain();
    stack->setXxteaKeyAndSign(kKey, 15, kSign, 9);

    int status = stack->loadChunk(L, reinterpret_cast<const char*>(data.getBytes()),
                                  static_cast<int>(data.getSize()), scratchFile().c_str());
    if (status == 0 && !isPrecompiled(file)) {
        budget.started = std::clock();
        lua_sethook(L, countHook, LUA_MASKCOUNT, kHookEvery);
        lua_pcall(L, 0, 0, 0);
    }
    lua_settop(L, 0);
    stack->release();
    cocos2d::PoolManager::getInstance()->drain();  // the stack lets go of the state before it closes
    lua_close(L);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    loadAndRun(bytes);
    loadAndRun(std::string(kSign) + bytes);
    int32_t n = 0;
    std::unique_ptr<unsigned char[]> cipher(
        xxteaEncrypt(data, static_cast<int32_t>(size), reinterpret_cast<const unsigned char*>(kKey), 15, &n));
    if (cipher) loadAndRun(std::string(kSign) + std::string(reinterpret_cast<char*>(cipher.get()), n));
    return 0;
}
