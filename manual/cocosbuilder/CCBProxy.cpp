// The builder proxy.
#include "CCBProxy.h"

#include "cocos2d/ManualSupport.h"

#include "LuaEngine.h"
#include "LuaScriptHandlerMgr.h"

#include "2d/BlendNodes.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/LayerGradient.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"
#include "2d/Sprite.h"
#include "base/Autoreleased.h"
#include "base/CCString.h"
#include "cocosbuilder/CCBReader.h"
#include "cocosbuilder/NodeLoaderLibrary.h"
#include "extension/ControlButton.h"
#include "ui/UIScale9Sprite.h"

using namespace cocos2d;

namespace manual {

namespace {

template <class T>
bool isA(Ref* object) {
    // True for T and anything derived from it, which is why the table order below matters.
    return dynamic_cast<T*>(object) != nullptr;
}

// More derived classes come before their bases: the first match names the node.
const struct {
    // A type test for one row; the first row whose test passes gives the node's Lua class name.
    bool (*test)(Ref*);
    // The name is returned as a pointer into this static table, so callers need not free it.
    const char* name;
} kNodeTypes[] = {
    {isA<Label>, "cc.Label"},
    {isA<Sprite>, "cc.Sprite"},
    {isA<extension::ControlButton>, "cc.ControlButton"},
    {isA<LayerGradient>, "cc.LayerGradient"},
    {isA<LayerColor>, "cc.LayerColor"},
    {isA<ui::Scale9Sprite>, "ccui.Scale9Sprite"},
    {isA<Menu>, "cc.Menu"},
    {isA<MenuItemAtlasFont>, "cc.MenuItemAtlasFont"},
    {isA<MenuItemFont>, "cc.MenuItemFont"},
    {isA<MenuItemLabel>, "cc.MenuItemLabel"},
    {isA<MenuItemImage>, "cc.MenuItemImage"},
    {isA<MenuItemToggle>, "cc.MenuItemToggle"},
    {isA<MenuItemSprite>, "cc.MenuItemSprite"},
    {isA<MenuItem>, "cc.MenuItem"},
    {isA<Layer>, "cc.Layer"},
    {isA<__String>, "cc.String"},
    {isA<ParticleSystemQuad>, "cc.ParticleSystemQuad"},
};

}  // namespace

CCBProxy* CCBProxy::create() {
    return autoreleasedIfInit(new CCBProxy(), &CCBProxy::init);
}

CCBProxy::~CCBProxy() = default;

cocosbuilder::CCBReader* CCBProxy::createCCBReader() {
    // The reader is built on the shared node loader library with null for the remaining three
    // arguments, then autoreleased.
    return autoreleased(new cocosbuilder::CCBReader(cocosbuilder::NodeLoaderLibrary::getInstance(), nullptr,
                                                    nullptr, nullptr));
}

Node* CCBProxy::readCCBFromFile(const std::string& fileName, cocosbuilder::CCBReader* reader, bool setOwner) {
    // A null reader or empty name returns null before the reader is touched.
    if (!reader || fileName.empty()) return nullptr;
    // With setOwner the proxy is passed as the owner; otherwise the one-argument overload runs
    // with no owner.
    return setOwner ? reader->readNodeGraphFromFile(fileName, this) : reader->readNodeGraphFromFile(fileName);
}

const char* CCBProxy::getNodeTypeName(Ref* node) {
    if (!node) return nullptr;
    // A linear scan in table order: the first passing test wins, so a node matching several rows
    // gets the earliest one.
    for (const auto& type : kNodeTypes)
        if (type.test(node)) return type.name;
    // Reached only for a non-null node that matches no row.
    return "No Support";
}

void CCBProxy::setCallback(Node* node, int handler, int controlEvents) {
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    // A menu item takes precedence: the handler is kept once for clicks and controlEvents is
    // ignored.
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        mgr->addObjectHandler(item, handler, ScriptHandlerMgr::HANDLER_MENU_CLICKED);
        return;
    }
    // For a node that is neither a menu item nor a control, control is null, the loop never runs,
    // kept stays false and the handler is released below.
    auto* control = dynamic_cast<extension::Control*>(node);
    bool kept = false;
    // Bit i of controlEvents selects event HANDLER_CONTROL_EVENT + i; e.g. 5 (bits 0 and 2) keeps
    // the handler for event +0 and a copy for event +2.
    for (int i = 0; control && i < extension::Control::kEventTypeCount; ++i) {
        if (!(controlEvents & (1 << i))) continue;
        // One reference per event: removing one event's handler must leave the others working.
        int id = handler;
        // The first event kept uses the caller's id itself; each later one gets its own copy, and
        // a handler of 0 is kept as-is every time.
        if (kept && handler != 0) {
            LuaEngine* engine = LuaEngine::getInstanceIfExists();
            id = engine ? engine->copyScriptHandler(handler) : 0;
            // A failed copy skips only that one event; the others are still attempted.
            if (id <= 0) continue;
        }
        mgr->addObjectHandler(control, id, ScriptHandlerMgr::HANDLER_CONTROL_EVENT + i);
        kept = true;
    }
    // When no event took the handler, the reference made by the caller is released here.
    if (!kept) releaseHandler(handler);
}

}  // namespace manual
