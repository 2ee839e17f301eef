// ZipFile: reading a zip archive held in memory, on minizip's unzip interface (also offered in this
// namespace).
#pragma once

#include <minizip/unzip.h>

#include <memory>
#include <string>
#include <sys/types.h>

namespace cocos2d {

// The archive calls under the engine's namespace, for code that names them so.
using ::unzClose;
using ::unzCloseCurrentFile;
using ::unzGetCurrentFileInfo;
using ::unzGetCurrentFileInfo64;
using ::unzGetGlobalInfo;
using ::unzGetGlobalInfo64;
using ::unzGoToFirstFile;
using ::unzGoToNextFile;
using ::unzLocateFile;
using ::unzOpen;
using ::unzOpen64;
using ::unzOpenCurrentFile;
using ::unzReadCurrentFile;

class ZipFile {
public:
    // Largest entry getFileData inflates; an archive claiming more is refused rather than trusted.
    static constexpr unsigned long long kMaxEntrySize = 256ull << 20;

    // Copies the bytes, so the caller may free them at once. Null when they are not a readable zip archive.
    static ZipFile* createWithBuffer(const void* buffer, unsigned long size);

    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // Entry names in archive order; "" past the last (and for an empty archive).
    std::string getFirstFilename();
    std::string getNextFilename();
    bool fileExists(const std::string& fileName) const;
    // The inflated entry in a malloc'd buffer the caller frees, its length in *size; null (size 0) when the
    // entry is missing, empty, encrypted, too large or damaged (its checksum is verified).
    unsigned char* getFileData(const std::string& fileName, ssize_t* size);

private:
    ZipFile();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace cocos2d
