// A push button: images for its normal, pressed and disabled looks and a title; touch is on from the start.
#pragma once

#include "ui/UIDrawing.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Button : public Widget {
public:
    static Button* create();
    // Images are optional; the button takes the normal image's size.
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "",
                          TextureResType texType = TextureResType::LOCAL);

    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disableImage, TextureResType texType);

    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType texType = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& name) { _titleFontName = name; }

    // Kept for the scripts: a pressed button does not grow; the zoom scale is only remembered.
    void setPressedActionEnabled(bool /*enabled*/) {}
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }
    void setScale9Enabled(bool enabled);

    // The image of its state (pressed while highlighted, disabled while disabled, else normal) over its
    // size, the title centred on it.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    Size getAutoRenderSize() const override;

    std::string _normalFile;
    std::string _pressedFile;
    std::string _disabledFile;
    Size _normalTextureSize;
    std::string _titleText;
    Color3B _titleColor = Color3B::WHITE;
    float _titleFontSize = 14.0f;
    std::string _titleFontName;
    float _zoomScale = 0.1f;
    bool _scale9Enabled = false;
    detail::WidgetImage _image;
    detail::WidgetText _title;
};

}  // namespace ui
}  // namespace cocos2d
