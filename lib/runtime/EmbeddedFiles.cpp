// Looking up the files built into the runtime library.
#include "EmbeddedFiles.h"

#include <cstring>

const EmbeddedFile* findEmbeddedFile(const char* name) {
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i)
        if (std::strcmp(kEmbeddedFiles[i].name, name) == 0) return &kEmbeddedFiles[i];
    return nullptr;
}
