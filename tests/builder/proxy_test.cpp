// cc.CCBProxy: loading with and without the proxy as owner, the owner callbacks scripts wire to menu items
// and controls, the node-type ladder, and cc.CCBReader:load's argument forms.
#include "BuilderFixture.h"

#include "LuaInstallers.h"
#include "LuaScriptHandlerMgr.h"

#include "2d/MenuItem.h"
#include "cocosbuilder/CCBReader.h"
#include "extension/Control.h"

using namespace cocos2d;
using cocos2d::extension::Control;

TEST_F(BuilderTest, OwnerCallbacksReachLuaFromMenuItemsAndControls) {
    EXPECT_EQ(eval("tolua.type(shop)"), "cc.Layer");
    // The two lists run in parallel: onBuy goes with 1, and onPay goes with 33, which is bits 0
    // and 5.
    EXPECT_EQ(eval("table.concat(reader:getOwnerCallbackNames(), ',')"), "onBuy,onPay");
    EXPECT_EQ(eval("table.concat(reader:getOwnerCallbackControlEvents(), ',')"), "1,33");
    auto* reader = global<cocosbuilder::CCBReader>("reader", "cc.CCBReader");
    ASSERT_NE(reader, nullptr);
    // A document loaded through the proxy has the proxy as the reader's owner.
    EXPECT_EQ(reader->getOwner(), global<Ref>("proxy", "cc.CCBProxy"));
    wireOwner();

    auto* buy = child<MenuItem>("buy", "cc.MenuItem");
    auto* pay = child<Control>("pay", "cc.Control");
    ASSERT_TRUE(buy && pay);
    buy->activate();
    // Bit 5 alone, then bits 0 and 5 together, then bit 1. The expected log below fixes what each
    // dispatch reports, in order.
    pay->sendActionsForControlEvents(1 << 5);
    pay->sendActionsForControlEvents(1 << 0 | 1 << 5);
    pay->sendActionsForControlEvents(1 << 1);
    EXPECT_EQ(takeLog(), "buy:5:cc.MenuItemImage,pay:32,pay:33,pay:33");

    // The document's own callbacks stay with its animation manager.
    EXPECT_EQ(eval("reader:getAnimationManager():getDocumentControllerName()"), "ShopController");
    // The document's callbacks are kept apart from the owner callbacks above: a single one,
    // onHelp, on the node named help.
    EXPECT_EQ(eval("table.concat(reader:getAnimationManager():getDocumentCallbackNames(), ',')"), "onHelp");
    EXPECT_EQ(eval("reader:getAnimationManager():getDocumentCallbackNodes()[1]:getName()"), "help");

    // A handler may drop the whole document, its own item included, while it runs.
    run("scene:addChild(shop)");
    testhooks::drainPool();
    run(R"(
        proxy:setCallback(find('buy'), function()
            shop:removeFromParent()
            shop = nil
            log[#log + 1] = 'gone'
        end)
    )");
    buy->activate();
    EXPECT_EQ(takeLog(), "gone");
}

// referencedFunctions counts the Lua function references held. Every step below checks that
// setCallback keeps exactly one per wired event and none for calls it refuses.
TEST_F(BuilderTest, SetCallbackKeepsOneReferencePerEventAndNoneItCannotUse) {
    auto* buy = child<MenuItem>("buy", "cc.MenuItem");
    auto* pay = child<Control>("pay", "cc.Control");
    ASSERT_TRUE(buy && pay);
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    const int before = referencedFunctions();

    // A second handler on an item replaces the first, whose reference goes.
    run("proxy:setCallback(find('buy'), function() log[#log + 1] = 'first' end)");
    run("proxy:setCallback(find('buy'), function() log[#log + 1] = 'second' end)");
    // before + 1 shows that the first function's reference was dropped when the second replaced
    // it.
    EXPECT_EQ(referencedFunctions(), before + 1);
    buy->activate();
    EXPECT_EQ(takeLog(), "second");

    // Bits 0 and 2: types 7 and 9, each with its own reference to the one function.
    run("proxy:setCallback(find('pay'), function(c, mask) log[#log + 1] = mask end, 5)");
    const int down = mgr->getObjectHandler(pay, ScriptHandlerMgr::HANDLER_CONTROL_EVENT);
    const int enter = mgr->getObjectHandler(pay, ScriptHandlerMgr::HANDLER_CONTROL_EVENT + 2);
    EXPECT_TRUE(down != 0 && enter != 0 && down != enter);
    // Bit 1 is not in the mask, so its slot stays empty.
    EXPECT_EQ(mgr->getObjectHandler(pay, ScriptHandlerMgr::HANDLER_CONTROL_EVENT + 1), 0);
    // before + 3 counts one reference for `buy` and two for the two events on `pay`.
    EXPECT_EQ(referencedFunctions(), before + 3);
    // Unregistering event 1 drops the bit 0 handler. The bit 2 handler still receives the whole
    // mask that was sent, 1 | 4 = 5.
    run("find('pay'):unregisterControlEventHandler(1)");
    pay->sendActionsForControlEvents(1 << 0 | 1 << 2);
    EXPECT_EQ(takeLog(), "5") << "the other event keeps its handler";

    // Without an event mask: touch down only.
    run("proxy:setCallback(find('pay'), function() log[#log + 1] = 'down' end)");
    pay->sendActionsForControlEvents(1 << 0);
    EXPECT_EQ(takeLog(), "down");
    const int kept = referencedFunctions();

    // Nodes that take no handler keep no reference.
    const char* refused[] = {"proxy:setCallback(find('icon'), function() end)",
                             "proxy:setCallback(nil, function() end)",
                             "proxy:setCallback(find('pay'), function() end, 1024)",
                             "proxy:setCallback(find('pay'), function() end, 0)"};
    for (const char* call : refused) {
        // select('#') counts the values returned, and zero means the call returned nothing.
        EXPECT_EQ(eval(std::string("select('#', ") + call + ")"), "0") << call;
        EXPECT_EQ(referencedFunctions(), kept) << call;
    }
}

// The names come from the most derived class the binding knows. A plain Node gives "No Support",
// the proxy reports "cc.Layer", and non-objects give the string "nil".
TEST_F(BuilderTest, NodeTypeNamesFollowTheMostDerivedClass) {
    const struct {
        const char* node;
        const char* name;
    } cases[] = {
        {"find('buy')", "cc.MenuItemImage"},
        {"find('help')", "cc.MenuItemFont"},
        {"find('menu')", "cc.Menu"},
        {"find('pay')", "cc.ControlButton"},
        {"find('shade')", "cc.LayerGradient"},
        {"find('icon')", "cc.Sprite"},
        {"shop", "cc.Layer"},
        {"cc.LayerColor:create()", "cc.LayerColor"},
        {"cc.Node:create()", "No Support"},
        {"proxy", "cc.Layer"},
        {"nil", "nil"},
        {"42", "nil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(std::string("proxy:getNodeTypeName(") + c.node + ")"), c.name) << c.node;
}

TEST_F(BuilderTest, LoadingTakesAnOwnerAndAParentSizeOrNothing) {
    auto* reader = global<cocosbuilder::CCBReader>("reader", "cc.CCBReader");
    ASSERT_NE(reader, nullptr);
    // Passing false as the third argument loads the document without setting an owner.
    run("other = proxy:readCCBFromFile(dir .. 'shop.json', reader, false)");
    EXPECT_EQ(eval("tolua.type(other)"), "cc.Layer");
    EXPECT_EQ(reader->getOwner(), nullptr);

    // A missing file, an empty or nil path, or a nil reader each give nil.
    const char* empty[] = {"proxy:readCCBFromFile(dir .. 'missing.json', reader)",
                           "proxy:readCCBFromFile('', reader)", "proxy:readCCBFromFile(nil, reader)",
                           "proxy:readCCBFromFile(dir .. 'shop.json', nil)",
                           "reader:load(dir .. 'missing.json')"};
    for (const char* call : empty)
        EXPECT_EQ(eval(call), "nil") << call;

    // A table with width and height is taken as the parent size, and the root takes it as its
    // content size, 320x240. Passing the proxy makes it the owner.
    run("other = reader:load(dir .. 'shop.json', proxy, {width = 320, height = 240})");
    EXPECT_EQ(eval("other:getContentSize().width .. 'x' .. other:getContentSize().height"), "320x240");
    EXPECT_EQ(reader->getOwner(), global<Ref>("proxy", "cc.CCBProxy"));
    EXPECT_EQ(eval("tolua.type(reader:load(dir .. 'shop.json'))"), "cc.Layer");
    // Loading again without an owner resets the reader's owner to null.
    EXPECT_EQ(reader->getOwner(), nullptr);
    // A number in place of the size table, or a table in place of the path, returns no values.
    EXPECT_EQ(eval("select('#', reader:load(dir .. 'shop.json', proxy, 5))"), "0");
    EXPECT_EQ(eval("select('#', reader:load({}, proxy))"), "0");
    // Drops the Lua reference to the extra document.
    run("other = nil");
}

// Messages are compared whole, so the doubled spaces, leading spaces and trailing newlines are
// part of what is checked.
TEST_F(BuilderTest, WrongArgumentsRaiseTheModuleTexts) {
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"cc.CCBProxy:create(1)",
         "cc.CCBProxy:create function of CCBProxy has wrong number of arguments: 1, was expecting 0\n"},
        {"proxy:createCCBReader(1)",
         "cc.CCBProxy:createCCBReader function of CCBProxy  has wrong number of arguments: 1, was expecting "
         "0\n"},
        {"proxy:readCCBFromFile('a')",
         "cc.CCBProxy:readCCBFromFile function of CCBProxy  has wrong number of arguments: 1, was expecting "
         "2\n"},
        {"proxy:getNodeTypeName()",
         " cc.CCBProxy:getNodeTypeName has wrong number of arguments: 0, was expecting 1\n"},
        {"proxy:setCallback(shop)",
         " cc.CCBProxy:setCallback has wrong number of arguments: 1, was expecting 2\n"},
        {"reader:load()", "cc.CCBReader:load has wrong number of arguments: 0, was expecting 1\n"},
        {"reader:getAnimationManager():setCallFuncForLuaCallbackNamed(nil)",
         "cc.CCBAnimationManager:setCallFuncForLuaCallbackNamed has wrong number of arguments: 1, was "
         "expecting 2\n"},
        {"cc.CCBProxy.readCCBFromFile(shop, 'a', reader)",
         "invalid 'self' in function 'cc.CCBProxy:readCCBFromFile'"},
        {"cc.CCBReader.load(proxy, 'a')", "invalid 'self' in function 'cc.CCBReader:load'"},
    };
    const int before = referencedFunctions();
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.call;
    // Failed calls leave the function reference count where it started.
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(BuilderTest, TheProxyExistsWhenTheGeneratedReaderClassDoesNot) {
    // The installer is saved so that it can be put back after the restart without it.
    const luacore::Installer generated = luacore::getInstaller(luacore::InstallerSlot::CocosBuilderGenerated);
    luacore::setInstaller(luacore::InstallerSlot::CocosBuilderGenerated, nullptr);
    restartWithDir();
    // Without the generated installer, cc.CCBReader does not exist, but the proxy is still created
    // and still names node types.
    EXPECT_EQ(eval("cc.CCBReader"), "nil");
    EXPECT_EQ(eval("tolua.type(cc.CCBProxy:create())"), "cc.CCBProxy");
    EXPECT_EQ(eval("cc.CCBProxy:getNodeTypeName(cc.Sprite:create())"), "cc.Sprite");
    // Restoring the installer and restarting brings back cc.CCBReader.
    luacore::setInstaller(luacore::InstallerSlot::CocosBuilderGenerated, generated);
    restartWithDir();
    EXPECT_EQ(eval("type(cc.CCBReader.load)"), "function");
    // The restart gives a fresh Lua state, so log, proxy and reader are created again there.
    run("log = {}; proxy = cc.CCBProxy:create(); reader = proxy:createCCBReader()");
}
