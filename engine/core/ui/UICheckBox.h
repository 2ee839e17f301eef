// Two-state buttons: the shared check-button base and the check box, which a click turns on or off.
#pragma once

#include "ui/UIDrawing.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class AbstractCheckButton : public Widget {
public:
    bool init() override;
    virtual bool init(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled, TextureResType texType);

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled, TextureResType texType = TextureResType::LOCAL);

    bool isSelected() const { return _isSelected; }
    // Changes the state without telling listeners.
    virtual void setSelected(bool selected) { _isSelected = selected; }

    // The background of its state, and the cross over it while selected.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    void copySpecialProperties(Widget* model) override;
    Size getAutoRenderSize() const override { return _backGroundSize; }

    bool _isSelected = false;
    std::string _backGroundFile;
    std::string _backGroundSelectedFile;
    std::string _crossFile;
    std::string _backGroundDisabledFile;
    std::string _crossDisabledFile;
    Size _backGroundSize;
    detail::WidgetImage _backGroundImage;
    detail::WidgetImage _crossImage;
};

class CheckBox : public AbstractCheckButton {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    typedef std::function<void(Ref*, EventType)> ccCheckBoxCallback;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled,
                            TextureResType texType = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType texType = TextureResType::LOCAL);

    // Replaces the previous listener.
    void addEventListener(const ccCheckBoxCallback& callback) { _checkBoxEventCallback = callback; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // A click flips the state and reports the new one.
    void releaseUpEvent() override;
    void dispatchSelectChangedEvent(bool selected);

    ccCheckBoxCallback _checkBoxEventCallback;
};

}  // namespace ui
}  // namespace cocos2d
