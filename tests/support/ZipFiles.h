// Zip archives written for a test with minizip: plain entries, folders and symbolic links.
#pragma once

#include <minizip/zip.h>
#include <zlib.h>

#include <string>
#include <sys/stat.h>
#include <vector>

struct ZipEntry {
    std::string name;
    std::string bytes;  // a link's target when `link`
    bool link = false;  // stored as a Unix symbolic link
};

// Writes the entries in order, deflated; false when the archive could not be written.
inline bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        const unsigned long mode = entry.link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        info.external_fa = mode << 16;
        constexpr unsigned long kMadeOnUnix = 3ul << 8 | 20;
        ok = ok && zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                        Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) ==
                       ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
