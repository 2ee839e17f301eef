// A folder only its user may enter, made on demand.
#pragma once

#include <string>

// Creates the folder and any missing parents with mode 0700. True when the path is a folder afterwards;
// otherwise `error` says what stands in the way.
bool makePrivateFolder(const std::string& path, std::string& error);
