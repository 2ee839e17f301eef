// Reading TMX maps: the XML with tinyxml2, layer data as CSV, XML tiles or base64 (raw, zlib or gzip).
#include "2d/TMXMapInfo.h"

#include "2d/TMXLimits.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <tinyxml2.h>
#include <zlib.h>

namespace cocos2d {

namespace {

using tinyxml2::XMLElement;

using tmxlimits::kMaxLayerSide;
using tmxlimits::kMaxMapTiles;
using tmxlimits::kMaxTileSide;

// QueryIntAttribute leaves the value alone when the attribute is missing or not an integer, so
// `width="abc"` gives the fallback.
int intAttribute(const XMLElement* e, const char* name, int fallback) {
    int value = fallback;
    e->QueryIntAttribute(name, &value);
    return value;
}

// A missing attribute and an empty one both give "", which callers treat alike.
std::string textAttribute(const XMLElement* e, const char* name) {
    const char* value = e->Attribute(name);
    return value ? value : "";
}

// <properties><property name="..." value="..."/></properties>; a value may also be the element's text.
void readProperties(const XMLElement* owner, ValueMap* out) {
    // Every <properties> element is read in order, so a later property of the same name overwrites
    // an earlier one. Each value is kept as a string.
    for (const XMLElement* props = owner->FirstChildElement("properties"); props;
         props = props->NextSiblingElement("properties")) {
        for (const XMLElement* p = props->FirstChildElement("property"); p;
             p = p->NextSiblingElement("property")) {
            const char* name = p->Attribute("name");
            if (!name) continue;
            const char* value = p->Attribute("value");
            if (!value) value = p->GetText();
            (*out)[name] = Value(std::string(value ? value : ""));
        }
    }
}

// The standard base64 alphabet, A–Z, a–z, 0–9, '+' and '/'. Anything else gives -1, including '='
// and whitespace, which the caller handles before this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace is skipped; anything else outside the alphabet, or padding in the middle, fails.
bool decodeBase64(const char* text, std::string* out) {
    // Each character adds 6 bits, and a byte is taken from the top whenever 8 or more are held.
    // For "TWFu" (19, 22, 5, 46) the bytes come out after the second, third and fourth characters:
    // 77, 97, 110. Only the low bits are read, so bits shifted out of the accumulator do not
    // matter.
    out->clear();
    unsigned int accumulator = 0;
    int bits = 0;
    bool padded = false;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        // '=' only marks the end, so whitespace or more '=' may follow it. Fewer than 8 bits left
        // over are dropped.
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = base64Value(c);
        // A character outside the alphabet fails, and so does any data character after '='.
        if (v < 0 || padded) return false;
        accumulator = (accumulator << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out->push_back(static_cast<char>((accumulator >> bits) & 0xFF));
        }
    }
    return true;
}

// Inflates zlib (or, with `gzip`, gzip) data that must come to exactly `expected` bytes.
bool inflateExactly(const std::string& in, bool gzip, size_t expected, std::string* out) {
    z_stream stream{};
    // A windowBits value of 16 + MAX_WBITS makes zlib read a gzip header. MAX_WBITS alone makes it
    // expect a zlib header.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) return false;
    out->assign(expected + 1, '\0');  // one spare byte shows data that is too long
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(&(*out)[0]);
    stream.avail_out = static_cast<uInt>(out->size());
    // There is a single inflate call. Data that is too long either fills the spare byte, so
    // produced is expected + 1, or does not reach its end. Either way it fails. For 4 tiles,
    // expected is 16 and the buffer is 17.
    const int rc = inflate(&stream, Z_FINISH);
    const size_t produced = out->size() - stream.avail_out;
    // The stream is freed before the result is checked, so no path leaks it.
    inflateEnd(&stream);
    if (rc != Z_STREAM_END || produced != expected) return false;
    out->resize(expected);
    return true;
}

// Whitespace around the field is trimmed. Only decimal digits are taken, with no sign. The check
// after each digit keeps value at or below 0xFFFFFFFF before the next step, so the 64-bit sum
// cannot overflow. "4294967296" fails at its last digit.
bool parseGid(const char* begin, const char* end, uint32_t* gid) {
    while (begin < end && (*begin == ' ' || *begin == '\n' || *begin == '\r' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\n' || end[-1] == '\r' || end[-1] == '\t'))
        --end;
    if (begin == end) return false;
    unsigned long long value = 0;
    for (const char* p = begin; p < end; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + static_cast<unsigned long long>(*p - '0');
        if (value > 0xFFFFFFFFull) return false;
    }
    *gid = static_cast<uint32_t>(value);
    return true;
}

bool decodeCsv(const char* text, size_t count, std::vector<uint32_t>* tiles) {
    tiles->clear();
    tiles->reserve(count);
    const char* start = text;
    // A field ends at each comma or at the terminator, and runs from start to p.
    for (const char* p = text;; ++p) {
        if (*p != ',' && *p != '\0') continue;
        uint32_t gid = 0;
        // A trailing comma (some writers end each row with one) leaves an empty last field.
        bool empty = true;
        for (const char* q = start; q < p; ++q)
            if (*q != ' ' && *q != '\n' && *q != '\r' && *q != '\t') empty = false;
        // Only an empty last field is skipped. An empty field in the middle, as in "1,,2", reaches
        // parseGid and fails. "1,2,\n" with count 2 gives fields "1", "2" and a blank one, so 2
        // gids.
        if (!(empty && *p == '\0')) {
            // The size check comes before the push, so parsing stops at the first field past
            // count.
            if (!parseGid(start, p, &gid) || tiles->size() >= count) return false;
            tiles->push_back(gid);
        }
        if (*p == '\0') break;
        start = p + 1;
    }
    // Fewer fields than count fail too.
    return tiles->size() == count;
}

}  // namespace

// Clears everything parsed, so a failed map holds no partial layers, tile sets or properties. It
// keeps the reason in _error and returns false, so callers can `return fail(...)`.
bool TMXMapInfo::fail(const std::string& reason) {
    _error = reason;
    _layers.clear();
    _tilesets.clear();
    _properties.clear();
    _tileProperties.clear();
    if (_tmxFileName.empty())
        log("TMX map: %s", reason.c_str());
    else
        log("TMX map '%s': %s", _tmxFileName.c_str(), reason.c_str());
    return false;
}

bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile) {
    FileUtils* files = FileUtils::getInstance();
    _tmxFileName = files->fullPathForFilename(tmxFile);
    if (_tmxFileName.empty()) {
        // Keeps the requested name so the log still shows which file.
        _tmxFileName = tmxFile;
        return fail("no such file");
    }
    const std::string text = files->getStringFromFile(_tmxFileName);
    const size_t slash = _tmxFileName.rfind('/');
    // The resource path is the full path's directory, used to place tile set images. A path
    // without '/' gives an empty one, so image sources stay as written.
    return parse(text, slash == std::string::npos ? std::string() : _tmxFileName.substr(0, slash));
}

bool TMXMapInfo::initWithXML(const std::string& tmxString, const std::string& resourcePath) {
    // Cleared so that failures are logged without a file name.
    _tmxFileName.clear();
    return parse(tmxString, resourcePath);
}

// Flag bits are masked off first, and gid 0 (an empty tile) gets null. The tile set with the
// largest firstGid not above the gid wins, whatever the order of _tilesets. With firstGids 1 and
// 65, gid 70 gets the second. No tile count is consulted.
const TMXTilesetInfo* TMXMapInfo::tilesetForGID(uint32_t gid) const {
    gid &= kTMXFlippedMask;
    const TMXTilesetInfo* best = nullptr;
    for (const TMXTilesetInfo& tileset : _tilesets)
        if (gid != 0 && tileset.firstGid <= gid && (!best || tileset.firstGid > best->firstGid))
            best = &tileset;
    return best;
}

bool TMXMapInfo::parse(const std::string& text, const std::string& resourcePath) {
    // Every output is reset, so an object used again keeps nothing of an earlier map.
    _error.clear();
    _layers.clear();
    _tilesets.clear();
    _properties.clear();
    _tileProperties.clear();

    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return fail(std::string("not well-formed XML: ") + doc.ErrorStr());
    const XMLElement* map = doc.FirstChildElement("map");
    if (!map) return fail("no <map> element");
    // A missing orientation is taken as orthogonal.
    const std::string orientation = textAttribute(map, "orientation");
    if (!orientation.empty() && orientation != "orthogonal")
        return fail("orientation '" + orientation + "' is not supported; only orthogonal maps are");
    // A missing or non-integer size gives 0, which the range checks below refuse.
    const int width = intAttribute(map, "width", 0), height = intAttribute(map, "height", 0);
    const int tileWidth = intAttribute(map, "tilewidth", 0), tileHeight = intAttribute(map, "tileheight", 0);
    if (width <= 0 || height <= 0 || width > kMaxLayerSide || height > kMaxLayerSide)
        return fail("bad map size");
    if (tileWidth <= 0 || tileHeight <= 0 || tileWidth > kMaxTileSide || tileHeight > kMaxTileSide)
        return fail("bad tile size");
    _mapSize = Size(static_cast<float>(width), static_cast<float>(height));
    _tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    readProperties(map, &_properties);

    for (const XMLElement* ts = map->FirstChildElement("tileset"); ts;
         ts = ts->NextSiblingElement("tileset")) {
        if (ts->Attribute("source"))
            return fail("external tile set '" + textAttribute(ts, "source") + "' is not supported");
        TMXTilesetInfo info;
        unsigned int firstGid = 0;
        // firstgid 0 is refused, and so is one above kTMXFlippedMask, since that would reach the
        // flag bits.
        if (ts->QueryUnsignedAttribute("firstgid", &firstGid) != tinyxml2::XML_SUCCESS || firstGid == 0 ||
            firstGid > kTMXFlippedMask)
            return fail("tile set without a valid firstgid");
        info.firstGid = firstGid;
        info.name = textAttribute(ts, "name");
        // The tile set's tile size defaults to the map's.
        info.tileSize = Size(static_cast<float>(intAttribute(ts, "tilewidth", tileWidth)),
                             static_cast<float>(intAttribute(ts, "tileheight", tileHeight)));
        info.spacing = intAttribute(ts, "spacing", 0);
        info.margin = intAttribute(ts, "margin", 0);
        if (const XMLElement* image = ts->FirstChildElement("image")) {
            const std::string source = textAttribute(image, "source");
            // A relative source is joined to the map's directory: "tiles.png" in a map under
            // "maps" becomes "maps/tiles.png". Absolute sources stay as they are.
            info.sourceImage = resourcePath.empty() || source.empty() || source[0] == '/'
                                   ? source
                                   : resourcePath + "/" + source;
            info.imageSize = Size(static_cast<float>(intAttribute(image, "width", 0)),
                                  static_cast<float>(intAttribute(image, "height", 0)));
        }
        for (const XMLElement* tile = ts->FirstChildElement("tile"); tile;
             tile = tile->NextSiblingElement("tile")) {
            unsigned int id = 0;
            // Bounding id by kTMXFlippedMask - firstGid keeps firstGid + id within the gid range
            // without unsigned overflow.
            if (tile->QueryUnsignedAttribute("id", &id) != tinyxml2::XML_SUCCESS ||
                id > kTMXFlippedMask - firstGid)
                return fail("tile without a valid id in tile set '" + info.name + "'");
            ValueMap properties;
            readProperties(tile, &properties);
            // Only tiles with properties get an entry, keyed by their global gid, firstGid + id.
            if (!properties.empty())
                _tileProperties[static_cast<int>(firstGid + id)] = Value(std::move(properties));
        }
        _tilesets.push_back(std::move(info));
    }

    // Every layer's size first, so a map too large is refused before any of its data is decoded.
    long totalTiles = 0;
    for (const XMLElement* layer = map->FirstChildElement("layer"); layer;
         layer = layer->NextSiblingElement("layer")) {
        // A layer without its own size takes the map's.
        const int w = intAttribute(layer, "width", width), h = intAttribute(layer, "height", height);
        if (w <= 0 || h <= 0 || w > kMaxLayerSide || h > kMaxLayerSide)
            return fail("bad size of layer '" + textAttribute(layer, "name") + "'");
        // Each side is at most kMaxLayerSide, so a product fits in long. The running total is
        // checked after every layer.
        totalTiles += static_cast<long>(w) * h;
        if (totalTiles > kMaxMapTiles) return fail("map too large");
    }

    for (const XMLElement* layer = map->FirstChildElement("layer"); layer;
         layer = layer->NextSiblingElement("layer")) {
        TMXLayerInfo info;
        info.name = textAttribute(layer, "name");
        const int w = intAttribute(layer, "width", width), h = intAttribute(layer, "height", height);
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        info.layerSize = Size(static_cast<float>(w), static_cast<float>(h));
        info.visible = intAttribute(layer, "visible", 1) != 0;
        float opacity = 1.0f;
        // The attribute is left at 1 when missing. The test below sends NaN and negatives to 0,
        // and values over 1 are clamped. Then it is rounded: 0.5 becomes 0.5 × 255 + 0.5 = 128.
        layer->QueryFloatAttribute("opacity", &opacity);
        if (!(opacity >= 0.0f)) opacity = 0.0f;
        if (opacity > 1.0f) opacity = 1.0f;
        info.opacity = static_cast<unsigned char>(opacity * 255.0f + 0.5f);
        // The offset is in pixels with y down, as the file gives it.
        info.offset = Vec2(static_cast<float>(intAttribute(layer, "offsetx", 0)),
                           static_cast<float>(intAttribute(layer, "offsety", 0)));
        readProperties(layer, &info.properties);

        const XMLElement* data = layer->FirstChildElement("data");
        if (!data) return fail("layer '" + info.name + "' has no <data>");
        const std::string encoding = textAttribute(data, "encoding");
        const std::string compression = textAttribute(data, "compression");
        // A <data> without text gives an empty body, which fails the size checks below.
        const char* body = data->GetText() ? data->GetText() : "";
        if (encoding == "base64") {
            std::string bytes, inflated;
            if (!decodeBase64(body, &bytes)) return fail("layer '" + info.name + "': bad base64 data");
            if (compression == "zlib" || compression == "gzip") {
                // Four bytes per gid. With the tile bound, count × 4 stays small.
                if (!inflateExactly(bytes, compression == "gzip", count * 4, &inflated))
                    return fail("layer '" + info.name + "': data does not inflate to its tiles");
                bytes.swap(inflated);
            } else if (!compression.empty()) {
                return fail("layer '" + info.name + "': compression '" + compression + "' is not supported");
            }
            if (bytes.size() != count * 4)
                return fail("layer '" + info.name + "': data does not match its size");
            info.tiles.resize(count);
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
            // Gids are little-endian whatever the host's byte order: bytes 01 00 00 80 give
            // 0x80000001.
            for (size_t i = 0; i < count; ++i, b += 4)
                info.tiles[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
        } else if (!compression.empty()) {
            // Compression is only accepted together with base64.
            return fail("layer '" + info.name + "': compression needs base64 encoding");
        } else if (encoding == "csv") {
            if (!decodeCsv(body, count, &info.tiles))
                return fail("layer '" + info.name + "': CSV data does not match its size");
        } else if (encoding.empty()) {
            // Each <tile> gives one gid, and one without a gid attribute gives 0, an empty tile.
            info.tiles.reserve(count);
            for (const XMLElement* t = data->FirstChildElement("tile"); t;
                 t = t->NextSiblingElement("tile")) {
                if (info.tiles.size() >= count) return fail("layer '" + info.name + "': too many tiles");
                unsigned int gid = 0;
                t->QueryUnsignedAttribute("gid", &gid);
                info.tiles.push_back(gid);
            }
            if (info.tiles.size() != count) return fail("layer '" + info.name + "': too few tiles");
        } else {
            return fail("layer '" + info.name + "': encoding '" + encoding + "' is not supported");
        }
        // Layers are kept in file order.
        _layers.push_back(std::move(info));
    }
    return true;
}

}  // namespace cocos2d
