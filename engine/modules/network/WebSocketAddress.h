// The parts of a ws:// or wss:// address that a WebSocket connects with.
#pragma once

#include <string>

namespace cocos2d {
namespace network {
namespace detail {

struct WebSocketAddress {
    bool tls = false;
    std::string address;     // the host to resolve: a name or an IP address, without brackets
    std::string hostHeader;  // the Host header: the host (IPv6 in brackets) and a port other than the default
    int port = 0;
    std::string path;  // from the first "/" on, the query included, never empty; the fragment is left out
};

// ws://host[:port][/path][?query][#fragment]; wss likewise, the scheme in any case. False for anything else:
// user information, a missing host, port 0 or above 65535, blanks or control characters anywhere.
bool parseWebSocketAddress(const std::string& url, WebSocketAddress* out);

}  // namespace detail
}  // namespace network
}  // namespace cocos2d
