// Radio buttons and radio button groups.
#include "ui/UIRadioButton.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace ui {

RadioButton* RadioButton::create() {
    return create("", "", "", "", "", TextureResType::LOCAL);
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& backGroundSelected,
                                 const std::string& cross, const std::string& backGroundDisabled,
                                 const std::string& frontCrossDisabled, TextureResType texType) {
    // The lambda hands each texture argument to init; the button is only returned if that init
    // reports success.
    return autoreleasedIfInit(new RadioButton(), [&](RadioButton* button) {
        return button->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled,
                            texType);
    });
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& cross,
                                 TextureResType texType) {
    // The two-texture form leaves the selected, disabled and front-cross-disabled textures empty.
    return create(backGround, "", cross, "", "", texType);
}

void RadioButton::releaseUpEvent() {
    // The guard spans the base handler and the listeners reached from here, since any of them may
    // release the button.
    RefGuard hold(this);
    AbstractCheckButton::releaseUpEvent();
    // An already selected button stays selected and reports nothing more, so a click can never
    // leave a group without a selection.
    if (_isSelected) return;
    setSelected(true);
    // Marking the button first means the listener and the group both see it already selected.
    dispatchSelectChangedEvent(true);
}

void RadioButton::dispatchSelectChangedEvent(bool selected) {
    RefGuard hold(this);
    // The listener is copied into a local, so a listener that replaces itself while running still
    // runs to its end.
    if (ccRadioButtonCallback callback = _radioButtonEventCallback)
        callback(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
    // The listener may have taken the button out of its group.
    if (selected && _group) _group->onChangedRadioButtonSelect(this);
}

Widget* RadioButton::createCloneInstance() {
    // A blank button; copySpecialProperties then fills in what a copy takes over.
    return RadioButton::create();
}

void RadioButton::copySpecialProperties(Widget* model) {
    AbstractCheckButton::copySpecialProperties(model);
    // A model of another type passes on only what the base class copies.
    if (auto* button = dynamic_cast<RadioButton*>(model)) {
        _radioButtonEventCallback = button->_radioButtonEventCallback;
        // A copy belongs to no group until one adds it.
        _isSelected = false;
    }
}

RadioButtonGroup* RadioButtonGroup::create() {
    return autoreleasedIfInit(new RadioButtonGroup(), &RadioButtonGroup::init);
}

RadioButtonGroup::~RadioButtonGroup() {
    // Each button's back-pointer is cleared so that no button is left pointing at the destroyed
    // group.
    for (RadioButton* button : _radioButtons)
        button->_group = nullptr;
}

void RadioButtonGroup::addRadioButton(RadioButton* radioButton) {
    // A null button, or one already in this group, is ignored, so adding twice never duplicates an
    // entry.
    if (!radioButton || radioButton->_group == this) return;
    // Leaving the old group first may make that group select one of its other buttons and report
    // it.
    if (radioButton->_group) radioButton->_group->removeRadioButton(radioButton);
    radioButton->_group = this;
    _radioButtons.pushBack(radioButton);
    // The first selected button to arrive becomes the selection; a later one arrives unselected
    // without any event. Example: add A selected, then B selected, and B is turned off while A
    // stays.
    if (radioButton->isSelected() && !_selectedRadioButton) {
        _selectedRadioButton = radioButton;
    } else if (radioButton->isSelected()) {
        radioButton->setSelected(false);
    }
    // With a selection required and none yet, the new button is selected and SELECT_CHANGED
    // reported; for an empty group this is the first button added.
    if (!_allowedNoSelection && !_selectedRadioButton) setSelectedButton(radioButton);
}

void RadioButtonGroup::removeRadioButton(RadioButton* radioButton) {
    if (!radioButton || radioButton->_group != this) return;
    // The button is held across the erase below, which can drop the group's last reference to it.
    RefGuard hold(radioButton);
    radioButton->_group = nullptr;
    // The back-pointer is cleared before the deselect, and deselect sends no event.
    if (radioButton == _selectedRadioButton) deselect();
    _radioButtons.eraseObject(radioButton);
    // With a selection required, the first remaining button takes over and SELECT_CHANGED is
    // reported.
    if (!_allowedNoSelection && !_selectedRadioButton && !_radioButtons.empty()) setSelectedButton(0);
}

void RadioButtonGroup::removeAllRadioButtons() {
    // Buttons are popped from the back; none is reselected and no event is sent, since the group
    // ends up empty.
    while (!_radioButtons.empty()) {
        RadioButton* button = _radioButtons.back();
        RefGuard hold(button);
        button->_group = nullptr;
        if (button == _selectedRadioButton) deselect();
        _radioButtons.popBack();
    }
}

int RadioButtonGroup::getSelectedButtonIndex() const {
    return static_cast<int>(_radioButtons.getIndex(_selectedRadioButton));
}

void RadioButtonGroup::setSelectedButton(int index) {
    setSelectedButton(_radioButtons.at(index));
}

void RadioButtonGroup::setSelectedButton(RadioButton* radioButton) {
    if (!radioButton || radioButton->_group != this) return;
    // Reselecting the current selection does nothing and reports nothing.
    if (radioButton->isSelected() && radioButton == _selectedRadioButton) return;
    radioButton->setSelected(true);
    // This also turns off the previous selection and reports SELECT_CHANGED.
    onChangedRadioButtonSelect(radioButton);
}

void RadioButtonGroup::deselect() {
    // Only the button's state changes; neither the button's nor the group's listener hears of it.
    if (_selectedRadioButton) _selectedRadioButton->setSelected(false);
    _selectedRadioButton = nullptr;
}

// Reached from a click and from the group's own calls, so the order matters: the old button is
// turned off before the new one is recorded.
void RadioButtonGroup::onChangedRadioButtonSelect(RadioButton* radioButton) {
    RefGuard hold(this);
    // When the button is already the selection, only the event is sent.
    if (radioButton != _selectedRadioButton) {
        deselect();
        _selectedRadioButton = radioButton;
        radioButton->setSelected(true);
    }
    if (ccRadioButtonGroupCallback callback = _radioButtonGroupEventCallback)
        callback(radioButton, getSelectedButtonIndex(), EventType::SELECT_CHANGED);
}

Widget* RadioButtonGroup::createCloneInstance() {
    return RadioButtonGroup::create();
}

void RadioButtonGroup::copySpecialProperties(Widget* model) {
    // A copied group takes the listener and the no-selection flag but no buttons, which have to be
    // added again.
    if (auto* group = dynamic_cast<RadioButtonGroup*>(model)) {
        _radioButtonGroupEventCallback = group->_radioButtonGroupEventCallback;
        _allowedNoSelection = group->_allowedNoSelection;
    }
}

}  // namespace ui
}  // namespace cocos2d
