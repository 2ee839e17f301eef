// Files built into the runtime library: the debugger module and the wait screen's images.
#pragma once

#include <cstddef>

struct EmbeddedFile {
    const char* name;           // the file's name, without folders
    const unsigned char* data;  // followed by a zero byte
    std::size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;

// The file of that name; null when the build holds none.
const EmbeddedFile* findEmbeddedFile(const char* name);
