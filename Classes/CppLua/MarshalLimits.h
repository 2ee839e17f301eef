// Caps of the record marshalling layer, each with its reason.
#pragma once

#include <cstddef>
#include <cstdint>

// Array dimensions of one depict line; brackets after the tenth are ignored.
constexpr int MAX_VAR_ARRAY = 10;

namespace marshal {

// One array dimension: a depict text from a script may write any digits; larger values saturate here, and
// every loop over a dimension also stops at the end of the record or of the table.
constexpr int kMaxDimension = 65535;

// Identifier widths of the record descriptions; longer names are refused (the field fails), never cut.
constexpr std::size_t kMaxTypeName = 31;
constexpr std::size_t kMaxFieldName = 63;
constexpr std::size_t kMaxPathComponent = 49;

// A custom type's declared alignment; a larger "MaxAlignment" saturates here.
constexpr int kMaxCustomAlignment = 64;

// Nesting of custom types: records deeper than this fail, so a self-referencing type cannot exhaust the C
// stack.
constexpr int kMaxNesting = 32;

// Lua stack slots one nesting or array level needs (table, key, value, type look-up and spares).
constexpr int kStackSlotsPerLevel = 8;

// Array entries that take no room (an empty custom type, "char" of width 0) repeat without end; after this
// many in one call every further level stops after its first such entry.
constexpr std::int64_t kZeroSizeBudget = 4096;

// Custom fields that take no room can still branch (a type holding itself several times); after this many in
// one call the pass gives up: the decoder fails the field, the encoder stops with a failure.
constexpr std::int64_t kEmptyFieldBudget = 4096;

// Parsed depict texts kept for reuse, and the longest text worth keeping.
constexpr std::size_t kDepictCacheEntries = 256;
constexpr std::size_t kDepictCacheMaxText = 64 * 1024;

}  // namespace marshal
