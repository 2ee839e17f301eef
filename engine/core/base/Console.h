// Console: the engine's line console on TCP. Clients send "name arguments" lines; registered commands run on
// the main thread and may answer on the client's socket.
#pragma once

#include "base/ConsoleLimits.h"
#include "base/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace cocos2d {

class Console : public Ref {
public:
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
    // Applies at once, to the clients already connected too.
    void setLimits(const ConsoleLimits& limits);
    ConsoleLimits getLimits() const;
    // Starts listening (stopping an earlier listener first); main thread. False, with a log line, when the
    // address cannot be bound.
    bool listenOnTCP(int port);
    // Stops listening and disconnects every client whose command is not running; commands not yet run are
    // dropped. Blocks until the listener thread ended.
    void stop();
    bool isListening() const;
    // The port actually bound (useful after listening on port 0); 0 when not listening.
    int getListeningPort() const;

    // Commands received and waiting for the main thread, all clients together.
    std::size_t getQueuedCommandCount() const;
    // Queues the bytes for one of this console's clients (never another descriptor); the console's thread
    // writes them as the client takes them, so this never blocks. False for a descriptor that is no client,
    // a client that is gone, and one whose replies not yet taken would pass the limit (it is disconnected,
    // with a log line).
    bool send(int fd, const char* data, std::size_t length);
    bool send(int fd, const std::string& text) { return send(fd, text.data(), text.size()); }

    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
    std::string _bindAddress = kDefaultBindAddress;
    std::thread _thread;
};

}  // namespace cocos2d
