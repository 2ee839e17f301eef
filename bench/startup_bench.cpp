// Start-up time of the real program under X, from process start to the first line of its main script, beside
// the floor: a minimal GLFW program that creates a window with the same GL attributes and a GLEW context.
#include <GL/glew.h>

#include <GLFW/glfw3.h>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include "ScratchFolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kFloorOption = "--startup-floor";
constexpr int kStartLimitMs = 30000;

// The floor program: what any GL window program of this kind must do before it can run anything.
int runFloor(const char* fifoPath) {
    if (glfwInit() != GLFW_TRUE) return 1;
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(960, 640, "floor", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return 1;
    FILE* fifo = std::fopen(fifoPath, "w");
    if (fifo) {
        std::fputs("started\n", fifo);
        std::fclose(fifo);
    }
    // Stays up like the program until the benchmark ends it.
    for (;;)
        glfwWaitEvents();
}

// A private folder for the lock file, the data folder and the fifo of all runs.
const ScratchFolder& scratch() {
    static const ScratchFolder folder("halvora-startup", ScratchFolder::Under::TemporaryFolder);
    return folder;
}

std::string fifoPath() {
    std::string path = scratch() / "started.fifo";
    ::mkfifo(path.c_str(), 0600);
    return path;
}

// Starts argv with the extra environment and returns the seconds until a line arrives on the fifo; the child
// is killed and reaped afterwards. Negative when the child did not report in time.
double timeToFirstLine(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& extraEnv) {
    const std::string fifo = fifoPath();
    // Opened for reading first, so the child's open for writing does not wait.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) return -1;

    testsupport::ChildOptions options;
    options.environment = extraEnv;
    options.outputFile = "/dev/null";
    const auto start = std::chrono::steady_clock::now();
    testsupport::ChildProcess child(argv, options);

    double seconds = -1;
    if (child.started()) {
        const auto deadline = start + std::chrono::milliseconds(kStartLimitMs);
        char buffer[64];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            struct pollfd pfd = {reader, POLLIN, 0};
            if (::poll(&pfd, 1, static_cast<int>(left.count())) > 0 &&
                ::read(reader, buffer, sizeof buffer) > 0) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
    }
    ::close(reader);
    return seconds;
}

std::string selfPath() {
    char buffer[4096];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

void runStartups(benchmark::State& state, const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& env) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        double seconds = timeToFirstLine(argv, env);
        if (seconds < 0) {
            state.SkipWithError("the process did not report that it started");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ProgramStartToMainScript(benchmark::State& state) {
    const std::string program = HALVORA_BINARY_DIR "/halvora";
    if (::access(program.c_str(), X_OK) != 0) {
        state.SkipWithError("the program is not built");
        return;
    }
    const std::string root = scratch().path();
    const std::string project = root + "project/";
    ::mkdir(project.c_str(), 0700);
    ::mkdir((project + "src").c_str(), 0700);
    ::mkdir((project + "src/Halvora").c_str(), 0700);
    std::string copy =
        "cp " HALVORA_SOURCE_DIR "/bench/startup/hvMain.lua " + project + "src/Halvora/hvMain.lua";
    if (std::system(copy.c_str()) != 0) {
        state.SkipWithError("cannot copy the benchmark's main script");
        return;
    }
    ::mkdir((root + "runtime").c_str(), 0700);
    ::mkdir((root + "data").c_str(), 0700);
    runStartups(state, {program, "-workdir", project},
                {{"XDG_RUNTIME_DIR", root + "runtime"},
                 {"XDG_DATA_HOME", root + "data"},
                 {"HALVORA_BENCH_FIFO", fifoPath()}});
}

void BM_MinimalGlfwWindowFloor(benchmark::State& state) {
    runStartups(state, {selfPath(), kFloorOption, fifoPath()}, {});
}

BENCHMARK(BM_ProgramStartToMainScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MinimalGlfwWindowFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kFloorOption) == 0) return runFloor(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
