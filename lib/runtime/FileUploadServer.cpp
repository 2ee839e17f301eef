// The upload service: its three threads (receive, write, reply), the replies' framing and the file index.
#include "FileUploadServer.h"

#include "LogText.h"
#include "RuntimeLimits.h"
#include "SocketExact.h"
#include "runtime.pb.h"

#include "base/Director.h"
#include "base/JsonParse.h"
#include "base/Log.h"
#include "base/ReadWholeFile.h"
#include "base/Scheduler.h"
#include "platform/ConfinedPath.h"
#include "platform/FileUtils.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

using runtimelimits::kMaxQueuedUploadBytes;
using runtimelimits::kUploadReceiveSlice;
using Clock = std::chrono::steady_clock;

// Out-of-class definitions of the static constexpr members, which before C++17 are needed where
// they are odr-used, as memcmp and memcpy take kMarker's address.
constexpr char FileUploadServer::kMarker[];
constexpr std::size_t FileUploadServer::kMarkerLength;
constexpr std::size_t FileUploadServer::kRequestHeadLength;
constexpr std::size_t FileUploadServer::kReplyHeadLength;

namespace {

// The index file's name inside the write path, and the scheduler key its periodic save runs and is
// unscheduled under.
const char kIndexFile[] = "fileinfo_debug.json";
const char kIndexScheduleKey[] = "fileinfo";

FileUploadServer*& instanceSlot() {
    static FileUploadServer* instance = nullptr;
    return instance;
}

// Little-endian 16-bit helpers for the frame heads; for example bytes 0x34 0x12 read as 0x1234.
std::uint16_t readLittle16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void writeLittle16(unsigned char* p, std::uint16_t value) {
    p[0] = static_cast<unsigned char>(value & 0xFF);
    p[1] = static_cast<unsigned char>(value >> 8);
}

// The index as the service writes it: an object of file names to modification times as text, at most
// kMaxFileIndexEntries of them (the first in the file). Members of any other shape are left behind, so
// nothing nested is ever copied, written or walked; of a name given twice the last counts, as
// recordFileIndexEntry would have left it. True when the loaded object was kept whole.
bool keepIndexShape(const rapidjson::Value& loaded, rapidjson::Document& index) {
    // Members are walked last to first, so the first time a name is met is its last occurrence in
    // the file; non-string values are only counted.
    std::unordered_set<std::string> seen;
    std::vector<const rapidjson::Value::Member*> kept;
    std::size_t skipped = 0;
    for (auto it = loaded.MemberEnd(); it != loaded.MemberBegin();) {
        --it;
        if (!it->value.IsString()) {
            ++skipped;
            continue;
        }
        if (seen.emplace(it->name.GetString(), it->name.GetStringLength()).second) kept.push_back(&*it);
    }
    // Duplicates are what is left over; for example {a:"1", b:2, a:"3"} gives skipped 1, kept [a
    // with "3"], repeated 3 - 1 - 1 = 1.
    const std::size_t repeated = loaded.MemberCount() - skipped - kept.size();
    std::size_t count = 0;
    auto& allocator = index.GetAllocator();
    // kept runs last to first, so walking it backwards restores file order and the cap keeps the
    // earliest names.
    for (auto member = kept.rbegin(); member != kept.rend() && count < runtimelimits::kMaxFileIndexEntries;
         ++member, ++count)
        index.AddMember(rapidjson::Value((*member)->name, allocator),
                        rapidjson::Value((*member)->value, allocator), allocator);
    if (skipped > 0)
        cocos2d::log("upload: %zu member(s) of the file index are not file name to time text; left out",
                     skipped);
    if (count < kept.size())
        cocos2d::log(
            "upload: the file index names %zu files, more than the %zu it keeps; the rest are left out",
            kept.size(), runtimelimits::kMaxFileIndexEntries);
    // Any skip, duplicate or cap makes the caller mark the index changed, so the cleaned form is
    // written at the next save.
    return skipped == 0 && repeated == 0 && count == kept.size();
}

}  // namespace

// One received chunk on its way to the writer; `closeAfter` instead marks the end of the client's stream,
// passed along in order so the replies before it still go out.
struct FileUploadServer::Chunk {
    runtime::FileSendProtos header;
    std::vector<unsigned char> content;
    // The socket the chunk came from, so the writer's replies go back to that client.
    int clientSocket = -1;
    bool closeAfter = false;
};

