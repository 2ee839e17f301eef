// The line console: a listener thread polls the listening socket and the clients, cuts lines and hands
// registered commands to the main thread.
#include "base/Console.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>

namespace cocos2d {

namespace {

const char kHelpName[] = "help";

// Sends everything or fails once the deadline passed; the socket's own time-out bounds each call.
bool sendAll(int fd, const char* data, std::size_t length) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(Console::kSendTimeoutMs);
    while (length > 0) {
        ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR && std::chrono::steady_clock::now() < deadline) continue;
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
        if (length > 0 && std::chrono::steady_clock::now() >= deadline) return false;
    }
    return true;
}

void setSendTimeout(int fd) {
    timeval tv{};
    tv.tv_sec = Console::kSendTimeoutMs / 1000;
    tv.tv_usec = (Console::kSendTimeoutMs % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

}  // namespace

// What the listener thread, the main thread and queued command calls share; it outlives the console while
// a queued call still refers to it.
struct Console::Shared {
    struct Client {
        std::string pending;   // bytes after the last complete line
        int holds = 0;         // commands running or queued, sends in progress, explicit holds
        bool closing = false;  // the peer is gone or misbehaved: closed once nothing holds it
    };

    std::mutex mutex;
    std::map<std::string, Command> commands;
    std::map<int, Client> clients;
    int listenFd = -1;
    int port = 0;
    int wakeRead = -1, wakeWrite = -1;
    bool threadRunning = false;
    bool stopRequested = false;
    unsigned long generation = 0;  // raised by every stop: queued calls of an earlier listener are dropped

    Shared() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = fds[0];
            wakeWrite = fds[1];
        }
    }

    ~Shared() {
        for (auto& entry : clients)
            ::close(entry.first);
        if (listenFd >= 0) ::close(listenFd);
        if (wakeRead >= 0) ::close(wakeRead);
        if (wakeWrite >= 0) ::close(wakeWrite);
    }

    void wake() {
        if (wakeWrite < 0) return;
        char byte = 1;
        ssize_t ignored = ::write(wakeWrite, &byte, 1);  // a full pipe already wakes the thread
        (void)ignored;
    }

    // With the lock held. While the thread runs only the thread closes descriptors, so a number it polls is
    // never reused under it.
    void closeLocked(int fd, bool byThread) {
        auto it = clients.find(fd);
        if (it == clients.end()) return;
        it->second.closing = true;
        if (it->second.holds > 0) return;
        if (threadRunning && !byThread) {
            wake();
            return;
        }
        ::close(fd);
        clients.erase(it);
    }

    bool hold(int fd) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = clients.find(fd);
        if (it == clients.end()) return false;
        ++it->second.holds;
        return true;
    }

    void release(int fd) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = clients.find(fd);
        if (it == clients.end() || it->second.holds <= 0) return;
        if (--it->second.holds == 0 && it->second.closing) closeLocked(fd, false);
    }
};

namespace {

// Releases a client when the queued call is done or dropped unrun.
struct ClientHold {
    std::shared_ptr<Console::Shared> shared;
    int fd;
    ~ClientHold() { shared->release(fd); }
};

std::string helpText(const std::map<std::string, Console::Command>& commands) {
    std::string text = "Available commands:\n";
    for (const auto& entry : commands) {
        text += "\t" + entry.first;
        if (!entry.second.help.empty()) text += " - " + entry.second.help;
        text += "\n";
    }
    text += "\thelp - Print this list\n";
    return text;
}

}  // namespace

Console::Console() : _shared(std::make_shared<Shared>()) {}

Console::~Console() {
    stop();
}

void Console::addCommand(const Command& cmd) {
    if (cmd.name.empty() || cmd.name == kHelpName || cmd.name.find(' ') != std::string::npos) {
        log("Console: command name '%s' refused", cmd.name.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->commands[cmd.name] = cmd;
}

void Console::setBindAddress(const std::string& address) {
    _bindAddress = address.empty() ? kDefaultBindAddress : address;
}

bool Console::isListening() const {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    return _shared->threadRunning;
}

int Console::getListeningPort() const {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    return _shared->threadRunning ? _shared->port : 0;
}

bool Console::listenOnTCP(int port) {
    stop();
    if (port < 0 || port > 65535 || _shared->wakeRead < 0) {
        log("Console: cannot listen on port %d", port);
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    int rc = getaddrinfo(_bindAddress.c_str(), service.c_str(), &hints, &found);
    if (rc != 0) {
        log("Console: cannot resolve '%s': %s", _bindAddress.c_str(), gai_strerror(rc));
        return false;
    }
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 16) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) {
        log("Console: cannot listen on %s port %d: %s", _bindAddress.c_str(), port, std::strerror(errno));
        return false;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    int boundPort = port;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength) == 0) {
        if (bound.ss_family == AF_INET)
            boundPort = ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
        else if (bound.ss_family == AF_INET6)
            boundPort = ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    }
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->listenFd = fd;
        _shared->port = boundPort;
        _shared->threadRunning = true;
        _shared->stopRequested = false;
    }
    _thread = std::thread(&Console::loop, this);
    return true;
}

