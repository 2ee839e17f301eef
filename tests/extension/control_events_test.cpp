// cc.Control from scripts: touches on a control become control events, one Lua handler per event bit, with
// removal per bit, and the wrong-argument texts.
#include "ExtensionFixture.h"

#include "extension/ControlButton.h"

using namespace cocos2d;
using cocos2d::extension::Control;

class ControlEventsTest : public ExtensionTest {
protected:
    void SetUp() override {
        ExtensionTest::SetUp();
        // A 100 × 50 button whose lower left corner is at (100, 100).
        run(R"(
            button = cc.ControlButton:create()
            button:setContentSize({width = 100, height = 50})
            button:setPosition(100, 100)
            scene:addChild(button)
        )");
    }
    void TearDown() override {
        run("if button then button:removeFromParent() end; button = nil");
        ExtensionTest::TearDown();
    }
    Control* button() { return global<Control>("button", "cc.Control"); }
};

// Mask 511 is bits 0 to 8, so this one handler is called for every event kind, each time with the
// single bit that happened and with the button itself as sender.
TEST_F(ControlEventsTest, TouchesBecomeEventsWithTheControlAndTheMask) {
    run(R"(
        button:registerControlEventHandler(function(sender, mask)
            rec(tolua.type(sender) .. ':' .. mask .. ':' .. tostring(sender == button))
        end, 511)
    )");
    down(150, 125);  // inside
    move(152, 125);  // dragging inside
    move(300, 125);  // leaves
    move(310, 125);  // outside
    move(150, 130);  // comes back
    up(150, 130);    // lifted inside
    // Each touch step gives exactly one event: down 1, drag inside 2, leaving 16, drag outside 4,
    // coming back 8, lifting inside 32.
    EXPECT_EQ(takeLog(),
              "cc.ControlButton:1:true cc.ControlButton:2:true cc.ControlButton:16:true "
              "cc.ControlButton:4:true cc.ControlButton:8:true cc.ControlButton:32:true");
    // Pressing inside and lifting outside with no move in between gives only the down (1) and the
    // lift outside (64).
    down(150, 125);
    up(20, 20);
    EXPECT_EQ(takeLog(), "cc.ControlButton:1:true cc.ControlButton:64:true");
    tap(20, 20);  // beside the button: no claim, no event
    // Once the button is disabled, even a tap inside it gives no event, so the log stays empty for
    // both taps.
    run("button:setEnabled(false)");
    tap(150, 125);
    EXPECT_EQ(takeLog(), "");
}

// Sending 289 (1 + 32 + 256) calls the bit 0 handler and then the bit 5 handler, each with the
// whole mask; bit 8 has no handler, so nothing else runs.
TEST_F(ControlEventsTest, AMaskSentAtOnceCallsEachBitsHandlerWithTheWholeMask) {
    run(R"(
        button:registerControlEventHandler(function(_, mask) rec('down' .. mask) end, 1)
        button:registerControlEventHandler(function(_, mask) rec('up' .. mask) end, 32)
        button:sendActionsForControlEvents(1 + 32 + 256)
    )");
    EXPECT_EQ(takeLog(), "down289 up289");
}

// The control here is made by the script and never added to the scene, so its handlers run only
// through sendActionsForControlEvents: 257 is bits 0 and 8, and the bit 5 handler stays silent.
TEST_F(ControlEventsTest, AControlAScriptMakesFiresItsHandlersForTheEventsItIsToldOf) {
    run(R"(
        control = cc.Control:create()
        control:registerControlEventHandler(function(sender, mask)
            rec(tolua.type(sender) .. ':down:' .. mask .. ':' .. tostring(sender == control))
        end, 1)
        control:registerControlEventHandler(function(_, mask) rec('changed:' .. mask) end, 256)
        control:registerControlEventHandler(function(_, mask) rec('up:' .. mask) end, 32)
        control:sendActionsForControlEvents(1 + 256)
    )");
    EXPECT_EQ(takeLog(), "cc.Control:down:257:true changed:257");
    run("control:sendActionsForControlEvents(0)");
    EXPECT_EQ(takeLog(), "") << "no event, no handler";
    // Texts for a wrong argument count end in a newline, while the invalid-argument texts do not;
    // errorOf must return them exactly.
    EXPECT_EQ(errorOf("cc.Control:create(1)"),
              "cc.Control:create has wrong number of arguments: 1, was expecting 0\n");
    EXPECT_EQ(errorOf("control:sendActionsForControlEvents('up')"),
              "invalid arguments in function 'lua_cocos2dx_extension_Control_sendActionsForControlEvents'");
    // Clears the script's reference so the control is not kept past this test.
    run("control = nil");
}