struct FileUploadServer::Reply {
    runtime::FileSendComplete message;
    // A closeAfter reply carries no message: replyLoop shuts the socket instead of sending.
    int clientSocket = -1;
    bool closeAfter = false;
};

FileUploadServer* FileUploadServer::getInstance() {
    FileUploadServer*& slot = instanceSlot();
    if (!slot) slot = new FileUploadServer();
    return slot;
}

void FileUploadServer::destroyInstance() {
    FileUploadServer*& slot = instanceSlot();
    // Deleting runs the destructor, which joins the threads before the slot is cleared.
    delete slot;
    slot = nullptr;
}

FileUploadServer::FileUploadServer() {
    // The message code was generated for the protobuf library it is linked with; a mismatch stops here.
    GOOGLE_PROTOBUF_VERIFY_VERSION;
    std::string path = cocos2d::FileUtils::getInstance()->getWritablePath() + "debugruntime/";
    // Backslashes become slashes so createDirectories, which splits only on '/', sees every
    // folder.
    for (char& c : path)
        if (c == '\\') c = '/';
    _writePath = path;
    // An empty object from the start, so copyFileIndex works before loadFileIndex has run.
    _fileIndex.SetObject();
}

FileUploadServer::~FileUploadServer() {
    // Threads stop first; the save callback captures this, so it is unscheduled before the object
    // goes.
    stopThreads();
    if (_indexScheduled) {
        cocos2d::Director::getInstance()->getScheduler()->unschedule(kIndexScheduleKey, this);
    }
}

bool FileUploadServer::startListening() {
    return false;
}

bool FileUploadServer::startThreads(int listeningSocket) {
    // A second start is refused while any thread from the last one is joinable; the busy flags are
    // reset under their mutexes before the threads exist.
    if (_receiveThread.joinable() || _writeThread.joinable() || _replyThread.joinable()) return false;
    _stop = false;
    // From here the server owns the listening socket: stopThreads closes it.
    _listenSocket = listeningSocket;
    _receiving = true;
    {
        std::lock_guard<std::mutex> lock(_chunkMutex);
        _writing = false;
    }
    {
        std::lock_guard<std::mutex> lock(_replyMutex);
        _replying = false;
    }
    _receiveThread = std::thread(&FileUploadServer::receiveLoop, this);
    _writeThread = std::thread(&FileUploadServer::writeLoop, this);
    _replyThread = std::thread(&FileUploadServer::replyLoop, this);
    return true;
}

void FileUploadServer::stopThreads() {
    _stop = true;
    // Blocked socket calls end at a shutdown; the waits on the queues end at a notification.
    const int client = _clientSocket.load();
    if (client >= 0) ::shutdown(client, SHUT_RDWR);
    if (_listenSocket >= 0) ::shutdown(_listenSocket, SHUT_RDWR);
    {
        std::lock_guard<std::mutex> lock(_chunkMutex);
        _chunkReady.notify_all();
        _chunkRoom.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(_replyMutex);
        _replyReady.notify_all();
    }
    if (_receiveThread.joinable()) _receiveThread.join();
    if (_writeThread.joinable()) _writeThread.join();
    if (_replyThread.joinable()) _replyThread.join();
    // Only now, with no thread left to use them, can the numbers go back to the system.
    const int accepted = _clientSocket.exchange(-1);
    if (accepted >= 0) ::close(accepted);
    if (_listenSocket >= 0) ::close(_listenSocket);
    _listenSocket = -1;
    // Whatever is still queued is dropped and the byte count reset, so a restart begins with empty
    // queues.
    std::lock_guard<std::mutex> chunkLock(_chunkMutex);
    _chunks.clear();
    _queuedBytes = 0;
    std::lock_guard<std::mutex> replyLock(_replyMutex);
    _replies.clear();
}

bool FileUploadServer::isIdle() const {
    // True only when nothing is being received, queued, written or answered, checked stage by
    // stage along the pipeline, each under its own mutex.
    if (_receiving) return false;
    {
        std::lock_guard<std::mutex> lock(_chunkMutex);
        if (!_chunks.empty() || _writing) return false;
    }
    std::lock_guard<std::mutex> lock(_replyMutex);
    return _replies.empty() && !_replying;
}

