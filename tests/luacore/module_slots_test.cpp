// The binding modules of the Lua start: every slot is filled, each registers what it stands for, they run in
// their fixed order, and simple audio and network register only into a globals table "_G".
#include "LuaTestFixture.h"

#include "LuaInstallers.h"

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

using luacore::InstallerSlot;

namespace {

constexpr int kSlotCount = static_cast<int>(InstallerSlot::Count);

// Each slot, in the order the start runs them, with names (paths from the globals) it must add or replace.
struct SlotRow {
    InstallerSlot slot;
    std::vector<const char*> names;
};

// Rows must follow the enum order exactly; the first test checks each row's slot against its
// index.
const SlotRow kSlots[] = {
    // LuaStack::init
    {InstallerSlot::CoreGenerated, {"cc.Node"}},
    {InstallerSlot::GlModule, {"gl", "cc.GLNode", "cc.DrawPrimitives"}},
    {InstallerSlot::CoreManual, {"cc.Node.registerScriptHandler"}},
    {InstallerSlot::CocosUtils, {"cc.utils"}},
    {InstallerSlot::MathFunctions, {"mat4_multiply"}},
    {InstallerSlot::ExperimentalGenerated, {"ccexp.TMXTiledMap"}},
    {InstallerSlot::ExperimentalManual, {"ccexp.TMXLayer.getTileGIDAt"}},
    {InstallerSlot::GLNodeManual, {"cc.GLNode.registerScriptDrawHandler"}},
    {InstallerSlot::PhysicsGenerated, {"cc.PhysicsWorld"}},
    {InstallerSlot::PhysicsManual, {"cc.EventListenerPhysicsContact.registerScriptHandler"}},
    {InstallerSlot::DeprecatedClasses, {"CCArray"}},
    {InstallerSlot::DeprecatedManual, {"tolua.cast"}},
    // registerLuaModules
    {InstallerSlot::SimpleAudio, {"cc.SimpleAudioEngine.getInstance"}},
    {InstallerSlot::Network, {"package.preload.socket", "cc.WebSocket.sendString", "cc.XMLHttpRequest"}},
    {InstallerSlot::CocosBuilderGenerated, {"cc.CCBReader"}},
    {InstallerSlot::CocosBuilderManual, {"cc.CCBProxy"}},
    {InstallerSlot::CocoStudioGenerated, {"ccs.Armature"}},
    {InstallerSlot::CocoStudioManual, {"ccs.ArmatureAnimation.setMovementEventCallFunc"}},
    {InstallerSlot::UiGenerated, {"ccui.Widget"}},
    {InstallerSlot::UiManual, {"ccui.Widget.addTouchEventListener"}},
    {InstallerSlot::ExtensionGenerated, {"cc.Control"}},
    {InstallerSlot::ExtensionManual, {"cc.Control.registerControlEventHandler"}},
    {InstallerSlot::SpineGenerated, {"sp.SkeletonAnimation"}},
    {InstallerSlot::SpineManual, {"sp.SkeletonAnimation.registerSpineEventHandler"}},
    {InstallerSlot::ThreeDGenerated, {"cc.Sprite3D"}},
    {InstallerSlot::ThreeDManual, {"cc.AABB"}},
    {InstallerSlot::AudioEngineGenerated, {"ccexp.AudioEngine"}},
    {InstallerSlot::AudioEngineManual, {"ccexp.AudioEngine.setFinishCallback"}},
    {InstallerSlot::Physics3DGenerated, {"cc.Physics3DWorld"}},
    {InstallerSlot::Physics3DManual, {"cc.Physics3DObject.setCollisionCallback"}},
    {InstallerSlot::NavMeshGenerated, {"cc.NavMesh"}},
    {InstallerSlot::NavMeshManual, {"cc.NavMeshAgent.move"}},
};

// Every value three tables deep below the globals, by dotted path, as text (functions by address, so a
// replaced method shows as a change).
const char* const kGlobalsSnapshot = R"(
    local seen, out = {}, {}
    local function walk(prefix, t, depth)
        if depth > 3 or seen[t] then return end
        seen[t] = true
        for k, v in pairs(t) do
            if type(k) == 'string' and k ~= '_G' and k ~= 'loaded' then
                local name = prefix == '' and k or prefix .. '.' .. k
                out[name] = tostring(v)
                if type(v) == 'table' then walk(name, v, depth + 1) end
            end
        end
    end
    walk('', _G, 1)
    return out
)";

