// The upload service against a Python client speaking the protobuf messages: what lands on disk, what each
// file is answered, the file index, and the connection ending cleanly on lying, cut, stalled, inflating or
// overlong input; an upload folder that cannot be made or is a link takes nothing.
#include "RuntimeTestSupport.h"

#include "FileUploadServer.h"
#include "PythonPeer.h"
#include "RuntimeLimits.h"
#include "runtime.pb.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::string pattern(size_t n, unsigned seed) {
    std::string out(n, '\0');
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 31 + seed) & 0xFF);
    return out;
}

// One upload request: marker, unused value, header length, header, content.
std::string request(const std::string& name, int seq, int count, const std::string& content) {
    runtime::FileSendProtos header;
    header.set_file_name(name);
    header.set_package_seq(seq);
    header.set_package_count(count);
    header.set_content_size(content.size());
    header.set_compress_type(runtime::FileSendProtos::NO_COMPRESS);
    const std::string bytes = header.SerializeAsString();
    return "RuntimeSend:" + std::string(2, '\0') + static_cast<char>(bytes.size()) + '\0' + bytes + content;
}

class UploadTest : public UploadServiceTest {
protected:
    void SetUp() override {
        UploadServiceTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(root, folder + "debugruntime/");
        // A link out of the folder and a folder where a file is asked for.
        ASSERT_EQ(mkdir((folder + "outside").c_str(), 0700), 0);
        ASSERT_EQ(symlink((folder + "outside").c_str(), (root + "link").c_str()), 0);
        ASSERT_EQ(mkdir((root + "folder").c_str(), 0700), 0);
        // The index is saved on the frame loop meanwhile, as while the console runs.
        server->loadFileIndex();
    }

    // Runs one scenario of upload_client.py against the service; the answers by file name, in arrival
    // order per name.
    std::map<std::string, std::vector<std::pair<int, int>>> upload(const std::string& scenario) {
        int port = 0;
        const int listener = openLoopbackListener(&port);
        EXPECT_GE(listener, 0);
        EXPECT_TRUE(server->startThreads(listener));
        PythonPeer client("upload_client.py", {HALVORA_PROTO_PY_DIR, std::to_string(port), scenario});
        EXPECT_TRUE(client.started());
        // From the first answer to the end: in the stalled scenario, the time the service waits on the peer.
        frames.watch(
            [&client] { return !client.linesWith("REPLY ").empty() && client.linesWith("END").empty(); });
        EXPECT_TRUE(frames.pumpUntil([&] { return !client.linesWith("END").empty(); }, 60.0))
            << client.transcript();
        EXPECT_EQ(client.waitForExit(), 0) << client.transcript();
        EXPECT_EQ(client.linesWith("END").size(), 1u) << client.transcript();
        EXPECT_TRUE(waitUntil([&] { return server->isIdle(); }));
        server->stopThreads();
        std::map<std::string, std::vector<std::pair<int, int>>> answers;
        for (const std::string& line : client.linesWith("REPLY ")) {
            rapidjson::Document reply;
            reply.Parse(line.c_str());
            EXPECT_TRUE(reply.IsObject()) << line;
            if (!reply.IsObject()) continue;
            const rapidjson::Value& name = reply["name"];
            answers[std::string(name.GetString(), name.GetStringLength())].emplace_back(
                reply["result"].GetInt(), reply["error"].GetInt());
        }
        return answers;
    }

    // Every frame saves the file index, as the console's frames do every few seconds, so a frame that
    // waited on an upload in progress would last as long as the upload's stall.
    FrameWatch frames{runtimelimits::kFileIndexSaveSeconds};
};

using Answers = std::vector<std::pair<int, int>>;
const Answers kWritten = {{FileUploadServer::kSuccess, 0}};

