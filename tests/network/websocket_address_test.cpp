// WebSocket addresses: which are accepted, and the host, port, Host header and path a connection uses.
#include "network/WebSocketAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cocos2d::network::detail::parseWebSocketAddress;
using cocos2d::network::detail::WebSocketAddress;

struct Row {
    const char* url;
    bool accepted;
    bool tls;
    const char* address;
    int port;
    const char* hostHeader;
    const char* path;
};

TEST(WebSocketAddress, AcceptedAddressesSplitIntoWhatTheConnectionUses) {
    const Row rows[] = {
        {"ws://example.com", true, false, "example.com", 80, "example.com", "/"},
        {"ws://example.com/", true, false, "example.com", 80, "example.com", "/"},
        {"WSS://Example.com/Chat", true, true, "Example.com", 443, "Example.com", "/Chat"},
        {"wss://h:443/p", true, true, "h", 443, "h", "/p"},
        {"ws://h:80/p", true, false, "h", 80, "h", "/p"},
        {"ws://h:8080/chat?room=1&x=%20", true, false, "h", 8080, "h:8080", "/chat?room=1&x=%20"},
        {"ws://h?q=1", true, false, "h", 80, "h", "/?q=1"},
        {"ws://h/p#fragment", true, false, "h", 80, "h", "/p"},
        {"ws://h/p?q#f?g", true, false, "h", 80, "h", "/p?q"},
        {"ws://h#f", true, false, "h", 80, "h", "/"},
        {"ws://h/p?", true, false, "h", 80, "h", "/p?"},
        {"ws://h:/p", true, false, "h", 80, "h", "/p"},  // an empty port is the default one
        {"ws://h:00081", true, false, "h", 81, "h:81", "/"},
        {"ws://h:65535", true, false, "h", 65535, "h:65535", "/"},
        {"ws://h/a/../b//c", true, false, "h", 80, "h", "/a/../b//c"},  // the path goes as written
        {"ws://h/p@q", true, false, "h", 80, "h", "/p@q"},
        {"ws://h/caf\xc3\xa9", true, false, "h", 80, "h", "/caf\xc3\xa9"},
        {"ws://127.0.0.1:9000/echo", true, false, "127.0.0.1", 9000, "127.0.0.1:9000", "/echo"},
        {"ws://[::1]/", true, false, "::1", 80, "[::1]", "/"},
        {"wss://[::1]:8443/s", true, true, "::1", 8443, "[::1]:8443", "/s"},
        {"ws://[::ffff:1.2.3.4]:81", true, false, "::ffff:1.2.3.4", 81, "[::ffff:1.2.3.4]:81", "/"},
        // The zone goes to the resolver, not to the server.
        {"ws://[fe80::1%25eth0]:81/", true, false, "fe80::1%eth0", 81, "[fe80::1]:81", "/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        WebSocketAddress parsed;
        // The ASSERT ends the whole test at the first refused row, so the rows after it go
        // unchecked.
        ASSERT_TRUE(parseWebSocketAddress(row.url, &parsed));
        EXPECT_EQ(parsed.tls, row.tls);
        EXPECT_EQ(parsed.address, row.address);
        EXPECT_EQ(parsed.port, row.port);
        EXPECT_EQ(parsed.hostHeader, row.hostHeader);
        EXPECT_EQ(parsed.path, row.path);
    }
}

// Each refused URL must make the parse return false; what it leaves in parsed is not examined.
TEST(WebSocketAddress, AddressesThatCannotBeUsedAreRefused) {
    const char* const refused[] = {
        "",
        "http://h/",
        "wsx://h/",
        "ws:/h",
        "ws:h",
        "ws:///p",
        "ws://",
        "ws://?x",
        "ws://#f",
        "ws://:80/",
        "ws://user@h/",
        "ws://user:secret@h/",
        "ws://h:0/",
        "ws://h:65536/",
        "ws://h:080000/",
        "ws://h:8a/",
        "ws://h:+80/",
        "ws://h:-1/",
        "ws://[::1",
        "ws://[::1]x/",
        // An IPv6 address needs its brackets: without them the last colon would start the port.
        "ws://::1/",
        "ws://a:b:80/",
        // Host names no resolver takes.
        "ws://exa*mple.com/",
        "ws://h\\p/",
        "ws://h/a b",
        " ws://h/",
        "ws://h/\t",
        "ws://h/\x01",
        "ws://h/\x7f",
        "ws://h/?a b",
        "ws://h/#a b",
        "ws://h\r\nX-Injected: 1/",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        WebSocketAddress parsed;
        EXPECT_FALSE(parseWebSocketAddress(url, &parsed));
    }
}

}  // namespace
