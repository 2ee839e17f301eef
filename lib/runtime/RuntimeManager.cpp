// The development runtime's coordinator: search paths at every start, the runtime chosen by extension, and
// the launch, remote services, usage events and shutdown that nothing in the program starts.
#include "RuntimeManager.h"

#include "ConfigJsonReader.h"
#include "ConnectWaitLayer.h"
#include "ConsoleCommand.h"
#include "FileUploadServer.h"
#include "HTTPRequest.h"
#include "LogText.h"
#include "RuntimeCCSImpl.h"

#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EngineVersion.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/ProgramPath.h"

#include <xxhash.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace {

// A function-local static, so the root exists before any caller needs it; it stays empty until the
// first rebuildSearchPaths.
std::string& resourceRootStorage() {
    static std::string root;
    return root;
}

// Rewrites the text in place, so Windows paths compare and combine like the slash-separated paths
// the engine returns.
void backslashesToSlashes(std::string& text) {
    for (char& c : text)
        if (c == '\\') c = '/';
}

// Either substring selects the row; name becomes the launch event's name, and type is the key
// looked up in the runtime map.
struct ExtensionRow {
    const char* first;
    const char* second;
    const char* name;
    int type;
};

// Searched in this order, anywhere in the entry file's text.
const ExtensionRow kExtensions[] = {
    {".lua", ".luac", "lua", RuntimeManager::kRuntimeLua},
    {".js", ".jsc", "js", RuntimeManager::kRuntimeJs},
    {".csb", ".csd", "ccs", RuntimeManager::kRuntimeCcs},
};

