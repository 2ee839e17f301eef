// Named slots for the binding installers that the Lua start runs in a fixed order.
#pragma once

struct lua_State;

namespace luacore {

// The order of the enumerators is the order in which the installers run: the first block from
// `LuaStack::init`, the second from `registerLuaModules`. Each module has its generated class tables first,
// then its hand-written methods, which replace generated entries of the same name; simple audio and network
// are one entry each. Every slot is filled in the program.
enum class InstallerSlot : int {
    // LuaStack::init
    CoreGenerated,
    GlModule,
    CoreManual,
    CocosUtils,
    MathFunctions,
    ExperimentalGenerated,
    ExperimentalManual,
    GLNodeManual,
    PhysicsGenerated,
    PhysicsManual,
    DeprecatedClasses,
    DeprecatedManual,
    // registerLuaModules
    SimpleAudio,
    Network,
    CocosBuilderGenerated,
    CocosBuilderManual,
    CocoStudioGenerated,
    CocoStudioManual,
    UiGenerated,
    UiManual,
    ExtensionGenerated,
    ExtensionManual,
    SpineGenerated,
    SpineManual,
    ThreeDGenerated,
    ThreeDManual,
    AudioEngineGenerated,
    AudioEngineManual,
    Physics3DGenerated,
    Physics3DManual,
    NavMeshGenerated,
    NavMeshManual,
    Count
};

using Installer = int (*)(lua_State*);

// Fills a slot; a later call replaces the installer. The program and the test hosts fill the slots once,
// before the first Lua start, through the registration functions of the binding libraries (the core cannot
// link them).
void setInstaller(InstallerSlot slot, Installer installer);
Installer getInstaller(InstallerSlot slot);

// Runs the installers of the slots first..last (inclusive) in order; empty slots are skipped.
void runInstallers(lua_State* L, InstallerSlot first, InstallerSlot last);

}  // namespace luacore
