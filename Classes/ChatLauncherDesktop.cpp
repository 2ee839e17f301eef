// The chat launcher's desktop side: scheme handler query (xdg-mime), page fetch (libcurl), link open
// (xdg-open).
#include "ChatLauncher.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Spawned {
    bool exited = false;
    int status = -1;
    std::string output;
};

// Runs argv[0] from PATH with an argument vector, no shell; stdout captured when asked. Bounded by
// kChatHelperTimeout: a helper still running then is killed (by its own pid) and reaped.
Spawned runHelper(const std::vector<std::string>& args, bool captureOutput) {
    Spawned result;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (captureOutput) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    pid_t pid = -1;
    int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) ::close(pipeFds[1]);
    if (spawned != 0) {
        if (captureOutput) ::close(pipeFds[0]);
        return result;
    }

    auto deadline = std::chrono::steady_clock::now() + kChatHelperTimeout;
    auto remainingMs = [&deadline] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    };
    if (captureOutput) {
        char buffer[512];
        for (;;) {
            pollfd p{pipeFds[0], POLLIN, 0};
            int ready = ::poll(&p, 1, remainingMs());
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (result.output.size() < kChatHelperOutputMax)
                result.output.append(
                    buffer, std::min(static_cast<size_t>(n), kChatHelperOutputMax - result.output.size()));
        }
        ::close(pipeFds[0]);
    }
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.exited = WIFEXITED(status);
            result.status = result.exited ? WEXITSTATUS(status) : -1;
            return result;
        }
        if (done < 0 && errno != EINTR) return result;
        if (remainingMs() == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool messengerInstalled() {
    Spawned query = runHelper({"xdg-mime", "query", "default", "x-scheme-handler/tencent"}, true);
    if (!query.exited || query.status != 0) return false;
    return query.output.find_first_not_of(" \t\r\n") != std::string::npos;
}

size_t collectPage(char* data, size_t size, size_t count, void* user) {
    std::string* page = static_cast<std::string*>(user);
    size_t room = kChatPageBytes - page->size();
    size_t total = size * count;
    page->append(data, std::min(room, total));
    // Enough read: ending the transfer here is not a failure of the fetch.
    return page->size() >= kChatPageBytes ? 0 : total;
}

bool fetchPage(const std::string& url, std::string& page) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    page.clear();
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kChatPageConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kChatPageTotalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kChatUserAgent);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectPage);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &page);
    CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    bool full = result == CURLE_WRITE_ERROR && page.size() >= kChatPageBytes;
    return (result == CURLE_OK || full) && !page.empty();
}

bool openLink(const std::string& link) {
    Spawned open = runHelper({"xdg-open", link}, false);
    return open.exited && open.status == 0;
}

}  // namespace

ChatLauncherOps DesktopChatLauncherOps() {
    return ChatLauncherOps{messengerInstalled, fetchPage, openLink};
}
