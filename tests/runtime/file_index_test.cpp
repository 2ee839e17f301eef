// The upload service's file index read from files a project could ship: only its own shape is kept, so a
// hostile or damaged file neither crashes the saves nor the copies for "getfileinfo".
#include "RuntimeTestSupport.h"

#include "FileUploadServer.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

class FileIndexTest : public UploadServiceTest {
protected:
    std::string copied() {
        rapidjson::Document body;
        body.SetObject();
        server->copyFileIndex(body, body.GetAllocator());
        return compact(body);
    }
};

TEST_F(FileIndexTest, OnlyFileNamesWithTimeTextAreKeptFromAShippedIndex) {
    // Far deeper than any call stack could walk recursively.
    const std::string deep =
        R"({"deep":)" + std::string(200000, '[') + std::string(200000, ']') + R"(,"k":"5"})";
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* kept;
        const char* logged;  // null: no line about the index
        bool saved = true;   // the next save writes the index there
    } rows[] = {
        {"no index yet", [](const std::string&) {}, "{}", nullptr},
        {"an index as the service writes it",
         [](const std::string& path) { writeFile(path, R"({"src/a.lua":"1","dir\\b.lua":"2"})"); },
         R"({"src/a.lua":"1","dir\\b.lua":"2"})", nullptr},
        {"other members and a repeated name",
         [](const std::string& path) {
             writeFile(path,
                       R"({"src/a.lua":"1","n":3,"o":{"x":"1"},"l":["2"],"dir\\b.lua":"2","src/a.lua":"9"})");
         },
         R"({"dir\\b.lua":"2","src/a.lua":"9"})", "3 member(s) of the file index"},
        {"nesting 200000 deep", [&](const std::string& path) { writeFile(path, deep); }, R"({"k":"5"})",
         "1 member(s) of the file index"},
        {"not an object", [](const std::string& path) { writeFile(path, R"(["src/a.lua","1"])"); }, "{}",
         "is not a JSON object"},
        {"not JSON", [](const std::string& path) { writeFile(path, R"({"src/a.lua":)"); }, "{}",
         "is not JSON"},
        {"a link",
         [&](const std::string& path) {
             writeFile(folder + "elsewhere.json", R"({"src/a.lua":"1"})");
             ASSERT_EQ(symlink((folder + "elsewhere.json").c_str(), path.c_str()), 0);
         },
         "{}", "cannot be read", false},
        // Opening a FIFO for reading would wait for a writer for ever.
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "{}",
         "cannot be read", false},
    };
    const std::string index = root + "fileinfo_debug.json";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ::unlink(index.c_str());
        row.make(index);
        LogCapture log;
        server->loadFileIndex();
        EXPECT_EQ(copied(), row.kept);
        if (row.logged)
            EXPECT_EQ(log.count(row.logged), 1u) << log.all();
        else
            EXPECT_EQ(log.count("file index"), 0u) << log.all();
        // The next save writes the index in its own shape, and the next load reads that back.
        server->saveFileIndex();
        if (!row.saved) continue;
        EXPECT_EQ(readFile(index), row.kept);
        server->loadFileIndex();
        EXPECT_EQ(copied(), row.kept);
    }
    EXPECT_EQ(readFile(folder + "elsewhere.json"), R"({"src/a.lua":"1"})");
}

TEST_F(FileIndexTest, TheIndexIsWrittenOnlyAfterItChanged) {
    const std::string index = root + "fileinfo_debug.json";
    // Each step, then whether the save after it writes the index (removed before each save), and what.
    const struct {
        const char* what;
        std::function<void()> step;
        const char* written;  // null: the save writes nothing
    } rows[] = {
        {"a load without an index file", [&] { server->loadFileIndex(); }, "{}"},
        {"nothing", [] {}, nullptr},
        {"an upload", [&] { server->recordFileIndexEntry("src/a.lua", 7); }, R"({"src/a.lua":"7"})"},
        {"nothing after the upload", [] {}, nullptr},
        {"the removal of a name not indexed", [&] { server->dropFileIndexEntry("src/b.lua"); }, nullptr},
        {"the removal of an indexed name", [&] { server->dropFileIndexEntry("src/a.lua"); }, "{}"},
        {"a load of an index as the service writes it",
         [&] {
             writeFile(index, R"({"src/a.lua":"1"})");
             server->loadFileIndex();
         },
         nullptr},
        {"a load of an index with a member left out",
         [&] {
             writeFile(index, R"({"src/a.lua":"1","n":2})");
             server->loadFileIndex();
         },
         R"({"src/a.lua":"1"})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.step();
        ::unlink(index.c_str());
        server->saveFileIndex();
        if (row.written)
            EXPECT_EQ(readFile(index), row.written);
        else
            EXPECT_FALSE(fileExists(index)) << "written although nothing changed";
    }

    // A save that cannot write leaves the change for the next one.
    server->recordFileIndexEntry("src/c.lua", 3);
    ::unlink(index.c_str());
    ASSERT_EQ(mkdir(index.c_str(), 0700), 0);
    server->saveFileIndex();
    ASSERT_EQ(rmdir(index.c_str()), 0);
    server->saveFileIndex();
    EXPECT_EQ(readFile(index), R"({"src/a.lua":"1","src/c.lua":"3"})");
}

TEST_F(FileIndexTest, TheIndexHoldsAtMostItsLimitOfNames) {
    const std::size_t limit = runtimelimits::kMaxFileIndexEntries;
    std::string text = "{";
    for (std::size_t i = 0; i < limit + 5; ++i)
        text += (i ? ",\"f" : "\"f") + std::to_string(i) + "\":\"1\"";
    writeFile(root + "fileinfo_debug.json", text + "}");
    auto indexed = [&] {
        rapidjson::Document body;
        body.SetObject();
        server->copyFileIndex(body, body.GetAllocator());
        return body;
    };
    LogCapture log;
    server->loadFileIndex();
    rapidjson::Document body = indexed();
    EXPECT_EQ(body.MemberCount(), limit);
    EXPECT_TRUE(body.HasMember(("f" + std::to_string(limit - 1)).c_str()));
    EXPECT_FALSE(body.HasMember(("f" + std::to_string(limit)).c_str()));
    EXPECT_EQ(log.count("more than the " + std::to_string(limit) + " it keeps"), 1u) << log.all();

    // Full, it takes no new name (and says so once), but a file it holds is indexed anew, and a removal
    // makes room.
    server->recordFileIndexEntry("new.lua", 2);
    server->recordFileIndexEntry("newer.lua", 2);
    server->recordFileIndexEntry("f0", 9);
    body = indexed();
    EXPECT_FALSE(body.HasMember("new.lua"));
    EXPECT_FALSE(body.HasMember("newer.lua"));
    EXPECT_STREQ(body["f0"].GetString(), "9");
    EXPECT_EQ(log.count("the file index is full"), 1u) << log.all();
    server->dropFileIndexEntry("f1");
    server->recordFileIndexEntry("new.lua", 2);
    body = indexed();
    EXPECT_EQ(body.MemberCount(), limit);
    EXPECT_TRUE(body.HasMember("new.lua"));
}

}  // namespace
