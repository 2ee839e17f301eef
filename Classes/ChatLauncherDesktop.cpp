// The chat launcher's desktop side: scheme handler query (xdg-mime), page fetch (libcurl), link open
// (xdg-open).
#include "ChatLauncher.h"

#include "platform/ProcessSpawn.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace {

// Each helper run is bounded by kChatHelperTimeout and kChatHelperOutputMax. Output is captured
// only when the caller reads it.
cocos2d::ProcessRunOptions helperOptions(bool captureOutput) {
    cocos2d::ProcessRunOptions options;
    options.captureOutput = captureOutput;
    options.maxOutput = kChatHelperOutputMax;
    options.timeout = kChatHelperTimeout;
    return options;
}

bool messengerInstalled() {
    cocos2d::ProcessRunResult query = cocos2d::runProcess(
        {"xdg-mime", "query", "default", "x-scheme-handler/tencent"}, helperOptions(true));
    // A helper that timed out, was killed or exited non-zero counts as no handler.
    if (!query.exited || query.exitStatus != 0) return false;
    // xdg-mime prints the handler's desktop file name; output that is only whitespace means none
    // is set.
    return query.output.find_first_not_of(" \t\r\n") != std::string::npos;
}

// libcurl write callback. Returning less than total makes libcurl stop with CURLE_WRITE_ERROR.
// With 2000 bytes held and a 100-byte chunk, 48 are appended, the page reaches 2048 and 0 is
// returned.
size_t collectPage(char* data, size_t size, size_t count, void* user) {
    std::string* page = static_cast<std::string*>(user);
    // The page never grows past kChatPageBytes, so this subtraction cannot wrap.
    size_t room = kChatPageBytes - page->size();
    size_t total = size * count;
    page->append(data, std::min(room, total));
    // Enough read: ending the transfer here is not a failure of the fetch.
    return page->size() >= kChatPageBytes ? 0 : total;
}

bool fetchPage(const std::string& url, std::string& page) {
    page.clear();
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Without signals, libcurl's timeouts stay usable on this non-main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Both the first request and every redirect are held to https.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kChatPageConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kChatPageTotalTimeoutMs);
    // An HTTP status of 400 or more fails the transfer instead of handing back an error page.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kChatUserAgent);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectPage);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &page);
    CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    // A transfer this callback stopped because the page was full still counts as fetched.
    bool full = result == CURLE_WRITE_ERROR && page.size() >= kChatPageBytes;
    return (result == CURLE_OK || full) && !page.empty();
}

bool openLink(const std::string& link) {
    // The link goes to xdg-open as a separate argument; success means xdg-open exited with status
    // 0.
    cocos2d::ProcessRunResult open = cocos2d::runProcess({"xdg-open", link}, helperOptions(false));
    return open.exited && open.exitStatus == 0;
}

}  // namespace

ChatLauncherOps DesktopChatLauncherOps() {
    // The three plain functions are wrapped as std::function members in the struct's order.
    return ChatLauncherOps{messengerInstalled, fetchPage, openLink};
}
