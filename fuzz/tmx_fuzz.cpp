// Fuzz target: a TMX map text through the loader (XML, CSV and base64 layers, zlib and gzip inflation).
#include "2d/TMXMapInfo.h"
#include "base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (cocos2d::detail::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    cocos2d::TMXMapInfo info;
    if (info.initWithXML(std::string(reinterpret_cast<const char*>(data), size), "maps")) {
        for (const cocos2d::TMXLayerInfo& layer : info.getLayers())
            if (layer.tiles.size() != static_cast<size_t>(layer.layerSize.width * layer.layerSize.height))
                __builtin_trap();
    }
    return 0;
}
