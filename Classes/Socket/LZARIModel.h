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

// Cumulative frequencies of the match positions, descending: pos[i] = sum over j > i of 10000 / (j + 200).
struct PositionTable {
    std::array<std::uint16_t, N + 1> cum{};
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
// so the answer for the group's largest x is a lower bound for the whole group.
struct PositionStarts {
    static constexpr int kShift = 2;
    std::array<std::uint16_t, (kPositionTotal >> kShift) + 1> first{};
    constexpr PositionStarts() {
        int p = N - 1;
        for (int b = 0; b < static_cast<int>(first.size()); ++b) {
            std::uint32_t x = (static_cast<std::uint32_t>(b) << kShift) + (1u << kShift) - 1;
            while (p > 0 && kPositions.cum[p] <= x)
                --p;
            first[b] = static_cast<std::uint16_t>(p);
        }
    }
};
inline constexpr PositionStarts kPositionStarts{};

// Index of the position whose interval holds x: the number of i in 1..N-1 with cum[i] > x.
inline int findPosition(std::uint32_t x) {
    if (x >= kPositionTotal) return 0;  // only a corrupt stream gets here
    int p = kPositionStarts.first[x >> PositionStarts::kShift];
    while (kPositions.cum[p + 1] > x)
        ++p;
    return p;
}

// The adaptive character model. Symbols 1..N_CHAR are kept in order of non-increasing frequency; the
// cumulative count above a symbol, cum(s) = sum of freq[j] for j > s, comes from a Fenwick tree indexed by
// N_CHAR - s, so an update and a look-up cost a few steps instead of a walk over every symbol.
class CharModel {
public:
    static constexpr int kTree = 512;  // power of two at least N_CHAR

    constexpr CharModel() {
        for (int sym = 1; sym <= N_CHAR; ++sym) {
            symToChar[sym] = static_cast<std::uint16_t>(sym - 1);
            freq[sym] = 1;
        }
        freq[0] = 0;  // sentinel: differs from every real frequency
        total = N_CHAR;
        rebuild();
    }

    std::uint32_t total = 0;  // cum(0)
    std::array<std::uint32_t, N_CHAR + 1> freq{};
    std::array<std::uint16_t, N_CHAR + 1> symToChar{};

    // cum(sym) for 0 <= sym <= N_CHAR.
    std::uint32_t cum(int sym) const {
        std::uint32_t sum = 0;
        for (int k = N_CHAR - sym; k > 0; k &= k - 1)
            sum += _tree[k];
        return sum;
    }

    // The symbol s with cum(s) <= x < cum(s - 1); 1 when x >= cum(1). Also gives cum(s).
    int find(std::uint32_t x, std::uint32_t& cumBelow) const {
        std::uint32_t pos = 0, rest = x;
        for (std::uint32_t step = kTree / 2; step > 0; step >>= 1) {
            std::uint32_t t = _tree[pos + step];
            bool take = t <= rest;
            pos += take ? step : 0;
            rest -= take ? t : 0;
        }
        if (pos >= static_cast<std::uint32_t>(N_CHAR)) {  // only a corrupt stream gets here
            cumBelow = total - freq[1];
            return 1;
        }
        cumBelow = x - rest;
        return N_CHAR - static_cast<int>(pos);
    }

    // Counts one more occurrence of sym. Its character moves to the first index of equal frequency, which
    // is returned (the character that was there takes index sym).
    int update(int sym) {
        if (total >= MAX_CUM) halve();
        int i = sym;
        if (freq[i - 1] == freq[i]) i = firstWithFrequency(sym);
        if (i < sym) {
            std::uint16_t c = symToChar[i];
            symToChar[i] = symToChar[sym];
            symToChar[sym] = c;
        }
        ++freq[i];
        ++total;
        for (int k = N_CHAR - i + 1; k <= kTree; k += k & -k)
            ++_tree[k];
        return i;
    }

private:
    // Smallest index whose frequency equals freq[sym]; frequencies never increase with the index, so the
    // indices before it are exactly those with a larger frequency. A fixed-step search without branches.
    int firstWithFrequency(int sym) const {
        const std::uint32_t f = freq[sym];
        int p = 0;  // indices 1..p have a larger frequency
        for (int step = kTree / 2; step > 0; step >>= 1) {
            int probe = p + step;
            int safe = probe < sym ? probe : sym;
            p = (probe < sym && freq[safe] > f) ? probe : p;
        }
        return p + 1;
    }

    void halve() {
        total = 0;
        for (int sym = 1; sym <= N_CHAR; ++sym) {
            freq[sym] = (freq[sym] + 1) >> 1;
            total += freq[sym];
        }
        rebuild();
    }

    constexpr void rebuild() {
        for (int k = 0; k <= kTree; ++k)
            _tree[k] = 0;
        for (int sym = 1; sym <= N_CHAR; ++sym)
            _tree[N_CHAR - sym + 1] = freq[sym];
        for (int k = 1; k <= kTree; ++k) {
            int parent = k + (k & -k);
            if (parent <= kTree) _tree[parent] += _tree[k];
        }
    }

    std::array<std::uint32_t, kTree + 1> _tree{};
};

}  // namespace model
}  // namespace _LZARI
