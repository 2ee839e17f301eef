// The upload service's write path, fixed when the service is first asked for.
#include "FileUploadServer.h"

#include "platform/FileUtils.h"

FileUploadServer* FileUploadServer::getInstance() {
    static FileUploadServer* instance = new FileUploadServer();
    return instance;
}

FileUploadServer::FileUploadServer()
    : _writePath(cocos2d::FileUtils::getInstance()->getWritablePath() + "debugruntime/") {}
