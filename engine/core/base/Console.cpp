// The line console: a listener thread polls the listening socket and the clients, cuts lines, queues the
// registered commands and writes each client's replies as the client takes them; the main thread runs a few
// queued commands per frame. Nothing here ever blocks on a client.
#include "base/Console.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace cocos2d {

namespace {

using Clock = std::chrono::steady_clock;

const char kHelpName[] = "help";
const char kUnknownReply[] = "Unknown command. Type 'help' for the list of commands.\n";
const char kFullReply[] = "Too many clients; try again later.\n";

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

long long wholeSeconds(Clock::duration d) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(d).count());
}

bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

}  // namespace

// What the listener thread and the main thread share. Every field is under the mutex. While the thread runs
// only the thread closes client sockets, so a number it polls is never reused under it.
struct Console::Shared : std::enable_shared_from_this<Console::Shared> {
    struct Queued {
        std::function<void(int fd, const std::string& args)> callback;
        std::string args;
    };

    struct Client {
        std::string in;  // bytes after the last complete line
        // Replies not yet taken whole, oldest first: appending never moves what is already queued, so a
        // client owed megabytes costs the lock no more than one reply does.
        std::deque<std::string> out;
        std::size_t outSent = 0;      // of out.front(), taken already
        std::size_t outBytes = 0;     // in out, outSent included
        std::deque<Queued> commands;  // lines waiting for the main thread
        int holds = 0;                // a command running on the main thread
        bool reading = true;          // false once the peer ended its side or the client was given up
        bool writing = true;          // false once the connection failed or the client was given up
        Clock::time_point lastActivity;

        std::size_t pending() const { return outBytes - outSent; }
        // Nothing more can happen on the connection: the socket can go.
        bool finished() const {
            return !reading && (!writing || pending() == 0) && commands.empty() && holds == 0;
        }
        bool idle(Clock::time_point now, Clock::duration atLeast) const {
            return (reading || writing) && commands.empty() && holds == 0 && now - lastActivity >= atLeast;
        }
    };

    std::mutex mutex;
    ConsoleLimits limits;
    // The registered commands, under a lock of their own: the listener thread looks a whole slice of lines up
    // in them without holding the one the frames take.
    std::mutex commandsMutex;
    std::map<std::string, Command> commands;
    std::map<int, Client> clients;
    std::deque<int> turns;  // clients with commands waiting, in the order the main thread serves them
    int listenFd = -1;
    int port = 0;
    int wakeRead = -1, wakeWrite = -1;
    bool threadRunning = false;
    bool stopRequested = false;
    bool turningAway = false;  // newcomers are being turned away; said once until a place frees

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

    // ---- with the lock held

    // The connection failed: nothing more goes either way, but commands already received still run.
    static void failLocked(Client& c) {
        c.reading = c.writing = false;
        c.out.clear();
        c.outSent = 0;
        c.outBytes = 0;
    }

    // Gives up on a client: its waiting commands go too; the socket closes once nothing holds it.
    void dropLocked(int fd, Client& c) {
        failLocked(c);
        c.in.clear();
        c.commands.clear();
        turns.erase(std::remove(turns.begin(), turns.end(), fd), turns.end());
    }

    // Closes the socket when nothing more can happen on it. Only the thread, or anyone once it ended.
    void closeIfFinishedLocked(std::map<int, Client>::iterator it) {
        if (!it->second.finished()) return;
        ::close(it->first);
        clients.erase(it);
    }

    bool queueOutputLocked(int fd, Client& c, std::string&& bytes) {
        if (!c.writing) return false;
        if (c.pending() > 0 && c.pending() + bytes.size() > limits.maxPendingOutputBytes) {
            log("Console: a client left its replies unread past %zu bytes; disconnected",
                limits.maxPendingOutputBytes);
            dropLocked(fd, c);
            return false;
        }
        c.outBytes += bytes.size();
        c.out.push_back(std::move(bytes));
        return true;
    }

