// cc.Layer's input methods from scripts: touches one at a time and all at once, keypad and accelerometer
// reaching the layer's handlers, the stored settings, and listeners that go with their layer.
#include "LayersFixture.h"

#include "2d/Layer.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "base/Device.h"
#include "base/EventListenerAcceleration.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"

using namespace cocos2d;

namespace {
// Listener ids let the tests count, by kind, the touch listeners registered with the dispatcher.
const std::string& oneByOneId() {
    return EventListenerTouchOneByOne::LISTENER_ID;
}
const std::string& allAtOnceId() {
    return EventListenerTouchAllAtOnce::LISTENER_ID;
}
}  // namespace

// Each test starts with a fresh cc.Layer in the global layer, added to the fixture's scene. got is
// an empty table for handlers to append to, and H holds the visible height so handlers can turn GL
// y back into view y.
class LayerInputTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        lua_pushnumber(L, viewHeight());
        lua_setglobal(L, "H");
        run(R"(
            got = {}
            layer = cc.Layer:create()
            scene:addChild(layer)
        )");
    }

    void TearDown() override {
        // A test may already have removed and dropped the layer, hence the guard before
        // removeFromParent.
        run("if layer then layer:removeFromParent() end; layer = nil; got = nil; H = nil");
        LayersTest::TearDown();
    }

    // What the layer's input dictionary holds under `key`.
    Ref* stored(const char* key) {
        // The layer keeps its input settings and listeners in a __Dictionary user object. A
        // missing user object, or one of another type, gives null.
        auto* dict = dynamic_cast<__Dictionary*>(global<Layer>("layer", "cc.Layer")->getUserObject());
        return dict ? dict->objectForKey(key) : nullptr;
    }

    // Null when the key is absent or the stored object is no EventListener.
    EventListener* storedListener(const char* key) { return dynamic_cast<EventListener*>(stored(key)); }
};

// On a fresh layer every reader returns no values. One setter creates the state, after which the
// other readers answer defaults: mode 0, no swallowing, keyboard off.
TEST_F(LayerInputTest, FreshLayerReadsNothingUntilASetterMadeItsState) {
    const char* readers[] = {"isTouchEnabled", "getTouchMode", "isSwallowsTouches", "isKeyboardEnabled",
                             "isAccelerometerEnabled"};
    for (const char* reader : readers)
        EXPECT_EQ(eval(std::string("select('#', layer:") + reader + "())"), "0") << reader;
    run("layer:setTouchEnabled(false)");
    EXPECT_EQ(eval("layer:isTouchEnabled()"), "false");
    EXPECT_EQ(eval("layer:getTouchMode()"), "0");
    EXPECT_EQ(eval("layer:isSwallowsTouches()"), "false");
    EXPECT_EQ(eval("layer:isKeyboardEnabled()"), "false");
}

