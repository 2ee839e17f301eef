// The wait screen: its layout against the visible rectangle, the play button's touches and the status line.
#include "ConnectWaitLayer.h"

#include "ConfigJsonReader.h"
#include "EmbeddedFiles.h"
#include "FileUploadServer.h"
#include "RuntimeManager.h"
#include "ScreenAnchors.h"

#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EngineVersion.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "platform/GLView.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <cstdio>

using namespace cocos2d;

namespace {

// Keys under which spriteFrom stores the decoded images in the director's texture cache; a key
// already present returns the cached texture instead of the given image.
const char kBackgroundKey[] = "play_background";
const char kPlayKey[] = "play_enable";
const char kShineKey[] = "shine";

// Where the play button and its shine sit, chosen by orientation in init; both sprites share the
// point so the shine pulses over the button.
const Vec2 kPlayLandscape(902, 400);
const Vec2 kPlayPortrait(400, 500);

}  // namespace

ConnectWaitLayer* ConnectWaitLayer::create() {
    return autoreleasedIfInit(new ConnectWaitLayer(), &ConnectWaitLayer::init);
}

// Each image holds the reference it was created with in loadImage, released once here; a null one,
// from a file that did not decode, is skipped.
ConnectWaitLayer::~ConnectWaitLayer() {
    if (_backgroundImage) _backgroundImage->release();
    if (_playImage) _playImage->release();
    if (_shineImage) _shineImage->release();
}

// A name missing from the embedded files and a failed decode end the same way: one log line, the
// new image released, null returned.
Image* ConnectWaitLayer::loadImage(const char* fileName) {
    const EmbeddedFile* file = findEmbeddedFile(fileName);
    auto* image = new Image();
    if (!file || !image->initWithImageData(file->data, static_cast<ssize_t>(file->size))) {
        log("wait screen: the image %s cannot be decoded", fileName);
        image->release();
        return nullptr;
    }
    return image;
}

// A null image, or a cache that makes no texture, gives an empty sprite, so init can place and add
// every sprite without null checks.
Sprite* ConnectWaitLayer::spriteFrom(Image* image, const char* key) {
    Texture2D* texture = image ? Director::getInstance()->getTextureCache()->addImage(image, key) : nullptr;
    return texture ? Sprite::createWithTexture(texture) : Sprite::create();
}