void Console::stop() {
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        if (!_shared->threadRunning) return;
        _shared->stopRequested = true;
    }
    _shared->wake();
    if (_thread.joinable()) _thread.join();
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->threadRunning = false;
    ++_shared->generation;
    if (_shared->listenFd >= 0) ::close(_shared->listenFd);
    _shared->listenFd = -1;
    _shared->port = 0;
    std::vector<int> fds;
    for (auto& entry : _shared->clients)
        fds.push_back(entry.first);
    for (int fd : fds)
        _shared->closeLocked(fd, true);
}

bool Console::isClient(int fd) const {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    return _shared->clients.count(fd) != 0;
}

bool Console::send(int fd, const char* data, std::size_t length) {
    if (!_shared->hold(fd)) return false;
    bool sent = length == 0 || (data && sendAll(fd, data, length));
    _shared->release(fd);
    return sent;
}

bool Console::holdClient(int fd) {
    return _shared->hold(fd);
}

void Console::releaseClient(int fd) {
    _shared->release(fd);
}

void Console::loop() {
    std::shared_ptr<Shared> shared = _shared;
    std::vector<pollfd> fds;
    char buffer[4096];
    for (;;) {
        fds.clear();
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->stopRequested) return;
            // Clients given up on and no longer held go now.
            std::vector<int> done;
            for (auto& entry : shared->clients)
                if (entry.second.closing && entry.second.holds == 0) done.push_back(entry.first);
            for (int fd : done)
                shared->closeLocked(fd, true);
            fds.push_back({shared->wakeRead, POLLIN, 0});
            fds.push_back({shared->listenFd, POLLIN, 0});
            for (auto& entry : shared->clients)
                if (!entry.second.closing) fds.push_back({entry.first, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            log("Console: poll failed: %s", std::strerror(errno));
            return;
        }
        if (fds[0].revents) {
            while (::read(shared->wakeRead, buffer, sizeof buffer) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) {
            int client = ::accept4(shared->listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (shared->clients.size() >= kMaxClients) {
                    ::close(client);
                } else {
                    setSendTimeout(client);
                    shared->clients[client];
                }
            }
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            const int fd = fds[i].fd;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            std::vector<std::string> lines;
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                Shared::Client& client = shared->clients[fd];
                if (n <= 0) {
                    shared->closeLocked(fd, true);
                    continue;
                }
                client.pending.append(buffer, static_cast<std::size_t>(n));
                std::size_t start = 0, end;
                while ((end = client.pending.find('\n', start)) != std::string::npos) {
                    lines.push_back(client.pending.substr(start, end - start));
                    start = end + 1;
                }
                client.pending.erase(0, start);
                bool tooLong = client.pending.size() > kMaxLineBytes;
                for (const std::string& line : lines)
                    tooLong = tooLong || line.size() > kMaxLineBytes;
                if (tooLong) {
                    log("Console: a client sent a line longer than %zu bytes and was disconnected",
                        kMaxLineBytes);
                    shared->closeLocked(fd, true);
                    continue;
                }
            }
            for (std::string& line : lines) {
                while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                    line.pop_back();
                if (line.empty()) continue;
                const std::size_t space = line.find(' ');
                const std::string name = line.substr(0, space);
                const std::string args = space == std::string::npos ? std::string() : line.substr(space + 1);
                std::string reply;
                {
                    std::lock_guard<std::mutex> lock(shared->mutex);
                    auto command = shared->commands.find(name);
                    if (name == kHelpName) {
                        reply = helpText(shared->commands);
                    } else if (command == shared->commands.end() || !command->second.callback) {
                        reply = "Unknown command. Type 'help' for the list of commands.\n";
                    } else {
                        ++shared->clients[fd].holds;
                        std::shared_ptr<ClientHold> hold(new ClientHold{shared, fd});
                        auto callback = command->second.callback;
                        const unsigned long generation = shared->generation;
                        Director::getInstance()->getScheduler()->performFunctionInCocosThread(
                            [hold, callback, args, generation] {
                                {
                                    std::lock_guard<std::mutex> lock(hold->shared->mutex);
                                    if (hold->shared->generation != generation) return;
                                }
                                callback(hold->fd, args);
                            });
                    }
                }
                if (!reply.empty()) sendAll(fd, reply.data(), reply.size());
            }
        }
    }
}

}  // namespace cocos2d