// Registering one function under mask 5 (bits 0 and 2) takes two references, so each bit can be
// released on its own.
TEST_F(ControlEventsTest, EachBitHoldsItsOwnReferenceSoRemovingOneKeepsTheOthers) {
    const int before = referencedFunctions();
    run("button:registerControlEventHandler(function(_, mask) rec(mask) end, 5)");
    EXPECT_EQ(referencedFunctions(), before + 2);
    // Each bit's handler is looked up at HANDLER_CONTROL_EVENT plus the bit index.
    const int bit0 = handlerOf(button(), ScriptHandlerMgr::HANDLER_CONTROL_EVENT);
    const int bit2 = handlerOf(button(), ScriptHandlerMgr::HANDLER_CONTROL_EVENT + 2);
    EXPECT_NE(bit0, 0);
    EXPECT_NE(bit2, 0);
    EXPECT_NE(bit0, bit2);

    // Only the lowest bit of the mask is removed.
    run("button:unregisterControlEventHandler(5)");
    // After unregistering with 5, only bit 0 is cleared; sending 5 still reaches the bit 2
    // handler, which records the whole mask.
    EXPECT_EQ(handlerOf(button(), ScriptHandlerMgr::HANDLER_CONTROL_EVENT), 0);
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("button:sendActionsForControlEvents(5)");
    EXPECT_EQ(takeLog(), "5");

    // A new handler for a bit replaces (and releases) the old one.
    run("button:registerControlEventHandler(function(_, mask) rec('new' .. mask) end, 4)");
    // The count stays at before + 1 because the old bit 2 reference was released as the new one
    // was taken.
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("button:sendActionsForControlEvents(4)");
    EXPECT_EQ(takeLog(), "new4");

    // A mask without event bits keeps no reference; the control's death releases the rest.
    run("button:registerControlEventHandler(function() end, 1024)");
    // Mask 1024 is bit 10, which lies above the event bits 0 to 8 used here, and the count shows
    // it added no reference.
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("button:removeFromParent(); button = nil");
    // Draining the pool lets the removed button be destroyed, which releases its last bit 2
    // reference.
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

// The bit 0 handler removes the button and clears the global during the touch down, so the bit 32
// handler must never run.
TEST_F(ControlEventsTest, AHandlerMayRemoveItsControlWhileTheTouchGoesOn) {
    run(R"(
        button:registerControlEventHandler(function(sender, mask)
            rec(mask)
            sender:removeFromParent()
            button = nil
        end, 1)
        button:registerControlEventHandler(function(_, mask) rec(mask) end, 32)
    )");
    // The pointer is read before the touch because the handler sets the global to nil.
    Control* control = button();
    ASSERT_NE(control, nullptr);
    down(150, 125);
    cocos2d::testhooks::drainPool();
    up(150, 125);  // the control is gone from the scene: nothing more reaches it
    EXPECT_EQ(takeLog(), "1");
}

TEST_F(ControlEventsTest, WrongArgumentsRaiseTheirTexts) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"button:registerControlEventHandler(function() end)",
         "cc.Control:registerControlEventHandler function of Control has wrong number of arguments: 1, was "
         "expecting 2\n"},
        {"button:unregisterControlEventHandler()",
         "cc.Control:unregisterControlEventHandler function of Control  has wrong number of arguments: 0, "
         "was "
         "expecting 1\n"},
        {"cc.Control.registerControlEventHandler(cc.Node:create(), function() end, 1)",
         "invalid 'self' in function 'cc.Control:registerControlEventHandler'"},
        {"cc.Control.unregisterControlEventHandler(nil, 1)",
         "invalid 'self' in function 'cc.Control:unregisterControlEventHandler'"},
    };
    // The doubled space in the unregister text is part of the expected message; an invalid 'self'
    // comes from a plain Node or from nil.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.text) << c.code;
}
