// The program log: one time-stamped, flushed line per call, under a lock, into "Halvora.log".
#include "ProgramLog.h"

#include "ClassesLimits.h"

#include "platform/FileUtils.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <exception>
#include <mutex>

namespace {

// One mutex guards the stream for both the open and every written line.
struct LogState {
    std::mutex mutex;
    // Lines go to standard output until the file is opened; null after a failed open drops them.
    FILE* stream = stdout;
};

// A function-local static is built on first use, whatever order other statics are initialised in.
LogState& logState() {
    static LogState state;
    return state;
}

// OpenLogFile sets this before it tries to open, so a failed open still counts as opened.
std::atomic<bool> logOpened{false};

// The one place that knows where the log lives.
std::string logFilePath() {
    return cocos2d::FileUtils::getInstance()->getWritablePath() + kLogFileName;
}

// This returns null when an open or the seek fails; otherwise the caller owns the stream.
FILE* openSizeChecked(const std::string& path) {
    // Descriptors of ours never leak into spawned programs ("e": O_CLOEXEC).
    FILE* file = std::fopen(path.c_str(), "a+e");
    if (!file) return nullptr;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    long size = std::ftell(file);
    // When ftell fails it returns -1, which is below the limit, so the file is kept and appended
    // to.
    if (size < kLogFileResetSize) return file;

    std::fclose(file);
    // "w+" empties the file, and the reset line is the first thing written into it.
    file = std::fopen(path.c_str(), "w+e");
    if (!file) return nullptr;
    std::fprintf(file, "%s\n", kLogResetLine);
    std::fflush(file);
    return file;
}

std::string formatArguments(const char* format, va_list args) {
    va_list probe;
    va_copy(probe, args);
    // The first pass measures the text on a copy, because args cannot be used again after
    // vsnprintf; a length of 0 or less, which a format error gives, returns empty.
    int length = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (length <= 0) return std::string();
    // One extra byte holds the terminator that vsnprintf writes; the resize then removes it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, so lines written from other threads do not share a
    // buffer.
    localtime_r(&now, &local);
    char stamp[64];
    size_t n = std::strftime(stamp, sizeof stamp, "%y/%m/%d %H:%M:%S\t", &local);
    return std::string(stamp, n);
}

}  // namespace

void OpenLogFile() {
    // exchange lets only the first caller continue, even while that first open is still running.
    if (logOpened.exchange(true)) return;
    // The file is opened outside the lock, and a null result makes the stream null, so later lines
    // are dropped.
    FILE* file = openSizeChecked(logFilePath());

    LogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Only a file opened earlier is closed; stdout is never closed.
    if (state.stream && state.stream != stdout) std::fclose(state.stream);
    state.stream = file;
}

void WriteLogLine(const char* format, ...) {
    if (!format) return;
    LogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.stream) return;
    va_list args;
    va_start(args, format);
    try {
        std::string line = timeStamp();
        line += formatArguments(format, args);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), state.stream);
        std::fflush(state.stream);
    } catch (const std::exception&) {
        // When building the line throws, the prefix and the unformatted format text are written,
        // without the arguments.
        std::fprintf(state.stream, "%s%s\n", kLogWriteErrorPrefix, format);
        std::fflush(state.stream);
    }
    va_end(args);
}

void WriteDebugLine(const char* /*format*/, ...) {}

bool IsLogFileOpened() {
    return logOpened.load();
}

void ResetLogFileOpened() {
    // The current stream stays open until the next OpenLogFile replaces and closes it under the
    // lock.
    logOpened.store(false);
}