    // What the lines of one read gave: the console's own replies, in order, and the commands for the main
    // thread.
    struct Handled {
        std::string replies;
        std::vector<Queued> commands;
    };

    // With commandsMutex held.
    void handleLine(std::string line, Handled& handled) const {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) return;
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        if (name == kHelpName) {
            handled.replies += helpText(commands);
            return;
        }
        auto command = commands.find(name);
        if (command == commands.end() || !command->second.callback) {
            handled.replies += kUnknownReply;
            return;
        }
        handled.commands.push_back(
            {command->second.callback, space == std::string::npos ? std::string() : line.substr(space + 1)});
    }

    // Cuts the complete lines off `in` and handles them; false when a line is longer than the limit.
    bool handleLines(std::string& in, std::size_t maxLineBytes, Handled& handled) {
        std::lock_guard<std::mutex> lock(commandsMutex);
        std::size_t start = 0, end;
        bool tooLong = false;
        while ((end = in.find('\n', start)) != std::string::npos) {
            tooLong = end - start > maxLineBytes;
            if (tooLong) break;
            handleLine(in.substr(start, end - start), handled);
            start = end + 1;
        }
        in.erase(0, start);
        return !tooLong && in.size() <= maxLineBytes;
    }

    void writeSomeLocked(int fd, Client& c, Clock::time_point now) {
        iovec parts[64];
        msghdr message{};
        message.msg_iov = parts;
        std::size_t total = 0;
        for (auto it = c.out.begin();
             it != c.out.end() && message.msg_iovlen < std::size(parts) && total < limits.writeSliceBytes;
             ++it) {
            const std::size_t skip = it == c.out.begin() ? c.outSent : 0;
            const std::size_t take = std::min(it->size() - skip, limits.writeSliceBytes - total);
            parts[message.msg_iovlen++] = {const_cast<char*>(it->data()) + skip, take};
            total += take;
        }
        const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (!wouldBlock()) failLocked(c);
            return;
        }
        c.lastActivity = now;
        for (std::size_t left = static_cast<std::size_t>(sent); left > 0;) {
            const std::size_t rest = c.out.front().size() - c.outSent;
            if (left < rest) {
                c.outSent += left;
                break;
            }
            left -= rest;
            c.outBytes -= c.out.front().size();
            c.out.pop_front();
            c.outSent = 0;
        }
    }

    // Gives the place of the client idle longest to a newcomer, when one has been idle long enough.
    bool makeRoomLocked(Clock::time_point now) {
        auto victim = clients.end();
        for (auto it = clients.begin(); it != clients.end(); ++it) {
            if (!it->second.idle(now, limits.idleBeforeEviction)) continue;
            if (victim == clients.end() || it->second.lastActivity < victim->second.lastActivity) victim = it;
        }
        if (victim == clients.end()) return false;
        log("Console: all %zu client places are taken; the client idle longest (%lld s) makes room",
            limits.maxClients, wholeSeconds(now - victim->second.lastActivity));
        dropLocked(victim->first, victim->second);
        closeIfFinishedLocked(victim);
        return true;
    }

    void acceptClient() {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        std::lock_guard<std::mutex> lock(mutex);
        const Clock::time_point now = Clock::now();
        if (clients.size() >= limits.maxClients && !makeRoomLocked(now)) {
            ssize_t ignored = ::send(fd, kFullReply, sizeof kFullReply - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            (void)ignored;
            ::close(fd);
            if (!turningAway)
                log("Console: all %zu client places are taken; newcomers are turned away until one frees",
                    limits.maxClients);
            turningAway = true;
            return;
        }
        clients[fd].lastActivity = now;
    }

    // Closes what is done and what idled too long; the poll time-out until the next client would idle out.
    int sweepLocked(Clock::time_point now) {
        Clock::time_point next = Clock::time_point::max();
        for (auto it = clients.begin(); it != clients.end();) {
            Client& c = it->second;
            if (c.idle(now, limits.idleTimeout)) {
                log("Console: a client idle for %lld s was disconnected", wholeSeconds(now - c.lastActivity));
                dropLocked(it->first, c);
            }
            if (c.finished()) {
                ::close(it->first);
                it = clients.erase(it);
                continue;
            }
            if (c.idle(now, Clock::duration::zero()))
                next = std::min(next, c.lastActivity + limits.idleTimeout);
            ++it;
        }
        if (clients.size() < limits.maxClients) turningAway = false;
        if (next == Clock::time_point::max()) return -1;
        return static_cast<int>(
            std::max<long long>(1, std::chrono::ceil<std::chrono::milliseconds>(next - now).count()));
    }

    // ---- the listener thread

    void run() {
        std::vector<pollfd> polled;
        std::vector<char> buffer;
        for (;;) {
            int timeoutMs;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopRequested) return;
                buffer.resize(std::max<std::size_t>(limits.readSliceBytes, 1));
                timeoutMs = sweepLocked(Clock::now());
                polled.clear();
                polled.push_back({wakeRead, POLLIN, 0});
                polled.push_back({listenFd, POLLIN, 0});
                for (auto& entry : clients) {
                    const Client& c = entry.second;
                    short events = 0;
                    if (c.reading && c.commands.size() < limits.maxQueuedCommandsPerClient) events |= POLLIN;
                    if (c.writing && c.pending() > 0) events |= POLLOUT;
                    if (events) polled.push_back({entry.first, events, 0});
                }
            }
            if (::poll(polled.data(), polled.size(), timeoutMs) < 0) {
                if (errno == EINTR) continue;
                log("Console: poll failed: %s", std::strerror(errno));
                return;
            }
            if (polled[0].revents) {
                char drained[256];
                while (::read(wakeRead, drained, sizeof drained) > 0) {
                }
            }
            if (polled[1].revents & POLLIN) acceptClient();
            for (std::size_t i = 2; i < polled.size(); ++i)
                if (polled[i].revents) serve(polled[i].fd, polled[i].revents, buffer);
        }
    }

    // One turn of a client: some of its replies written, some of what it sent read and its lines handled. The
    // lines are cut and looked up without the lock the frames take, which is held only to write and to file
    // what they gave, so a client that floods the console never holds a frame up for long.
    void serve(int fd, short revents, std::vector<char>& buffer) {
        std::string in;
        std::size_t maxLineBytes;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = clients.find(fd);
            if (it == clients.end()) return;
            Client& c = it->second;
            if (c.writing && (revents & POLLOUT)) writeSomeLocked(fd, c, Clock::now());
            if (!c.reading || !(revents & (POLLIN | POLLHUP | POLLERR))) {
                if (revents & POLLERR) failLocked(c);
                return;
            }
            in.swap(c.in);
            maxLineBytes = limits.maxLineBytes;
        }
        // Only this thread reads and closes the clients' sockets: the descriptor is still this client's.
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        Handled handled;
        bool fits = true;
        if (n > 0) {
            in.append(buffer.data(), static_cast<std::size_t>(n));
            fits = handleLines(in, maxLineBytes, handled);
        }

        std::lock_guard<std::mutex> lock(mutex);
        auto it = clients.find(fd);
        if (it == clients.end()) return;
        Client& c = it->second;
        if (!c.reading) return;  // given up on meanwhile
        c.in.swap(in);
        if (n < 0) {
            if (!wouldBlock()) failLocked(c);
            return;
        }
        if (n == 0) {  // the peer sent all it will; its replies still go out
            c.reading = false;
            return;
        }
        c.lastActivity = Clock::now();
        if (!handled.replies.empty() && !queueOutputLocked(fd, c, std::move(handled.replies))) return;
        for (Queued& command : handled.commands) {
            c.commands.push_back(std::move(command));
            if (c.commands.size() == 1) turns.push_back(fd);
        }
        if (!fits) {
            log("Console: a client sent a line longer than %zu bytes; disconnected", limits.maxLineBytes);
            dropLocked(fd, c);
        }
    }

    // ---- the main thread

    // A few waiting commands per frame, one client after the other.
    void update(float) {
        std::shared_ptr<Shared> keep = shared_from_this();  // a command may stop or drop the console
        std::size_t budget;
        Clock::time_point deadline = Clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex);
            budget = limits.maxCommandsPerFrame;
            deadline += limits.commandTimePerFrame;
        }
        bool ran = false;
        for (std::size_t i = 0; i < budget && (i == 0 || Clock::now() < deadline); ++i) {
            int fd = -1;
            Queued next;
            {
                std::lock_guard<std::mutex> lock(mutex);
                while (fd < 0 && !turns.empty()) {
                    const int candidate = turns.front();
                    turns.pop_front();
                    auto it = clients.find(candidate);
                    if (it == clients.end() || it->second.commands.empty()) continue;
                    Client& c = it->second;
                    next = std::move(c.commands.front());
                    c.commands.pop_front();
                    ++c.holds;
                    if (!c.commands.empty()) turns.push_back(candidate);
                    fd = candidate;
                }
            }
            if (fd < 0) break;
            ran = true;
            struct Release {
                Shared* shared;
                int fd;
                ~Release() { shared->release(fd); }
            } release{this, fd};
            next.callback(fd, next.args);
        }
        // A client whose queue was full is read again.
        if (ran) wake();
    }

    void release(int fd) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = clients.find(fd);
        if (it == clients.end() || it->second.holds <= 0) return;
        --it->second.holds;
        if (!it->second.finished()) return;
        if (threadRunning)
            wake();
        else
            closeIfFinishedLocked(it);
    }
};

