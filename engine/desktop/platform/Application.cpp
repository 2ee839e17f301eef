// The application singleton and its frame loop on the desktop.
#include "platform/Application.h"

#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "platform/ProcessSpawn.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace cocos2d {

namespace {
struct LanguageRow {
    const char* code;
    LanguageType type;
};

// ISO 639-1 codes of the engine's languages, in the engine's order.
const LanguageRow kLanguages[] = {
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},
    {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN}, {"ro", LanguageType::ROMANIAN},
    {"bg", LanguageType::BULGARIAN},
};

std::string& languageVariable() {
    static std::string name;
    return name;
}

// The row the language variable selects ("en", "en_US.UTF-8", "zh-CN"...); Chinese otherwise.
const LanguageRow& currentLanguageRow() {
    static const LanguageRow& chinese = kLanguages[1];
    const char* value = languageVariable().empty() ? nullptr : std::getenv(languageVariable().c_str());
    if (!value || !value[0] || !value[1]) return chinese;
    char code[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(value[0]))),
                    static_cast<char>(std::tolower(static_cast<unsigned char>(value[1]))), '\0'};
    if (value[2] != '\0' && value[2] != '_' && value[2] != '-' && value[2] != '.') return chinese;
    for (const LanguageRow& row : kLanguages)
        if (code[0] == row.code[0] && code[1] == row.code[1]) return row;
    return chinese;
}
}  // namespace

Application::Application() {
    setInstance(this);
}

Application::~Application() {
    if (ApplicationProtocol::getInstance() == this) setInstance(nullptr);
}

Application* Application::getInstance() {
    return dynamic_cast<Application*>(ApplicationProtocol::getInstance());
}

void Application::setAnimationInterval(float interval) {
    if (interval > 0.0f) _animationInterval = interval;
}

void Application::setAnimationInterval(float interval, SetIntervalReason /*reason*/) {
    setAnimationInterval(interval);
}

void Application::setLanguageVariable(const std::string& name) {
    languageVariable() = name;
}

LanguageType Application::getCurrentLanguage() {
    return currentLanguageRow().type;
}

const char* Application::getCurrentLanguageCode() {
    return currentLanguageRow().code;
}

bool Application::openURL(const std::string& url) {
    // A leading "-" would be read as an option by the opener.
    if (url.empty() || url[0] == '-') return false;
    // Not waited for: the opener hands the link on and ends, and the frame loop must not stall meanwhile.
    return startProcess({"xdg-open", url}) > 0;
}

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return 1;

    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) return 1;
    // Held for the whole loop, whatever the Director does with its view meanwhile.
    view->retain();
    auto* windowed = dynamic_cast<GLViewImpl*>(view);

    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!view->windowShouldClose()) {
        view->pollEvents();
        view->dispatchPostedNativeEvents();
        if (view->windowShouldClose()) break;
        director->mainLoop();
        if (director->isEnded()) break;
        view->swapBuffers();

        // Sleep to the next frame; posted native events wake the wait and are handled at once.
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(_animationInterval)));
        nextFrame += interval;
        auto now = Clock::now();
        if (nextFrame < now) nextFrame = now;  // late frames do not pile up
        while ((now = Clock::now()) < nextFrame) {
            double seconds = std::chrono::duration<double>(nextFrame - now).count();
            if (windowed)
                windowed->waitEvents(seconds);
            else
                std::this_thread::sleep_for(nextFrame - now);
            view->dispatchPostedNativeEvents();
            if (view->windowShouldClose()) break;
        }
    }
    view->release();
    return 0;
}

}  // namespace cocos2d
