// Makes TMX map texts in the test: one layer's gids written in a chosen encoding, with a tile set whose
// tiles carry properties.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tmxtest {

// Xml writes one tile element per gid. Csv writes the gids as text. The Base64 forms encode the
// gids as 4-byte little-endian words, raw or compressed.
enum class Encoding { Xml, Csv, Base64, Base64Zlib, Base64Gzip };

// The "?" is reached only for a value outside the enumerators.
inline const char* encodingName(Encoding e) {
    switch (e) {
        case Encoding::Xml:
            return "xml";
        case Encoding::Csv:
            return "csv";
        case Encoding::Base64:
            return "base64";
        case Encoding::Base64Zlib:
            return "base64+zlib";
        case Encoding::Base64Gzip:
            return "base64+gzip";
    }
    return "?";
}

// This is standard base64 with "=" padding: each 3 bytes become 4 characters. For example, gid 1
// gives the bytes 01 00 00 00. The first group 0x010000 yields the indices 0, 16, 0, 0, which read
// "AQAA". The last byte gives "AA==", so the whole text is "AQAAAA==".
inline std::string base64(const std::string& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                     static_cast<uint8_t>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += alphabet[(v >> s) & 63];
    }
    // When one byte is left it yields two characters and "=="; when two are left they yield three
    // characters and "=".
    if (i + 1 == bytes.size()) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// zlib stream, or with `gzip` a gzip member.
inline std::string compress(const std::string& bytes, bool gzip) {
    z_stream s{};
    // A window value of 16 + MAX_WBITS makes deflate write a gzip header and trailer; plain
    // MAX_WBITS writes a zlib stream.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8,
                 Z_DEFAULT_STRATEGY);
    // The buffer is sized by deflateBound plus slack, so the single Z_FINISH call can write the
    // whole stream.
    std::string out(deflateBound(&s, static_cast<uLong>(bytes.size())) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = reinterpret_cast<Bytef*>(&out[0]);
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // avail_out counts the unused tail, which is cut off here.
    out.resize(out.size() - s.avail_out);
    deflateEnd(&s);
    return out;
}

// Each gid becomes 4 bytes, lowest byte first; for example, gid 3 becomes 03 00 00 00.
inline std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string bytes;
    for (uint32_t g : gids)
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((g >> (8 * i)) & 0xFF);
    return bytes;
}

// The <data> element of a layer.
inline std::string dataElement(const std::vector<uint32_t>& gids, Encoding e, int width) {
    std::string out;
    switch (e) {
        case Encoding::Xml:
            out = "<data>\n";
            for (uint32_t g : gids)
                out += "  <tile gid=\"" + std::to_string(g) + "\"/>\n";
            return out + "</data>";
        case Encoding::Csv:
            out = "<data encoding=\"csv\">\n";
            // Commas go between all gids, and a newline follows every width-th gid. For example,
            // width 2 with the gids 1, 2, 3, 4 gives "1,2,\n3,4\n".
            for (size_t i = 0; i < gids.size(); ++i) {
                out += std::to_string(gids[i]);
                if (i + 1 < gids.size()) out += ",";
                if ((i + 1) % width == 0) out += "\n";
            }
            return out + "</data>";
        case Encoding::Base64:
            // Only the plain base64 text is set on its own indented line; the compressed forms sit
            // directly between the tags.
            return "<data encoding=\"base64\">\n   " + base64(littleEndian(gids)) + "\n</data>";
        case Encoding::Base64Zlib:
            return "<data encoding=\"base64\" compression=\"zlib\">" +
                   base64(compress(littleEndian(gids), false)) + "</data>";
        case Encoding::Base64Gzip:
            return "<data encoding=\"base64\" compression=\"gzip\">" +
                   base64(compress(littleEndian(gids), true)) + "</data>";
    }
    // This is reached only for a value outside the enumerators, and it gives an empty string.
    return out;
}

// A width × height orthogonal map of 16 × 16 tiles with the layer "ground" holding `gids`; tile 2 of the
// tile set (gid 3) has the properties kind = water and depth = 4; the map has the property title = pond.
inline std::string mapText(int width, int height, const std::vector<uint32_t>& gids, Encoding e) {
    // The properties sit on tile id 2, which is gid 3 because firstgid is 1. The caller passes
    // width × height gids in row order, and nothing here checks their count against the size.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" tilewidth=\"16\" tileheight=\"16\">\n"
           " <properties><property name=\"title\" value=\"pond\"/></properties>\n"
           " <tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"16\" tileheight=\"16\">\n"
           "  <image source=\"terrain.png\" width=\"64\" height=\"64\"/>\n"
           "  <tile id=\"2\"><properties><property name=\"kind\" value=\"water\"/>"
           "<property name=\"depth\" value=\"4\"/></properties></tile>\n"
           " </tileset>\n"
           " <layer name=\"ground\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">\n" +
           dataElement(gids, e, width) +
           "\n </layer>\n"
           "</map>\n";
}

}  // namespace tmxtest
