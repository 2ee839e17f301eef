// A running scene with the Lua bindings, a builder file written for the test, and a proxy that loaded it with
// its owner callbacks wired as the scripts' loader does it.
#pragma once

#include "StudioFixture.h"
#include "LuaLog.h"

// A shop: a menu of two items, a pay button answering touch-down and touch-up-inside, and an intro sequence
// with a document callback at 0.1 s and an owner callback at 0.25 s.
inline const char* kShopFile = R"({"controller": "ShopController", "autoPlay": "intro",
  "root": {"class": "Layer", "name": "shop", "children": [
    {"class": "Menu", "name": "menu", "children": [
      {"class": "MenuItemImage", "name": "buy", "tag": 5, "callback": {"name": "onBuy", "target": "owner"}},
      {"class": "MenuItemFont", "name": "help", "callback": {"name": "onHelp", "target": "document"}}]},
    {"class": "ControlButton", "name": "pay", "size": {"width": 80, "height": 30},
     "callback": {"name": "onPay", "target": "owner", "controlEvents": 33}},
    {"class": "LayerGradient", "name": "shade"},
    {"class": "Sprite", "name": "icon"}]},
  "sequences": [{"name": "intro", "duration": 0.5, "callbacks": [
    {"time": 0.25, "target": "owner", "name": "onShine"}, {"time": 0.1, "target": "document", "name": "onFlash"}]}]
})";

class BuilderTest : public StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        write("shop.json", kShopFile);
        run(R"(
            log = {}
            proxy = cc.CCBProxy:create()
            reader = proxy:createCCBReader()
            shop = proxy:readCCBFromFile(dir .. 'shop.json', reader)
            function find(name) return shop:getChildByName(name) or shop:getChildByName('menu'):getChildByName(name) end
        )");
    }

    void TearDown() override {
        run("log = nil; proxy = nil; reader = nil; shop = nil; find = nil; owner = nil");
        StudioTest::TearDown();
    }

    // The owner's callbacks wired through the proxy, as the scripts' builder loader does.
    void wireOwner() {
        run(R"(
            owner = {
                onBuy = function(tag, item) log[#log + 1] = 'buy:' .. tag .. ':' .. tolua.type(item) end,
                onPay = function(control, mask) log[#log + 1] = 'pay:' .. mask end,
            }
            local names = reader:getOwnerCallbackNames()
            local nodes = reader:getOwnerCallbackNodes()
            local events = reader:getOwnerCallbackControlEvents()
            for i = 1, #names do proxy:setCallback(nodes[i], owner[names[i]], events[i]) end
        )");
    }

    template <class T>
    T* child(const std::string& name, const char* type) {
        run(std::string("found = find('") + name + "')");
        T* out = global<T>("found", type);
        run("found = nil");
        return out;
    }

    // The owner's callbacks so far, joined by "," (and forgotten).
    std::string takeLog() { return readLuaLog(L, ",", true); }
};
