// Upload throughput of a 20 MiB project (2,000 small files in nested folders and three large ones) over
// loopback: the upload service (framed protobuf headers, its receive, write and reply threads, confined
// link-free opens, the file index) beside a plain TCP receiver that writes the same files from a minimal
// frame on one thread. Each iteration runs both, in turns leading, so they share the machine's moment.
#include "FileUploadServer.h"
#include "Loopback.h"
#include "ScratchFolder.h"
#include "runtime.pb.h"

#include "platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSmallFiles = 2000;
constexpr int kLargeFiles = 3;
// Upload chunk size: a 3,918,506-byte large file goes out as (3,918,506 + 1,048,575) / 1,048,576 =
// 4 chunks, the last of them 772,778 bytes.
constexpr size_t kChunkBytes = 1024 * 1024;
// This file is appended after every other, so the reply naming it closes each timed upload run.
const char kLastFile[] = "zz-last.txt";

struct ProjectFile {
    std::string name;
    std::string content;
};

// Content is computed from the index and byte position only, so every call builds the same
// project; *totalBytes receives the sum of all content sizes.
std::vector<ProjectFile> makeProject(size_t* totalBytes) {
    std::vector<ProjectFile> files;
    size_t total = 0;
    for (int i = 0; i < kSmallFiles; ++i) {
        // Small files cycle from 1 to 8 KiB: i = 0 gives 1 KiB, i = 7 gives 8 KiB and i = 8 starts
        // again at 1 KiB, so 2,000 files make 250 rounds of 36 KiB, 9,000 KiB in all.
        const size_t size = static_cast<size_t>(i % 8 + 1) * 1024;
        std::string content(size, '\0');
        for (size_t b = 0; b < size; ++b)
            content[b] = static_cast<char>('a' + (b * 7 + static_cast<size_t>(i)) % 26);
        // There are 20 part folders, each holding 100 unit folders with one file apiece; i = 45
        // becomes src/part5/unit2/file45.lua, so every small file needs a folder of its own.
        files.push_back({"src/part" + std::to_string(i % 20) + "/unit" + std::to_string(i / 20) + "/file" +
                             std::to_string(i) + ".lua",
                         content});
        total += size;
    }
    // (20,971,520 − 9,216,000) / 3 = 3,918,506 bytes each after truncation, so the three large
    // files together fall 2 bytes short of filling 20 MiB.
    const size_t large = (20u * 1024 * 1024 - total) / kLargeFiles;
    for (int i = 0; i < kLargeFiles; ++i) {
        std::string content(large, '\0');
        for (size_t b = 0; b < large; ++b)
            content[b] = static_cast<char>((b * 131 + static_cast<size_t>(i)) & 0xFF);
        files.push_back({"res/big" + std::to_string(i) + ".bin", content});
        total += large;
    }
    // The last file holds the 4-byte "done", hence the + 4 below, which makes 20,971,522 bytes in
    // all.
    files.push_back({kLastFile, "done"});
    *totalBytes = total + 4;
    return files;
}

// Only the low 16 bits of value are written, low byte first: 0x1234 is written as 0x34 then 0x12.
void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The upload service's requests for the whole project: large files in 1 MiB chunks.
std::string uploadStream(const std::vector<ProjectFile>& files) {
    std::string out;
    for (const ProjectFile& file : files) {
        // Every file gets at least one chunk, so an empty file still sends one header with zero
        // content bytes.
        const size_t count = std::max<size_t>(1, (file.content.size() + kChunkBytes - 1) / kChunkBytes);
        for (size_t seq = 1; seq <= count; ++seq) {
            const size_t from = (seq - 1) * kChunkBytes;
            // The length is the rest of the file, capped at one chunk; the inner min keeps the
            // subtraction from going below zero.
            const size_t length =
                std::min(kChunkBytes, file.content.size() - std::min(from, file.content.size()));
            runtime::FileSendProtos header;
            header.set_file_name(file.name);
            header.set_package_seq(static_cast<int>(seq));
            header.set_package_count(static_cast<int>(count));
            header.set_content_size(length);
            header.set_compress_type(runtime::FileSendProtos::NO_COMPRESS);
            header.set_modified_time(1700000000);
            const std::string bytes = header.SerializeAsString();
            // Each frame is the tag, a 16-bit zero, the 16-bit header length, the serialized
            // header, and then length content bytes.
            out += "RuntimeSend:";
            put16(out, 0);
            put16(out, static_cast<unsigned>(bytes.size()));
            out += bytes;
            out.append(file.content, from, length);
        }
    }
    return out;
}

