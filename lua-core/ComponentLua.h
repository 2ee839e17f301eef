// A node component whose behaviour is a Lua script that returns a table of callbacks.
#pragma once

#include "2d/Component.h"

#include <string>

namespace cocos2d {

class ComponentLua : public Component {
public:
    // Loads and runs the script at once; a script that fails or returns no table leaves the component
    // unloaded, and its callbacks then do nothing. Autoreleased.
    static ComponentLua* create(const std::string& scriptFileName);

    // The name actually tried for `name`: when the file does not exist, a ".lua" ending becomes ".luac" and a
    // ".luac" ending ".lua"; any other name stays as it is.
    static std::string adjustScriptFileName(const std::string& name);

    explicit ComponentLua(const std::string& scriptFileName);
    ~ComponentLua() override;

    // Pushes this component's script table (nil when it has none in the current state); returns null.
    void* getScriptObject() const;

    void update(float delta) override;
    void onEnter() override;
    void onExit() override;

    bool isLoaded() const { return _loaded; }
    const std::string& getScriptFileName() const { return _scriptFileName; }
    // This component's key in the registry table "component"; empty until its table is stored.
    const std::string& getTableKey() const { return _strIndex; }

private:
    bool loadAndRunScript();
    void storeScriptTable();
    // Calls the script's function `name` with this component and, when `withDelta`, the elapsed seconds.
    void callScriptFunction(const char* name, bool withDelta, float delta);

    std::string _scriptFileName;
    bool _loaded = false;
    std::string _strIndex;
};

}  // namespace cocos2d
