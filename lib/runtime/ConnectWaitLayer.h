// The screen shown while the development runtime waits for an IDE: background, a pulsing play button that
// starts the project at once, the listen address, the versions and a status line.
#pragma once

#include "2d/Layer.h"

namespace cocos2d {
class Image;
class Label;
class Sprite;
}  // namespace cocos2d

class ConnectWaitLayer : public cocos2d::Layer {
public:
    static ConnectWaitLayer* create();
    ~ConnectWaitLayer() override;

    bool init() override;
    // Shows the name of the file being uploaded, once there is one.
    void update(float dt) override;

    cocos2d::Sprite* background() const { return _background; }
    cocos2d::Sprite* playButton() const { return _playButton; }
    cocos2d::Sprite* shine() const { return _shine; }
    cocos2d::Label* addressLabel() const { return _addressLabel; }
    cocos2d::Label* versionLabel() const { return _versionLabel; }
    cocos2d::Label* statusLabel() const { return _statusLabel; }

private:
    ConnectWaitLayer() = default;
    // The embedded PNG decoded into a new image (retained by the layer); null when it cannot be.
    cocos2d::Image* loadImage(const char* fileName);
    cocos2d::Sprite* spriteFrom(cocos2d::Image* image, const char* key);
    void listenToPlayButton();

    cocos2d::Image* _backgroundImage = nullptr;
    cocos2d::Image* _playImage = nullptr;
    cocos2d::Image* _shineImage = nullptr;
    cocos2d::Sprite* _background = nullptr;
    cocos2d::Sprite* _playButton = nullptr;
    cocos2d::Sprite* _shine = nullptr;
    cocos2d::Label* _addressLabel = nullptr;
    cocos2d::Label* _versionLabel = nullptr;
    cocos2d::Label* _statusLabel = nullptr;
};
