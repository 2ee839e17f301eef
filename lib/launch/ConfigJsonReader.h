// The reader of a project's "config.json": initial view size and name, orientation, entry file and ports.
#pragma once

#include "ScreenPresetList.h"

#include "math/Geometry.h"

#include <string>
#include <vector>

class ConfigJsonReader {
public:
    // Created on first use, which loads "config.json" as found through the engine's search paths.
    static ConfigJsonReader* getInstance();
    // Deletes the reader; the next getInstance makes and loads a new one.
    static void purge();

    // Applies the file's values over the current ones; an empty path means "config.json" on the search paths.
    // A missing or empty file changes nothing; a malformed one is logged and changes nothing. The same
    // malformed file read again unchanged (the start-up reads it by search path and then by path) is logged
    // only the first time.
    void load(const std::string& path);

    cocos2d::Size initViewSize() const { return _initViewSize; }
    void setInitViewSize(const cocos2d::Size& size) { _initViewSize = size; }
    std::string viewName() const { return _viewName; }
    std::string entryFile() const { return _entryFile; }
    void setEntryFile(const std::string& file) { _entryFile = file; }
    bool isLandscape() const { return _landscape; }
    bool isWindowTop() const { return _windowTop; }

    // The port setters keep the previous port unless the new one is > 0.
    int consolePort() const { return _consolePort; }
    void setConsolePort(int port);
    int uploadPort() const { return _uploadPort; }
    void setUploadPort(int port);
    int debugPort() const { return _debugPort; }
    void setDebugPort(int port);

    std::string listenAddress() const { return _listenAddress; }
    void setListenAddress(const std::string& address) { _listenAddress = address; }

    int screenSizeCount() const { return static_cast<int>(_screenSizes.size()); }
    // A copy of the entry; an empty preset for an index out of range.
    ScreenPreset screenSize(int index) const;

    ConfigJsonReader() = default;

private:
    std::vector<ScreenPreset> _screenSizes;
    cocos2d::Size _initViewSize{960.0f, 640.0f};
    std::string _viewName = "simulator";
    std::string _entryFile;
    bool _landscape = true;
    bool _windowTop = false;
    int _consolePort = 6010;
    int _uploadPort = 6020;
    int _debugPort = 1024;
    std::string _listenAddress;
    // The malformed file logged last, while no file has been read since: its resolved path and its text.
    std::string _loggedMalformedFile;
    std::string _loggedMalformedText;
};
