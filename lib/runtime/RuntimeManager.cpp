// The development runtime's coordinator: search paths at every start and the runtime chosen by extension.
#include "RuntimeManager.h"

#include "ConfigJsonReader.h"
#include "FileUploadServer.h"
#include "platform/ProgramPath.h"
#include "RuntimeCCSImpl.h"

#include "platform/FileUtils.h"

#include <vector>

namespace {

std::string& resourceRootStorage() {
    static std::string root;
    return root;
}

void backslashesToSlashes(std::string& text) {
    for (char& c : text)
        if (c == '\\') c = '/';
}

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

}  // namespace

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
    if (!project.empty() && entry.compare(0, project.size(), project) == 0) entry.erase(0, project.size());
    backslashesToSlashes(entry);
    config->setEntryFile(entry);
}

void RuntimeManager::selectRuntimeForEntry() {
    syncConfigWithSettings();
    const std::string entry = ConfigJsonReader::getInstance()->entryFile();
    for (const ExtensionRow& row : kExtensions) {
        if (entry.find(row.first) == std::string::npos && entry.find(row.second) == std::string::npos)
            continue;
        _launchEventName = row.name;
        auto found = _runtimes.find(row.type);
        _currentRuntime = found != _runtimes.end() ? found->second : nullptr;
        return;
    }
}

const char* runtimeVersionString() {
    return "2.0";
}

std::string listenAddressOrEmpty() {
    return ConfigJsonReader::getInstance()->listenAddress();
}