std::string FileUploadServer::currentTransferName() const {
    std::lock_guard<std::mutex> lock(_transferMutex);
    return _currentTransfer;
}

void FileUploadServer::setCurrentTransferName(const std::string& name) {
    std::lock_guard<std::mutex> lock(_transferMutex);
    _currentTransfer = name;
}

std::string FileUploadServer::receiverFailedName() {
    // Copied under the state mutex, which also guards the other failure name and the index.
    std::lock_guard<std::mutex> lock(_stateMutex);
    return _receiverFailed;
}

// ---- receiving

void FileUploadServer::receiveLoop() {
    // One client per run: the loop ends at the first accepted socket, and once that connection
    // ends the thread returns.
    int fd = -1;
    while (!_stop && fd < 0) {
        pollfd p{_listenSocket, POLLIN, 0};
        // The timeout lets a stop set while no client connects be seen within kUploadPollMs.
        int ready = ::poll(&p, 1, runtimelimits::kUploadPollMs);
        // EINTR polls again; any other poll error, or an error flag on the listening socket, ends
        // the thread with no client.
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        if (p.revents & (POLLERR | POLLNVAL)) break;
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        fd = ::accept4(_listenSocket, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
        // EINTR, EAGAIN and ECONNABORTED are passing failures and polling resumes; any other
        // accept error gives up.
        if (fd < 0 && errno != EINTR && errno != EAGAIN && errno != ECONNABORTED) break;
        if (fd >= 0 && peer.sin_family == AF_INET)
            cocos2d::log("upload: client %s connected", addressText(peer).c_str());
    }
    if (fd >= 0) {
        // Published so stopThreads can shut the client down.
        _clientSocket = fd;
        // A stop that came while accepting found no client to shut down.
        if (_stop) ::shutdown(fd, SHUT_RDWR);
        std::string header;
        std::uint64_t sessionBytes = 0;
        while (!_stop && receiveOneChunk(fd, header, sessionBytes)) {
        }
        // The end marker follows the data through both queues, so the socket is shut only after
        // every reply owed before it.
        auto end = std::make_unique<Chunk>();
        end->clientSocket = fd;
        end->closeAfter = true;
        pushChunk(std::move(end));
    }
    _receiving = false;
}

bool FileUploadServer::receiveOneChunk(int fd, std::string& headerBuffer, std::uint64_t& sessionBytes) {
    char marker[kMarkerLength];
    // Between requests the client may take its time; once a request began, the whole of it must follow in
    // time, or the client is sent away.
    if (receiveExactly(fd, marker, 1) != 1) return false;
    const Clock::time_point deadline = Clock::now() + _limits.requestTimeout;
    auto receive = [&](void* into, std::size_t n) {
        return receiveExactlyBefore(fd, into, n, deadline) == static_cast<ssize_t>(n);
    };
    // cut always ends the connection; it logs only when the deadline has passed and no stop is
    // under way.
    auto cut = [&] {
        if (!_stop && Clock::now() >= deadline)
            cocos2d::log("upload: a request did not arrive whole within %lld ms; the client is disconnected",
                         static_cast<long long>(_limits.requestTimeout.count()));
        return false;
    };
    if (!receive(marker + 1, kMarkerLength - 1)) return cut();
    // A block that is not the marker is skipped whole; the next one is tried in its place.
    if (std::memcmp(marker, kMarker, kMarkerLength) != 0) return true;

    // Four bytes follow the marker; only the last two, the header length, are read here, so a
    // header holds at most 65535 bytes.
    unsigned char head[4];
    if (!receive(head, sizeof head)) return cut();
    const std::size_t headerLength = readLittle16(head + 2);
    headerBuffer.resize(headerLength);
    if (!receive(&headerBuffer[0], headerLength)) return cut();

    auto chunk = std::make_unique<Chunk>();
    chunk->clientSocket = fd;
    runtime::FileSendProtos& header = chunk->header;
    // Partial parse and our own check: the library would log its own line for a missing field.
    if (!header.ParsePartialFromString(headerBuffer) || !header.IsInitialized()) {
        cocos2d::log("upload: a chunk header (%zu bytes) could not be read; the client is disconnected",
                     headerLength);
        return false;
    }
    const std::string name = header.file_name();
    const bool compressed = header.compress_type() == runtime::FileSendProtos::ZLIB;
    const std::uint64_t contentSize = header.content_size();
    // The wire size, and for zlib chunks the announced inflated size, are both checked before any
    // content is read; a chunk over the limit ends the connection.
    if (contentSize > _limits.maxChunkBytes ||
        (compressed && header.uncompressed_size() > _limits.maxChunkBytes)) {
        cocos2d::log("upload: a chunk of %s claims %" PRIu64 " bytes (%" PRIu64
                     " inflated), over the limit of %" PRIu64 "; the client is disconnected",
                     logtext::quoted(name).c_str(), contentSize, header.uncompressed_size(),
                     _limits.maxChunkBytes);
        return false;
    }

    // A first chunk (package_seq 1) starts the file afresh and clears any earlier receive failure,
    // so a re-sent file is taken again.
    if (header.package_seq() == 1) {
        std::lock_guard<std::mutex> lock(_stateMutex);
        _receiverFailed.clear();
    }
    // Later chunks of the file whose inflate failed are read and thrown away.
    const bool dropped = header.package_seq() != 1 && name == receiverFailedName();

    // The content is read even for a dropped chunk, so the next chunk starts where the peer put it. The
    // buffer grows with what arrives, never to a size the peer only claims.
    std::vector<unsigned char>& content = chunk->content;
    for (std::uint64_t done = 0; done < contentSize;) {
        const std::size_t slice =
            static_cast<std::size_t>(std::min<std::uint64_t>(contentSize - done, kUploadReceiveSlice));
        // A dropped chunk reuses one slice-sized buffer, overwritten each pass; a kept one grows
        // by a slice at a time at its end.
        content.resize(dropped ? slice : static_cast<std::size_t>(done) + slice);
        if (!receive(content.data() + (dropped ? 0 : done), slice)) return cut();
        done += slice;
    }
    if (dropped) return true;

    // A chunk that does not inflate was already answered by inflateChunk; the connection stays
    // open and only this chunk is lost.
    if (compressed && !inflateChunk(*chunk)) return true;
    // The session limit counts inflated bytes, so compression cannot stretch what one connection
    // writes.
    if (sessionBytes + content.size() > _limits.maxSessionBytes) {
        cocos2d::log("upload: %s would take the connection past %" PRIu64
                     " bytes written; the client is disconnected",
                     logtext::quoted(name).c_str(), _limits.maxSessionBytes);
        return false;
    }
    sessionBytes += content.size();
    pushChunk(std::move(chunk));
    return true;
}

bool FileUploadServer::inflateChunk(Chunk& chunk) {
    std::vector<unsigned char>& content = chunk.content;
    const std::uint64_t claimed = chunk.header.uncompressed_size();
    // Output is capped at the smaller of the announced size and content times maxInflateRatio, but
    // never below inflateFloorBytes; for example 1000 bytes with ratio 100 and a lower floor allow
    // 100000 bytes whatever the header claims.
    const std::uint64_t ratioBound =
        std::max<std::uint64_t>(_limits.inflateFloorBytes, content.size() * _limits.maxInflateRatio);
    const std::uint64_t bound = std::min(claimed, ratioBound);
    std::vector<unsigned char> inflated(static_cast<std::size_t>(bound));
    uLongf length = static_cast<uLongf>(inflated.size());
    // zlib refuses a null destination even for empty output.
    unsigned char empty = 0;
    const int rc = ::uncompress(inflated.empty() ? &empty : inflated.data(), &length, content.data(),
                                static_cast<uLong>(content.size()));
    if (rc != Z_OK) {
        // Z_BUF_ERROR with the buffer full, under a ratio cap below the claim, means the data
        // wanted more room than the ratio allows; only that case gets its own log line, while
        // every failure is answered with zlib's code.
        if (rc == Z_BUF_ERROR && bound < claimed && length == bound)
            cocos2d::log(
                "upload: a chunk of %s inflates to more than %" PRIu64 " times its %zu bytes; refused",
                logtext::quoted(chunk.header.file_name()).c_str(), _limits.maxInflateRatio, content.size());
        queueReply(chunk.clientSocket, chunk.header.file_name(), kInflateFailed, rc);
        return false;
    }
    inflated.resize(length);  // what zlib produced, not what the peer announced
    content.swap(inflated);
    return true;
}

void FileUploadServer::pushChunk(std::unique_ptr<Chunk> chunk) {
    std::unique_lock<std::mutex> lock(_chunkMutex);
    const std::size_t bytes = chunk->content.size();
    // An empty queue always takes the chunk, so a chunk larger than kMaxQueuedUploadBytes cannot
    // wait forever.
    _chunkRoom.wait(
        lock, [&] { return _stop || _queuedBytes == 0 || _queuedBytes + bytes <= kMaxQueuedUploadBytes; });
    // Once stopping, data chunks are dropped but an end marker is still queued.
    if (_stop && !chunk->closeAfter) return;
    _queuedBytes += bytes;
    _chunks.push_back(std::move(chunk));
    _chunkReady.notify_one();
}

// ---- writing

void FileUploadServer::writeLoop() {
    for (;;) {
        std::unique_ptr<Chunk> chunk;
        {
            std::unique_lock<std::mutex> lock(_chunkMutex);
            // _writing is cleared and set again only under the lock, so isIdle never sees an empty
            // queue while a chunk is between pop and write.
            _writing = false;
            _chunkReady.wait(lock, [&] { return _stop || !_chunks.empty(); });
            // Stop wins over queued work: chunks still waiting are not written.
            if (_stop) return;
            chunk = std::move(_chunks.front());
            _chunks.pop_front();
            _queuedBytes -= chunk->content.size();
            _writing = true;
            // Room is signalled after the byte count falls, waking a receiver blocked in
            // pushChunk.
            _chunkRoom.notify_one();
        }
        if (chunk->closeAfter) {
            auto end = std::make_unique<Reply>();
            end->clientSocket = chunk->clientSocket;
            end->closeAfter = true;
            pushReply(std::move(end));
            continue;
        }
        writeChunk(*chunk);
    }
}

void FileUploadServer::writeChunk(Chunk& chunk) {
    const runtime::FileSendProtos& header = chunk.header;
    const std::string& name = header.file_name();
    // A first chunk truncates the file and clears the writer's failure; later chunks append.
    const bool first = header.package_seq() == 1;
    {
        std::lock_guard<std::mutex> lock(_stateMutex);
        if (first) _writerFailed.clear();
        // One answer per failed file: its later chunks go without a word.
        if (!first && name == _writerFailed) return;
    }
    if (!confined::isSafeName(name)) {
        cocos2d::log("upload: %s is not a name inside the upload folder; refused",
                     logtext::quoted(name).c_str());
        queueReply(chunk.clientSocket, name, kOpenFailed, EINVAL);
        return;
    }
    // The name shown on the wait screen changes only after the name passes the check.
    setCurrentTransferName(name);
    if (!createDirectories(_writePath)) {
        queueReply(chunk.clientSocket, name, kOpenFailed, errno ? errno : EIO);
        return;
    }
    // makeFolders builds the folders inside the name; createDirectories above made the upload
    // folder itself.
    int fd = confined::openForWriting(_writePath, name, !first, true);
    if (fd < 0) {
        const int error = errno;
        // Among the causes: a link on the way, the upload folder itself being one.
        cocos2d::log("upload: %s cannot be opened in %s: %s", logtext::quoted(name).c_str(),
                     logtext::quoted(_writePath).c_str(), std::strerror(error));
        queueReply(chunk.clientSocket, name, kOpenFailed, error);
        return;
    }
    const bool written = cocos2d::writeAll(fd, chunk.content.data(), chunk.content.size());
    int writeError = written ? 0 : errno;
    // A failed close counts as a failed write too; the first error seen is the one reported.
    if (::close(fd) != 0 && !writeError) writeError = errno;
    if (!written || writeError) {
        queueReply(chunk.clientSocket, name, kWriteFailed, writeError ? writeError : EIO);
        return;
    }
    // Success is indexed and answered once per file, on its first chunk; later chunks answer only
    // when they fail.
    if (first) {
        recordFileIndexEntry(name, header.modified_time());
        queueReply(chunk.clientSocket, name, kSuccess, 0);
    }
}

// ---- replying

void FileUploadServer::queueReply(int clientSocket, const std::string& name, int result, int errorNumber) {
    {
        // The failed name makes the receiver drop (receive and inflate failures) or the writer
        // skip (open and write failures) that file's later chunks until its next first chunk.
        std::lock_guard<std::mutex> lock(_stateMutex);
        if (result == kReceiveFailed || result == kInflateFailed) _receiverFailed = name;
        if (result == kOpenFailed || result == kWriteFailed) _writerFailed = name;
    }
    auto reply = std::make_unique<Reply>();
    reply->clientSocket = clientSocket;
    reply->message.set_file_name(name);
    reply->message.set_result(static_cast<runtime::FileSendComplete::ResultType>(result));
    reply->message.set_error_num(errorNumber);
    pushReply(std::move(reply));
}

void FileUploadServer::pushReply(std::unique_ptr<Reply> reply) {
    // Unlike the chunk queue, the reply queue has no byte bound.
    std::lock_guard<std::mutex> lock(_replyMutex);
    _replies.push_back(std::move(reply));
    _replyReady.notify_one();
}

void FileUploadServer::replyLoop() {
    // message and frame are reused from reply to reply so their buffers are kept.
    std::string message;
    std::vector<unsigned char> frame;
    for (;;) {
        std::unique_ptr<Reply> reply;
        {
            std::unique_lock<std::mutex> lock(_replyMutex);
            _replying = false;
            _replyReady.wait(lock, [&] { return _stop || !_replies.empty(); });
            if (_stop) return;
            reply = std::move(_replies.front());
            _replies.pop_front();
            _replying = true;
        }
        if (reply->closeAfter) {
            // Everything the client was owed went out before this: now it hears the end.
            ::shutdown(reply->clientSocket, SHUT_RDWR);
            continue;
        }
        message.clear();
        reply->message.SerializeToString(&message);
        // The length field is 16 bits, so a longer message cannot be framed and is dropped with a
        // log line.
        if (message.size() > 0xFFFF) {
            cocos2d::log("upload: the answer for %s is too long to frame; not sent",
                         logtext::quoted(reply->message.file_name()).c_str());
            continue;
        }
        // Head layout: the marker first, then a little-endian 2 at byte 14 and the message length
        // at byte 16, the rest zero; a 20-byte message gives 0x14 0x00 at bytes 16 and 17.
        frame.assign(kReplyHeadLength, 0);
        std::memcpy(frame.data(), kMarker, kMarkerLength);
        writeLittle16(frame.data() + 14, 2);
        writeLittle16(frame.data() + 16, static_cast<std::uint16_t>(message.size()));
        frame.insert(frame.end(), message.begin(), message.end());
        sendExactly(reply->clientSocket, frame.data(), frame.size());
        cocos2d::log("responseFile:%s,result:%d", logtext::escaped(reply->message.file_name()).c_str(),
                     static_cast<int>(reply->message.result()));
    }
}

// ---- folders and addresses

bool FileUploadServer::createDirectories(const std::string& path) {
    // A path over 255 bytes is refused before any folder is made, with ENAMETOOLONG.
    if (path.size() > 255) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::string copy = path;
    if (copy.empty() || copy.back() != '/') copy += '/';
    // Each '/' after the first byte is cut in turn, so every prefix is made parent first; "/a/b/"
    // makes "/a" then "/a/b", and starting at 1 skips the root slash.
    for (std::size_t i = 1; i < copy.size(); ++i) {
        if (copy[i] != '/') continue;
        copy[i] = '\0';
        struct stat st;
        // A prefix that exists as anything is accepted, and EEXIST covers one made meanwhile by
        // another caller.
        if (::stat(copy.c_str(), &st) != 0 && ::mkdir(copy.c_str(), 0700) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "mkdir error: %s: %s\n", logtext::escaped(copy.c_str()).c_str(),
                         std::strerror(errno));
            return false;
        }
        copy[i] = '/';
    }
    return true;
}

