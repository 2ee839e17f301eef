// The crash filter's handler: only async-signal-safe calls once a signal arrives, everything it needs
// prepared at installation.
#include "CrashFilter.h"

#include "ShellLimits.h"

#include "base/Log.h"
#include "base/StringUtils.h"
#include "platform/FileUtils.h"
#include "platform/ProgramPath.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kPathRoom = 4096;

struct FatalSignal {
    int number;
    const char* name;
};
const FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"}, {SIGABRT, "SIGABRT"},
};

char g_caption[kCrashCaptionMax + 1];
// "<folder>/<program>-": the report's name continues with the time.
char g_reportPrefix[kPathRoom];
// Seconds east of UTC at installation: local time in the handler without the time-zone machinery.
long g_utcOffset = 0;
volatile sig_atomic_t g_handling = 0;
alignas(16) char g_handlerStack[kCrashStackBytes];

// A fixed buffer filled with text and numbers, without the allocator or stdio.
class Text {
public:
    Text(char* buffer, std::size_t room) : _buffer(buffer), _room(room) { _buffer[0] = '\0'; }

    Text& add(const char* text) {
        while (*text && _length + 1 < _room)
            _buffer[_length++] = *text++;
        if (*text) _cut = true;
        _buffer[_length] = '\0';
        return *this;
    }
    Text& add(unsigned long long value, int base = 10, int width = 1) {
        char digits[32];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % static_cast<unsigned>(base)];
            value /= static_cast<unsigned>(base);
        } while (value && count < 31);
        while (count < width && count < 31)
            digits[count++] = '0';
        char reversed[32];
        for (int i = 0; i < count; ++i)
            reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        return add(reversed);
    }
    const char* text() const { return _buffer; }
    std::size_t length() const { return _length; }
    bool cut() const { return _cut; }

private:
    char* _buffer;
    std::size_t _room;
    std::size_t _length = 0;
    bool _cut = false;
};

// 0 when everything was written, else the error that stopped it.
int writeAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
    return 0;
}

int writeText(int fd, const Text& text) {
    return writeAll(fd, text.text(), text.length());
}

// Month, day, hour, minute and second of a count of seconds since 1970 (proleptic Gregorian calendar).
void civilTime(long long seconds, unsigned& month, unsigned& day, unsigned& hour, unsigned& minute,
               unsigned& second) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    hour = static_cast<unsigned>(rest / 3600);
    minute = static_cast<unsigned>(rest / 60 % 60);
    second = static_cast<unsigned>(rest % 60);
    // Days to a date, counting eras of 400 years from 0000-03-01.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
}

const char* signalName(int number) {
    for (const FatalSignal& fatal : kFatalSignals)
        if (fatal.number == number) return fatal.name;
    return "?";
}

// Opens a new report file, never over an existing one: a second crash within the same second gets "-1"...
int openReport(char* path, std::size_t room) {
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    civilTime(static_cast<long long>(::time(nullptr)) + g_utcOffset, month, day, hour, minute, second);
    for (unsigned attempt = 0; attempt < 10; ++attempt) {
        Text name(path, room);
        name.add(g_reportPrefix).add(month, 10, 2).add("-").add(day, 10, 2).add("-").add(hour, 10, 2);
        name.add("-").add(minute, 10, 2).add("-").add(second, 10, 2);
        if (attempt) name.add("-").add(attempt);
        name.add(".crash");
        if (name.cut()) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void onFatalSignal(int number, siginfo_t* info, void*) {
    // A second fatal signal while reporting (another thread, or the report itself failing) goes straight on.
    if (g_handling) {
        ::raise(number);
        return;
    }
    g_handling = 1;
    const int savedErrno = errno;

    char path[kPathRoom];
    const int fd = openReport(path, sizeof path);
    const int openError = errno;
    char line[kPathRoom + 512];
    if (fd >= 0) {
        Text head(line, sizeof line);
        head.add(g_caption).add("\nsignal ").add(static_cast<unsigned long long>(number)).add(" (");
        head.add(signalName(number)).add(")\naddress 0x");
        head.add(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16);
        head.add("\nbacktrace:\n");
        // A full disk or a file-size limit shows in the head already; the backtrace's own writes report
        // nothing, and the close catches what the file system kept back until then.
        int writeError = writeText(fd, head);
        if (writeError == 0) {
            void* frames[kCrashBacktraceFrames];
            const int count = ::backtrace(frames, kCrashBacktraceFrames);
            ::backtrace_symbols_fd(frames, count, fd);
        }
        if (::close(fd) != 0 && writeError == 0) writeError = errno;
        Text message(line, sizeof line);
        if (writeError == 0) {
            message.add(g_caption).add(": 保存调试文件到 '").add(path).add("'\n");
        } else {
            message.add(g_caption).add(": 保存调试文件到出错 '").add(path).add("' (error ");
            message.add(static_cast<unsigned long long>(writeError)).add(")\n");
        }
        writeText(STDERR_FILENO, message);
    } else {
        Text message(line, sizeof line);
        message.add(g_caption).add(": 创建调试文件出错 '").add(path).add("' (error ");
        message.add(static_cast<unsigned long long>(openError)).add(")\n");
        writeText(STDERR_FILENO, message);
    }
    errno = savedErrno;
    // The handler was reset on entry: the signal now does what it would have done without the filter.
    ::raise(number);
}

std::string programName() {
    std::string path = cocos2d::programFilePath();
    std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name.empty() ? std::string("program") : name;
}

}  // namespace

bool InstallCrashFilter(const std::string& caption, const std::string& givenFolder) {
    std::string folder =
        givenFolder.empty() ? cocos2d::FileUtils::getInstance()->getWritablePath() : givenFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string prefix = folder + programName() + "-";
    // Room for the time, a repeat number and the extension.
    if (prefix.size() + 32 >= sizeof g_reportPrefix) {
        cocos2d::log("crash filter: the folder %s is too long for a report's path", folder.c_str());
        return false;
    }
    std::memcpy(g_reportPrefix, prefix.c_str(), prefix.size() + 1);
    const std::size_t captionLength = cocos2d::StringUtils::wholeCharacterPrefix(caption, kCrashCaptionMax);
    std::memcpy(g_caption, caption.data(), captionLength);
    g_caption[captionLength] = '\0';

    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local)) g_utcOffset = local.tm_gmtoff;
    // The first backtrace loads the unwinder, which allocates: done now, never inside the handler.
    void* frame[1];
    ::backtrace(frame, 1);

    stack_t stack{};
    stack.ss_sp = g_handlerStack;
    stack.ss_size = sizeof g_handlerStack;
    if (::sigaltstack(&stack, nullptr) != 0) {
        cocos2d::log("crash filter: no stack of its own: %s", std::strerror(errno));
        return false;
    }
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& fatal : kFatalSignals) {
        if (::sigaction(fatal.number, &action, nullptr) != 0) {
            cocos2d::log("crash filter: %s cannot be caught: %s", fatal.name, std::strerror(errno));
            return false;
        }
    }
    return true;
}
