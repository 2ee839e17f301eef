// The desktop text field's right-button edit menu and its edit actions on the clipboard.
#include "WinInput.h"

#include "ButtonClickEffect.h"
#include "Clipboard.h"

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Camera.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventMouse.h"
#include "base/Log.h"
#include "studio/CSLoader.h"

using cocos2d::Node;
using cocos2d::Vec2;
using cocos2d::ui::Widget;

namespace {

// The edit buttons of the panel, in the order of their actions (copy, paste, clear).
const char* const kButtonNames[] = {"BtnCopy", "BtnPaste", "BtnDel"};
// The menu opens at a tenth of its size and grows to full size over 0.3 seconds; the pressed
// button's copy fades out over 0.4 seconds.
constexpr float kMenuStartScale = 0.1f;
constexpr float kMenuOpenSeconds = 0.3f;
constexpr float kPressedCopyFadeSeconds = 0.4f;

}  // namespace

// Only a right click inside the control opens the menu. The first such click loads the menu; a
// later one moves the same menu to the cursor and plays its opening again.
void WinInput::onRightClick(cocos2d::EventMouse* event) {
    if (!event || event->getMouseButton() != cocos2d::EventMouse::MouseButton::BUTTON_RIGHT) return;
    const Vec2 cursor = event->getLocationInView();
    // The cursor is tested against the camera that is drawing the scene, so the click counts only
    // when it lands on the control as drawn.
    if (!hitTest(cursor, cocos2d::Camera::getVisitingCamera(), nullptr)) return;
    // Keeps the control alive if a callback run while the menu loads or opens releases it.
    cocos2d::RefGuard hold(this);
    if (!_menuNode && !loadEditMenu()) return;

    Node* panel = _menuNode->getChildByName("Menu");
    // Near the right or the upper edge the panel opens towards the inside of the window.
    panel->setAnchorPoint(Vec2(cursor.x > kMenuFlipX ? 1.0f : 0.0f, cursor.y > kMenuFlipY ? 1.0f : 0.0f));
    Node* parent = panel->getParent();
    // The cursor is in window coordinates, so it is converted into the space of the panel's parent
    // before it is used as the panel's position.
    panel->setPosition(parent ? parent->convertToNodeSpace(cursor) : cursor);
    // Stopping any opening still running means a second right click restarts the grow from 0.1
    // instead of stacking two scale actions.
    panel->stopAllActions();
    panel->setScale(kMenuStartScale);
    panel->runAction(cocos2d::EaseBackOut::create(cocos2d::ScaleTo::create(kMenuOpenSeconds, 1.0f)));
}

bool WinInput::loadEditMenu() {
    // The whole layout is checked before anything is added to the scene, so a faulty layout never
    // leaves a half-wired menu on screen.
    Node* menu = cocos2d::CSLoader::createNode(kMenuLayout);
    if (!menu) {
        cocos2d::log("WinInput: no edit menu: the layout %s cannot be loaded", kMenuLayout);
        return false;
    }
    auto* background = dynamic_cast<Widget*>(menu->getChildByName("BK"));
    Node* panel = menu->getChildByName("Menu");
    Widget* buttons[3] = {};
    // Without a "Menu" panel the buttons stay null, and the check below then rejects the layout.
    for (int i = 0; i < 3 && panel; ++i)
        buttons[i] = dynamic_cast<Widget*>(panel->getChildByName(kButtonNames[i]));
    if (!background || !buttons[0] || !buttons[1] || !buttons[2]) {
        cocos2d::log(
            "WinInput: no edit menu: the layout %s needs the widget BK and the panel Menu with the widgets "
            "BtnCopy, BtnPaste and BtnDel",
            kMenuLayout);
        return false;
    }
    // With no running scene the loaded menu is not kept, and false is returned as for a bad
    // layout.
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    scene->addChild(menu, kMenuZOrder);
    // `_menuNode` holds this reference until `removeEditMenu` releases it.
    menu->retain();
    _menuNode = menu;

    // The callbacks go on once per loaded menu: a right click on an open menu only moves it.
    background->setTouchEnabled(true);
    background->addClickEventListener([this](cocos2d::Ref*) { doEditAction(nullptr, kEditCloseMenu); });
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setTouchEnabled(true);
        // Button i maps to action kEditCopy + i: BtnCopy copies, BtnPaste pastes and BtnDel
        // clears, following the order of kButtonNames.
        AddButtonClickEffect(buttons[i], [this, i](cocos2d::Ref* sender) {
            doEditAction(dynamic_cast<Widget*>(sender), kEditCopy + i);
        });
    }
    return true;
}

void WinInput::removeEditMenu() {
    if (!_menuNode) return;
    Node* menu = _menuNode;
    // The field is cleared before the node is removed, so a call made during the removal finds no
    // menu and does nothing.
    _menuNode = nullptr;
    menu->removeFromParent();
    menu->release();
}

void WinInput::doEditAction(Widget* button, int action) {
    cocos2d::RefGuard hold(this);
    // The fading copy of the button goes on the running scene and not under the menu, so it
    // outlives the menu removed at the end.
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (button && scene) {
        if (Widget* copy = button->clone()) {
            // A fading picture of the button, not a second button.
            copy->setTouchEnabled(false);
            copy->setAnchorPoint(Vec2::ZERO);
            copy->setPosition(scene->convertToNodeSpace(button->getWorldPosition()));
            scene->addChild(copy);
            copy->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(kPressedCopyFadeSeconds),
                                                      cocos2d::RemoveSelf::create()));
        }
    }
    switch (action) {
        case kEditCopy:
            // A password field is never copied to the clipboard.
            if (!isPasswordEnabled()) CopyTextToClipboard(getString());
            break;
        case kEditPaste:
            // Pasting replaces the whole text with the clipboard's text; it does not insert at the
            // cursor.
            setString(GetClipboardText());
            break;
        case kEditClear:
            setString(std::string());
            break;
        // kEditCloseMenu, and any other value, only closes the menu.
        default:
            break;
    }
    removeEditMenu();
}
