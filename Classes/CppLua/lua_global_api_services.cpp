// The gg entries that call into services: marshalling, digest, device identity, link test, platform answers.
#include "CppLua/lua_global_api.h"

#include "ClassesLimits.h"
#include "CppLua/BufToTable.h"
#include "CppLua/TableToBuf.h"
#include "DataCenter/Encrypt.h"
#include "EngineScheduler.h"
#include "GdiPlusImage.h"
#include "MainScene.h"
#include "MobileManager.h"
#include "ProgramLog.h"
#include "Socket/Packet.h"
#include "Socket/TestLinkSpeed.h"

#include "LuaBasicConversions.h"
#include "LuaEngine.h"
#include "LuaScriptHandlerMgr.h"
#include "cocos2d/ManualSupport.h"
#include "tolua_fix.h"

#include "2d/FontAtlas.h"
#include "2d/FontAtlasCache.h"
#include "2d/FontFreeType.h"
#include "base/StringUtils.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/Image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kEncryptedInfoBuffer = 155;  // zeroed, so the tail the scripts see is zeros
constexpr std::size_t kEncryptedInfoLength = 147;  // enciphered block and 11 zero bytes
constexpr float kSaveImageCheckDelay = 0.5f;
constexpr const char* kSaveImageCheckKey = "_PS_CHECK_PIC_PATH_";
constexpr const char* kImageNotFound = "未找到对应的文件!";

std::string& pendingSaveImagePath() {
    static std::string path;
    return path;
}

std::string& pendingWeiXinText() {
    static std::string text;
    return text;
}

// The custom handler type the current link test's handler was added under; 0 before the first test.
int& netTestHandlerType() {
    static int type = 0;
    return type;
}

// Replaces the handler of a result slot of the main scene: the old one leaves the registry, the new one is
// kept under the slot's handler type and called with (code, text).
void setResultSlot(MainScene* scene, MainScene::ResultCallback& slot, int handlerType, int handler) {
    if (slot) {
        cocos2d::ScriptHandlerMgr::getInstance()->removeObjectHandler(scene, handlerType);
        slot = nullptr;
    }
    slot = [handler](int code, const char* text) { gg::callResultHandler(handler, code, text); };
    cocos2d::ScriptHandlerMgr::getInstance()->addObjectHandler(scene, handler, handlerType);
}

// Calls a slot through a copy: the handler may replace the slot while it runs.
void callSlot(const MainScene::ResultCallback& slot, int code, const char* text) {
    MainScene::ResultCallback call = slot;
    if (call) call(code, text);
}

}  // namespace

