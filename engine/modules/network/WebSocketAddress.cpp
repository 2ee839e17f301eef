// Splitting a WebSocket address into what the connection needs, with libcurl's URL parser.
#include "network/WebSocketAddress.h"

#include <curl/curl.h>

#include <strings.h>

#include <cstdlib>
#include <memory>

namespace cocos2d {
namespace network {
namespace detail {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// A part of the parsed URL; "" when the URL has none.
std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return std::string();
    std::string value(text);
    curl_free(text);
    return value;
}

bool hasPart(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    const bool present = curl_url_get(url, which, &text, 0) == CURLUE_OK && text;
    curl_free(text);
    return present;
}

}  // namespace

bool parseWebSocketAddress(const std::string& url, WebSocketAddress* out) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // libcurl may not know the ws schemes; the path goes to the server exactly as the script wrote it.
    if (!parsed || url.find('\0') != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) !=
            CURLUE_OK)
        return false;
    const std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "ws" && scheme != "wss") return false;
    // libcurl takes one to three slashes after the scheme ("ws:/h", "ws:///h"); a WebSocket address has two,
    // then the host.
    const size_t hostAt = scheme.size() + 3;
    if (url.size() <= hostAt || strncasecmp(url.c_str(), (scheme + "://").c_str(), hostAt) != 0 ||
        url[hostAt] == '/')
        return false;
    // Credentials in an address would go to the server in the clear, or to the wrong one.
    if (hasPart(parsed.get(), CURLUPART_USER) || hasPart(parsed.get(), CURLUPART_PASSWORD)) return false;

    out->tls = scheme == "wss";
    const int defaultPort = out->tls ? 443 : 80;
    out->port = defaultPort;
    const std::string port = part(parsed.get(), CURLUPART_PORT);
    if (!port.empty()) {
        out->port = static_cast<int>(std::strtol(port.c_str(), nullptr, 10));  // libcurl checked 0 to 65535
        if (out->port < 1) return false;
    }

    std::string host = part(parsed.get(), CURLUPART_HOST);
    if (host.empty()) return false;
    out->hostHeader = host;  // an IPv6 address keeps its brackets here
    if (host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        const std::string zone = part(parsed.get(), CURLUPART_ZONEID);
        if (!zone.empty()) host += "%" + zone;
    }
    out->address = host;
    if (out->port != defaultPort) out->hostHeader += ":" + std::to_string(out->port);

    out->path = part(parsed.get(), CURLUPART_PATH);
    if (out->path.empty()) out->path = "/";
    if (hasPart(parsed.get(), CURLUPART_QUERY)) out->path += "?" + part(parsed.get(), CURLUPART_QUERY);
    return true;
}

}  // namespace detail
}  // namespace network
}  // namespace cocos2d
