// Main-thread time the development runtime's file index costs when full: one "getfileinfo" answered whole
// (the copy into the reply and its JSON text), and one save after a change.
#include "ConsoleCommand.h"
#include "FileUploadServer.h"
#include "RuntimeLimits.h"
#include "ScratchFolder.h"

#include "platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <string>

namespace {

// A full index of names as an IDE uploads them, with its upload folder made.
struct FullIndex {
    // Leaves server null when the scratch folder has no path, which makes both benchmarks skip.
    // The singleton is destroyed and fetched again only after the writable path points at the
    // scratch folder, so the instance measured is a fresh one rather than one left from earlier
    // use.
    FullIndex() {
        if (scratch.path().empty()) return;
        cocos2d::FileUtils::getInstance()->setWritablePath(scratch.path());
        FileUploadServer::destroyInstance();
        server = FileUploadServer::getInstance();
        std::filesystem::create_directories(server->getWritePath());
        // Fills the index to its limit with distinct names spread over 20 parts; entry 45, for
        // example, is src/part5/unit2/file45.lua, with the base value plus 45.
        for (std::size_t i = 0; i < runtimelimits::kMaxFileIndexEntries; ++i)
            server->recordFileIndexEntry("src/part" + std::to_string(i % 20) + "/unit" +
                                             std::to_string(i / 20) + "/file" + std::to_string(i) + ".lua",
                                         1700000000000ull + i);
    }
    // The scratch member's own destructor runs only after this body, so the server is destroyed
    // and the writable path cleared first.
    ~FullIndex() {
        FileUploadServer::destroyInstance();
        cocos2d::FileUtils::getInstance()->setWritablePath("");
    }
    const ScratchFolder scratch{"halvora-index-bench", ScratchFolder::Under::TemporaryFolder};
    FileUploadServer* server = nullptr;
};

void BM_GetFileInfoOfAFullIndex(benchmark::State& state) {
    FullIndex index;
    if (!index.server) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::size_t bytes = 0;
    // A fresh reply each pass, serialized in full, so the timing covers both building the reply
    // and writing its JSON text; the size of the last text is reported as a counter.
    for (auto _ : state) {
        rapidjson::Document reply;
        ConsoleCommand::getInstance()->executeRequest(R"({"cmd":"getfileinfo","seq":1})", reply);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        reply.Accept(writer);
        bytes = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.counters["reply bytes"] = static_cast<double>(bytes);
}

void BM_SaveOfAFullIndexAfterAChange(benchmark::State& state) {
    FullIndex index;
    if (!index.server) {
        state.SkipWithError("no scratch folder");
        return;
    }
    for (auto _ : state) {
        // Only the save is timed; the entry change before it runs with timing paused.
        state.PauseTiming();
        index.server->recordFileIndexEntry("src/part0/unit0/file0.lua", 1);
        state.ResumeTiming();
        index.server->saveFileIndex();
    }
}

BENCHMARK(BM_GetFileInfoOfAFullIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOfAFullIndexAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
