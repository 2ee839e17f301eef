// TextureCache: the textures made from files, one per full path, and loading on a worker thread whose
// results reach the caller on the main thread in a later frame.
#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace cocos2d {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    TextureCache();
    // Waits for the worker to finish the file it is decoding; answers not yet given are dropped.
    ~TextureCache() override;

    // The texture of the file (relative names through the file search list), made on first use and cached
    // by full path; null for a missing or undecodable file.
    Texture2D* addImage(const std::string& path);
    // A texture made from a decoded image and cached under `key` (an existing entry is returned instead);
    // null for a null or empty image or an empty key.
    Texture2D* addImage(Image* image, const std::string& key);
    // Decodes the file on a worker thread, uploads it on the main thread and calls back there with the
    // texture, or null when the file is missing or undecodable; always in a later frame than this call,
    // and exactly once.
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);

    // The cached texture of a key or a file name; null when none.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

private:
    struct Loader;

    // The cache key of a file name: its full path, or "" when there is no such file.
    std::string keyForPath(const std::string& path) const;
    void answer(unsigned long id, const std::string& key, Image* image, unsigned int startFrame);

    std::unordered_map<std::string, Texture2D*> _textures;  // retained
    std::unordered_map<unsigned long, std::function<void(Texture2D*)>> _pending;
    unsigned long _nextRequest = 0;
    std::shared_ptr<Loader> _loader;
};

}  // namespace cocos2d
