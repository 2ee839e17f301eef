// Test helpers of the platform services: a scratch folder, whole files, programs and Python scripts run to
// their end, and a local HTTP server.
#pragma once

#include "FramePump.h"
#include "ScratchFolder.h"
#include "SystemPython.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platsvc {

// Runs a program with an argument vector and waits for it; its exit status (-1 when it did not exit).
inline int runArgv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Runs a Python 3 script (the script's text, then its arguments); true when it exited with 0.
inline bool runPython(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv{systemPython(), "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return runArgv(argv) == 0;
}

// A Python standard-library HTTP server on 127.0.0.1 with an ephemeral port. Paths: /file/<text> answers
// "payload:<text>", /missing 404, /stall sends the headers and then nothing for 30 s, /to-file redirects to a
// file: URL, /slow/<text> answers after 0.3 s. It ends by itself after two minutes at the latest.
class LocalHttpServer {
public:
    LocalHttpServer() {
        static const char* script = R"PY(
import http.server, socketserver, sys, threading, time, os
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def send_body(self, body, status=200):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_GET(self):
        if self.path.startswith("/file/"):
            self.send_body(b"payload:" + self.path[6:].encode())
        elif self.path.startswith("/slow/"):
            time.sleep(0.3)
            self.send_body(b"payload:" + self.path[6:].encode())
        elif self.path == "/missing":
            self.send_body(b"not here", 404)
        elif self.path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"part")
            self.wfile.flush()
            time.sleep(30)
        elif self.path == "/to-file":
            self.send_response(302)
            self.send_header("Location", "file:///etc/hostname")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_body(b"?", 400)
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Timer(120, lambda: os._exit(0)).start()
server.serve_forever()
)PY";
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        const char* argv[] = {systemPython(), "-c", script, nullptr};
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string line;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(fds[0]);
        port_ = std::atoi(line.c_str());
    }
    ~LocalHttpServer() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const { return port_ > 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace platsvc
