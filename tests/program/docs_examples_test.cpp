// The examples of the bindings reference: each page block is its file, and each file runs to its end as the
// main script of the real program, with the peers tools/example_peers.py ships when it reads their addresses.
#include "ProgramRun.h"
#include "SystemPython.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace program_test;

const std::string kExamples = HALVORA_SOURCE_DIR "/docs/examples/";
const std::string kPages = HALVORA_SOURCE_DIR "/docs/bindings/";

std::vector<std::string> filesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == extension) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Block {
    std::string page;
    std::string text;
};

// The ```lua block after each "<!-- example: <name>.lua -->" line of the pages, by example name; a name shown
// twice keeps its first block and is listed in `repeated`.
std::map<std::string, Block> pageBlocks(std::vector<std::string>& repeated) {
    const std::string marker = "<!-- example: ";
    std::map<std::string, Block> blocks;
    for (const auto& page : filesIn(kPages, ".md")) {
        std::vector<std::string> lines = splitLines(readFile(kPages + page));
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            size_t end = lines[i].rfind(" -->");
            if (lines[i].rfind(marker, 0) != 0 || end == std::string::npos || lines[i + 1] != "```lua")
                continue;
            std::string name = lines[i].substr(marker.size(), end - marker.size());
            std::string text;
            size_t j = i + 2;
            for (; j < lines.size() && lines[j] != "```"; ++j)
                text += lines[j] + "\n";
            if (blocks.count(name))
                repeated.push_back(name);
            else
                blocks[name] = {page, text};
            i = j;
        }
    }
    return blocks;
}

TEST(DocsExamples, EachPageBlockIsItsExampleFile) {
    std::vector<std::string> repeated;
    const auto blocks = pageBlocks(repeated);
    const auto files = filesIn(kExamples, ".lua");
    EXPECT_FALSE(files.empty()) << "no examples in " << kExamples;
    for (const auto& name : repeated)
        ADD_FAILURE() << name << " is shown on more than one page block";
    for (const auto& name : files) {
        auto found = blocks.find(name);
        if (found == blocks.end())
            ADD_FAILURE() << name << " is shown on no page (a ```lua block after <!-- example: " << name
                          << " -->)";
        else
            EXPECT_EQ(found->second.text, readFile(kExamples + name))
                << "the block on " << found->second.page << " is not " << name << " byte for byte";
    }
    for (const auto& [name, block] : blocks)
        if (std::find(files.begin(), files.end(), name) == files.end())
            ADD_FAILURE() << block.page << " shows " << name << ", which docs/examples/ does not hold";
}

class DocsExample : public ::testing::TestWithParam<std::string> {};

TEST_P(DocsExample, RunsToItsEndInTheProgram) {
    REQUIRE_DESKTOP();
    const std::string name = GetParam();
    const std::string script = readFile(kExamples + name);

    ProgramEnvironment environment;
    const std::string project = environment.scratch.path() + "project/";
    makeFolders(project + "src/Halvora");
    writeFile(project + "src/Halvora/hvMain.lua", script);
    std::error_code error;
    if (fs::is_directory(kExamples + "res"))
        fs::copy(kExamples + "res", project + "res", fs::copy_options::recursive, error);
    ASSERT_FALSE(error) << "copying docs/examples/res: " << error.message();

    // OpenAL's null driver: a sound example plays on a device that is always there, silently.
    std::map<std::string, std::string> env = {{"ALSOFT_DRIVERS", "null"}};
    // The peers a reader starts as the page says, on free ports, for an example that reads their addresses;
    // they print the addresses as "NAME=value" lines on their output, and their errors go to a file.
    std::unique_ptr<testsupport::ChildProcess> peers;
    if (script.find("EXAMPLE_HTTP_URL") != std::string::npos ||
        script.find("EXAMPLE_WS_URL") != std::string::npos) {
        testsupport::ChildOptions options;
        options.outputFile = environment.scratch.path() + "peers.err";
        options.outputPipe = 1;
        peers = std::make_unique<testsupport::ChildProcess>(
            std::vector<std::string>{systemPython(), HALVORA_SOURCE_DIR "/tools/example_peers.py",
                                     "--http-port", "0", "--ws-port", "0", "--max-seconds", "600"},
            options);
        ASSERT_TRUE(peers->started());
        std::map<std::string, std::string> addresses;
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        std::string line;
        while (addresses.size() < 2 &&
               peers->readLine(line, deadline) == testsupport::ChildProcess::Read::Line)
            if (line.rfind("EXAMPLE_", 0) == 0 && line.find('=') != std::string::npos)
                addresses[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        ASSERT_EQ(addresses.size(), 2u) << "tools/example_peers.py did not start:\n"
                                        << readFile(options.outputFile);
        for (const auto& [name, value] : addresses)
            env[name] = value;
    }

    ProgramRun run(environment, {}, env, project);
    int status = -1;
    const bool ended = run.child().waitExit(status);
    const std::string output = readFile(environment.programOutput());
    EXPECT_TRUE(ended) << name << " did not end the program in time; output:\n" << output;
    EXPECT_NE(output.find("[LUA-print] example ok\n"), std::string::npos)
        << name << " did not report \"example ok\"; output:\n"
        << output;
    EXPECT_EQ(output.find("[LUA ERROR]"), std::string::npos) << name << " raised a Lua error; output:\n"
                                                             << output;
    // A library's complaint at exit (a sound device left open, say) is noise a person at the terminal sees.
    EXPECT_EQ(output.find("AL lib: (EE)"), std::string::npos)
        << name << " left the sound device open; output:\n"
        << output;
    if (ended) {
        EXPECT_EQ(status, 1) << name << ": the program did not end by itself; output:\n" << output;
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.rfind('.'));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, DocsExample, ::testing::ValuesIn(filesIn(kExamples, ".lua")), testName);

}  // namespace
