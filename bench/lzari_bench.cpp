// LZARI decoding: ours against the plain 1989 structure, with zlib's inflate of the same data for scale.
#include "Socket/LZARI.h"
#include "lzari_baseline.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lobby-like text: chat lines, names and numbers, varied enough that the model keeps adapting.
std::vector<std::uint8_t> textPayload(std::size_t n) {
    // r % 26 picks a word, covering all 26 entries.
    static const char* words[] = {"player", "table",   "round", "bet",  "fold", "raise", "seat",
                                  "lobby",  "room",    "score", "win",  "lose", "gold",  "coins",
                                  "ready",  "waiting", "the",   "a",    "and",  "of",    "to",
                                  "in",     "is",      "you",   "your", "turn"};
    std::vector<std::uint8_t> out;
    // A fixed seed makes every run build the same payload.
    unsigned seed = 12345;
    while (out.size() < n) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits of each step; one value in seven becomes a number below 10000, and
        // one in eleven also ends a line.
        unsigned r = seed >> 16;
        std::string w = words[r % 26];
        if (r % 7 == 0) w = std::to_string(r % 10000);
        if (r % 11 == 0) w += ".\n";
        for (char c : w)
            out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(' ');
    }
    // Trims the last word so the payload is exactly n bytes.
    out.resize(n);
    return out;
}

// The raw payload, its LZARI stream and its zlib stream.
struct Sample {
    std::vector<std::uint8_t> data, stream, deflated;
};

// Looks the sample up by size, building and checking it on first request so that set-up stays out
// of the timings.
const Sample& sample(std::size_t n) {
    static std::vector<std::pair<std::size_t, Sample>> cache;
    for (auto& e : cache) {
        if (e.first == n) return e.second;
    }
    Sample s;
    s.data = textPayload(n);
    _LZARI::LZARI coder;
    const std::uint8_t* out;
    std::size_t len;
    coder.CompressMemory(s.data.data(), s.data.size(), out, len);
    s.stream.assign(out, out + len);
    // compressBound sizes the buffer for the worst case; it is then cut to the length compress2
    // reports at level 9.
    uLongf dl = compressBound(n);
    s.deflated.resize(dl);
    compress2(s.deflated.data(), &dl, s.data.data(), n, 9);
    s.deflated.resize(dl);
    // Both decoders must agree with the data before anything is timed.
    std::vector<std::uint8_t> check;
    lzari_baseline::Decoder().decode(s.stream.data(), s.stream.size(), check);
    const std::uint8_t* ours;
    std::size_t oursLen;
    _LZARI::LZARI().DecompressMemory(s.stream.data(), s.stream.size(), ours, oursLen);
    _LZARI::LZARI again;
    again.DecompressMemory(s.stream.data(), s.stream.size(), ours, oursLen);
    // Aborts rather than time a decoder whose output is wrong.
    if (check != s.data || std::vector<std::uint8_t>(ours, ours + oursLen) != s.data) {
        std::fprintf(stderr, "decoders disagree on %zu bytes\n", n);
        std::abort();
    }
    cache.emplace_back(n, std::move(s));
    return cache.back().second;
}

// Set-up included: a fresh coder per stream, as the connection does per compressed packet.
void BM_Ours(benchmark::State& state) {
    const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        _LZARI::LZARI coder;
        const std::uint8_t* out;
        std::size_t n;
        coder.DecompressMemory(s.stream.data(), s.stream.size(), out, n, 65535);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Baseline1989(benchmark::State& state) {
    const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The reference decoder's tables take about 25 KB, so it lives on the heap, made fresh
        // each pass like the coder above.
        auto decoder = std::make_unique<lzari_baseline::Decoder>();
        std::vector<std::uint8_t> out;
        decoder->decode(s.stream.data(), s.stream.size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_ZlibInflate(benchmark::State& state) {
    const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
    // Allocated once, so zlib's timing leaves out the output buffer; n is reset each pass because
    // uncompress overwrites it with the length produced.
    std::vector<std::uint8_t> out(s.data.size());
    for (auto _ : state) {
        uLongf n = out.size();
        uncompress(out.data(), &n, s.deflated.data(), s.deflated.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

// Each runs at 500 and 65535 bytes, with throughput counted on the uncompressed size.
BENCHMARK(BM_Ours)->Arg(500)->Arg(65535);
BENCHMARK(BM_Baseline1989)->Arg(500)->Arg(65535);
BENCHMARK(BM_ZlibInflate)->Arg(500)->Arg(65535);
BENCHMARK_MAIN();
