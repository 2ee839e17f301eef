// Image: a picture decoded into memory as 8-bit RGBA rows, top row first; PNG is the one format read here.
#pragma once

#include "base/Ref.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cocos2d {

class Image : public Ref {
public:
    enum class Format { PNG, UNKNOWN };

    // A declared size past these is refused before any pixel memory is taken, so a small file cannot make
    // the decoder allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 32 * 1024 * 1024;
    // Files larger than this are not read at all.
    static constexpr int64_t kMaxFileBytes = 256 * 1024 * 1024;

    Image();
    ~Image() override;

    // Reads a file (relative names through the file search list) and decodes it. False, with a log line,
    // for a missing or oversized file and anything initWithImageData refuses; the image is then empty.
    bool initWithImageFile(const std::string& path);
    // Decodes a whole encoded file held in memory. False for anything but a complete, valid PNG within
    // the size caps; the image is then empty.
    bool initWithImageData(const unsigned char* data, ssize_t dataLen);

    // RGBA8, width × height × 4 bytes, not premultiplied; null while empty.
    unsigned char* getData() { return _data.empty() ? nullptr : _data.data(); }
    const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
    ssize_t getDataLen() const { return static_cast<ssize_t>(_data.size()); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // True when the file carried transparency (an alpha channel or a transparent colour).
    bool hasAlpha() const { return _hasAlpha; }
    Format getFileType() const { return _fileType; }
    // The full path of the last file given to initWithImageFile; "" for images from memory.
    const std::string& getFilePath() const { return _filePath; }

    static Format detectFormat(const unsigned char* data, ssize_t dataLen);

private:
    void clear();
    bool decodePng(const unsigned char* data, size_t dataLen);

    std::vector<unsigned char> _data;
    int _width = 0;
    int _height = 0;
    bool _hasAlpha = false;
    Format _fileType = Format::UNKNOWN;
    std::string _filePath;
};

}  // namespace cocos2d
