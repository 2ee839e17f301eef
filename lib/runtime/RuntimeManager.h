// The development runtime's coordinator: the search paths of every start and the choice of a project runtime.
#pragma once

#include "LaunchSettings.h"
#include "RuntimeProtocol.h"

#include <map>
#include <string>

class RuntimeManager {
public:
    enum RuntimeType { kRuntimeLua = 1, kRuntimeJs = 2, kRuntimeCcs = 4 };

    // Made on first use, with the studio-layout runtime entered under kRuntimeCcs; never destroyed.
    static RuntimeManager* getInstance();

    // Keeps a copy of the settings and rebuilds the engine's search paths for their project folder.
    void applyLaunchSettings(const LaunchSettings& settings);

    // Search list afterwards: the upload write path, the first-search folders in their order, the resource
    // root (the project folder, or the program's folder when there is none), then the paths the engine had.
    void rebuildSearchPaths(const std::string& projectFolder);

    // Hands the entry file and listen address to the project configuration, then picks the runtime by the
    // entry file's extension: ".lua"/".luac" (type 1), ".js"/".jsc" (2), ".csb"/".csd" (4). Without a match
    // nothing changes.
    void selectRuntimeForEntry();

    RuntimeProtocol* currentRuntime() const { return _currentRuntime; }
    const LaunchSettings& launchSettings() const { return _settings; }
    const std::string& launchEventName() const { return _launchEventName; }

    // The folder relative resources are found under, as set by the last rebuild.
    static const std::string& resourceRoot();

private:
    RuntimeManager() = default;
    void syncConfigWithSettings();

    RuntimeProtocol* _currentRuntime = nullptr;
    LaunchSettings _settings;
    std::string _launchEventName = "empty";
    std::map<int, RuntimeProtocol*> _runtimes;
};

// The runtime version reported to the IDE.
const char* runtimeVersionString();

// The listen address of the project configuration, "" when none.
std::string listenAddressOrEmpty();
