// The customer-service chat launcher: busy flag, page parsing and the launch itself.
#include "ChatLauncher.h"

#include "Settings/Settings.h"

#include "platform/MessageBox.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstring>
#include <thread>

namespace {

// Set only while one launch holds the fetch. Every thread reads and writes it atomically, so the
// launcher thread and IsChatLaunchBusy callers see the same state.
std::atomic<bool> busy{false};

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Every byte but the unreserved letters, digits and "-._~" as %XX (upper-case hex digits).
std::string percentEncode(const std::string& text) {
    // curl_easy_escape takes its length as an int, so text longer than INT_MAX gives "" instead of
    // a wrapped length.
    if (text.size() > static_cast<size_t>(INT_MAX)) return std::string();
    // The handle is not used for escaping; none is needed.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return std::string();
    // Copied out before curl_free, because the escaped buffer belongs to libcurl.
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace

std::string BuildChatPageUrl(const std::string& host, const std::string& account) {
    return "https://" + host + "/cgi/wpags?kfguin=" + percentEncode(account) +
           "&p=&s=0&env=1&v=1&a=0&aty=0&sv=0&sp=";
}

std::string FindChatLink(const char* data, size_t size) {
    if (!data || size == 0) return std::string();
    std::string page(data, size);
    size_t start = page.find(kChatLinkPrefix);
    if (start == std::string::npos) return std::string();
    size_t end = page.find(kChatLinkEnd, start);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsWellFormedChatLink(const std::string& link) {
    size_t prefix = std::strlen(kChatLinkPrefix);
    if (link.size() > kChatPageBytes || link.compare(0, prefix, kChatLinkPrefix) != 0) return false;
    if (link.size() > prefix && link[prefix] != '/' && link[prefix] != '?') return false;
    for (size_t i = prefix; i < link.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(link[i]);
        if (c == '%') {
            // A '%' needs two hex digits that still lie inside the link; "%4" at the end or "%zz"
            // refuses the link.
            if (i + 2 >= link.size() || !isHex(link[i + 1]) || !isHex(link[i + 2])) return false;
            i += 2;
        } else if (c == 0 || c >= 0x80 || (!std::isalnum(c) && !std::strchr("-._~:/?#@&+,=", c))) {
            return false;
        }
    }
    return true;
}

bool IsChatLaunchBusy() {
    return busy.load();
}

void RunChatLaunch(const std::string& host, const std::string& account, const ChatLauncherOps& ops) {
    if (busy.load()) return;
    // The missing messenger is told on every call, whatever another launch is doing.
    if (!ops.messengerInstalled || !ops.messengerInstalled()) {
        cocos2d::MessageBox(kChatNotInstalledText, kChatNotInstalledTitle);
        return;
    }
    // Two threads can both get past the check above; exchange lets only the first of them go on.
    if (busy.exchange(true)) return;
    // The guard's destructor clears busy on each of the returns below.
    struct ClearBusy {
        ~ClearBusy() { busy.store(false); }
    } clearBusy;

    std::string page;
    if (!ops.fetchPage || !ops.fetchPage(BuildChatPageUrl(host, account), page)) return;
    // The cap is enforced here as well, whatever the supplied fetchPage returned.
    if (page.size() > kChatPageBytes) page.resize(kChatPageBytes);
    std::string link = FindChatLink(page.data(), page.size());
    if (link.empty() || !IsWellFormedChatLink(link)) return;
    if (ops.openLink) ops.openLink(link);
}

void OpenQQ() {
    const halvora::Settings& settings = halvora::Settings::get();
    if (settings.chatHost.empty() || settings.chatAccount.empty()) return;
    // The init-captures copy host and account into the thread, so it does not read the settings
    // object while it runs.
    std::thread([host = settings.chatHost, account = settings.chatAccount] {
        RunChatLaunch(host, account, DesktopChatLauncherOps());
    }).detach();
}
