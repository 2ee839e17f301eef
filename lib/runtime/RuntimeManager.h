// The development runtime's coordinator: the search paths of every start, the choice of a project runtime,
// and the paths nothing in the program starts (launching the entry, the remote services, usage events).
#pragma once

#include "LaunchSettings.h"
#include "RuntimeProtocol.h"

#include <functional>
#include <map>
#include <string>

class RuntimeManager {
public:
    enum RuntimeType { kRuntimeLua = 1, kRuntimeJs = 2, kRuntimeCcs = 4 };

    // Where usage events would go. Nothing is sent without an endpoint; the endpoint must be https, or
    // http on the loopback interface (nothing then leaves the machine).
    struct UsageReporting {
        std::string endpoint;
        std::string propertyId;
        // The device's unique id; only its hash is sent.
        std::function<std::string()> deviceId;
    };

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
    const std::string& launchEventName() const { return _launchEventName; }

    // The folder relative resources are found under, as set by the last rebuild.
    static const std::string& resourceRoot();

    // Adds the entry file's folder, the project folder and the "-search-path" folders to the search paths,
    // then either starts the remote services (with "-debugger") or runs the entry file.
    void launch();
    // Sizes the design resolution from the project configuration, has the current runtime run path (its
    // configured entry file when empty) and sends the launch usage event. Without a runtime it logs and
    // runs nothing.
    void runEntry(const std::string& path);
    // The configured view size, turned to the project's orientation, as the design resolution (exact fit).
    void applyConfiguredViewSize();
    // The console command server on the project's listen address (127.0.0.1 when none), and the wait screen.
    void startRemoteServices();
    // A new scene holding the wait screen, run as the director's scene.
    void showConnectWaitScene();

    void setUsageReporting(const UsageReporting& usage) { _usage = usage; }
    void setUsageReportingEnabled(int flag) { _usageReportingEnabled = flag; }
    // Posts the event (as a form) when reporting is enabled and an acceptable endpoint is set; true when a
    // request was started.
    bool sendUsageEvent(const std::string& name);
    bool sendLaunchUsageEvent() { return sendUsageEvent(_launchEventName); }

    // Stops and deletes every runtime (no current runtime afterwards), destroys the console command,
    // stops the upload service's threads and drops the project configuration.
    void shutdown();

private:
    RuntimeManager() = default;
    void syncConfigWithSettings();

    RuntimeProtocol* _currentRuntime = nullptr;
    LaunchSettings _settings;
    int _usageReportingEnabled = 0;
    UsageReporting _usage;
    std::string _launchEventName = "empty";
    std::map<int, RuntimeProtocol*> _runtimes;
};

// The runtime version reported to the IDE.
const char* runtimeVersionString();

// The listen address of the project configuration, "" when none.
std::string listenAddressOrEmpty();
