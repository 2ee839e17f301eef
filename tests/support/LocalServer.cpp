// The local peer process: started with an argument vector, its port read from its first lines.
#include "LocalServer.h"

#include "SystemPython.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

std::vector<std::string> peerCommand(LocalServer::Kind kind, bool tls, const std::string& root) {
    std::vector<std::string> args = {std::string(HALVORA_SOURCE_DIR) + "/tests/network/servers.py",
                                     kind == LocalServer::Kind::Http  ? "http"
                                     : kind == LocalServer::Kind::Raw ? "raw"
                                                                      : "ws"};
    if (tls) args.push_back("--tls");
    if (!root.empty()) args.insert(args.end(), {"--root", root});
    return pythonCommand(args);
}

}  // namespace

// The peer's input stays open until the object goes: it ends when its input ends.
LocalServer::LocalServer(Kind kind, bool tls, const std::string& root)
    : _tls(tls), _kind(kind), _child(peerCommand(kind, tls, root), testsupport::talkingOverPipes()) {
    // The first lines: "CERT <path>" with TLS, then "PORT <n>". Making a certificate takes a moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string line;
    while (_port == 0) {
        if (_child.readLine(line, deadline) != testsupport::ChildProcess::Read::Line) break;
        if (line.rfind("CERT ", 0) == 0) _certificate = line.substr(5);
        if (line.rfind("PORT ", 0) == 0) _port = std::atoi(line.c_str() + 5);
    }
}

LocalServer::~LocalServer() {
    _child.finish(std::chrono::seconds(2));
}

std::string LocalServer::url(const std::string& path) const {
    const char* scheme = _kind == Kind::Http ? (_tls ? "https" : "http") : (_tls ? "wss" : "ws");
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port) + path;
}

int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), length) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0) close(fd);
    return port;
}
