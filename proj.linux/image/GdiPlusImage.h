// Images loaded whole from a file and decoded with the engine's image decoder; the file's bytes are kept as
// long as the picture.
#pragma once

#include <string>
#include <vector>

namespace cocos2d {
class Image;
}

class CGdiPlusBitmap {
public:
    CGdiPlusBitmap() = default;
    virtual ~CGdiPlusBitmap();
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

    // The decoded picture (RGBA rows, top first); null when none is loaded.
    cocos2d::Image* bitmap() const { return _bitmap; }

protected:
    void dropBitmap();

    cocos2d::Image* _bitmap = nullptr;
};

class CGdiPlusBitmapResource : public CGdiPlusBitmap {
public:
    ~CGdiPlusBitmapResource() override;

    // Reads the whole file and decodes it, in place of any earlier picture. False, with a log line, for a
    // file that cannot be opened, is empty, is larger than the decoder takes, or does not decode; the file is
    // closed in every case.
    bool Load(const std::string& path);

private:
    std::vector<unsigned char> _fileBytes;
};
