// Receive throughput of a game-server connection (network thread, unscrambling, event queue, main-thread
// delivery) beside a plain recv loop reading the same loopback stream with the same buffer size.
#include "Settings/Settings.h"
#include "Socket/ClientSocket.h"
#include "Socket/Packet.h"
#include "Socket/Scrambler.h"

#include "TestHooks.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kBody = SOCKET_PACKET_MAX - SOCKET_HEAD_SIZE;  // 2030: every packet is 2038 bytes
constexpr std::uint32_t kPackets = 16384;                            // about 33 MB per connection
constexpr std::uint16_t kMain = 7, kSub = 8;

// The server's side of a connection: kPackets packets, each carrying its index in its first four body
// bytes. A server never adds the seed, so the seed the sending code puts into the first packet is cut out
// again; the keys then are those of a server that has seen the client's first packet.
std::vector<std::uint8_t> buildStream() {
    const halvora::ScramblerSettings& s = halvora::Settings::get().scrambler;
    PacketScrambler scrambler(s);
    PacketUnscrambler unused(s);
    std::vector<std::uint8_t> stream;
    stream.reserve(kPackets * SOCKET_PACKET_MAX);
    alignas(4) std::uint8_t packet[SOCKET_PACKET_BUFFER];
    for (std::uint32_t i = 0; i < kPackets; ++i) {
        writeU16(packet + 4, kMain);
        writeU16(packet + 6, kSub);
        for (std::size_t k = 0; k < kBody; ++k)
            packet[SOCKET_HEAD_SIZE + k] = static_cast<std::uint8_t>(i * 31 + k);
        writeU32(packet + SOCKET_HEAD_SIZE, i);
        std::size_t length = scrambler.scramble(packet, SOCKET_PACKET_MAX, unused);
        if (i == 0) {
            std::memmove(packet + SOCKET_HEAD_SIZE, packet + SOCKET_HEAD_SIZE + SOCKET_SEED_SIZE, kBody);
            length = SOCKET_PACKET_MAX;
            writeU16(packet, static_cast<std::uint16_t>(length));
        }
        stream.insert(stream.end(), packet, packet + length);
    }
    return stream;
}

// Serves every accepted connection in turn: reads the client's first packet (which seeds the client's
// receive key), then writes the whole stream as fast as the socket takes it.
class Sender {
public:
    Sender() : _stream(buildStream()) {
        _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&addr), length) != 0 ||
            listen(_listener, 4) != 0 ||
            getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
            std::perror("sender listener");
            std::exit(1);
        }
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~Sender() {
        _stopping = true;
        shutdown(_listener, SHUT_RDWR);  // wakes accept
        _thread.join();
        close(_listener);
    }
    int port() const { return _port; }
    std::size_t bytes() const { return _stream.size(); }

private:
    static bool readExactly(int fd, std::uint8_t* p, std::size_t n) {
        while (n > 0) {
            ssize_t r = recv(fd, p, n, 0);
            if (r <= 0) return false;
            p += r;
            n -= static_cast<std::size_t>(r);
        }
        return true;
    }

    void serve() {
        while (!_stopping) {
            int fd = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::uint8_t hello[SOCKET_PACKET_BUFFER];
            if (readExactly(fd, hello, 2) && readU16(hello) >= SOCKET_HEAD_SIZE &&
                readU16(hello) <= sizeof hello && readExactly(fd, hello + 2, readU16(hello) - 2u)) {
                std::size_t sent = 0;
                while (sent < _stream.size()) {
                    ssize_t n = send(fd, _stream.data() + sent,
                                     std::min<std::size_t>(65536, _stream.size() - sent), MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<std::size_t>(n);
                }
                // Closing with unread bytes (a keep-alive probe, say) would reset the connection and drop
                // what is still in flight, so the server waits for the client's close.
                shutdown(fd, SHUT_WR);
                while (recv(fd, hello, sizeof hello, 0) > 0) {
                }
            }
            close(fd);
        }
    }

    std::vector<std::uint8_t> _stream;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

Sender& sender() {
    static Sender s;
    return s;
}

std::map<std::string, double> gMegabytesPerSecond;  // best run of each benchmark, for the closing ratios

void record(benchmark::State& state, const std::string& name, double seconds) {
    const double rate = static_cast<double>(sender().bytes()) * state.iterations() / seconds / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(sender().bytes()) * state.iterations());
    double& best = gMegabytesPerSecond[name];
    if (rate > best) best = rate;
}