// The plain receiver's frames: name length, name, 64-bit size, content; a zero name length ends.
std::string plainStream(const std::vector<ProjectFile>& files) {
    std::string out;
    for (const ProjectFile& file : files) {
        put16(out, static_cast<unsigned>(file.name.size()));
        out += file.name;
        const uint64_t size = file.content.size();
        // The size goes out in the machine's own byte order, which the receiver, running on the
        // same machine, reads back unchanged.
        out.append(reinterpret_cast<const char*>(&size), sizeof size);
        out += file.content;
    }
    // A zero name length after the last file tells the receiver to answer E and stop.
    put16(out, 0);
    return out;
}

// Loops over partial recv results; it returns false on an error or when the peer closes before n
// bytes have arrived.
bool readAll(int fd, void* buffer, size_t n) {
    auto* p = static_cast<char*>(buffer);
    while (n > 0) {
        ssize_t got = recv(fd, p, n, 0);
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// MSG_NOSIGNAL turns a closed peer into an error return instead of a signal; on any failure the
// rest is dropped, and the reading side then never sees its final answer.
void sendAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Seconds until the last file was answered, or -1.
double runUpload(const std::string& stream) {
    FileUploadServer* server = FileUploadServer::getInstance();
    int port = 0;
    const int listener = openLoopbackListener(&port);
    if (listener < 0 || !server->startThreads(listener)) return -1;
    // Timing starts before the connect, so connection setup counts toward each run.
    const auto start = Clock::now();
    const int fd = connectLoopback(port);
    // Sending runs on its own thread so that this thread can read replies while the stream is
    // still going out.
    std::thread sender([&] { sendAll(fd, stream); });
    bool done = false;
    for (;;) {
        unsigned char head[18];
        if (!readAll(fd, head, sizeof head)) break;
        // Each reply is an 18-byte head whose last two bytes give the message length, low byte
        // first, followed by that many bytes of FileSendComplete.
        const size_t length = head[16] | (head[17] << 8);
        std::string message(length, '\0');
        if (!readAll(fd, &message[0], length)) break;
        runtime::FileSendComplete reply;
        // A reply that does not parse, or that reports anything but SUCCESS, ends the wait with
        // done still false, so the run returns -1.
        if (!reply.ParseFromString(message) || reply.result() != runtime::FileSendComplete::SUCCESS) break;
        if (reply.file_name() == kLastFile) {
            done = true;
            break;
        }
    }
    // Time is taken at the last answer, so the joins and shutdown below are left out of the
    // returned seconds.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sender.join();
    close(fd);
    server->stopThreads();
    return done ? seconds : -1;
}

// The plain receiver: one thread reading frames and writing each file with its folders made on the way.
void plainReceiver(int listener, const std::string& root) {
    // Only one connection is accepted, and the listener is closed at once.
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    close(listener);
    if (fd < 0) return;
    std::string content;
    for (;;) {
        unsigned char lengthBytes[2];
        if (!readAll(fd, lengthBytes, 2)) break;
        const size_t nameLength = lengthBytes[0] | (lengthBytes[1] << 8);
        // A zero name length is the end mark; E tells the client that every file has been written.
        if (nameLength == 0) {
            send(fd, "E", 1, MSG_NOSIGNAL);
            break;
        }
        std::string name(nameLength, '\0');
        uint64_t size = 0;
        if (!readAll(fd, &name[0], nameLength) || !readAll(fd, &size, sizeof size)) break;
        // One buffer is reused for every file and grows only when a file is larger than any before
        // it.
        content.resize(size);
        if (!readAll(fd, &content[0], size)) break;
        const std::string path = root + name;
        // Creates each parent folder in turn, searching from the second character so a leading
        // slash is skipped; mkdir on a folder that already exists just fails. For root
        // /tmp/s/plain/ and src/part5/unit2/file45.lua it tries /tmp, /tmp/s and /tmp/s/plain,
        // then src, part5 and unit2 below that.
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0700);
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out >= 0) {
            ssize_t ignored = write(out, content.data(), content.size());
            (void)ignored;
            close(out);
        }
        // One + goes back per file; the client reads past these until it sees E.
        send(fd, "+", 1, MSG_NOSIGNAL);
    }
    close(fd);
}

