// Caps and time-outs of the application layer, each with its reason. The packet format's own sizes, which the
// game servers share, are in Socket/Packet.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// Game-server connection (CClientSocket) and the scripts' cs.Socket.

// The host text's room in the connection record; a longer host is refused, never cut.
constexpr std::size_t kClientSocketHostMax = 99;
// The keep-alive time-out of a connection that was never connected.
constexpr std::uint32_t kKeepAliveSecondsBeforeConnect = 99;
// The keep-alive time-out of cs.Socket:connect when the script gives none.
constexpr int kScriptKeepAliveSeconds = 3;
// A connect attempt that neither succeeds nor fails within this gives up; the scripts then see -1.
constexpr int kClientSocketConnectTimeoutMs = 20000;
// Sends run on the main thread: a peer that stops reading may cost one frame this much, and then the
// connection, never a frozen frame loop.
constexpr int kClientSocketSendDeadlineMs = 250;
// A socket the scripts deleted stays in memory this long, so its ended network thread never meets freed
// memory.
constexpr float kSocketDeleteDelaySeconds = 30.0f;

// Events a network thread may queue while no free buffer is pooled; keeps a flood from eating memory.
constexpr std::size_t kQueuedEventsWithoutFreeBuffer = 500;
// Events handed to the main thread per frame; keeps a burst from stalling a frame.
constexpr std::size_t kEventsPerFrame = 20;

// The polled client (ComSocket) and the link-speed test built on it.

// The host text's room; a longer host is refused.
constexpr std::size_t kComSocketHostMax = 32;
// Bytes queued for sending before a send must wait for the next poll; what still does not fit closes.
constexpr std::size_t kStreamSendBuffer = 8192;
// Received bytes held before they are cut into packets.
constexpr std::size_t kStreamReceiveRing = 65536;
// The largest packet cut from the ring; a larger size field means the stream lost its framing.
constexpr std::size_t kComSocketPacketMax = 2062;
// A polled client's connect waits no longer.
constexpr int kComSocketConnectTimeoutSeconds = 3;
// Addresses one link test takes from the script's list; further ones are ignored.
constexpr std::size_t kLinkTestSlots = 20;
// One address of the link test with its terminating zero.
constexpr std::size_t kLinkTestHostSlot = 32;
// An address whose server has not answered the probe by then counts as failed.
constexpr int kLinkTestAnswerTimeoutMs = 4000;
// How often a link-test thread polls its socket.
constexpr int kLinkTestPollIntervalMs = 10;

// Record marshalling between Lua tables and binary records.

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
// Field-name tables a Lua state keeps for parsed depict texts; past this many it starts afresh, so texts that
// come and go do not pile up.
constexpr int kFieldKeyTables = 1024;

}  // namespace marshal

// Platform services.

// Clipboard text handed to the scripts, in bytes; longer text is cut on a character boundary.
constexpr std::size_t kClipboardTextMax = 255;
// Data files are read into a buffer of this size, so they hold at most one byte less.
constexpr std::size_t kDatFileBufferSize = 0x80000;
// Longest archive entry name, its terminating zero included; an entry with a longer name is skipped, not cut.
constexpr std::size_t kZipEntryNameBuffer = 512;
// The program log is emptied when it is opened at this size or larger.
constexpr long kLogFileResetSize = 2 * 1024 * 1024;
// The "wxappid" value of the configuration is read into this much room (its terminating zero included).
constexpr std::size_t kAppIdCapacity = 128;

// At most this much of the customer-service page is read; the chat link must lie within it.
constexpr std::size_t kChatPageBytes = 2048;
// Desktop helpers answer at once; a hung one must not keep the chat launcher's thread.
constexpr auto kChatHelperTimeout = std::chrono::seconds(10);
// Output of a desktop helper read at most; the launcher only needs a line.
constexpr std::size_t kChatHelperOutputMax = 4096;
// The customer-service page: a server that does not answer, or answers too slowly, fails the launch.
constexpr long kChatPageConnectTimeoutMs = 10'000;
constexpr long kChatPageTotalTimeoutMs = 20'000;
