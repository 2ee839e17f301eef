// A URL kept for the scripts' OnURLScheme handler.
#include "PendingUrl.h"

#include "MainScene.h"
#include "ProgramLog.h"

void StorePendingUrl(const char* url) {
    MainScene::setPendingUrl(url);
    // The log is opened by the launch, so an opened log means the scene and the scripts are there to take it.
    if (!IsLogFileOpened()) return;
    if (MainScene* scene = MainScene::getInstance())
        scene->scheduleOnceAnyScene([](float) { MainScene::dispatchUrlScheme(); }, 0.1f, "StorePendingUrl");
}