TEST_F(LayerInputTest, SingleTouchReachesTheHandlerWithPhaseAndGlCoordinates) {
    // Returning true claims the touch. H - y turns the GL y back into the view position given to
    // finger().
    run(R"(
        layer:registerScriptTouchHandler(function(phase, x, y)
            got[#got + 1] = string.format('%s:%g,%g', phase, x, H - y)
            return true
        end)
        layer:setTouchEnabled(true)
    )");
    ASSERT_EQ(testhooks::listenerCount(oneByOneId()), 1u);
    auto* listener = dynamic_cast<EventListenerTouchOneByOne*>(storedListener("touchListenerOneByOne"));
    ASSERT_NE(listener, nullptr);
    // A one-by-one listener swallows touches unless told otherwise.
    EXPECT_TRUE(listener->isSwallowTouches());
    EXPECT_EQ(listener->getFixedPriority(), 0);  // follows the layer in the scene graph

    Touch* t = finger(0, 10, 20);
    touch(EventTouch::EventCode::BEGAN, {t});
    // The same finger moves to 15,25 before MOVED, and ENDED reports that last position.
    t->setTouchInfo(0, 15, 25);
    touch(EventTouch::EventCode::MOVED, {t});
    touch(EventTouch::EventCode::ENDED, {t});
    EXPECT_EQ(eval("table.concat(got, ' ')"), "began:10,20 moved:15,25 ended:15,25");
}

TEST_F(LayerInputTest, UnclaimedTouchGetsNoLaterPhases) {
    run(R"(
        layer:registerScriptTouchHandler(function(phase) got[#got + 1] = phase; return false end)
        layer:setTouchEnabled(true)
    )");
    Touch* t = finger(0, 1, 1);
    touch(EventTouch::EventCode::BEGAN, {t});
    touch(EventTouch::EventCode::ENDED, {t});
    EXPECT_EQ(eval("table.concat(got, ' ')"), "began");
}

TEST_F(LayerInputTest, MultiTouchHandlerGetsEveryTouchAsCoordinatesAndIds) {
    run(R"(
        layer:registerScriptTouchHandler(function(phase, points)
            local parts = {}
            for i = 1, #points, 3 do
                parts[#parts + 1] = string.format('%g,%g#%d', points[i], H - points[i + 1], points[i + 2])
            end
            got[#got + 1] = phase .. '=' .. table.concat(parts, ';')
        end, true)
        layer:setTouchEnabled(true)
    )");
    EXPECT_EQ(stored("touchMode"), nullptr) << "all at once equals the absent mode";
    // Exactly one all-at-once listener and no one-by-one listener exist in this mode.
    EXPECT_EQ(testhooks::listenerCount(allAtOnceId()), 1u);
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 0u);
    std::vector<Touch*> both = {finger(3, 1, 2), finger(7, 30, 40)};
    touch(EventTouch::EventCode::BEGAN, both);
    touch(EventTouch::EventCode::CANCELLED, both);
    // Touch ids 3 and 7 pass through unchanged, in the order the touches were dispatched.
    EXPECT_EQ(eval("table.concat(got, ' ')"), "began=1,2#3;30,40#7 cancelled=1,2#3;30,40#7");
}

TEST_F(LayerInputTest, TouchSettingsRebuildTheListenerOnlyWhileEnabled) {
    run("layer:registerScriptTouchHandler(function() return true end)");
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 0u) << "registering does not enable touch";
    // Enabling twice still leaves a single listener.
    run("layer:setTouchEnabled(true); layer:setTouchEnabled(true)");
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 1u);

    // Changing swallowing while enabled leaves one registered listener that no longer swallows.
    run("layer:setSwallowsTouches(false)");
    auto* listener = dynamic_cast<EventListenerTouchOneByOne*>(storedListener("touchListenerOneByOne"));
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_FALSE(listener->isSwallowTouches());
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 1u);

    // Mode 0 swaps the one-by-one listener for an all-at-once one.
    run("layer:setTouchMode(0)");
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 0u);
    EXPECT_EQ(testhooks::listenerCount(allAtOnceId()), 1u);

    // While disabled, the mode change only updates the stored value. No listener of either kind
    // exists, and no all-at-once listener is kept.
    run("layer:setTouchEnabled(false); layer:setTouchMode(1)");
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()) + testhooks::listenerCount(allAtOnceId()), 0u);
    EXPECT_EQ(eval("layer:getTouchMode()"), "1");
    EXPECT_EQ(storedListener("touchListenerAllAtOnce"), nullptr);
}

