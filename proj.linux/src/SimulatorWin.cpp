// The desktop shell's start-up: one instance, launch settings, the window, then the application loop.
#include "SimulatorWin.h"

#include "ConfigJsonReader.h"
#include "DeviceIdentity.h"
#include "DpiScale.h"
#include "PlayerWin.h"
#include "PrivateFolder.h"
#include "ProgramIdentity.h"
#include "WinInput.h"

#include "AppDelegate.h"
#include "MainScene.h"
#include "ProgramLog.h"
#include "platform/ProgramPath.h"
#include "RuntimeManager.h"
#include "audio/SimpleAudioEngine.h"
#include "Settings/Settings.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"
#include "platform/ProcessSpawn.h"

#include <GLFW/glfw3.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using cocos2d::Director;
using cocos2d::FileUtils;

namespace {

SimulatorWin* g_shell = nullptr;

// The environment variable naming the settings file.
constexpr const char* kSettingsVariable = "HALVORA_SETTINGS";

// The current working folder; "" when the system cannot tell (it was removed, or is out of reach).
std::string currentFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        if (errno != ERANGE || buffer.size() >= (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

// A relative settings file named in the environment is where the person starting the program meant it, as
// the paths in the options are; children started later inherit the resolved name.
void settingsFileFromFolder(const std::string& startFolder) {
    const char* named = std::getenv(kSettingsVariable);
    if (!named) return;
    const std::string path = LaunchSettings::pathFromFolder(named, startFolder);
    if (path != named) ::setenv(kSettingsVariable, path.c_str(), 1);
}

// One line when the project folder named is not there. The start goes on without the project's files, as it
// always has (and says so again when it finds no main script).
void reportMissingProject(const std::string& project) {
    if (project.empty()) return;
    // Without its final "/", so that a file of that name reads as one.
    const std::string path = project.size() > 1 ? project.substr(0, project.size() - 1) : project;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        std::fprintf(stderr, "halvora: the project folder %s does not exist\n", project.c_str());
    else if (!S_ISDIR(info.st_mode))
        std::fprintf(stderr, "halvora: the project folder %s is not a folder\n", project.c_str());
}

// The screen's DPI before any window exists, from the primary monitor.
int queryScreenDpi() {
    // The view initialises GLFW again when it creates its window; an earlier initialisation is kept.
    if (glfwInit() != GLFW_TRUE) return 96;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return 96;
    float scaleX = 1.0f, scaleY = 1.0f;
    glfwGetMonitorContentScale(monitor, &scaleX, &scaleY);
    return dpiFromContentScale(scaleX);
}

}  // namespace

SimulatorWin* SimulatorWin::getInstance() {
    if (!g_shell) g_shell = new SimulatorWin();
    return g_shell;
}

SimulatorWin::SimulatorWin() = default;

void SimulatorWin::loadLaunchSettings(LaunchSettings& settings, const std::vector<std::string>& arguments) {
    LaunchSettings probe;
    if (arguments.size() >= 2) {
        if (!arguments[1].empty() && arguments[1][0] == '/') probe.setProjectFolder(arguments[1]);
        probe.parseArguments(arguments);
    }
    FileUtils::getInstance()->setDefaultResourceRootPath(probe.projectFolder());

    ConfigJsonReader* config = ConfigJsonReader::getInstance();
    config->load(probe.projectFolder() + "config.json");

    settings.setConsolePort(config->consolePort());
    settings.setUploadPort(config->uploadPort());
    settings.setFrameSize(config->initViewSize());
    if (config->isLandscape())
        settings.setLandscape();
    else
        settings.setPortrait();
    settings.setScriptFile(config->entryFile());
}

int SimulatorWin::stopEarly() {
    _instance.release();
    return 1;
}

int SimulatorWin::startUp(const std::vector<std::string>& givenArguments) {
    introduceProgramToEngine();

    const std::string lockPath = SingleInstance::defaultLockPath();
    switch (_instance.acquire(lockPath)) {
        case SingleInstance::Outcome::Acquired:
            break;
        case SingleInstance::Outcome::StillStarting:
            if (_instance.holder().pid > 0)
                std::fprintf(stderr,
                             "halvora: another instance (process %ld) is still starting; this one ends\n",
                             static_cast<long>(_instance.holder().pid));
            else
                std::fprintf(stderr, "halvora: another instance is still starting; this one ends\n");
            return 1;
        case SingleInstance::Outcome::Running: {
            const bool raised = raiseRunningInstance(_instance.holder());
            std::fprintf(stderr, "halvora: another instance is running (process %ld); %s\n",
                         static_cast<long>(_instance.holder().pid),
                         raised ? "its window was brought to the front" : "its window could not be raised");
            return 1;
        }
        case SingleInstance::Outcome::Failed:
            std::fprintf(stderr, "halvora: %s\n", _instance.error().c_str());
            return 1;
    }

    // Relative paths in the options mean what they meant where the program was started, so they are taken
    // before the change to the program's own folder.
    const std::string startFolder = currentFolder();
    if (startFolder.empty())
        std::fprintf(stderr,
                     "halvora: cannot tell the folder it was started in; relative paths in the options "
                     "are taken from the program's folder\n");
    const std::vector<std::string> arguments =
        LaunchSettings::resolveRelativePaths(givenArguments, startFolder);
    for (const std::string& problem : LaunchSettings::commandLineProblems(arguments))
        std::fprintf(stderr, "halvora: %s\n", problem.c_str());
    settingsFileFromFolder(startFolder);

    const std::string folder = cocos2d::programFolder();
    if (folder.empty() || ::chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "halvora: cannot change to the program's folder %s\n", folder.c_str());

    loadLaunchSettings(_settings, arguments);
    _settings.parseArguments(arguments);
    reportMissingProject(_settings.projectFolder());

    _delegate = new AppDelegate();

    RuntimeManager::getInstance()->applyLaunchSettings(_settings);

    if (_settings.writeDebugLog()) _debugLog = std::fopen(_settings.debugLogFilePath().c_str(), "we");

    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(_settings.projectFolder());
    // A writable folder named apart from the project is made when missing; one that cannot be made stops the
    // start, since nothing the program saves or logs would last. The project folder itself is never made.
    const std::string writable = _settings.writablePath();
    std::string folderError;
    if (!writable.empty() && writable != _settings.projectFolder() &&
        !makePrivateFolder(writable, folderError)) {
        std::fprintf(stderr, "halvora: the writable folder %s cannot be used: %s\n", writable.c_str(),
                     folderError.c_str());
        return stopEarly();
    }
    files->setWritablePath(writable);

    // Checked before any window shows: without its settings the program cannot read its scripts or talk to
    // a server. The log sits in the writable folder chosen just above.
    std::string settingsError;
    if (!halvora::Settings::load(settingsError)) {
        std::fprintf(stderr, "halvora: %s\n", settingsError.c_str());
        OpenLogFile();
        WriteLogLine("%s", settingsError.c_str());
        return stopEarly();
    }
    // Where the runtime's usage events would go; reporting itself stays off.
    const halvora::Settings& keys = halvora::Settings::get();
    RuntimeManager::getInstance()->setUsageReporting(
        {keys.usageEndpoint, keys.usagePropertyId, [] { return DeviceIdentity::getInstance()->userGuid(); }});

    const float displayScale = displayScaleForDpi(queryScreenDpi());
    cocos2d::Size frame = _settings.frameSize();
    float zoom = 1.0f;
    if (_settings.retinaDisplay()) {
        frame.width *= displayScale;
        frame.height *= displayScale;
    } else {
        zoom = displayScale;
    }

    ConfigJsonReader::getInstance()->setInitViewSize(frame);

    setGLContextAttributes();

    _view = cocos2d::GLViewImpl::createWithRect(ConfigJsonReader::getInstance()->viewName(),
                                                cocos2d::Rect(0.0f, 0.0f, frame.width, frame.height), zoom,
                                                false);
    if (!_view) {
        std::fprintf(stderr, "halvora: cannot create a %gx%g window at zoom %g\n", frame.width, frame.height,
                     zoom);
        return stopEarly();
    }
    _instance.setWindow(_view->getX11Window());
    player::PlayerWin::createForWindow(_view->getX11Window());

    Director* director = Director::getInstance();
    director->setOpenGLView(_view);
    director->setAnimationInterval(1.0 / 60.0);

    if (!_settings.projectFolder().empty()) applyFrameScale(_settings.frameScale());
    // Once its final size is known: "-position" is overridden.
    placeWindowOnScreen();

    _frameAspectRatio = frame.width / frame.height;

    files->addSearchPath(folder);
    files->setPopupNotify(false);

    MainScene::setMainWindowPresenter([this] { showMainWindow(); });
    MainScene::setTextInputClassRegistrar(lua_register_ccui_WinInput);
    _previousFilter = _view->setNativeEventFilter(
        [this](cocos2d::NativeEvent& event) { return handleWindowMessage(event); });

    const int status = cocos2d::Application::getInstance()->run();
    // The loop is over and the process ends: the sound device goes now, or the sound library complains about
    // it on the terminal at exit.
    CocosDenshion::SimpleAudioEngine::end();
    return status;
}

void SimulatorWin::setGLContextAttributes() {
    cocos2d::GLContextAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    cocos2d::GLView::setGLContextAttrs(attrs);
}

int SimulatorWin::noneAsZero(int value) {
    return value == -1 ? 0 : value;
}

void SimulatorWin::requestWindowClose() {
    auto* view = dynamic_cast<cocos2d::GLViewImpl*>(Director::getInstance()->getOpenGLView());
    if (!view || !view->getGLFWWindow()) return;
    glfwSetWindowShouldClose(view->getGLFWWindow(), GLFW_TRUE);
    // The loop may be waiting for events; this is one.
    glfwPostEmptyEvent();
}

void SimulatorWin::writeDebugLogLine(const std::string& text) {
    if (!_debugLog) return;
    std::fputs(text.c_str(), _debugLog);
    std::fputc('\n', _debugLog);
    std::fflush(_debugLog);
}

void SimulatorWin::requestExit() {
    Director::getInstance()->end();
}

void SimulatorWin::restartProcess() {
    _settings.setWindowOffset(
        cocos2d::Vec2(static_cast<float>(getWindowLeft()), static_cast<float>(getWindowTop())));
    // The new instance takes over: it must not find this one still holding the lock and hand back to it.
    _instance.release();
    spawnInstanceWithSettings(_settings);
    requestExit();
}

void SimulatorWin::spawnInstance() {
    spawnInstanceWithSettings(_settings);
}

bool SimulatorWin::spawnInstanceWithSettings(const LaunchSettings& settings) {
    std::vector<std::string> arguments = settings.buildArguments(LaunchSettings::kArgAll);
    std::string program = cocos2d::programFilePath();
    if (program.empty()) return false;
    arguments.insert(arguments.begin(), program);
    // The new instance outlives this one; it is reaped if it ends first.
    return cocos2d::startProcess(arguments) > 0;
}

void SimulatorWin::openProjectAndRestart(const LaunchSettings& settings) {
    _instance.release();
    spawnInstanceWithSettings(settings);
    requestExit();
}

int SimulatorWin::getWindowLeft() const {
    int x = 0, left = 0;
    if (_view) {
        _view->getWindowPosition(&x, nullptr);
        _view->getFrameExtents(&left, nullptr, nullptr, nullptr);
    }
    return x - left;
}

int SimulatorWin::getWindowTop() const {
    int y = 0, top = 0;
    if (_view) {
        _view->getWindowPosition(nullptr, &y);
        _view->getFrameExtents(nullptr, &top, nullptr, nullptr);
    }
    return y - top;
}
