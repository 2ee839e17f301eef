// The probability models of LZARI: the adaptive character model and the static match-position model.
#pragma once

#include <array>
#include <cstdint>

namespace _LZARI {
namespace model {

constexpr int N = 4096;                      // ring buffer size
constexpr int F = 60;                        // longest match
constexpr int THRESHOLD = 2;                 // matches this short or shorter are coded as literals
constexpr int N_CHAR = 256 - THRESHOLD + F;  // literals, then match lengths 3..60
constexpr std::uint32_t M = 15;
constexpr std::uint32_t Q1 = 1u << M;
constexpr std::uint32_t Q2 = 2 * Q1;
constexpr std::uint32_t Q3 = 3 * Q1;
constexpr std::uint32_t Q4 = 4 * Q1;
constexpr std::uint32_t MAX_CUM = Q1 - 1;

// How many positions after its group's start the search for a position may go (see PositionStarts).
constexpr int kPositionSteps = 2;

// Cumulative frequencies of the match positions, descending: pos[i] = sum over j > i of 10000 / (j + 200).
// Zeros after cum[N] let a search read its group's positions without a bound test.
struct PositionTable {
    std::array<std::uint16_t, N + 1 + kPositionSteps> cum{};
    constexpr PositionTable() {
        cum[N] = 0;
        for (int i = N; i >= 1; --i)
            cum[i - 1] = static_cast<std::uint16_t>(cum[i] + 10000 / (i + 200));
    }
};
inline constexpr PositionTable kPositions{};
constexpr std::uint32_t kPositionTotal = kPositions.cum[0];
static_assert(kPositionTotal < Q1, "the position model must fit the coder's precision");

// Where the search for x's position may start, per group of 4 values of x: positions never increase with x,
// so the answer for the group's largest x is a lower bound for the whole group, and at most kSteps further
// positions can share the group.
struct PositionStarts {
    static constexpr int kShift = 2;
    static constexpr int kSteps = kPositionSteps;
    std::array<std::uint16_t, (kPositionTotal >> kShift) + 1> first{};
    int widest = 0;
    constexpr PositionStarts() {
        int p = N - 1;
        for (int b = 0; b < static_cast<int>(first.size()); ++b) {
            std::uint32_t x = (static_cast<std::uint32_t>(b) << kShift) + (1u << kShift) - 1;
            while (p > 0 && kPositions.cum[p] <= x)
                --p;
            first[b] = static_cast<std::uint16_t>(p);
        }
        for (std::uint32_t x = 0; x < kPositionTotal; ++x) {
            int q = first[x >> kShift];
            int start = q;
            while (kPositions.cum[q + 1] > x)
                ++q;
            if (q - start > widest) widest = q - start;
        }
    }
};
inline constexpr PositionStarts kPositionStarts{};
static_assert(kPositionStarts.widest <= PositionStarts::kSteps, "a group spans more positions than searched");

// The position whose interval holds x (the number of i in 1..N-1 with cum[i] > x), and its interval's bounds
// cum[p] and cum[p + 1]. The group's positions are read at once and the right ones picked by comparisons, so
// no read waits for another.
struct PositionInterval {
    int p;
    std::uint32_t upper, lower;
};
inline PositionInterval findPosition(std::uint32_t x) {
    static_assert(PositionStarts::kSteps == 2, "the picks below take at most two steps");
    if (x >= kPositionTotal) return {0, kPositions.cum[0], kPositions.cum[1]};  // only a corrupt stream
    const int start = kPositionStarts.first[x >> PositionStarts::kShift];
    const std::uint16_t* c = &kPositions.cum[static_cast<std::size_t>(start)];
    const std::uint32_t c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3];
    const bool one = c1 > x, two = c2 > x;  // descending: two only with one
    return {start + one + two, two ? c2 : one ? c1 : c0, two ? c3 : one ? c2 : c1};
}

// The adaptive character model. Symbols 1..N_CHAR are kept in order of non-increasing frequency, so the
// frequent ones come first; cum(s), the count of the symbols after s, is found by walking 16-symbol blocks
// from the front, which stops early for the frequent symbols, and an update touches one frequency and one
// block sum instead of every count before it.
class CharModel {
public:
    static constexpr int kBlock = 16;
    static constexpr int kBlocks = (N_CHAR + kBlock - 1) / kBlock;
    static constexpr int kSlots = kBlocks * kBlock + 1;  // symbols past N_CHAR have frequency 0

