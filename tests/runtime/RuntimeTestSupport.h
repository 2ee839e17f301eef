// Small helpers of the runtime tests: files, loopback sockets and the upload service on a folder of its own.
#pragma once

#include "FileUploadServer.h"
#include "FrameWatch.h"
#include "Loopback.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

// True when something (a link included) is at path.
bool fileExists(const std::string& path);

// The upload service with a new scratch folder as the writable folder and its upload folder (root) made.
class UploadServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder("upload");
        ASSERT_FALSE(folder.empty());
        remake(folder);
        ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
    }

    void TearDown() override {
        FileUploadServer::destroyInstance();
        cocos2d::FileUtils::getInstance()->setWritablePath("");
    }

    // A new service whose writable folder is `writable`.
    void remake(const std::string& writable) {
        FileUploadServer::destroyInstance();
        cocos2d::FileUtils::getInstance()->setWritablePath(writable);
        server = FileUploadServer::getInstance();
        root = server->getWritePath();
    }

    std::string folder, root;
    FileUploadServer* server = nullptr;
};
