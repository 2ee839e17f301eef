// The local peer process: started with an argument vector, its port read from its first lines.
#include "LocalServer.h"

#include "PythonChild.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

LocalServer::LocalServer(Kind kind, bool tls, const std::string& root) : _tls(tls), _kind(kind) {
    std::vector<std::string> args = {std::string(HALVORA_SOURCE_DIR) + "/tests/network/servers.py",
                                     kind == Kind::Http  ? "http"
                                     : kind == Kind::Raw ? "raw"
                                                         : "ws"};
    if (tls) args.push_back("--tls");
    if (!root.empty()) args.insert(args.end(), {"--root", root});
    const PythonChild child = startPython(args);
    _pid = child.pid;
    _stdin = child.input;
    _stdout = child.output;
    if (_pid < 0) return;

    // The first lines: "CERT <path>" with TLS, then "PORT <n>". Making a certificate takes a moment.
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (_port == 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{_stdout, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[512];
        ssize_t n = read(_stdout, buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind("CERT ", 0) == 0) _certificate = line.substr(5);
            if (line.rfind("PORT ", 0) == 0) _port = std::atoi(line.c_str() + 5);
        }
    }
}

LocalServer::~LocalServer() {
    if (_stdin >= 0) close(_stdin);  // the peer ends when its input ends
    if (_pid > 0) {
        int status = 0;
        bool gone = false;
        for (int i = 0; i < 200 && !gone; ++i) {
            gone = waitpid(_pid, &status, WNOHANG) != 0;
            if (!gone) usleep(10000);
        }
        if (!gone) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
    }
    if (_stdout >= 0) close(_stdout);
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