bool ConnectWaitLayer::init() {
    // The design resolution is set before anything is laid out; without a view it is left as it
    // was.
    if (!Layer::init()) return false;
    const bool landscape = ConfigJsonReader::getInstance()->isLandscape();
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        if (landscape)
            view->setDesignResolutionSize(1280, 800, ResolutionPolicy::EXACT_FIT);
        else
            view->setDesignResolutionSize(800, 1280, ResolutionPolicy::FIXED_HEIGHT);
    }

    // Any of the three may be null; spriteFrom turns that into an empty sprite rather than failing
    // init.
    _backgroundImage =
        loadImage(landscape ? "play_background_landscape.png" : "play_background_portrait.png");
    _playImage = loadImage("play_enable.png");
    _shineImage = loadImage("shine.png");
    // One key serves both orientations: the cached one may be the other orientation's.
    Director::getInstance()->getTextureCache()->removeTextureForKey(kBackgroundKey);

    _background = spriteFrom(_backgroundImage, kBackgroundKey);
    _background->setAnchorPoint(Vec2(0.5f, 0.5f));
    _background->setPosition(screenanchors::centre());
    // Z orders put the background lowest (9000), the labels above it (9001 to 9003), then the
    // shine (9998) and the button on top (9999), so the button is drawn over its shine.
    addChild(_background, 9000);

    const Vec2 playAt = landscape ? kPlayLandscape : kPlayPortrait;
    _playButton = spriteFrom(_playImage, kPlayKey);
    _playButton->setPosition(playAt);
    addChild(_playButton, 9999);

    _shine = spriteFrom(_shineImage, kShineKey);
    // The shine starts invisible and loops every 4 s: 0.4 s dark, fades to 200, 255, 200 and back
    // to 0 taking 0.8 s each, then 0.4 s dark.
    _shine->setOpacity(0);
    _shine->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.4f), FadeTo::create(0.8f, 200), FadeTo::create(0.8f, 255),
                         FadeTo::create(0.8f, 200), FadeTo::create(0.8f, 0), DelayTime::create(0.4f))));
    _shine->setPosition(playAt);
    addChild(_shine, 9998);

    std::string address = listenAddressOrEmpty();
    // An empty listen address is shown as 0.0.0.0.
    if (address.empty()) address = "0.0.0.0";
    _addressLabel = Label::createWithSystemFont("IP: " + address, "", 72);
    _addressLabel->setAnchorPoint(Vec2(0, 0));
    _addressLabel->setPosition(Vec2(screenanchors::topLeft().x + 72, screenanchors::top().y - 200));
    addChild(_addressLabel, 9001);

    // snprintf cuts the version text to fit the 256-byte buffer instead of running past it.
    char versions[256];
    std::snprintf(versions, sizeof versions, "runtimeVersion:%s \nengineVersion:%s", runtimeVersionString(),
                  cocos2dVersion());
    _versionLabel = Label::createWithSystemFont(versions, "", 24);
    _versionLabel->setAnchorPoint(Vec2(0, 0));
    _versionLabel->setAlignment(TextHAlignment::LEFT);
    // Right-aligned by taking the label's own width off the right edge, which is known once the
    // label holds its text.
    _versionLabel->setPosition(Vec2(screenanchors::right().x - _versionLabel->getContentSize().width,
                                    screenanchors::bottomRight().y));
    addChild(_versionLabel, 9002);

    _statusLabel = Label::createWithSystemFont("waiting for file transfer ...", "", 36);
    _statusLabel->setString("waiting for debugger to connect ...");
    _statusLabel->setAnchorPoint(Vec2(0, 0));
    _statusLabel->setAlignment(TextHAlignment::LEFT);
    // The status line sits 72 points below the address label, so that label has to be placed
    // first.
    _statusLabel->setPosition(Vec2(screenanchors::topLeft().x + 72, _addressLabel->getPosition().y - 72));
    addChild(_statusLabel, 9003);

    // The touch listener and the per-frame update start last, once every node they read exists.
    listenToPlayButton();
    scheduleUpdate();
    return true;
}

void ConnectWaitLayer::listenToPlayButton() {
    auto* listener = EventListenerTouchOneByOne::create();
    // The touch is converted into the button's own space and tested against its unscaled content
    // rectangle, so the button's current scale and position are allowed for.
    auto inside = [this](Touch* touch) {
        const Vec2 local = _playButton->convertToNodeSpace(touch->getLocation());
        const Size size = _playButton->getContentSize();
        return Rect(0, 0, size.width, size.height).containsPoint(local);
    };
    // A touch outside returns false, so onTouchEnded never runs for it; inside, the running press
    // animation is stopped first so repeated presses cannot compound ScaleBy below full size.
    listener->onTouchBegan = [this, inside](Touch* touch, Event*) {
        if (!inside(touch)) return false;
        _playButton->stopAllActions();
        _playButton->runAction(Sequence::create(ScaleBy::create(0.05f, 0.9f), ScaleTo::create(0.125f, 1.0f)));
        return true;
    };
    // Only a touch that began and ends on the button starts the project: a runtime is chosen for
    // the entry file, then the entry runs with an empty argument.
    listener->onTouchEnded = [inside](Touch* touch, Event*) {
        if (!inside(touch)) return;
        RuntimeManager* manager = RuntimeManager::getInstance();
        manager->selectRuntimeForEntry();
        manager->runEntry(std::string());
    };
    // With scene-graph priority the listener is tied to the button node and follows its place in
    // the scene.
    _playButton->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _playButton);
}

void ConnectWaitLayer::update(float /*dt*/) {
    const std::string name = FileUploadServer::getInstance()->currentTransferName();
    // The label changes only for a non-empty, different name, so the last name stays shown after
    // an upload and the label is not rebuilt every frame.
    if (!name.empty() && name != _statusLabel->getString()) _statusLabel->setString(name);
}
