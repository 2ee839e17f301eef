// What a connection object and its network thread share; the last of the two to let go closes the socket.
#pragma once

#include "Socket/AsyncEvent.h"
#include "Socket/Scrambler.h"

#include <atomic>
#include <memory>
#include <cstdint>
#include <mutex>
#include <string>

struct SocketLink {
    SocketLink(const halvora::ScramblerSettings& settings, std::string host, std::uint16_t port,
               std::uint32_t generation, CAsyncEvent* queue);
    ~SocketLink();

    // Network thread: hands an event to the owner's queue; refused once the owner has closed.
    bool post(std::uint16_t kind, const void* data, std::uint16_t size);
    // Network thread: publishes a new socket; false (and the socket is closed) when the owner has closed.
    bool adopt(int fd);
    // Owner: no more events, and any blocked call on the socket wakes up. True when a socket existed.
    bool detach();
    void setEndReason(const char* text);
    std::string endReason();

    const std::string host;
    const std::uint16_t port;
    const std::uint32_t generation;
    std::atomic<bool> running{true};
    std::atomic<int> state{1};
    std::atomic<bool> answerSeen{false};
    std::atomic<bool> closed{false};
    std::atomic<int> fd{-1};  // written once under the mutex; closed only by the destructor
    PacketUnscrambler unscrambler;

private:
    std::mutex _mutex;
    CAsyncEvent* _queue;  // null once the owner has closed
    std::string _endReason;
};

// The network thread of one connection.
void RunSocketThread(std::shared_ptr<SocketLink> link);
int LiveSocketThreads();