TEST_F(LayerInputTest, UnregisteringTakesTheListenerOutButKeepsTheSettings) {
    run(R"(
        layer:registerScriptTouchHandler(function(phase) got[#got + 1] = phase; return true end)
        layer:setTouchEnabled(true)
        layer:unregisterScriptTouchHandler()
    )");
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 0u);
    // Unregistering removes the listener but keeps the enabled setting, and a new touch reaches no
    // handler.
    EXPECT_EQ(eval("layer:isTouchEnabled()"), "true");
    touch(EventTouch::EventCode::BEGAN, {finger(0, 1, 1)});
    EXPECT_EQ(eval("#got"), "0");
}

TEST_F(LayerInputTest, FixedPriorityListenerGoesWithItsLayer) {
    // loose has no parent. The third argument, -5, gives it a fixed priority, so its listener
    // hears touches without the scene graph.
    run(R"(
        layer:removeFromParent()
        layer = nil
        loose = cc.Layer:create()
        loose:registerScriptTouchHandler(function(phase) got[#got + 1] = phase; return true end, false, -5)
        loose:setTouchEnabled(true)
    )");
    ASSERT_EQ(testhooks::listenerCount(oneByOneId()), 1u);
    touch(EventTouch::EventCode::BEGAN, {finger(0, 1, 1)});
    EXPECT_EQ(eval("table.concat(got, ' ')"), "began") << "a fixed priority hears outside the scene";

    run("loose = nil");
    testhooks::drainPool();  // the layer's last reference was the pool's
    // Freeing the layer unregisters its fixed-priority listener as well.
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 0u);
    touch(EventTouch::EventCode::BEGAN, {finger(1, 1, 1)});
    // got still holds only the first began, so the second touch reached no handler.
    EXPECT_EQ(eval("#got"), "1");
}

TEST_F(LayerInputTest, KeypadHandlerHearsReleasesOfBackAndMenuOnly) {
    run(R"(
        layer:registerScriptKeypadHandler(function(what) got[#got + 1] = what end)
        layer:setKeyboardEnabled(true)
    )");
    EXPECT_EQ(eval("layer:isKeyboardEnabled()"), "true");
    key(KeyCode::KEY_BACK, true);
    EXPECT_EQ(eval("#got"), "0") << "presses send nothing";
    key(KeyCode::KEY_BACK, false);
    key(KeyCode::KEY_MENU, false);
    // Only releases of back and menu map to names, so releasing KEY_A adds nothing.
    key(KeyCode::KEY_A, false);
    EXPECT_EQ(eval("table.concat(got, ' ')"), "backClicked menuClicked");

    // Enabling again and then disabling leaves no keyboard listener, and a later release adds
    // nothing to got.
    run("layer:setKeyboardEnabled(true); layer:setKeyboardEnabled(false)");
    EXPECT_EQ(testhooks::listenerCount(EventListenerKeyboard::LISTENER_ID), 0u);
    key(KeyCode::KEY_BACK, false);
    EXPECT_EQ(eval("#got"), "2");
}

TEST_F(LayerInputTest, UnregisteringTheKeypadHandlerTakesItsListenerOutAndReleasesTheHandler) {
    // The keypad handler is expected to add exactly one referenced function to this count.
    const int before = referencedFunctions();
    run(R"(
        layer:registerScriptKeypadHandler(function(what) got[#got + 1] = what end)
        layer:setKeyboardEnabled(true)
    )");
    ASSERT_EQ(testhooks::listenerCount(EventListenerKeyboard::LISTENER_ID), 1u);
    EXPECT_EQ(referencedFunctions(), before + 1);
    // A wrong argument count raises this Lua error and leaves the listener in place.
    EXPECT_EQ(errorOf("layer:unregisterScriptKeypadHandler(1)"),
              "cc.Layer:unregisterScriptKeypadHandler has wrong number of arguments: 1, was expecting 0\n");
    EXPECT_EQ(testhooks::listenerCount(EventListenerKeyboard::LISTENER_ID), 1u)
        << "a refused call changes nothing";

    run("layer:unregisterScriptKeypadHandler()");
    EXPECT_EQ(testhooks::listenerCount(EventListenerKeyboard::LISTENER_ID), 0u);
    // Unregistering also releases the handler's reference, returning the count to before.
    EXPECT_EQ(referencedFunctions(), before);
    EXPECT_EQ(eval("layer:isKeyboardEnabled()"), "true") << "the stored setting stays";
    key(KeyCode::KEY_BACK, false);
    EXPECT_EQ(eval("#got"), "0");
}

TEST_F(LayerInputTest, AccelerometerSamplesReachTheHandlerAndTheDeviceKeepsTheSettings) {
    run(R"(
        layer:registerScriptAccelerateHandler(function(x, y, z, t) got[#got + 1] = table.concat({x, y, z, t}, ',') end)
        layer:setAccelerometerEnabled(true)
        layer:setAccelerometerInterval(0.5)
    )");
    // The enabled flag and the interval reach Device itself, not only the layer's dictionary.
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    EXPECT_FLOAT_EQ(Device::getAccelerometerInterval(), 0.5f);
    accelerate(0.25, -0.5, 1, 2);
    // A sample reaches the handler as x, y, z, then the timestamp.
    EXPECT_EQ(eval("table.concat(got, ' ')"), "0.25,-0.5,1,2");

    run("layer:unregisterScriptAccelerateHandler()");
    EXPECT_EQ(testhooks::listenerCount(EventListenerAcceleration::LISTENER_ID), 0u);
    // Unregistering keeps the stored setting, and disabling afterwards still turns Device's
    // accelerometer off.
    EXPECT_EQ(eval("layer:isAccelerometerEnabled()"), "true");
    run("layer:setAccelerometerEnabled(false)");
    EXPECT_FALSE(Device::isAccelerometerEnabled());
}

// A user object that is not a dictionary is left as it is. The readers return nothing, it is not
// replaced, and no listener is registered.
TEST_F(LayerInputTest, ForeignUserObjectIsNeitherReadNorReplaced) {
    Layer* layer = global<Layer>("layer", "cc.Layer");
    ASSERT_NE(layer, nullptr);
    layer->setUserObject(__String::create("mine"));
    run("layer:registerScriptTouchHandler(function() return true end); layer:setTouchEnabled(true)");
    EXPECT_EQ(eval("select('#', layer:isTouchEnabled())"), "0");
    EXPECT_NE(dynamic_cast<__String*>(layer->getUserObject()), nullptr);
    EXPECT_EQ(testhooks::listenerCount(oneByOneId()), 0u);
}

// A non-boolean second argument or a non-number third makes the registration take no handler
// reference and create no state.
TEST_F(LayerInputTest, ArgumentsOfTheWrongKindTakeNoHandler) {
    int before = referencedFunctions();
    run("layer:registerScriptTouchHandler(function() end, 'yes')");
    run("layer:registerScriptTouchHandler(function() end, false, 'high')");
    EXPECT_EQ(referencedFunctions(), before);
    EXPECT_EQ(eval("select('#', layer:getTouchMode())"), "0");
}
