// What the two assets managers share: the bounds of their transfers, small files read back, the search paths.
#pragma once

#include "network/NetworkLimits.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
namespace extension {
namespace update {

// Seconds a wait may last when the script set no connection time-out.
constexpr unsigned int kDefaultConnectionTimeout = 10;
// A version file or a manifest beyond these is refused as it is read back.
constexpr std::size_t kMaxVersionFileBytes = 64u << 10;
constexpr std::size_t kMaxManifestBytes = 8u << 20;

// Every wait (connecting, a body without a byte) ends after `seconds` (0: the default); a whole transfer
// may take up to an hour, and a package or an asset up to 1 GiB.
network::NetworkLimits limitsFor(unsigned int seconds);

// Copies the file at `source` to root/name, confined as confined::openForWriting confines it; false when it
// could not be copied whole or `cancelled` was raised.
bool copyFileInto(const std::string& source, const std::string& root, const std::string& name,
                  const std::atomic<bool>& cancelled);

// "" stays ""; anything else ends in "/".
std::string asFolder(const std::string& path);

// The folder with links and "." and ".." resolved, ending in "/"; "" when it does not exist. The confined
// writes below it then refuse links only where the peer's names lead.
std::string resolvedFolder(const std::string& folder);

// Puts the folders, in this order, in front of the search paths; an equal entry further back goes.
void putInFrontOfSearchPaths(const std::vector<std::string>& folders);

}  // namespace update
}  // namespace extension
}  // namespace cocos2d
