// Check buttons and check boxes.
#include "ui/UICheckBox.h"

#include "base/Autoreleased.h"
#include "ui/UIContentSize.h"

namespace cocos2d {
namespace ui {

// With every file empty the background size is zero, so the button takes no size from its content.
bool AbstractCheckButton::init() {
    return init("", "", "", "", "", TextureResType::LOCAL);
}

bool AbstractCheckButton::init(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled, TextureResType texType) {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    // Only the background file feeds the automatic size, through _backGroundSize.
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
    // The button starts unselected through the virtual setter, and no listener is told.
    setSelected(false);
    setTouchEnabled(true);
    return true;
}

// texType is ignored. The background size comes from the texture cache and is zero for an empty or
// missing file.
void AbstractCheckButton::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                                       const std::string& cross, const std::string& backGroundDisabled,
                                       const std::string& frontCrossDisabled, TextureResType /*texType*/) {
    _backGroundFile = backGround;
    _backGroundSelectedFile = backGroundSelected;
    _crossFile = cross;
    _backGroundDisabledFile = backGroundDisabled;
    _crossDisabledFile = frontCrossDisabled;
    _backGroundSize = detail::imageSize(backGround);
    updateSizeFromContent();
}

// The selection state is copied too, so a clone shows the same check as its model.
void AbstractCheckButton::copySpecialProperties(Widget* model) {
    auto* button = dynamic_cast<AbstractCheckButton*>(model);
    if (!button) return;
    _isSelected = button->_isSelected;
    _backGroundFile = button->_backGroundFile;
    _backGroundSelectedFile = button->_backGroundSelectedFile;
    _crossFile = button->_crossFile;
    _backGroundDisabledFile = button->_backGroundDisabledFile;
    _crossDisabledFile = button->_crossDisabledFile;
    _backGroundSize = button->_backGroundSize;
}

// All five images are empty here.
CheckBox* CheckBox::create() {
    return create("", "", "", "", "", TextureResType::LOCAL);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType texType) {
    return autoreleasedIfInit(new CheckBox(), [&](CheckBox* box) {
        return box->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled,
                         texType);
    });
}

// The selected background and both disabled images are left empty; only the background and the
// cross are set.
CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType texType) {
    return create(backGround, "", cross, "", "", texType);
}

// The base release handling runs first, then the state flips and the new one is reported. For
// example, clicking an unselected box selects it and sends SELECTED.
void CheckBox::releaseUpEvent() {
    AbstractCheckButton::releaseUpEvent();
    setSelected(!_isSelected);
    dispatchSelectChangedEvent(_isSelected);
}

// The guard keeps the box alive if the listener removes it. The callback is copied first, so a
// listener that replaces itself through addEventListener does not destroy the function while it is
// still running.
void CheckBox::dispatchSelectChangedEvent(bool selected) {
    if (!_checkBoxEventCallback) return;
    RefGuard hold(this);
    ccCheckBoxCallback callback = _checkBoxEventCallback;
    callback(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
}

Widget* CheckBox::createCloneInstance() {
    return CheckBox::create();
}

// Unlike the edit box's script handler, the listener is carried over to the clone.
void CheckBox::copySpecialProperties(Widget* model) {
    AbstractCheckButton::copySpecialProperties(model);
    if (auto* box = dynamic_cast<CheckBox*>(model)) _checkBoxEventCallback = box->_checkBoxEventCallback;
}

}  // namespace ui
}  // namespace cocos2d
