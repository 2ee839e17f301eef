// Data: an owned, unterminated byte buffer.
#pragma once

#include <sys/types.h>

namespace cocos2d {

class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    unsigned char* getBytes() const { return _bytes; }
    ssize_t getSize() const { return _size; }
    // Copies the bytes; a null pointer or a size of 0 or less leaves the buffer empty.
    void copy(const unsigned char* bytes, ssize_t size);
    // Takes a buffer allocated with malloc without copying it; it is freed with free().
    void fastSet(unsigned char* bytes, ssize_t size);
    void clear();
    bool isNull() const { return _bytes == nullptr || _size == 0; }
    // Hands the buffer (free() it) and its size to the caller and leaves this empty.
    unsigned char* takeBuffer(ssize_t* size);

private:
    unsigned char* _bytes = nullptr;
    ssize_t _size = 0;
};

}  // namespace cocos2d
