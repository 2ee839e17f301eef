// File names a peer sends, kept inside one folder: checked as text, then opened or removed one folder at a
// time without following links.
#pragma once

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

enum class RemoveResult { Removed, Missing, Refused };
// Removes root/name when it is a regular file reached without links; Missing when it is not there,
// Refused for anything else (a folder, a link, a failed unlink, an unsafe name).
RemoveResult removeRegularFile(const std::string& root, const std::string& name);

// True when root/name is there (as anything but a link to follow) after the same walk.
bool exists(const std::string& root, const std::string& name);

}  // namespace confined
