// TextureCache: the cache, and the worker that decodes files for addImageAsync.
#include "renderer/TextureCache.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/ReadWholeFile.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace cocos2d {

// Shared by the cache, its worker and the answers queued for the main thread: the answers find the cache
// through `cache`, which the cache clears when it goes.
struct TextureCache::Loader {
    struct Job {
        unsigned long id;
        std::string key;  // full path; "" for a missing file
        unsigned int startFrame;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    TextureCache* cache = nullptr;  // main thread only
    std::thread thread;

    void run(const std::shared_ptr<Loader>& self) {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Decoding needs no engine state: the file is read by its full path, the image is not
            // autoreleased (the pool is the main thread's) and goes to the main thread with its one
            // reference.
            Image* image = nullptr;
            std::string bytes;
            if (!job.key.empty() && readWholeFile(job.key, bytes, Image::kMaxFileBytes)) {
                image = new Image();
                if (!image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<ssize_t>(bytes.size()))) {
                    image->release();
                    image = nullptr;
                }
            }
            post(self, job, image);
        }
    }

    static void post(const std::shared_ptr<Loader>& loader, const Job& job, Image* image) {
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        scheduler->performFunctionInCocosThread([loader, job, image]() {
            if (TextureCache* cache = loader->cache)
                cache->answer(job.id, job.key, image, job.startFrame);
            else if (image)
                image->release();
        });
    }
};

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    removeAllTextures();
    if (!_loader) return;
    _loader->cache = nullptr;
    {
        std::lock_guard<std::mutex> lock(_loader->mutex);
        _loader->stopping = true;
        _loader->jobs.clear();
    }
    _loader->wake.notify_all();
    if (_loader->thread.joinable()) _loader->thread.join();
}

std::string TextureCache::keyForPath(const std::string& path) const {
    if (path.empty()) return std::string();
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = keyForPath(path);
    if (key.empty()) {
        log("TextureCache: no file \"%s\"", path.c_str());
        return nullptr;
    }
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(key)) texture = addImage(image, key);
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (key.empty()) return nullptr;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    if (!image || !image->getData()) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (texture->getPath().empty()) texture->setPath(key);
    _textures.emplace(key, texture);  // keeps the creation reference
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    const unsigned long id = ++_nextRequest;
    _pending.emplace(id, callback);
    Loader::Job job{id, keyForPath(path), Director::getInstance()->getTotalFrames()};
    if (!_loader) {
        _loader = std::make_shared<Loader>();
        _loader->cache = this;
        std::shared_ptr<Loader> loader = _loader;
        _loader->thread = std::thread([loader] { loader->run(loader); });
    }
    // A file already cached or missing needs no worker, but is still answered in a later frame.
    if (job.key.empty() || _textures.count(job.key)) {
        Loader::post(_loader, job, nullptr);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_loader->mutex);
        _loader->jobs.push_back(std::move(job));
    }
    _loader->wake.notify_one();
}

void TextureCache::answer(unsigned long id, const std::string& key, Image* image, unsigned int startFrame) {
    if (Director::getInstance()->getTotalFrames() <= startFrame) {
        // Still the frame of the request: wait for the next one.
        Loader::post(_loader, Loader::Job{id, key, startFrame}, image);
        return;
    }
    Texture2D* texture = key.empty() ? nullptr : getTextureForKey(key);
    if (!texture && image) texture = addImage(image, key);
    if (image) image->release();
    if (!texture && !key.empty()) log("TextureCache: cannot decode \"%s\"", key.c_str());
    auto it = _pending.find(id);
    if (it == _pending.end()) return;
    std::function<void(Texture2D*)> callback = std::move(it->second);
    _pending.erase(it);
    // The callback may drop the texture from the cache; keep it alive for the call.
    if (texture) texture->retain();
    if (callback) callback(texture);
    if (texture) texture->release();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    const std::string full = keyForPath(key);
    if (full.empty()) return nullptr;
    it = _textures.find(full);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) it = _textures.find(keyForPath(key));
    if (it == _textures.end()) return;
    Texture2D* texture = it->second;
    _textures.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture2D*> textures;
    textures.swap(_textures);
    for (auto& entry : textures)
        entry.second->release();
}

}  // namespace cocos2d
