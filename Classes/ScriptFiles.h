// The scripts' direct file access: whole data files, bytes written to a file, zip archives unpacked.
#pragma once

#include "ClassesLimits.h"

#include <cstddef>
#include <string>

// The whole file, byte for byte (no newline translation). False when it cannot be opened, holds
// kDatFileBufferSize bytes or more, or cannot be read whole.
bool ReadDataFile(const std::string& path, std::string& contents);

// r, w or a, then at most one each of "+" and one of "b" or "t", in any order.
bool IsStandardFileMode(const std::string& mode);

// Opens path with mode and writes the first min(length, data.size()) bytes (none for length <= 0). False when
// the mode is refused, the file cannot be opened, or the write or close fails. The script's path is used as
// is.
bool WriteDataToFile(const std::string& path, const std::string& data, long long length,
                     const std::string& mode);

// An archive entry name that stays inside the folder it is unpacked to: not empty, relative (no leading "/"
// or drive colon), no "\", no ".." or empty component (a folder entry's trailing "/" aside), and naming more
// than the folder itself ("." components alone).
bool IsSafeZipEntryName(const std::string& name);

// Unpacks every entry of the archive under destFolder ("/" inserted when missing). Entries with unsafe,
// truncated or zero-holding names and symbolic links are skipped; no link on the way is followed. False on
// the first failure (archive unreadable, a folder or file that cannot be made or written, damaged data); what
// was unpacked before stays.
bool UnpackZipArchive(const std::string& zipPath, const std::string& destFolder);
