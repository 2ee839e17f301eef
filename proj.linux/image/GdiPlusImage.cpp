// Loading a picture file into memory and decoding it.
#include "GdiPlusImage.h"

#include "base/Log.h"
#include "platform/Image.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the whole file; false for an error, an empty file or one the decoder would refuse for its size.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        cocos2d::log("image %s cannot be opened: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
              info.st_size <= cocos2d::Image::kMaxFileBytes;
    if (!ok) cocos2d::log("image %s is empty, too large or not a file", path.c_str());
    if (ok) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        if (!ok) cocos2d::log("image %s cannot be read whole", path.c_str());
    }
    ::close(fd);
    return ok;
}

}  // namespace

CGdiPlusBitmap::~CGdiPlusBitmap() {
    dropBitmap();
}

void CGdiPlusBitmap::dropBitmap() {
    if (_bitmap) _bitmap->release();
    _bitmap = nullptr;
}

CGdiPlusBitmapResource::~CGdiPlusBitmapResource() {
    dropBitmap();
}

bool CGdiPlusBitmapResource::Load(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes)) return false;
    dropBitmap();
    _fileBytes.clear();
    auto* image = new cocos2d::Image();
    if (!image->initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()))) {
        cocos2d::log("image %s does not decode", path.c_str());
        image->release();
        return false;
    }
    _bitmap = image;
    _fileBytes.swap(bytes);
    return true;
}
