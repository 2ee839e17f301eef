// File names a peer sends, kept inside one folder: checked as text, then opened or removed one folder at a
// time without following links. The folder itself may not be a link either.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace confined {

// True for a relative name that stays inside its folder: not empty, no NUL, no backslash, not absolute,
// no drive prefix ("C:"), no ".." component.
bool isSafeName(const std::string& name);

// Opens root/name for writing: truncated, or appended to when `append`; a new file gets mode 0600. Missing
// folders on the way are made (0700) when `makeFolders`. No component may be a symbolic link and the file
// must be a regular one. Returns the descriptor, or -1 with errno set. The name must pass isSafeName.
int openForWriting(const std::string& root, const std::string& name, bool append, bool makeFolders);

// Reads root/name whole when it is a regular file of at most maxBytes, reached without links. False with
// errno set otherwise (ENOENT when it is not there).
bool readRegularFile(const std::string& root, const std::string& name, std::size_t maxBytes,
                     std::string& out);

// Makes the folder root/name and every missing folder on the way (0700); true when it is a folder reached
// without links afterwards. The name must pass isSafeName.
bool makeFolder(const std::string& root, const std::string& name);

// The same two walks from a folder already open (the caller's choice, however it was reached; the descriptor
// stays the caller's), new files and folders made with the modes given.
int openForWritingIn(int folder, const std::string& name, bool append, bool makeFolders, mode_t fileMode,
                     mode_t folderMode);
bool makeFolderIn(int folder, const std::string& name, mode_t folderMode);

enum class RemoveResult { Removed, Missing, Refused };
// Removes root/name when it is a regular file reached without links; Missing when it is not there,
// Refused for anything else (a folder, a link, a failed unlink, an unsafe name).
RemoveResult removeRegularFile(const std::string& root, const std::string& name);

// True when root/name is there (as anything but a link to follow) after the same walk.
bool exists(const std::string& root, const std::string& name);

}  // namespace confined
