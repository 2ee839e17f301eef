// The interface of a project runtime: one kind of entry file the development runtime knows how to run.
#pragma once

#include <rapidjson/document.h>

#include <string>

// Every operation does nothing unless a runtime overrides it. request and reply are the console command's
// JSON documents; an operation may add members to the reply (with the reply's allocator).
class RuntimeProtocol {
public:
    virtual ~RuntimeProtocol() = default;

    // The manager is shutting down.
    virtual void stopRuntime() {}
    // An empty path means the project's configured entry file.
    virtual void runEntryScript(const std::string& /*path*/) {}
    virtual void handleStartLogic(const rapidjson::Document& /*request*/, rapidjson::Document& /*reply*/) {}
    virtual void handleClearCompile(const rapidjson::Document& /*request*/, rapidjson::Document& /*reply*/) {}
    virtual void handlePrecompile(const rapidjson::Document& /*request*/, rapidjson::Document& /*reply*/) {}
    virtual void handleReload(const rapidjson::Document& /*request*/, rapidjson::Document& /*reply*/) {}
    // One file of the console's "remove" command, before it is deleted from the upload folder.
    virtual void handleRemoveFile(const std::string& /*fileName*/) {}

    const std::string& getProjectPath() const { return _projectPath; }
    void setProjectPath(const std::string& path) { _projectPath = path; }

private:
    std::string _projectPath;
};