    constexpr CharModel() {
        for (int sym = 1; sym <= N_CHAR; ++sym) {
            symToChar[sym] = static_cast<std::uint16_t>(sym - 1);
            freq[sym] = 1;
        }
        freq[0] = 0;  // sentinel: differs from every real frequency
        rebuild();
    }

    std::uint32_t total = 0;  // cum(0)
    std::array<std::uint32_t, kSlots> freq{};
    std::array<std::uint16_t, N_CHAR + 1> symToChar{};

    // cum(sym) for 0 <= sym <= N_CHAR.
    std::uint32_t cum(int sym) const {
        std::uint32_t before = 0;  // frequencies of the symbols 1..sym
        int b = 0;
        for (; (b + 1) * kBlock <= sym; ++b)
            before += _block[b];
        for (int s = b * kBlock + 1; s <= sym; ++s)
            before += freq[s];
        return total - before;
    }

    // The symbol s with cum(s) <= x < cum(s - 1); 1 when x >= total, which only a corrupt stream gives. Also
    // gives cum(s).
    int find(std::uint32_t x, std::uint32_t& cumBelow) const {
        if (x >= total) {
            cumBelow = total - freq[1];
            return 1;
        }
        // The first s whose frequencies 1..s reach y: the walk never passes the last block, whose sum is
        // at least what is left. cum(s) comes from the frequencies walked over, not from x: then only the
        // walk's branches wait for the division that gave x, and they are predicted.
        std::uint32_t y = total - x;
        std::uint32_t passed = 0;
        int b = 0;
        for (; y > _block[b]; ++b) {
            y -= _block[b];
            passed += _block[b];
        }
        int s = b * kBlock + 1;
        for (; y > freq[s]; ++s) {
            y -= freq[s];
            passed += freq[s];
        }
        cumBelow = total - passed - freq[s];
        return s;
    }

    // Counts one more occurrence of sym. Its character moves to the first index of equal frequency, which
    // is returned (the character that was there takes index sym).
    [[gnu::always_inline]] int update(int sym) {
        if (total >= MAX_CUM) halve();
        const std::uint32_t f = freq[sym];
        int i = sym;
        if (freq[i - 1] == f) i = f < kRuns ? _runStart[f] : firstWithFrequency(sym);
        // i leaves the front of the run of f and joins (or starts) the run of f + 1.
        if (f < kRuns) _runStart[f] = static_cast<std::uint16_t>(i + 1);
        if (f + 1 < kRuns && freq[i - 1] != f + 1) _runStart[f + 1] = static_cast<std::uint16_t>(i);
        if (i < sym) {
            std::uint16_t c = symToChar[i];
            symToChar[i] = symToChar[sym];
            symToChar[sym] = c;
        }
        ++freq[i];
        ++_block[(i - 1) / kBlock];
        ++total;
        return i;
    }

private:
    // Smallest index whose frequency equals freq[sym]; frequencies never increase with the index, so the
    // indices before it are exactly those with a larger frequency.
    int firstWithFrequency(int sym) const {
        const std::uint32_t f = freq[sym];
        int lo = 1, hi = sym;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (freq[mid] > f) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return lo;
    }

    void halve() {
        for (int sym = 1; sym <= N_CHAR; ++sym)
            freq[sym] = (freq[sym] + 1) >> 1;
        rebuild();
    }

    constexpr void rebuild() {
        total = 0;
        for (int b = 0; b < kBlocks; ++b)
            _block[b] = 0;
        for (int sym = 1; sym <= N_CHAR; ++sym) {
            _block[(sym - 1) / kBlock] += freq[sym];
            total += freq[sym];
        }
        for (int sym = N_CHAR; sym >= 1; --sym) {
            if (freq[sym] < kRuns) _runStart[freq[sym]] = static_cast<std::uint16_t>(sym);
        }
    }

    std::array<std::uint32_t, kBlocks> _block{};
    // First index of the run of each small frequency, valid while the run is not empty; frequencies from
    // kRuns on are found by searching.
    static constexpr std::uint32_t kRuns = 128;
    std::array<std::uint16_t, kRuns> _runStart{};
};

}  // namespace model
}  // namespace _LZARI