double runPlain(const std::string& stream, const std::string& root) {
    int port = 0;
    const int listener = openLoopbackListener(&port);
    if (listener < 0) return -1;
    // The receiver thread takes ownership of the listener and waits in accept before the connect.
    std::thread receiver(plainReceiver, listener, root);
    const auto start = Clock::now();
    const int fd = connectLoopback(port);
    std::thread sender([&] { sendAll(fd, stream); });
    bool done = false;
    char ack;
    // Acks are read one byte at a time; a closed or failed socket before E leaves done false.
    while (recv(fd, &ack, 1, 0) == 1) {
        if (ack == 'E') {
            done = true;
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sender.join();
    close(fd);
    // The receiver ends after sending E or on a failed read, so it is joined last.
    receiver.join();
    return done ? seconds : -1;
}

struct Pair {
    double upload;
    double plain;
};
// Never cleared, so report covers every pair from every time the benchmark function runs.
std::vector<Pair> gRuns;
size_t gProjectBytes = 0;

// v is taken by copy because nth_element reorders it; an even count gives the upper middle, so {4,
// 1, 3, 2} gives 3.
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_Upload20MiBSideBySide(benchmark::State& state) {
    // An empty path means the folder could not be made.
    const ScratchFolder folder("halvora-upload-bench", ScratchFolder::Under::TemporaryFolder);
    if (folder.path().empty()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string& scratch = folder.path();
    cocos2d::FileUtils::getInstance()->setWritablePath(scratch);
    // The writable path is set first, so the instance that getInstance builds next is created
    // after the change, and uploadRoot is read from that instance.
    FileUploadServer::destroyInstance();
    const std::string uploadRoot = FileUploadServer::getInstance()->getWritePath();
    // The path ends in a slash because the receiver appends each name to it directly.
    const std::string plainRoot = scratch + "plain/";
    const std::vector<ProjectFile> project = makeProject(&gProjectBytes);
    // Both streams are built once, before any timing starts.
    const std::string uploads = uploadStream(project), plains = plainStream(project);
    // Empties and remakes both roots so that every run creates all folders and files from nothing.
    auto fresh = [&] {
        removeFolder(uploadRoot);
        removeFolder(plainRoot);
        mkdir(uploadRoot.c_str(), 0700);
        mkdir(plainRoot.c_str(), 0700);
    };
    // Alternates which transfer goes first, so neither one always runs first.
    bool uploadFirst = true;
    double uploadSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        // Clearing the folders is kept out of the timed part.
        state.PauseTiming();
        fresh();
        state.ResumeTiming();
        Pair p{};
        if (uploadFirst) {
            p.upload = runUpload(uploads);
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
            p.plain = runPlain(plains, plainRoot);
        } else {
            p.plain = runPlain(plains, plainRoot);
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
            p.upload = runUpload(uploads);
        }
        uploadFirst = !uploadFirst;
        // One failed transfer ends the whole benchmark, and that pair is not kept.
        if (p.upload < 0 || p.plain < 0) {
            state.SkipWithError("a transfer did not complete");
            break;
        }
        gRuns.push_back(p);
        uploadSeconds += p.upload;
        plainSeconds += p.plain;
    }
    // The MiB each side moved over all iterations, about 20.0 MiB times the iteration count, is
    // divided by that side's summed seconds below.
    const double mib =
        static_cast<double>(gProjectBytes) / (1024.0 * 1024.0) * static_cast<double>(state.iterations());
    state.counters["upload service MiB/s"] = uploadSeconds > 0 ? mib / uploadSeconds : 0;
    state.counters["plain receiver MiB/s"] = plainSeconds > 0 ? mib / plainSeconds : 0;
    // Releases the server and clears the writable path, so later code sees neither this instance
    // nor the scratch folder.
    FileUploadServer::destroyInstance();
    cocos2d::FileUtils::getInstance()->setWritablePath("");
}

// Uses wall-clock time because the work runs on other threads, and collects at least five seconds
// of runs.
BENCHMARK(BM_Upload20MiBSideBySide)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

void report() {
    std::vector<double> upload, plain, ratio;
    for (const Pair& p : gRuns) {
        upload.push_back(p.upload);
        plain.push_back(p.plain);
        // Plain seconds over upload seconds equals upload throughput over plain throughput: 0.1 s
        // plain and 0.2 s upload give 0.5, printed as 50%.
        ratio.push_back(p.plain / p.upload);
    }
    // With no completed pairs, nothing is printed.
    if (ratio.empty()) return;
    const double mib = static_cast<double>(gProjectBytes) / (1024.0 * 1024.0);
    std::printf(
        "Upload of %.1f MiB (%d small files, %d large), %zu paired runs: upload service %.0f MiB/s, plain "
        "receiver %.0f MiB/s (medians); the service's throughput = %.0f%% of plain (median of the pairs)\n",
        mib, kSmallFiles, kLargeFiles, ratio.size(), mib / medianOf(upload), mib / medianOf(plain),
        100.0 * medianOf(ratio));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The service logs a line per answered file; they go nowhere here, at the cost of the same writes.
    const int savedStderr = dup(2);
    // If /dev/null cannot be opened, stderr stays as it was.
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0) dup2(devNull, 2);
    benchmark::RunSpecifiedBenchmarks();
    // stderr is restored before Shutdown and report, so anything written after the runs still
    // reaches it.
    if (savedStderr >= 0) dup2(savedStderr, 2);
    benchmark::Shutdown();
    report();
    return 0;
}