// Runs the snapshot script and copies the returned table into a map, popping it afterwards. On a
// Lua error it records a test failure and returns an empty map.
std::map<std::string, std::string> globalsSnapshot(lua_State* L) {
    std::map<std::string, std::string> out;
    if (luaL_dostring(L, kGlobalsSnapshot) != 0) {
        ADD_FAILURE() << lua_tostring(L, -1);
        lua_pop(L, 1);
        return out;
    }
    lua_pushnil(L);
    // The script stores only string keys and tostring values, so both lua_tostring calls yield
    // text.
    while (lua_next(L, -2)) {
        out[lua_tostring(L, -2)] = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

// Wrappers that note which slot ran, then run the real installer.
luacore::Installer g_real[kSlotCount];
// Null outside ModuleOrderTest, so the recorders only forward to the real installers.
std::vector<int>* g_ran = nullptr;

// One instantiation per slot index I. It records I, then runs the installer saved for that slot,
// or returns 0 if there is none.
template <int I>
int recordedInstaller(lua_State* L) {
    if (g_ran) g_ran->push_back(I);
    return g_real[I] ? g_real[I](L) : 0;
}

// Expands to an array whose element i is recordedInstaller<i>.
template <int... I>
std::array<luacore::Installer, sizeof...(I)> recordedInstallers(std::integer_sequence<int, I...>) {
    return {{&recordedInstaller<I>...}};
}

// Inclusive on both ends.
std::vector<int> slotRange(InstallerSlot first, InstallerSlot last) {
    std::vector<int> out;
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i)
        out.push_back(i);
    return out;
}

}  // namespace

TEST_F(LuaTest, EverySlotIsFilledAndRegistersWhatItStandsFor) {
    ASSERT_EQ(std::size(kSlots), static_cast<size_t>(kSlotCount)) << "a slot is missing from the table";
    // A bare state, prepared as the start prepares one before its first module.
    lua_State* S = luaL_newstate();
    luaL_openlibs(S);
    toluafix_open(S);
    tolua_open(S);
    cocos2d::LuaStack::attach(S);  // autoreleased: gone with the drain below, before the state
    std::map<std::string, std::string> before = globalsSnapshot(S);
    for (int i = 0; i < kSlotCount; ++i) {
        const SlotRow& row = kSlots[i];
        // Fails if a row is out of place, so a row's names are checked against the right slot.
        ASSERT_EQ(static_cast<int>(row.slot), i)
            << "the table is out of the start's order at " << row.names[0];
        const luacore::Installer installer = luacore::getInstaller(row.slot);
        ASSERT_NE(installer, nullptr) << "slot " << i << " (" << row.names[0] << ") is empty";
        installer(S);
        std::map<std::string, std::string> after = globalsSnapshot(S);
        for (const char* name : row.names) {
            const auto was = before.find(name);
            const auto is = after.find(name);
            // A name counts as registered if it appears for the first time, or if its text changes
            // (a replaced function prints a different address).
            EXPECT_TRUE(is != after.end() && (was == before.end() || was->second != is->second))
                << "slot " << i << " did not register " << name;
        }
        before = std::move(after);
    }
    // Every installer must leave the Lua stack empty.
    EXPECT_EQ(lua_gettop(S), 0);
    cocos2d::PoolManager::getInstance()->drain();
    lua_close(S);
}

// Replaces every slot with its recorder for the test and puts the saved installers back in
// TearDown.
class ModuleOrderTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        const auto recorders = recordedInstallers(std::make_integer_sequence<int, kSlotCount>());
        for (int i = 0; i < kSlotCount; ++i) {
            g_real[i] = luacore::getInstaller(static_cast<InstallerSlot>(i));
            luacore::setInstaller(static_cast<InstallerSlot>(i), recorders[i]);
        }
        g_ran = &ran;
    }

    void TearDown() override {
        g_ran = nullptr;
        for (int i = 0; i < kSlotCount; ++i)
            luacore::setInstaller(static_cast<InstallerSlot>(i), g_real[i]);
        LuaTest::TearDown();
    }

    std::vector<int> ran;
};

TEST_F(ModuleOrderTest, TheStartRunsEverySlotOnceInOrder) {
    // The restart runs every slot exactly once, from CoreGenerated through NavMeshManual, in enum
    // order.
    restartLua();
    EXPECT_EQ(ran, slotRange(InstallerSlot::CoreGenerated, InstallerSlot::NavMeshManual));
}

TEST_F(ModuleOrderTest, SimpleAudioAndNetworkNeedATableNamedG) {
    cocos2d::LuaStack* other = cocos2d::LuaStack::create();
    other->retain();
    lua_State* S = other->getLuaState();
    // _G is set to a number, not a table.
    lua_pushnumber(S, 1);
    lua_setglobal(S, "_G");
    const int top = lua_gettop(S);
    ran.clear();
    cocos2d::registerLuaModules(S);
    // With no table in _G, the SimpleAudio and Network slots do not run; the slots from
    // CocosBuilderGenerated onward run in order.
    EXPECT_EQ(ran, slotRange(InstallerSlot::CocosBuilderGenerated, InstallerSlot::NavMeshManual));
    EXPECT_EQ(lua_gettop(S), top);
    // Neither class reaches the globals.
    EXPECT_EQ(luaEval(S, "tostring(cc.SimpleAudioEngine) .. ' ' .. tostring(cc.WebSocket)"), "nil nil");
    other->release();
}
