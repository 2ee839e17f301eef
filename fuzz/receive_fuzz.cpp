// Fuzz target: arbitrary bytes as the server's stream, received in pieces whose sizes the fuzzer picks.
// The packets and the ending must not depend on how the stream was split.
#include "Socket/PacketReader.h"

#include "fuzz_scrambler_constants.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const halvora::ScramblerSettings kSettings = fuzzScramblerSettings();

struct Outcome {
    std::vector<std::string> packets;
    const char* error = nullptr;
};

// Feeds the stream in pieces of the given sizes (cycled); 0 means "as much as fits".
Outcome run(const std::uint8_t* data, std::size_t size, const std::vector<std::size_t>& pieces) {
    PacketUnscrambler unscrambler(kSettings);
    PacketReader reader(unscrambler);
    Outcome out;
    auto sink = [&out](const TCP_Packet& p) {
        if (p.wDataSize > SOCKET_BODY_MAX) std::abort();
        std::string s(reinterpret_cast<const char*>(&p), 8);
        s.append(reinterpret_cast<const char*>(p.cbBuffer), p.wDataSize);
        out.packets.push_back(s);
        return true;
    };
    std::size_t at = 0, k = 0;
    while (at < size && !out.error) {
        std::size_t want = pieces.empty() ? 0 : pieces[k++ % pieces.size()];
        std::size_t n = reader.spaceSize();
        if (n == 0) std::abort();  // the buffer always has room for a whole packet
        if (want && want < n) n = want;
        if (n > size - at) n = size - at;
        std::memcpy(reader.space(), data + at, n);
        at += n;
        out.error = reader.received(n, sink);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first bytes choose the piece sizes; the rest is the stream.
    std::vector<std::size_t> pieces;
    std::size_t head = size ? 1 + data[0] % 8 : 0;
    if (head > size) head = size;
    for (std::size_t i = 1; i < head; ++i)
        pieces.push_back(1 + data[i] % 64);
    const std::uint8_t* stream = data + head;
    std::size_t length = size - head;
    Outcome split = run(stream, length, pieces);
    Outcome whole = run(stream, length, {});
    if (split.packets != whole.packets) std::abort();
    if ((split.error == nullptr) != (whole.error == nullptr)) std::abort();
    if (split.error && std::string(split.error) != whole.error) std::abort();
    return 0;
}
