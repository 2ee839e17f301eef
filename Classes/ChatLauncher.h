// The customer-service chat launcher: the chat link read from the service's page, opened in the messenger.
#pragma once

#include "ClassesLimits.h"

#include <cstddef>
#include <functional>
#include <string>

constexpr const char* kChatLinkPrefix = "tencent://message";
constexpr const char* kChatLinkEnd = "\");";
constexpr const char* kChatUserAgent = "Microsoft Internet Explorer";
constexpr const char* kChatNotInstalledTitle = "提示";
constexpr const char* kChatNotInstalledText = "对不起您还没有安装腾讯QQ或者是文件已经损坏!";

// The customer-service page of account on host, always over https.
std::string BuildChatPageUrl(const std::string& host, const std::string& account);

// The first chat link in the data: from kChatLinkPrefix up to the first kChatLinkEnd after it, or to the end
// of the data. "" when there is none.
std::string FindChatLink(const char* data, size_t size);

// A link that may be handed to the desktop: kChatLinkPrefix, then nothing, "/" or "?", and only URL
// characters that no program on the way can read as quoting or commands (letters, digits, "-._~:/?#@&+,=" and
// %HH).
bool IsWellFormedChatLink(const std::string& link);

// What a launch needs from the desktop; the real ones are in DesktopChatLauncherOps.
struct ChatLauncherOps {
    std::function<bool()> messengerInstalled;
    std::function<bool(const std::string& url, std::string& page)> fetchPage;  // at most kChatPageBytes
    std::function<bool(const std::string& link)> openLink;
};

// Installed: a handler for the "tencent" link scheme (xdg-mime). Fetch: libcurl, https only, certificate
// checked, bounded time and size. Open: xdg-open with the link as its one argument (no shell).
ChatLauncherOps DesktopChatLauncherOps();

// One launch, as its worker thread runs it: nothing while another launch is fetching; the message box (on the
// main thread) when the messenger is missing; otherwise the page is fetched and its link, when well formed,
// opened. The busy flag is cleared on every way out.
void RunChatLaunch(const std::string& host, const std::string& account, const ChatLauncherOps& ops);

// True while a launch is fetching. Any thread.
bool IsChatLaunchBusy();

// Starts a launch with the settings' chat host and account on a detached thread; does nothing when either is
// empty.
void OpenQQ();
