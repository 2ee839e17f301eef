// The interface of a project runtime: one kind of entry file the development runtime knows how to run.
#pragma once

#include <string>

// Every operation does nothing unless a runtime overrides it. The request and reply documents of the console
// commands are passed as JSON texts the runtime may parse and extend.
class RuntimeProtocol {
public:
    virtual ~RuntimeProtocol() = default;

    virtual void stopRuntime() {}
    virtual void runEntryScript(const std::string& /*path*/) {}
    virtual void handleStartLogic(const std::string& /*request*/, std::string& /*reply*/) {}
    virtual void handleClearCompile(const std::string& /*request*/, std::string& /*reply*/) {}
    virtual void handlePrecompile(const std::string& /*request*/, std::string& /*reply*/) {}
    virtual void handleReload(const std::string& /*request*/, std::string& /*reply*/) {}
    virtual void handleRemoveFile(const std::string& /*fileName*/) {}

    const std::string& getProjectPath() const { return _projectPath; }
    void setProjectPath(const std::string& path) { _projectPath = path; }

private:
    std::string _projectPath;
};