std::string FileUploadServer::addressText(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {0};
    // Empty text when the address cannot be converted.
    if (!::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text)) return std::string();
    return text;
}

// ---- the file index

void FileUploadServer::loadFileIndex() {
    std::string text;
    rapidjson::Document loaded;
    const std::string shown = logtext::quoted(_writePath + kIndexFile);
    // Read through the confined walk with a byte cap; any failure other than a missing file is
    // logged.
    if (confined::readRegularFile(_writePath, kIndexFile, runtimelimits::kMaxFileIndexBytes, text)) {
        if (!cocos2d::parseJson(loaded, text))
            cocos2d::log("upload: the file index %s is not JSON (%s); it starts empty", shown.c_str(),
                         cocos2d::describeJsonError(loaded).c_str());
        else if (!loaded.IsObject())
            cocos2d::log("upload: the file index %s is not a JSON object; it starts empty", shown.c_str());
    } else if (errno != ENOENT) {
        cocos2d::log("upload: the file index %s cannot be read (%s); it starts empty", shown.c_str(),
                     std::strerror(errno));
    }
    rapidjson::Document index;
    index.SetObject();
    // A missing, unreadable or non-object file leaves loaded not an object, so the index starts
    // empty and is marked changed, and the next save writes it out.
    const bool keptWhole = loaded.IsObject() && keepIndexShape(loaded, index);
    {
        std::lock_guard<std::mutex> lock(_stateMutex);
        _fileIndex.Swap(index);
        _indexChanged = !keptWhole;
    }
    // The scheduler runs the save every kFileIndexSaveSeconds; the flag tells the destructor to
    // unschedule it.
    cocos2d::Director::getInstance()->getScheduler()->schedule([this](float) { saveFileIndex(); }, this,
                                                               runtimelimits::kFileIndexSaveSeconds, false,
                                                               kIndexScheduleKey);
    _indexScheduled = true;
}

