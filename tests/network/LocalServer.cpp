// The local peer process: started with an argument vector, its port read from its first lines.
#include "LocalServer.h"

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

// Passed to posix_spawn, so the peer inherits the test process's environment.
extern char** environ;

namespace {

// The Debian interpreter: python3-websockets is installed for it, whatever python3 comes first on the path.
const char* const kPython = "/usr/bin/python3";

}  // namespace

// Spawns the script with the child's stdin read from one pipe and its stdout written to the other.
// If either pipe cannot be made, it returns before spawning, leaving no child.
LocalServer::LocalServer(Kind kind, bool tls) : _tls(tls), _kind(kind) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors made by dup2 do not carry close-on-exec. The child keeps 0 and 1, while every
    // original pipe end closes at exec.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string script = std::string(HALVORA_SOURCE_DIR) + "/tests/network/servers.py";
    std::vector<const char*> argv = {kPython, script.c_str(), kind == Kind::Http ? "http" : "ws"};
    if (tls) argv.push_back("--tls");
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, kPython, &actions, nullptr, const_cast<char**>(argv.data()), environ) == 0)
        _pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends. Closing _stdin then gives the peer end of input, and a
    // dead peer shows as end of file on _stdout.
    close(in[0]);
    close(out[1]);
    _stdin = in[1];
    _stdout = out[0];
    if (_pid < 0) return;

    // The first lines: "CERT <path>" with TLS, then "PORT <n>". Making a certificate takes a moment.
    std::string pending;
    // Polls in 200 ms slices for up to 20 s. It stops once a port is parsed, or on end of file or
    // a read error, leaving _port at whatever it held.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (_port == 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{_stdout, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[512];
        ssize_t n = read(_stdout, buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        // Handles only complete lines and keeps a partial tail for the next read. For example,
        // "CERT /x\nPO" then "RT 8443\n" yields the certificate, then port 8443.
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind("CERT ", 0) == 0) _certificate = line.substr(5);
            // atoi gives 0 for a non-numeric port, so the wait simply continues.
            if (line.rfind("PORT ", 0) == 0) _port = std::atoi(line.c_str() + 5);
        }
    }
}

// After input is closed, it polls for up to 200 × 10 ms = 2 s. A peer still alive after that is
// killed and reaped with a blocking wait, so no zombie is left.
LocalServer::~LocalServer() {
    if (_stdin >= 0) close(_stdin);  // the peer ends when its input ends
    if (_pid > 0) {
        int status = 0;
        bool gone = false;
        for (int i = 0; i < 200 && !gone; ++i) {
            // waitpid returns the pid once the child exits and -1 on error. Both count as gone.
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

// Binding loopback port 0 lets the kernel pick a free port. The socket is closed without
// listening, so connecting to that port is refused. It returns 0 if the socket, bind or
// getsockname fails.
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
