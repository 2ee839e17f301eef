// The IDE's file upload service: chunks received over TCP, written under the write path, answered per file,
// and an index of the files' modification times.
#pragma once

#include "RuntimeLimits.h"

#include <rapidjson/document.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace runtime {
class FileSendProtos;
}

struct sockaddr_in;

class FileUploadServer {
public:
    // Wire layout: every request and reply starts with this marker.
    static constexpr char kMarker[] = "RuntimeSend:";
    static constexpr std::size_t kMarkerLength = 12;
    // Request: marker, 16-bit value (unused), 16-bit header length, header, content.
    static constexpr std::size_t kRequestHeadLength = 16;
    // Reply: marker, two zero bytes, 16-bit value 2, 16-bit message length, message.
    static constexpr std::size_t kReplyHeadLength = 18;

    // FileSendComplete results.
    enum Result { kSuccess = 0, kReceiveFailed = 1, kInflateFailed = 2, kOpenFailed = 3, kWriteFailed = 4 };

    static FileUploadServer* getInstance();
    // Stops and deletes the service; the next getInstance makes a new one.
    static void destroyInstance();
    ~FileUploadServer();

    // The engine's writable folder as it was when the service was made, followed by "debugruntime/", with
    // '/' separators only; fixed for the service's life.
    const std::string& getWritePath() const { return _writePath; }

    // Opens nothing and returns false: the service does not listen on its own.
    bool startListening();
    // What one client may do; applies from the next startThreads.
    void setLimits(const runtimelimits::UploadLimits& limits) { _limits = limits; }
    // Starts the receive, write and reply threads. The service takes the listening socket, accepts one
    // client on it and serves that client until it leaves or stopThreads. False when the threads run.
    bool startThreads(int listeningSocket);
    // Wakes and joins the threads, then closes the sockets. Chunks not yet written are dropped.
    void stopThreads();
    // True once the receive thread has ended (the client left or was sent away) and every chunk it queued
    // was written and answered.
    bool isIdle() const;

    std::string currentTransferName() const;
    void setCurrentTransferName(const std::string& name);

    // The index file is "fileinfo_debug.json" in the write path, a JSON object of file names to modification
    // times as text. Loading keeps only members of that shape (a project may ship any file under the name),
    // at most kMaxFileIndexEntries of them, and has the main thread's scheduler save the index every few
    // seconds.
    void loadFileIndex();
    // Writes the index when it changed since it was last written or loaded (an index file that was missing
    // or not kept whole counts as a change); otherwise writes nothing.
    void saveFileIndex();
    // A name the index does not hold yet is left out, with one log line, once it holds kMaxFileIndexEntries.
    void recordFileIndexEntry(const std::string& name, std::uint64_t modifiedTime);
    void dropFileIndexEntry(const std::string& name);
    // Deep copies of the index's members into `out` (an object).
    void copyFileIndex(rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) const;

    // Queues a FileSendComplete for the client. Results 1 and 2 mark the file failed for the receiver, 3
    // and 4 for the writer: its later chunks are dropped without another reply.
    void queueReply(int clientSocket, const std::string& name, int result, int errorNumber);

    // Makes every folder of path (up to 255 characters) that is missing; false, with a line on stderr,
    // when one cannot be made.
    static bool createDirectories(const std::string& path);
    // An IPv4 address as dotted text.
    static std::string addressText(const sockaddr_in& address);

private:
    FileUploadServer();

    struct Chunk;
    struct Reply;

    void receiveLoop();
    void writeLoop();
    void replyLoop();
    // With the client socket given: the receive loop's body; false once the connection is to be closed.
    // sessionBytes counts the content the connection has had written so far.
    bool receiveOneChunk(int fd, std::string& headerBuffer, std::uint64_t& sessionBytes);
    // Inflates a compressed chunk's content in place, at most to its claimed size and its ratio bound;
    // false, with the reply queued, when that fails.
    bool inflateChunk(Chunk& chunk);
    void writeChunk(Chunk& chunk);
    void pushChunk(std::unique_ptr<Chunk> chunk);
    void pushReply(std::unique_ptr<Reply> reply);
    std::string receiverFailedName();

    std::string _writePath;
    runtimelimits::UploadLimits _limits;

    int _listenSocket = -1;
    std::atomic<int> _clientSocket{-1};
    std::atomic<bool> _stop{false};
    std::atomic<bool> _receiving{false};
    std::thread _receiveThread, _writeThread, _replyThread;

    mutable std::mutex _chunkMutex;
    std::condition_variable _chunkReady, _chunkRoom;
    std::deque<std::unique_ptr<Chunk>> _chunks;
    std::size_t _queuedBytes = 0;
    bool _writing = false;

    mutable std::mutex _replyMutex;
    std::condition_variable _replyReady;
    std::deque<std::unique_ptr<Reply>> _replies;
    bool _replying = false;

    mutable std::mutex _transferMutex;
    std::string _currentTransfer;

    // The failed names and the index: the threads and the main thread all use them.
    mutable std::mutex _stateMutex;
    std::string _receiverFailed;
    std::string _writerFailed;
    rapidjson::Document _fileIndex;
    bool _indexChanged = false;  // since the index was last written or loaded
    bool _indexFullLogged = false;
    bool _indexScheduled = false;
};
