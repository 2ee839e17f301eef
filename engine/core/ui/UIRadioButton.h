// Radio buttons and their group: a click selects a button, and the group keeps one of its buttons selected.
#pragma once

#include "base/Vector.h"
#include "ui/UICheckBox.h"

namespace cocos2d {
namespace ui {

class RadioButtonGroup;

class RadioButton : public AbstractCheckButton {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    typedef std::function<void(RadioButton*, EventType)> ccRadioButtonCallback;

    static RadioButton* create();
    static RadioButton* create(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled,
                               TextureResType texType = TextureResType::LOCAL);
    static RadioButton* create(const std::string& backGround, const std::string& cross,
                               TextureResType texType = TextureResType::LOCAL);

    // Replaces the previous listener.
    void addEventListener(const ccRadioButtonCallback& callback) { _radioButtonEventCallback = callback; }
    RadioButtonGroup* getGroup() const { return _group; }

protected:
    friend class RadioButtonGroup;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // A click selects an unselected button; clicking the selected one changes nothing.
    void releaseUpEvent() override;
    void dispatchSelectChangedEvent(bool selected);

    ccRadioButtonCallback _radioButtonEventCallback;
    RadioButtonGroup* _group = nullptr;  // the group holds the button, never the other way round
};

class RadioButtonGroup : public Widget {
public:
    enum class EventType { SELECT_CHANGED = 0 };
    typedef std::function<void(RadioButton*, int, EventType)> ccRadioButtonGroupCallback;

    static RadioButtonGroup* create();
    ~RadioButtonGroup() override;

    // Replaces the previous listener.
    void addEventListener(const ccRadioButtonGroupCallback& callback) {
        _radioButtonGroupEventCallback = callback;
    }

    // A button belongs to one group at a time. Unless the group may be without a selection, its first button
    // becomes the selected one.
    virtual void addRadioButton(RadioButton* radioButton);
    virtual void removeRadioButton(RadioButton* radioButton);
    virtual void removeAllRadioButtons();
    ssize_t getNumberOfRadioButtons() const { return _radioButtons.size(); }
    RadioButton* getRadioButtonByIndex(int index) const { return _radioButtons.at(index); }
    // -1 when none is selected.
    int getSelectedButtonIndex() const;
    // Selects the button and reports SELECT_CHANGED with its index; an index out of range or a button of
    // another group is ignored.
    void setSelectedButton(int index);
    void setSelectedButton(RadioButton* radioButton);
    void setAllowedNoSelection(bool allowedNoSelection) { _allowedNoSelection = allowedNoSelection; }
    bool isAllowedNoSelection() const { return _allowedNoSelection; }

protected:
    friend class RadioButton;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // A button of the group was selected by a click or by the group.
    void onChangedRadioButtonSelect(RadioButton* radioButton);
    void deselect();

    Vector<RadioButton*> _radioButtons;
    ccRadioButtonGroupCallback _radioButtonGroupEventCallback;
    RadioButton* _selectedRadioButton = nullptr;
    bool _allowedNoSelection = false;
};

}  // namespace ui
}  // namespace cocos2d
