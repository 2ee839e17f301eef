// The IDE's file upload service; at start-up only its write path is used (the service itself stays
// unstarted).
#pragma once

#include <string>

class FileUploadServer {
public:
    static FileUploadServer* getInstance();

    // The engine's writable folder as it was when the service was first asked for, followed by
    // "debugruntime/"; fixed for the rest of the run.
    const std::string& getWritePath() const { return _writePath; }

private:
    FileUploadServer();

    std::string _writePath;
};