TEST_F(UploadTest, FilesLandInTheFolderAndEachFileIsAnsweredOnce) {
    auto answers = upload("files");

    const struct {
        const char* name;
        std::string content;
        const char* time;
    } landed[] = {
        {"plain.txt", "hello\n", "1000"},
        {"packed.bin", pattern(65536, 7), "2000"},
        {"chunks.dat", pattern(300000, 3), "3000"},
        {"a/b/c/nested.txt", "deep", "4000"},
        {"empty.txt", "", "5000"},
        {"after-junk.txt", "resynced", "6000"},
        {"short.z", "0123456789", "9000"},  // as inflated, not as long as announced
        {"last.txt", "the end", "9900"},
    };
    server->saveFileIndex();
    rapidjson::Document index;
    index.Parse(readFile(root + "fileinfo_debug.json").c_str());
    ASSERT_TRUE(index.IsObject());
    for (const auto& file : landed) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(answers[file.name], kWritten);
        EXPECT_EQ(readFileOrMissing(root + file.name), file.content);
        struct stat st;
        ASSERT_EQ(stat((root + file.name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_TRUE(index.HasMember(file.name));
        EXPECT_STREQ(index[file.name].GetString(), file.time);
    }

    // Names that would leave the folder: refused once each (two chunks were sent), nothing written anywhere.
    const std::string refused[] = {"../escape.txt",
                                   "/tmp/absolute.txt",
                                   "a/../../up.txt",
                                   "C:/drive.txt",
                                   "back\\slash.txt",
                                   "",
                                   std::string("nul\0name.txt", 12),
                                   "link/through-link.txt",
                                   "folder"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        ASSERT_EQ(answers[name].size(), 1u);
        EXPECT_EQ(answers[name][0].first, FileUploadServer::kOpenFailed);
        EXPECT_FALSE(index.HasMember(name.c_str()));
    }
    EXPECT_FALSE(fileExists(folder + "escape.txt"));
    EXPECT_FALSE(fileExists(folder + "outside/through-link.txt"));
    EXPECT_FALSE(fileExists("/tmp/absolute.txt"));

    // Content that does not inflate, or inflates past its declared size: answered once with zlib's code.
    EXPECT_EQ(answers["bad.z"], (Answers{{FileUploadServer::kInflateFailed, -3}}));
    EXPECT_EQ(answers["tiny.z"], (Answers{{FileUploadServer::kInflateFailed, -5}}));
    EXPECT_FALSE(fileExists(root + "bad.z"));
    EXPECT_FALSE(fileExists(root + "tiny.z"));
    EXPECT_EQ(answers.size(), std::size(landed) + std::size(refused) + 2);
}

TEST_F(UploadTest, InputThatCannotBeTrustedEndsTheConnectionAfterWhatCameBefore) {
    const struct {
        const char* scenario;
        std::vector<std::string> answered;
        std::map<std::string, std::string> files;
    } rows[] = {
        // A content size far beyond any chunk: no buffer is made, the client is sent away.
        {"oversize", {"before.txt"}, {{"before.txt", "kept"}}},
        {"inflated-oversize", {"before.txt"}, {{"before.txt", "kept"}}},
        // The connection cut inside a chunk: the file keeps its complete chunks.
        {"cut", {"whole.txt", "partial.bin"}, {{"whole.txt", "complete"}, {"partial.bin", pattern(1000, 5)}}},
        // A header without its required compression type cannot be read; nothing after it is.
        {"bad-header", {"before.txt"}, {{"before.txt", "kept"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scenario);
        auto answers = upload(row.scenario);
        EXPECT_EQ(answers.size(), row.answered.size());
        for (const std::string& name : row.answered)
            EXPECT_EQ(answers[name], kWritten) << name;
        for (const auto& file : row.files)
            EXPECT_EQ(readFile(root + file.first), file.second) << file.first;
    }
    EXPECT_FALSE(fileExists(root + "huge.bin"));
    EXPECT_FALSE(fileExists(root + "bomb.z"));
    EXPECT_FALSE(fileExists(root + "after.txt"));
}

TEST_F(UploadTest, APeerThatStallsSendsABombOrOverfillsItsSessionIsStopped) {
    runtimelimits::UploadLimits limits;
    // The peer's stall, which a frame that waited on the stalled request would last out whole.
    limits.requestTimeout = std::chrono::milliseconds(1500);
    limits.maxSessionBytes = 1 << 20;
    server->setLimits(limits);
    using Files = std::map<std::string, std::string>;
    Files sessionFiles;
    std::map<std::string, Answers> sessionAnswers;
    for (unsigned i = 0; i < 5; ++i) {  // 5 × 200 KiB fit in 1 MiB, the sixth does not
        const std::string name = "s" + std::to_string(i) + ".bin";
        sessionFiles[name] = pattern(200 << 10, i);
        sessionAnswers[name] = kWritten;
    }
    const struct {
        const char* scenario;
        std::map<std::string, Answers> answers;
        Files files;
        const char* logged;
    } rows[] = {
        // Ten bytes of a request that claims 64 MiB, then silence on an open connection.
        {"stall",
         {{"before.txt", kWritten}},
         {{"before.txt", "kept"}},
         "did not arrive whole within 1500 ms"},
        // 64 MiB of zeros in 64 KiB of zlib: refused as zlib refuses a chunk past its size; the next file
        // lands.
        {"bomb",
         {{"before.txt", kWritten},
          {"bomb.z", {{FileUploadServer::kInflateFailed, -5}}},
          {"after.txt", kWritten}},
         {{"before.txt", "kept"}, {"after.txt", "still written"}},
         "inflates to more than 128 times"},
        {"session", sessionAnswers, sessionFiles, "past 1048576 bytes written"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scenario);
        LogCapture log;
        EXPECT_EQ(upload(row.scenario), row.answers);
        for (const auto& file : row.files)
            EXPECT_EQ(readFile(root + file.first), file.second) << file.first;
        EXPECT_EQ(log.count(row.logged), 1u) << log.all();
        // Frames went on while the service waited on the stalled peer.
        if (std::string(row.scenario) == "stall") {
            EXPECT_GE(frames.framesWithin(), 3);
        }
    }
    for (const char* never : {"huge.bin", "bomb.z", "s5.bin", "s6.bin", "s7.bin"})
        EXPECT_FALSE(fileExists(root + never)) << never;
}

TEST_F(UploadTest, AnUploadFolderThatCannotBeMadeOrIsALinkTakesNothing) {
    writeFile(folder + "plain", "a file where a folder should be");
    ASSERT_EQ(mkdir((folder + "target").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "linked").c_str(), 0700), 0);
    ASSERT_EQ(symlink((folder + "target").c_str(), (folder + "linked/debugruntime").c_str()), 0);
    writeFile(folder + "target/fileinfo_debug.json", R"({"planted.lua":"1"})");
    const struct {
        const char* writable;
        int error;
    } rows[] = {
        {"plain/", ENOTDIR},
        {"linked/", ELOOP},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.writable);
        remake(folder + row.writable);
        LogCapture log;
        server->loadFileIndex();
        EXPECT_EQ(
            upload("single"),
            (std::map<std::string, Answers>{{"plain.txt", {{FileUploadServer::kOpenFailed, row.error}}}}));
        rapidjson::Document body;
        body.SetObject();
        server->copyFileIndex(body, body.GetAllocator());
        EXPECT_EQ(body.MemberCount(), 0u);  // the planted index is not read through the link
        server->recordFileIndexEntry("x.lua", 1);
        server->saveFileIndex();
    }
    EXPECT_EQ(readFile(folder + "target/fileinfo_debug.json"), R"({"planted.lua":"1"})");
    EXPECT_FALSE(fileExists(folder + "target/plain.txt"));
    EXPECT_TRUE(fileExists(folder + "plain"));
}

TEST_F(UploadTest, StoppingWhileAClientIsConnectedEndsEveryThread) {
    int port = 0;
    const int listener = openLoopbackListener(&port);
    ASSERT_TRUE(server->startThreads(listener));
    EXPECT_FALSE(server->startThreads(listener));
    const int client = connectLoopback(port);
    ASSERT_GE(client, 0);
    // A whole request, then one cut short: the receiver waits inside it.
    const std::string bytes = request("one.txt", 1, 1, "one") + "RuntimeSend:";
    ASSERT_EQ(write(client, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    char reply[64];
    ASSERT_GT(read(client, reply, sizeof reply), 18);  // "one.txt" was answered

    server->stopThreads();
    EXPECT_EQ(read(client, reply, sizeof reply), 0);  // the service closed its side
    close(client);
    EXPECT_TRUE(server->isIdle());
    EXPECT_EQ(readFile(root + "one.txt"), "one");
}

// The child of the partial-write test: its exit status 0 when the answers are as they should be.
int uploadUnderAFileSizeLimit(FileUploadServer* server) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    int port = 0;
    server->startThreads(openLoopbackListener(&port));
    const int client = connectLoopback(port);
    const std::string bytes = request("big.bin", 1, 2, std::string(3000, 'a')) +
                              request("big.bin", 2, 2, std::string(3000, 'b')) +
                              request("small.txt", 1, 1, "fits");
    if (write(client, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return 2;
    shutdown(client, SHUT_WR);
    std::string replies;
    char buffer[256];
    for (ssize_t n; (n = read(client, buffer, sizeof buffer)) > 0;)
        replies.append(buffer, static_cast<size_t>(n));
    // In order: big.bin written (its first chunk), big.bin failed (EFBIG), small.txt written.
    runtime::FileSendComplete answers[3];
    size_t at = 0;
    for (auto& answer : answers) {
        if (replies.size() < at + 18) return 3;
        const size_t length = static_cast<unsigned char>(replies[at + 16]);
        answer.ParseFromString(replies.substr(at + 18, length));
        at += 18 + length;
    }
    const bool ok = answers[0].file_name() == "big.bin" && answers[0].result() == 0 &&
                    answers[1].file_name() == "big.bin" && answers[1].result() == 4 &&
                    answers[1].error_num() == EFBIG && answers[2].file_name() == "small.txt" &&
                    answers[2].result() == 0 && at == replies.size();
    return ok ? 0 : 1;
}

// In a process of its own, whose file size limit cuts the second write short.
TEST_F(UploadTest, AFileWrittenOnlyInPartIsAWriteFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(uploadUnderAFileSizeLimit(server)), ::testing::ExitedWithCode(0), "");
}

TEST(UploadMessages, RequiredFieldsAndTheirEncoding) {
    runtime::FileSendComplete done;
    done.set_file_name("a");
    done.set_result(runtime::FileSendComplete::SUCCESS);
    done.set_error_num(0);
    EXPECT_EQ(done.SerializeAsString(), std::string("\x0a\x01\x61\x10\x00\x18\x00", 7));

    runtime::FileSendProtos header;
    header.set_file_name(std::string("a\0b", 3));
    header.set_package_seq(1);
    header.set_package_count(1);
    header.set_content_size(0);
    EXPECT_FALSE(header.IsInitialized());  // no compression type
    header.set_compress_type(runtime::FileSendProtos::NO_COMPRESS);
    runtime::FileSendProtos back;
    ASSERT_TRUE(back.ParseFromString(header.SerializeAsString()));
    EXPECT_EQ(back.file_name(), std::string("a\0b", 3));  // read to its length, past the zero byte
}

}  // namespace
