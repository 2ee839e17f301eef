// Console: the engine's line console on TCP. Clients send "name arguments" lines; registered commands run on
// the main thread and may answer on the client's socket.
#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cocos2d {

class Console : public Ref {
public:
    // Longest command line; a client sending a longer one is disconnected.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    // A send that cannot go out within this time fails: a stuck client never holds up the frame loop longer.
    static constexpr int kSendTimeoutMs = 1000;
    // Clients beyond this many are disconnected as they arrive.
    static constexpr std::size_t kMaxClients = 32;
    // Where the console listens unless told otherwise.
    static constexpr const char* kDefaultBindAddress = "127.0.0.1";

    struct Command {
        std::string name;
        std::string help;
        // Runs on the main thread with the client's socket and the text after the name (without the line
        // end). The socket stays open at least until the callback returns.
        std::function<void(int fd, const std::string& args)> callback;
    };

    Console();
    ~Console() override;

    // A command of the same name is replaced; "help" is the console's own and cannot be replaced.
    void addCommand(const Command& cmd);
    // A numeric address or a host name; "" goes back to the loopback address.
    void setBindAddress(const std::string& address);
    const std::string& getBindAddress() const { return _bindAddress; }
    // Starts listening (stopping an earlier listener first). False, with a log line, when the address
    // cannot be bound.
    bool listenOnTCP(int port);
    // Stops listening and disconnects every client whose command is not running; blocks until the listener
    // thread ended.
    void stop();
    bool isListening() const;
    // The port actually bound (useful after listening on port 0); 0 when not listening.
    int getListeningPort() const;

    // True when fd is a client connected to this console right now.
    bool isClient(int fd) const;
    // Sends the bytes to one of this console's clients (never to another descriptor), without SIGPIPE and
    // within the send time-out. False for a descriptor that is not a client or a send that failed.
    bool send(int fd, const char* data, std::size_t length);
    bool send(int fd, const std::string& text) { return send(fd, text.data(), text.size()); }
    // Keeps a client's socket open after its command returned, for an answer sent later; every hold needs
    // one release. holdClient is false when fd is no client.
    bool holdClient(int fd);
    void releaseClient(int fd);

    struct Shared;

private:
    void loop();

    std::shared_ptr<Shared> _shared;
    std::string _bindAddress = kDefaultBindAddress;
    std::thread _thread;
};

}  // namespace cocos2d
