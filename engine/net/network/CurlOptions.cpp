// The shared libcurl options of HTTP transfers.
#include "network/CurlOptions.h"

namespace cocos2d {
namespace network {

// Applies one shared set of limits to a libcurl easy handle, and sets its URL. NOSIGNAL keeps
// libcurl from using signals for its timeouts, which it needs when transfers run off the main
// thread.
void setBoundedHttpOptions(CURL* easy, const char* url, const NetworkLimits& limits) {
    curl_easy_setopt(easy, CURLOPT_URL, url);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only http and https are allowed, both for the first request and for every redirect it
    // follows, up to limits.maxRedirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // Both the peer certificate and the host name are checked; 2 is the level that requires the
    // name to match.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Both timeouts are in milliseconds. MAXFILESIZE_LARGE makes libcurl refuse a body larger than
    // maxBodyBytes.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
}

}  // namespace network
}  // namespace cocos2d
