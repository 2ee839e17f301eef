// The launch sequence of the program and the calls made when it goes to the background and back.
#include "AppDelegate.h"

#include "audio/SimpleAudioEngine.h"

#include "ClassesLimits.h"
#include "LuaGlobalCalls.h"
#include "MainScene.h"
#include "ProgramLog.h"
#include "TextConversions.h"

#include "LuaStack.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/GLViewImpl.h"

#include <cstdlib>
#include <ctime>

using cocos2d::Director;
using cocos2d::FileUtils;

AppDelegate::AppDelegate() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

AppDelegate::~AppDelegate() {
    // Before the application part goes, so nothing plays on into the engine's teardown.
    CocosDenshion::SimpleAudioEngine::end();
}

void AppDelegate::initGLContextAttrs() {
    cocos2d::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    cocos2d::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    cocos2d::GLView* view = director->getOpenGLView();
    if (!view) {
        cocos2d::GLViewImpl* created = cocos2d::GLViewImpl::create(kFallbackViewName);
        if (created) {
            created->setFrameSize(kFallbackFrameWidth, kFallbackFrameHeight);
            director->setOpenGLView(created);
        }
        view = created;
    }

    OpenLogFile();
    WriteLogLine("%s", "启动程序");
    // The Lua stack puts an error no script handler reports on stderr; the log keeps a copy.
    cocos2d::LuaStack::setUnhandledErrorSink([](const char* line) { WriteLogLine("%s", line); });

    if (view) {
        const cocos2d::Size frame = view->getFrameSize();
        view->setDesignResolutionSize(frame.width, frame.height, cocos2d::ResolutionPolicy::EXACT_FIT);
    }
    director->setAnimationInterval(1.0f / 60.0f);

    FileUtils* files = FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    files->setWritablePath(writable);

    // The search list ends up beginning with the writable folder itself, its "res/" and "src/", and ending
    // with the project's "src/" and "res/".
    files->addSearchPath("src/");
    files->addSearchPath("res/");
    files->addSearchPath(writable + "src/", true);
    files->addSearchPath(writable + "res/", true);
    files->addSearchPath(writable, true);

    ssize_t size = 0;
    unsigned char* bytes = files->getFileData("other.dat", "rb", &size);
    std::string appId;
    if (bytes && size > 0) {
        const std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
        size_t capacity = kAppIdCapacity;
        GetTagValue(text.c_str(), "wxappid", appId, capacity);
    }
    std::free(bytes);

    MainScene* scene = MainScene::getInstance();
    if (scene) {
        director->runWithScene(scene);
        scene->restartLuaAfter(0.0f);
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    CallLuaGlobalFunction("applicationDidEnterBackground");
}

void AppDelegate::applicationWillEnterForeground() {
    CallLuaGlobalFunction("applicationWillEnterForeground");
}
