// Loading a picture file into memory and decoding it.
#include "GdiPlusImage.h"

#include "base/Log.h"
#include "base/ReadWholeFile.h"
#include "platform/Image.h"

#include <cerrno>
#include <cstring>

namespace {

// Reads the whole file; false for an error, an empty file or one the decoder would refuse for its size.
bool readPicture(const std::string& path, std::vector<unsigned char>& bytes) {
    // Starts at None, so a refusal that reports no open or read error falls through to the last
    // log branch.
    cocos2d::ReadFailure failure = cocos2d::ReadFailure::None;
    const bool read = cocos2d::readWholeFile(path, bytes, cocos2d::Image::kMaxFileBytes,
                                             cocos2d::FileKinds::RegularOnly, &failure);
    // strerror(errno) is evaluated as an argument before log runs, so the logging cannot change
    // the error that is shown.
    if (failure == cocos2d::ReadFailure::Open)
        cocos2d::log("image %s cannot be opened: %s", path.c_str(), std::strerror(errno));
    else if (failure == cocos2d::ReadFailure::Read)
        cocos2d::log("image %s cannot be read whole", path.c_str());
    else if (!read || bytes.empty())
        cocos2d::log("image %s is empty, too large or not a file", path.c_str());
    // An empty file counts as read by readWholeFile but is still refused here.
    return read && !bytes.empty();
}

}  // namespace

CGdiPlusBitmap::~CGdiPlusBitmap() {
    dropBitmap();
}

void CGdiPlusBitmap::dropBitmap() {
    // The image is given up through its reference count rather than deleted.
    if (_bitmap) _bitmap->release();
    // Set to null, so a second drop, as in Load followed by the destructor, does nothing.
    _bitmap = nullptr;
}

CGdiPlusBitmapResource::~CGdiPlusBitmapResource() {
    // The base destructor drops again afterwards and finds null.
    dropBitmap();
}

bool CGdiPlusBitmapResource::Load(const std::string& path) {
    std::vector<unsigned char> bytes;
    // A failed read returns before anything is dropped, so the earlier picture and its bytes stay
    // loaded.
    if (!readPicture(path, bytes)) return false;
    // Once the read succeeds, the old picture is dropped before decoding, so a decode failure
    // leaves no picture loaded at all.
    dropBitmap();
    _fileBytes.clear();
    auto* image = new cocos2d::Image();
    if (!image->initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()))) {
        cocos2d::log("image %s does not decode", path.c_str());
        // The new image is not yet stored in _bitmap, so it is released here.
        image->release();
        return false;
    }
    _bitmap = image;
    // Swap hands the read buffer over without copying it; the old bytes were cleared above.
    _fileBytes.swap(bytes);
    return true;
}