void FileUploadServer::saveFileIndex() {
    rapidjson::StringBuffer buffer;
    {
        std::lock_guard<std::mutex> lock(_stateMutex);
        // The text is made and the flag cleared under the lock, then written to disk outside it so
        // uploads are not held up.
        if (!_indexChanged) return;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        _fileIndex.Accept(writer);
        _indexChanged = false;
    }
    // Through the same link-free walk as the uploads; a folder that is not there yet is no error, and the
    // next save tries again.
    bool written = false;
    // makeFolders is false: saving never creates the upload folder.
    const int fd = confined::openForWriting(_writePath, kIndexFile, false, false);
    if (fd >= 0) {
        const bool whole = cocos2d::writeAll(fd, buffer.GetString(), buffer.GetSize());
        written = ::close(fd) == 0 && whole;
    }
    // A failed open, write or close sets the flag again so the next tick retries.
    if (!written) {
        std::lock_guard<std::mutex> lock(_stateMutex);
        _indexChanged = true;
    }
}

void FileUploadServer::recordFileIndexEntry(const std::string& name, std::uint64_t modifiedTime) {
    char text[32];
    // The time is kept as decimal text; for example 42 becomes "42".
    std::snprintf(text, sizeof text, "%" PRIu64, modifiedTime);
    std::lock_guard<std::mutex> lock(_stateMutex);
    const rapidjson::Value known(rapidjson::StringRef(name.data(), name.size()));
    // A full index still updates names it already holds; only new names are refused, and that is
    // logged once.
    if (_fileIndex.MemberCount() >= runtimelimits::kMaxFileIndexEntries && !_fileIndex.HasMember(known)) {
        if (!_indexFullLogged)
            cocos2d::log("upload: the file index is full (%zu files); %s and later new files are not indexed",
                         runtimelimits::kMaxFileIndexEntries, logtext::quoted(name).c_str());
        _indexFullLogged = true;
        return;
    }
    auto& allocator = _fileIndex.GetAllocator();
    rapidjson::Value key(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator);
    // Every earlier member of the name is removed, so the new one is added at the end and each
    // name appears once.
    while (_fileIndex.RemoveMember(key)) {
    }
    _fileIndex.AddMember(key, rapidjson::Value(text, allocator), allocator);
    _indexChanged = true;
}

void FileUploadServer::dropFileIndexEntry(const std::string& name) {
    std::lock_guard<std::mutex> lock(_stateMutex);
    rapidjson::Value key(rapidjson::StringRef(name.data(), name.size()));
    // Removes every member of that name, marking the index changed only when one was there.
    while (_fileIndex.RemoveMember(key))
        _indexChanged = true;
}

void FileUploadServer::copyFileIndex(rapidjson::Value& out,
                                     rapidjson::Document::AllocatorType& allocator) const {
    // A non-object out is reset to an empty object first; copies are then appended under the lock,
    // allocated from the caller's allocator.
    if (!out.IsObject()) out.SetObject();
    std::lock_guard<std::mutex> lock(_stateMutex);
    for (auto it = _fileIndex.MemberBegin(); it != _fileIndex.MemberEnd(); ++it)
        out.AddMember(rapidjson::Value(it->name, allocator), rapidjson::Value(it->value, allocator),
                      allocator);
}