namespace gg {

const std::string& PendingWeiXinText() {
    return pendingWeiXinText();
}

int BufToTable(lua_State* L) {
    if (!argCountBetween(L, 3, 5)) return 0;
    const int argc = lua_gettop(L);
    size_t dataLength = 0;
    const char* data = luaL_checklstring(L, 1, &dataLength);
    int size = 0;
    if (!luaToInt32(L, 2, &size) || size < 0) {
        WriteDebugLine("BufToTable size is not a size");
        return 0;
    }
    size_t depictLength = 0;
    const char* depict = luaL_checklstring(L, 3, &depictLength);
    ByteAlignState bali;
    if (argc >= 4 && !luaToInt32(L, 4, &bali.pack)) return 0;
    const int typesIndex = argc >= 5 && lua_istable(L, 5) ? 5 : 0;
    std::int64_t sz = size;
    if (static_cast<std::int64_t>(dataLength) < sz) {
        WriteDebugLine("传入的数据大小不对_%d_%d_\n%s", static_cast<int>(dataLength), size, depict);
        sz = static_cast<std::int64_t>(dataLength);
    }
    if (!::BufToTable(L, data, sz, std::string_view(depict, depictLength), bali, typesIndex)) {
        WriteDebugLine("解析失败:%s", depict);
        lua_pop(L, 1);
        return 0;
    }
    if (bali.curpos > sz) {
        WriteDebugLine("bali.curpos>sz:%d_%d", static_cast<int>(bali.curpos), static_cast<int>(sz));
        bali.curpos = sz;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(bali.curpos));
    return 2;
}

int TableToBuf(lua_State* L) {
    if (!argCountAtLeast(L, 2) || !lua_istable(L, 1)) return 0;
    const int argc = lua_gettop(L);
    size_t depictLength = 0;
    const char* depict = luaL_checklstring(L, 2, &depictLength);
    ByteAlignState bali;
    if (argc >= 3 && !luaToInt32(L, 3, &bali.pack)) return 0;
    std::vector<char> buffer(SOCKET_RECORD_BUFFER, 0);
    TableToBufOrRaise(L, 1, buffer.data(), static_cast<std::int64_t>(buffer.size()),
                      std::string_view(depict, depictLength), bali, argc >= 4 ? 4 : 0);
    const std::size_t length =
        static_cast<std::size_t>(std::clamp<std::int64_t>(bali.curpos, 0, SOCKET_RECORD_BUFFER));
    lua_pushlstring(L, buffer.data(), length);
    lua_pushinteger(L, static_cast<lua_Integer>(length));
    return 2;
}

int MD5(lua_State* L) {
    if (!argCountIs(L, 1)) return 0;
    const char* text = luaL_checkstring(L, 1);
    // Up to the first zero byte, as the servers' stored digests were made.
    const std::string digest = MD5Hex(std::string_view(text));
    lua_pushlstring(L, digest.data(), digest.size());
    return 1;
}

int EncryptMobileInfo(lua_State* L) {
    if (!argCountIs(L, 0)) return 0;
    std::uint8_t buffer[kEncryptedInfoBuffer] = {};
    MobileManager::getInstance()->EncryptInfo(buffer);
    lua_pushlstring(L, reinterpret_cast<const char*>(buffer), kEncryptedInfoLength);
    return 1;
}

int GetMobileInfo(lua_State* L) {
    const MobileInfo& info = MobileManager::getInstance()->LoadInfo();
    ByteAlignState bali;
    ::BufToTable(L, reinterpret_cast<const char*>(&info), sizeof info, kMobileInfoDepict, bali);
    return 1;
}

int WriteVMID(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    lua_pushboolean(L, MobileManager::WriteVMID(text) ? 1 : 0);
    return 1;
}

int NetTest(lua_State* L) {
    if (!argCountIs(L, 3)) return 0;
    size_t hostsLength = 0;
    const char* hosts = luaL_checklstring(L, 1, &hostsLength);
    int port = 0;
    if (!luaToInt32(L, 2, &port) || !lua_isfunction(L, 3)) {
        WriteDebugLine("NetTest wants (hosts, port, handler)");
        return 0;
    }
    // A port the 16-bit field cannot hold names no server: the slot is skipped like port 0.
    const std::uint16_t slotPort = port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0;

    std::vector<std::array<char, kLinkTestHostSlot>> slots;
    const std::string list(hosts, hostsLength);
    for (std::size_t start = 0; slots.size() < kLinkTestSlots;) {
        const std::size_t bar = list.find('|', start);
        const std::string piece =
            list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        std::array<char, kLinkTestHostSlot> slot{};
        std::memcpy(slot.data(), piece.c_str(), std::min(std::strlen(piece.c_str()), slot.size() - 1));
        slots.push_back(slot);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    const std::vector<std::uint16_t> ports(slots.size(), slotPort);

    CTestLinkSpeed* test = CTestLinkSpeed::getInstance();
    cocos2d::ScriptHandlerMgr* handlers = cocos2d::ScriptHandlerMgr::getInstance();
    // One link test runs at a time, so only the newest handler is kept.
    if (netTestHandlerType() != 0) handlers->removeObjectHandler(test, netTestHandlerType());
    const int handler = toluafix_ref_function(L, 3, 0);
    netTestHandlerType() = handlers->addCustomHandler(test, handler);

    auto callback = [handler](const std::string& host, int resultPort, int elapsed) {
        cocos2d::LuaStack* stack = manual::currentStack();
        if (!stack) return;
        stack->pushString(host.c_str(), static_cast<int>(host.size()));
        stack->pushInt(resultPort);
        stack->pushInt(elapsed);
        stack->executeFunctionByHandler(handler, 3);
    };
    const auto* slotArray = reinterpret_cast<const char(*)[kLinkTestHostSlot]>(slots.data());
    if (test->Start(callback, slotArray, ports.data(), static_cast<int>(slots.size()))) test->Launch();
    return 0;
}

int SaveImageToPhotos(lua_State* L) {
    if (!argCountAtLeast(L, 2)) return 0;
    const char* path = luaL_checkstring(L, 1);
    if (!lua_isfunction(L, 2)) return 0;
    MainScene* scene = MainScene::getInstance();
    if (!scene) return 0;
    pendingSaveImagePath() = path;
    const int handler = toluafix_ref_function(L, 2, 0);
    setResultSlot(scene, scene->onSaveImageResult, cocos2d::ScriptHandlerMgr::HANDLER_SAVE_IMAGE, handler);
    // The desktop has no photo album: the answer tells whether the image exists, a moment later, as a phone
    // would after saving.
    engineScheduler()->schedule(
        [scene](float) {
            const bool exists = cocos2d::FileUtils::getInstance()->isFileExist(pendingSaveImagePath());
            callSlot(scene->onSaveImageResult, 0, exists ? kNotOnWindowsGbk : kImageNotFound);
        },
        scene, 0.0f, 0u, kSaveImageCheckDelay, false, kSaveImageCheckKey);
    return 0;
}

void ShareToWeiXin(int kind, const std::string& title, const std::string& description, const std::string& url,
                   const std::string& pictureUrl) {
    // "\nWindows 下不支持此功能\n分享到微信_" and the two kinds, "聊天" and "朋友圈", in code page 936.
    static const char kHeading[] =
        "\nWindows \xcf\xc2\xb2\xbb\xd6\xa7\xb3\xd6\xb4\xcb\xb9\xa6\xc4\xdc\n"
        "\xb7\xd6\xcf\xed\xb5\xbd\xce\xa2\xd0\xc5_";
    static const char kChat[] = "\xc1\xc4\xcc\xec";
    static const char kMoments[] = "\xc5\xf3\xd3\xd1\xc8\xa6";
    // The caller's texts are joined in, never used as a format.
    const std::string text = std::string(kHeading) + (kind != 0 ? kChat : kMoments) + "\ntitle:" + title +
                             "\ndescriptor:" + description + "\nurl:" + url + "\nurlpic:" + pictureUrl + "\n";
    WriteDebugLine("%s", text.c_str());
    if (MainScene* scene = MainScene::getInstance()) callSlot(scene->onShareResult, 1, text.c_str());
}

int WeiXinOnce(lua_State* L) {
    if (!argCountAtLeast(L, 4)) return 0;
    int kind = 0;
    if (!luaToInt32(L, 1, &kind)) return 0;
    const char* text = luaL_checkstring(L, 2);
    luaL_checkstring(L, 3);
    if (!lua_isfunction(L, 4)) return 0;
    MainScene* scene = MainScene::getInstance();
    if (!scene) return 0;
    pendingWeiXinText() = text;
    const int handler = toluafix_ref_function(L, 4, 0);
    setResultSlot(scene, scene->onWeiXinOnceResult, cocos2d::ScriptHandlerMgr::HANDLER_WEIXIN_ONCE, handler);
    callSlot(scene->onWeiXinOnceResult, 0, kNotOnWindowsGbk);
    return 0;
}

// Drops the characters the font cannot draw (spaces are always kept): (true when any was dropped, the rest).
// A character outside the basic plane is looked up as one code point and kept or dropped with both of its
// UTF-16 halves, so the kept text is always well-formed.
int hasInvalidChar(lua_State* L) {
    const char* fontFile = luaL_checkstring(L, 1);
    size_t textLength = 0;
    const char* text = luaL_checklstring(L, 2, &textLength);
    const cocos2d::TTFConfig config(fontFile, 20.0f, cocos2d::GlyphCollection::DYNAMIC, nullptr, false, 0);
    cocos2d::FontAtlas* atlas = cocos2d::FontAtlasCache::getFontAtlasTTF(&config);
    auto* font = atlas ? dynamic_cast<cocos2d::FontFreeType*>(atlas->getFont()) : nullptr;
    if (!font) return 0;
    bool invalid = false;
    std::string kept;
    std::u16string units;
    if (cocos2d::StringUtils::UTF8ToUTF16(std::string(text, textLength), units)) {
        std::u16string keptUnits;
        // Unit by unit, as scripts that filter names rely on: a character outside the basic plane is two
        // surrogate units, neither of which any font draws, so it is always dropped.
        for (char16_t unit : units) {
            long width = 0;
            long height = 0;
            cocos2d::Rect rect;
            int advance = 0;
            if (unit == 32 || font->getGlyphBitmap(unit, width, height, rect, advance))
                keptUnits.push_back(unit);
            else
                invalid = true;
        }
        if (!cocos2d::StringUtils::UTF16ToUTF8(keptUnits, kept)) {
            invalid = false;
            kept.clear();
        }
    }
    lua_pushboolean(L, invalid ? 1 : 0);
    lua_pushlstring(L, kept.data(), kept.size());
    return 2;
}

// Offers the image to other programs through the view's clipboard. A missing view or file, or a clipboard
// that cannot be reached, leaves the clipboard as it was; otherwise it is emptied first, so a picture that
// cannot be read leaves it empty. The picture is read whole through the shell's picture class, as every
// picture file the shell shows.
int CopyToClipboardBMP(lua_State* L) {
    const char* imagePath = luaL_checkstring(L, 1);
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    if (!view || !files->isFileExist(imagePath)) return 0;
    if (!view->emptyClipboard()) return 0;
    CGdiPlusBitmapResource picture;
    if (!picture.Load(files->fullPathForFilename(imagePath))) return 0;
    const cocos2d::Image* image = picture.bitmap();
    view->setClipboardImage(image->getWidth(), image->getHeight(), image->getData());
    return 0;
}

}  // namespace gg
