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

}  // namespace
