// XXTEA (Corrected Block TEA) over byte strings, as used for encrypted scripts.
#pragma once

#include <cstdint>

// Every result is a new heap block (delete[]) with a terminating zero after `*outLength` bytes, or null.
// Keys shorter than 16 bytes are zero-padded; of longer keys the first 16 bytes are used.
unsigned char* xxteaEncrypt(const unsigned char* data, int32_t length, const unsigned char* key,
                            int32_t keyLength, int32_t* outLength);
unsigned char* xxteaDecrypt(const unsigned char* data, int32_t length, const unsigned char* key,
                            int32_t keyLength, int32_t* outLength);
// A new 16-byte block: the key bytes followed by zeros.
unsigned char* xxteaFixKey(const unsigned char* key, int32_t length);
