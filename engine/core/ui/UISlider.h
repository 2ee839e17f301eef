// A slider: pressing or dragging along the bar sets the percentage, from 0 at the left edge to the maximum
// at the right edge.
#pragma once

#include "ui/UIDrawing.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Slider : public Widget {
public:
    enum class EventType {
        ON_PERCENTAGE_CHANGED = 0,
        ON_SLIDEBALL_DOWN,
        ON_SLIDEBALL_UP,
        ON_SLIDEBALL_CANCEL
    };
    typedef std::function<void(Ref*, EventType)> ccSliderCallback;

    static Slider* create();
    static Slider* create(const std::string& barTextureName, const std::string& normalBallTextureName,
                          TextureResType resType = TextureResType::LOCAL);

    bool init() override;

    void loadBarTexture(const std::string& fileName, TextureResType resType = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& fileName, TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& normal, TextureResType resType = TextureResType::LOCAL);

    // Clamped to 0..maximum.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void setMaxPercent(int percent);
    int getMaxPercent() const { return _maxPercent; }

    // Replaces the previous listener.
    void addEventListener(const ccSliderCallback& callback) { _eventCallback = callback; }

    // A drag keeps the slider pressed even where it leaves the bar.
    void onTouchMoved(Touch* touch, Event* event) override;
    // The bar, the progress bar over the bar's share up to the percentage, the ball there.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    Size getAutoRenderSize() const override { return _barSize; }
    void pushDownEvent() override;
    void moveEvent() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;
    // The percentage at a world point along the bar.
    int percentAt(const Vec2& worldPoint) const;
    void percentChangedEvent(EventType type);

    std::string _barFile;
    std::string _progressBarFile;
    std::string _ballNormalFile;
    Size _barSize;
    detail::WidgetImage _barImage;
    detail::WidgetImage _progressImage;
    detail::WidgetImage _ballImage;
    int _percent = 0;
    int _maxPercent = 100;
    ccSliderCallback _eventCallback;
};

}  // namespace ui
}  // namespace cocos2d