// Our receive path: the connection's own network thread cuts, unscrambles and queues; the main thread steps
// frames back to back (no pacing), each delivering up to the queue's per-frame share to the read handler.
void BM_ConnectionReceive(benchmark::State& state) {
    Sender& server = sender();
    CClientSocket* socket = new CClientSocket();
    int connected = -2;
    std::uint32_t reads = 0, wrong = 0;
    bool closed = false;
    socket->SetCallBack([&](int code) { connected = code; },
                        [&](std::uint16_t main, std::uint16_t sub, const void* data, std::uint16_t size) {
                            if (main != kMain || sub != kSub || size != kBody ||
                                readU32(static_cast<const std::uint8_t*>(data)) != reads)
                                ++wrong;
                            ++reads;
                            return true;
                        },
                        [&] { closed = true; });
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        connected = -2;
        reads = wrong = 0;
        closed = false;
        bool ok = socket->Connect("127.0.0.1", server.port(), 3600) &&
                  cocos2d::testhooks::runUntil([&] { return connected != -2; }, 1 << 30, 10.0, 0.0001f) &&
                  connected == 0;
        const std::uint32_t hello = 0;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        ok = ok && socket->SendData(1, 1, &hello, sizeof hello);
        auto deadline = start + std::chrono::seconds(60);
        while (ok && reads < kPackets && !closed && std::chrono::steady_clock::now() < deadline) {
            const std::uint32_t before = reads;
            cocos2d::testhooks::stepFrame(0.0001f);
            // An empty frame gives the core away, so a busy machine does not starve the network thread.
            if (reads == before) std::this_thread::yield();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string reason = socket->GetEndReason();
        socket->Close(false);
        if (!ok || reads != kPackets || wrong != 0) {
            state.SkipWithError(("received " + std::to_string(reads) + " packets, " + std::to_string(wrong) +
                                 " wrong; " + reason)
                                    .c_str());
            break;
        }
    }
    socket->release();
    if (seconds > 0) record(state, "connection", seconds);
}

// The floor: a blocking recv loop into a buffer of the same size, counting bytes and nothing else. Arg 1
// gives its socket the same small receive buffer as the connection's; arg 0 leaves the system's default.
void BM_PlainRecv(benchmark::State& state) {
    Sender& server = sender();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (state.range(0)) {
            int size = static_cast<int>(SOCKET_RECV_BUFFER);
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        }
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(server.port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        std::uint8_t hello[12] = {12};
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        ok = ok && send(fd, hello, sizeof hello, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof hello);
        std::uint8_t buffer[SOCKET_RECV_BUFFER];
        std::size_t total = 0;
        while (ok && total < server.bytes()) {
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
        }
        benchmark::DoNotOptimize(buffer);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        close(fd);
        if (total != server.bytes()) {
            state.SkipWithError(("received " + std::to_string(total) + " bytes").c_str());
            break;
        }
    }
    if (seconds > 0)
        record(state, state.range(0) ? "plain, same SO_RCVBUF" : "plain, default SO_RCVBUF", seconds);
}

BENCHMARK(BM_ConnectionReceive)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainRecv)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    // The scrambler constants come from the settings file; the test fixture's when none is given.
    setenv("HALVORA_SETTINGS", HALVORA_SOURCE_DIR "/tests/fixtures/settings.json", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ours = gMegabytesPerSecond["connection"];
    for (const char* plain : {"plain, same SO_RCVBUF", "plain, default SO_RCVBUF"}) {
        const double floor = gMegabytesPerSecond[plain];
        if (ours > 0 && floor > 0)
            std::printf("best runs: connection %.0f MB/s = %.0f%% of %s (%.0f MB/s)\n", ours,
                        100.0 * ours / floor, plain, floor);
    }
    return 0;
}