Console::Console() : _shared(std::make_shared<Shared>()) {}

Console::~Console() {
    stop();
}

void Console::addCommand(const Command& cmd) {
    if (cmd.name.empty() || cmd.name == kHelpName || cmd.name.find(' ') != std::string::npos) {
        log("Console: command name '%s' refused", cmd.name.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(_shared->commandsMutex);
    _shared->commands[cmd.name] = cmd;
}

void Console::setBindAddress(const std::string& address) {
    _bindAddress = address.empty() ? kDefaultBindAddress : address;
}

void Console::setLimits(const ConsoleLimits& limits) {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->limits = limits;
}

ConsoleLimits Console::getLimits() const {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    return _shared->limits;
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
        _shared->turningAway = false;
    }
    // A system update: a reset of the scripts' schedules leaves the console served.
    Director::getInstance()->getScheduler()->scheduleUpdate(_shared.get(), Scheduler::PRIORITY_SYSTEM, false);
    std::shared_ptr<Shared> shared = _shared;
    _thread = std::thread([shared] { shared->run(); });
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
    Director::getInstance()->getScheduler()->unscheduleUpdate(_shared.get());
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->threadRunning = false;
    if (_shared->listenFd >= 0) ::close(_shared->listenFd);
    _shared->listenFd = -1;
    _shared->port = 0;
    for (auto it = _shared->clients.begin(); it != _shared->clients.end();) {
        auto current = it++;
        _shared->dropLocked(current->first, current->second);
        _shared->closeIfFinishedLocked(current);
    }
}

std::size_t Console::getQueuedCommandCount() const {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    std::size_t count = 0;
    for (const auto& entry : _shared->clients)
        count += entry.second.commands.size();
    return count;
}

bool Console::send(int fd, const char* data, std::size_t length) {
    if (length > 0 && !data) return false;
    std::string bytes(data ? data : "", length);  // copied before the lock is taken
    std::lock_guard<std::mutex> lock(_shared->mutex);
    auto it = _shared->clients.find(fd);
    if (it == _shared->clients.end()) return false;
    Shared::Client& c = it->second;
    if (length == 0) return c.writing;
    const bool wasWaiting = c.pending() > 0;
    const bool queued = _shared->queueOutputLocked(fd, c, std::move(bytes));
    // The thread polls for room to write, or closes a client just given up on.
    if (!wasWaiting || !queued) {
        if (_shared->threadRunning)
            _shared->wake();
        else
            _shared->closeIfFinishedLocked(it);
    }
    return queued;
}

}  // namespace cocos2d
