// How one instance of the desktop shell is launched, read from and written back to its command line.
#pragma once

#include "math/Geometry.h"
#include "math/Vec2.h"

#include <string>
#include <vector>

// A plain copyable value. Paths under the project folder are stored as "$(PROJDIR)/rest" so a copy stays
// valid when the project folder changes; accessors hand out the expanded form. Separators are always "/" and
// a path is absolute when it begins with "/".
class LaunchSettings {
public:
    enum DebuggerKind { kDebuggerNone = 0, kDebuggerCodeIDE = 2, kDebuggerStudio = 3 };

    // Parts of the written command line, selected by mask bits (0x4 and 0x80 select nothing).
    enum ArgumentBits : unsigned {
        kArgWorkDir = 0x1,
        kArgEntry = 0x2,
        kArgWritablePath = 0x8,
        kArgResolution = 0x10,
        kArgScale = 0x20,
        kArgConsole = 0x40,
        kArgWriteDebugLog = 0x100,
        kArgPosition = 0x200,
        kArgDebugger = 0x400,
        kArgListen = 0x800,
        kArgSearchPath = 0x1000,
        kArgFirstSearchPath = 0x2000,
        kArgAll = 0x3fff,
    };

    static constexpr const char* kProjectDirToken = "$(PROJDIR)";

    LaunchSettings();

    // Paths, expanded.
    std::string projectFolder() const { return _projectFolder; }
    std::string scriptFilePath() const { return expandPath(_scriptFile); }
    std::string writablePath() const { return expandPath(_writablePath); }
    // The debug log file when absolute, else under the project folder.
    std::string debugLogFilePath() const;
    // The stored, folder-independent forms.
    std::string storedScriptFile() const { return _scriptFile; }
    std::string storedWritablePath() const { return _writablePath; }
    std::string searchString() const { return _searchString; }

    void setProjectFolder(const std::string& folder);
    void setScriptFile(const std::string& file);
    void setWritablePath(const std::string& path);

    cocos2d::Size frameSize() const { return _frameSize; }
    // Ignores a size whose width or height is not positive.
    void setFrameSize(const cocos2d::Size& size);
    float frameScale() const { return _frameScale; }
    // Ignores a scale that is not a positive finite number.
    void setFrameScale(float scale);
    bool isLandscape() const { return _frameSize.width > _frameSize.height; }
    bool isPortrait() const { return _frameSize.height > _frameSize.width; }
    void setLandscape();
    void setPortrait();
    void swapFrameSides();

    cocos2d::Vec2 windowOffset() const { return _windowOffset; }
    void setWindowOffset(const cocos2d::Vec2& offset) { _windowOffset = offset; }

    bool showConsole() const { return _showConsole; }
    void setShowConsole(bool show) { _showConsole = show; }
    bool writeDebugLog() const { return _writeDebugLog; }
    void setWriteDebugLog(bool write) { _writeDebugLog = write; }
    void setDebugLogFile(const std::string& file) { _debugLogFile = file; }
    int debuggerKind() const { return _debuggerKind; }
    void setDebuggerKind(int kind) { _debuggerKind = kind; }
    bool appMenu() const { return _appMenu; }
    void setAppMenu(bool show) { _appMenu = show; }
    bool resizeWindow() const { return _resizeWindow; }
    void setResizeWindow(bool resize) { _resizeWindow = resize; }
    bool retinaDisplay() const { return _retinaDisplay; }
    void setRetinaDisplay(bool retina) { _retinaDisplay = retina; }

    int consolePort() const { return _consolePort; }
    void setConsolePort(int port) { _consolePort = port; }
    int uploadPort() const { return _uploadPort; }
    void setUploadPort(int port) { _uploadPort = port; }
    std::string listenAddress() const { return _listenAddress; }
    void setListenAddress(const std::string& address) { _listenAddress = address; }

    std::vector<std::string> searchFolders() const { return _searchFolders; }
    void setSearchFolders(const std::vector<std::string>& folders) { _searchFolders = folders; }
    std::vector<std::string> firstSearchFolders() const { return _firstSearchFolders; }
    void setFirstSearchFolders(const std::vector<std::string>& folders) { _firstSearchFolders = folders; }

    // Appends a folder to the ";"-separated search string (an empty folder is ignored).
    void addSearchFolder(const std::string& folder);
    // The search string expanded, ending in ";;" when it has entries and ";" when empty.
    std::string searchPathString() const;

    // One pass over the whole argument list (program name first); later options override earlier ones.
    // Elements that name no option are skipped.
    void parseArguments(const std::vector<std::string>& arguments);
    // What a person who typed the command line should hear, one text per element the pass does not use, in
    // their order: an unknown option (an element beginning with "-"), another element that is no option's
    // value (except a second one beginning with "/": the folder of config.json), and an option missing its
    // value at the end.
    static std::vector<std::string> commandLineProblems(const std::vector<std::string>& arguments);
    // The list with each relative value of -workdir, -writable-path, -search-path, -first-search-path and
    // -language-data-path taken from startFolder; the entry and debug-log files stay relative to the project
    // folder. Taken before the program changes to its own folder, so the paths keep the meaning they had
    // where the program was started.
    static std::vector<std::string> resolveRelativePaths(const std::vector<std::string>& arguments,
                                                         const std::string& startFolder);
    // A relative path as seen from the folder; absolute paths, "$(PROJDIR)" forms and empty values (or an
    // empty folder) leave it as it is.
    static std::string pathFromFolder(std::string path, const std::string& folder);

    // The settings as an argument vector for starting a new instance (without the program name); values are
    // passed as they are, since an argument vector needs no quoting.
    std::vector<std::string> buildArguments(unsigned mask) const;
    // The same settings as one line for display: path values quoted so the line reads back unambiguously.
    std::string buildCommandLine(unsigned mask) const;

    // True when the project folder and the writable folder exist and the entry script is a file.
    bool validate() const;

    // Loads a localisation file (".json": the JSON manager, else the binary one) and makes it current.
    static void setLanguageDataPath(const std::string& path);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    struct Argument;
    std::vector<Argument> argumentsFor(unsigned mask) const;

    std::string expandPath(const std::string& path) const;
    std::string collapsePath(const std::string& path) const;
    void normalize();

    std::string _projectFolder;
    std::string _scriptFile;
    std::string _searchString;
    std::string _writablePath;
    cocos2d::Size _frameSize{960.0f, 640.0f};
    float _frameScale = 1.0f;
    bool _showConsole = true;
    bool _writeDebugLog = false;
    cocos2d::Vec2 _windowOffset;
    int _debuggerKind = kDebuggerNone;
    bool _appMenu = true;
    bool _resizeWindow = false;
    bool _retinaDisplay = false;
    std::string _debugLogFile = "debug.log";
    int _consolePort = 6010;
    int _uploadPort = 6020;
    std::string _listenAddress;
    std::vector<std::string> _searchFolders;
    std::vector<std::string> _firstSearchFolders;
};