// Each char goes to tolower as unsigned char, because a negative char value (any byte above 0x7F)
// is undefined behaviour for tolower.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// https anywhere; plain http only to this machine, where there is nobody between to read the event.
bool usageEndpointAcceptable(const std::string& url) {
    const std::string lower = lowerCase(url);
    if (lower.rfind("https://", 0) == 0) return lower.size() > 8;
    const std::string http = "http://";
    if (lower.rfind(http, 0) != 0) return false;
    std::string authority = lower.substr(http.size(), lower.find_first_of("/?#", http.size()) - http.size());
    // Everything up to the last '@' is user information and is dropped, so "user@localhost:8080"
    // becomes "localhost:8080".
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    // A bracketed IPv6 host keeps its brackets, so "[::1]:80" gives "[::1]"; a '[' with no ']'
    // gives an empty host, which is then rejected.
    if (!authority.empty() && authority[0] == '[')
        host = authority.substr(0, authority.find(']') == std::string::npos ? 0 : authority.find(']') + 1);
    else
        host = authority.substr(0, authority.find(':'));
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

// The lambda runs once, on the first call; kRuntimeCcs is the only runtime entered here.
RuntimeManager* RuntimeManager::getInstance() {
    static RuntimeManager* instance = [] {
        auto* manager = new RuntimeManager();
        manager->_runtimes[kRuntimeCcs] = RuntimeCCSImpl::create();
        return manager;
    }();
    return instance;
}

const std::string& RuntimeManager::resourceRoot() {
    return resourceRootStorage();
}

void RuntimeManager::applyLaunchSettings(const LaunchSettings& settings) {
    _settings = settings;
    rebuildSearchPaths(_settings.projectFolder());
}

void RuntimeManager::rebuildSearchPaths(const std::string& projectFolder) {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();

    // Clearing the search paths is never needed here: the front entries are put ahead of whatever
    // the engine already had, so the files in the upload write path shadow those in the project.
    std::string root = projectFolder;
    if (root.empty()) {
        root = cocos2d::programFolder();
        backslashesToSlashes(root);
    }
    resourceRootStorage() = root;

    std::vector<std::string> front;
    front.push_back(FileUploadServer::getInstance()->getWritePath());
    for (const std::string& folder : _settings.firstSearchFolders())
        front.push_back(folder);
    front.push_back(root);
    paths.insert(paths.begin(), front.begin(), front.end());
    files->setSearchPaths(paths);
}

void RuntimeManager::syncConfigWithSettings() {
    ConfigJsonReader* config = ConfigJsonReader::getInstance();
    // The listen address goes first, so anything started from the entry already sees it.
    config->setListenAddress(_settings.listenAddress());

    std::string entry = _settings.scriptFilePath();
    const std::string project = _settings.projectFolder();
    // Makes the entry file relative to the project folder when it lies under it, e.g. project
    // "C:/proj/" and script "C:/proj/res/a.csd" give "res/a.csd"; any other entry is kept whole.
    if (!project.empty() && entry.compare(0, project.size(), project) == 0) entry.erase(0, project.size());
    backslashesToSlashes(entry);
    config->setEntryFile(entry);
}

void RuntimeManager::selectRuntimeForEntry() {
    syncConfigWithSettings();
    const std::string entry = ConfigJsonReader::getInstance()->entryFile();
    // Rows are tried in table order and the first match wins; "res/a.csd" misses the lua and js
    // rows and matches ".csd", giving the event name "ccs" and type 4. When no runtime is entered
    // under the type, the current runtime becomes null; when no row matches, both the runtime and
    // the event name keep their earlier values.
    for (const ExtensionRow& row : kExtensions) {
        if (entry.find(row.first) == std::string::npos && entry.find(row.second) == std::string::npos)
            continue;
        _launchEventName = row.name;
        auto found = _runtimes.find(row.type);
        _currentRuntime = found != _runtimes.end() ? found->second : nullptr;
        return;
    }
}

void RuntimeManager::launch() {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // The script is resolved through the search paths first, so the folder added is the one where
    // the file was actually found.
    std::string entry = files->fullPathForFilename(_settings.scriptFilePath());
    backslashesToSlashes(entry);
    const std::size_t slash = entry.rfind('/');
    if (slash != std::string::npos) files->addSearchPath(entry.substr(0, slash));
    if (!_settings.projectFolder().empty()) files->addSearchPath(_settings.projectFolder());
    for (const std::string& folder : _settings.searchFolders())
        files->addSearchPath(folder);

    // With a debugger, no runtime is selected and nothing runs here; the remote services and the
    // wait screen take over instead.
    if (_settings.debuggerKind() != LaunchSettings::kDebuggerNone) {
        startRemoteServices();
    } else {
        selectRuntimeForEntry();
        runEntry(std::string());
    }
}

void RuntimeManager::applyConfiguredViewSize() {
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (!view) return;
    ConfigJsonReader* config = ConfigJsonReader::getInstance();
    cocos2d::Size size = config->initViewSize();
    const bool landscape = config->isLandscape();
    // Width and height are swapped to suit the orientation, e.g. 640x960 in a landscape project
    // becomes 960x640.
    if ((landscape && size.width < size.height) || (!landscape && size.width > size.height))
        std::swap(size.width, size.height);
    view->setDesignResolutionSize(size.width, size.height, cocos2d::ResolutionPolicy::EXACT_FIT);
}

void RuntimeManager::runEntry(const std::string& path) {
    applyConfiguredViewSize();
    // Returning here also means no launch usage event is sent.
    if (!_currentRuntime) {
        cocos2d::log("runtime: no project runtime for the entry file %s; nothing runs",
                     logtext::quoted(ConfigJsonReader::getInstance()->entryFile()).c_str());
        return;
    }
    _currentRuntime->runEntryScript(path);
    sendLaunchUsageEvent();
}

void RuntimeManager::startRemoteServices() {
    // The address goes to the configuration before the console binds to it.
    ConfigJsonReader::getInstance()->setListenAddress(_settings.listenAddress());
    ConsoleCommand::getInstance()->startConsole();
    showConnectWaitScene();
}

void RuntimeManager::showConnectWaitScene() {
    cocos2d::Scene* scene = cocos2d::Scene::create();
    ConnectWaitLayer* layer = ConnectWaitLayer::create();
    // When either creation fails, no scene is run at all.
    if (!scene || !layer) return;
    scene->addChild(layer);
    cocos2d::Director::getInstance()->runWithScene(scene);
}

bool RuntimeManager::sendUsageEvent(const std::string& name) {
    // A disabled report or a missing endpoint fails quietly; only an endpoint that is set but not
    // acceptable is logged.
    if (!_usageReportingEnabled || _usage.endpoint.empty()) return false;
    if (!usageEndpointAcceptable(_usage.endpoint)) {
        cocos2d::log("runtime: usage events go only to https endpoints (or http on this machine); none sent");
        return false;
    }
    using cocos2d::extra::HTTPRequest;
    // With a null delegate nobody hears the outcome; the request keeps itself alive until its
    // transfer ends.
    HTTPRequest* request = HTTPRequest::create(nullptr, _usage.endpoint.c_str(), HTTPRequest::kMethodPOST);
    if (!request) return false;
    // Without a device-id function the empty string is hashed, so all such devices report the same
    // client id.
    const std::string device = _usage.deviceId ? _usage.deviceId() : std::string();
    char clientId[16];
    // The 32-bit XXH32 hash (seed 0), written in hex, takes at most 8 digits and fits the buffer;
    // only this hash leaves the machine, never the id.
    std::snprintf(clientId, sizeof clientId, "%x",
                  static_cast<unsigned>(XXH32(device.data(), device.size(), 0)));
    // The form values are sent sorted by name, not in the order they are added here.
    request->addFormValue("v", "1");
    request->addFormValue("tid", _usage.propertyId.c_str());
    request->addFormValue("cid", clientId);
    request->addFormValue("t", "event");
    request->addFormValue("an", "simulator");
    request->addFormValue("av", cocos2d::cocos2dVersion());
    request->addFormValue("ec", "win");
    request->addFormValue("ea", name.c_str());
    return request->begin();
}

void RuntimeManager::shutdown() {
    // The current runtime is one of the map's entries, so it is stopped and the pointer cleared
    // before the entries are deleted; a later selectRuntimeForEntry then finds an empty map.
    if (_currentRuntime) _currentRuntime->stopRuntime();
    _currentRuntime = nullptr;
    for (auto& entry : _runtimes)
        delete entry.second;
    _runtimes.clear();
    ConsoleCommand::destroyInstance();
    FileUploadServer::getInstance()->stopThreads();
    ConfigJsonReader::purge();
}

const char* runtimeVersionString() {
    return "2.0";
}

std::string listenAddressOrEmpty() {
    return ConfigJsonReader::getInstance()->listenAddress();
}
