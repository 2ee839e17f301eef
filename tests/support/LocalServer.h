// A local HTTP, WebSocket or hostile peer (tests/network/servers.py) as a child process of a test or bench.
#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

class LocalServer {
public:
    // Raw: a WebSocket server that breaks the opening handshake or the framing on purpose (no TLS).
    enum class Kind { Http, WebSocket, Raw };

    // Starts the peer and waits (bounded) for its port; with tls, it serves behind a self-signed
    // certificate whose file certificate() names. An HTTP peer given a root folder also serves the files
    // under it as /files/<relative path>.
    explicit LocalServer(Kind kind, bool tls = false, const std::string& root = std::string());
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool started() const { return _port > 0; }
    int port() const { return _port; }
    const std::string& certificate() const { return _certificate; }
    // "http://127.0.0.1:<port>" or "ws://..." (https, wss with tls; ws for Raw) followed by the path.
    std::string url(const std::string& path) const;

private:
    bool _tls;
    Kind _kind;
    testsupport::ChildProcess _child;
    int _port = 0;
    std::string _certificate;
};

// A loopback port nothing listens on: connecting to it is refused.
int closedPort();
