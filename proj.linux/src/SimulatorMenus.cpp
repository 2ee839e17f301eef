// The shell's window menu: its items, and what a menu command or a dropped project folder does.
#include "SimulatorWin.h"

#include "ConfigJsonReader.h"
#include "DeviceIdentity.h"
#include "LanguageTable.h"
#include "PlayerWin.h"
#include "ProgramIdentity.h"
#include "ScreenPresetList.h"
#include "WindowMessages.h"

#include "RuntimeManager.h"

#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/JsonParse.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"

#include <string>

namespace {

// Menu ids are these prefixes followed by a number that onAppEvent reads back with numberAfter.
constexpr const char* kScaleMenuPrefix = "VIEW_SCALE_MENU_";
constexpr const char* kViewSizeMenuPrefix = "VIEWSIZE_ITEM_MENU_";
// Paired by index with kScaleTitleSuffixes; the number after the prefix is the zoom in percent.
const char* const kScaleMenuIds[] = {"VIEW_SCALE_MENU_100", "VIEW_SCALE_MENU_75", "VIEW_SCALE_MENU_50",
                                     "VIEW_SCALE_MENU_25"};
const char* const kScaleTitleSuffixes[] = {" (100%)", " (75%)", " (50%)", " (25%)"};

// A text shorter than the prefix compares unequal rather than matching in part.
bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The whole rest of the id after the prefix as a number of at most six digits; -1 otherwise.
int numberAfter(const std::string& id, const char* prefix) {
    // The caller has checked the prefix first. Six digits keep stoi within int:
    // "VIEW_SCALE_MENU_75" gives 75, and "VIEW_SCALE_MENU_SEP" gives -1.
    const std::string digits = id.substr(std::char_traits<char>::length(prefix));
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(digits);
}

// The menu id of a menu command event: {"data": id, "name": "menuClicked"}; "" for anything else.
std::string clickedMenuId(const std::string& data) {
    rapidjson::Document document;
    // Anything not a JSON object, or with either member missing or not a string, yields "".
    if (!cocos2d::parseJson(document, data) || !document.IsObject()) return std::string();
    auto name = document.FindMember("name");
    auto id = document.FindMember("data");
    if (name == document.MemberEnd() || !name->value.IsString() || id == document.MemberEnd() ||
        !id->value.IsString())
        return std::string();
    if (std::string(name->value.GetString(), name->value.GetStringLength()) != "menuClicked")
        return std::string();
    return std::string(id->value.GetString(), id->value.GetStringLength());
}

}  // namespace

void SimulatorWin::buildMenus() {
    player::PlayerMenuServiceWin* menu = player::currentMenuService();
    if (!menu) return;
    LanguageTable* table = LanguageTable::getInstance();
    const std::string language = DeviceIdentity::getInstance()->language();
    // Every title is looked up in the device's language.
    auto title = [table, &language](const char* key) { return table->lookup(language, key); };
    auto add = [menu](const std::string& id, const std::string& text, const char* parent) {
        return menu->addItemAt(id, text, parent, 9999);
    };

    menu->addItem("FILE_MENU", title("File"));
    add("EXIT_MENU", title("Exit"), "FILE_MENU");

    menu->addItem("VIEW_MENU", title("View"));
    ScreenPresetList* presets = ScreenPresetList::getInstance();
    // Only the size item whose index equals this result starts checked.
    const int current = presets->indexOf(_settings.frameSize());
    for (int i = 0; i < presets->count(); ++i) {
        player::PlayerMenuItem* item =
            add(kViewSizeMenuPrefix + std::to_string(i), presets->item(i).title, "VIEW_MENU");
        if (item && i == current) item->setChecked(true);
    }
    add("DIRECTION_MENU_SEP", "-", "VIEW_MENU");
    add("DIRECTION_PORTRAIT_MENU", title("Portrait"), "VIEW_MENU");
    add("DIRECTION_LANDSCAPE_MENU", title("Landscape"), "VIEW_MENU");
    add("VIEW_SCALE_MENU_SEP", "-", "VIEW_MENU");
    // Each title is the looked-up "Zoom Out" text followed by its percentage, such as " (75%)".
    for (std::size_t i = 0; i < sizeof kScaleMenuIds / sizeof kScaleMenuIds[0]; ++i)
        add(kScaleMenuIds[i], title("Zoom Out") + kScaleTitleSuffixes[i], "VIEW_MENU");
    add("REFRESH_MENU_SEP", "-", "VIEW_MENU");
    add("REFRESH_MENU", title("Refresh"), "VIEW_MENU");

    menu->addItem("HELP_MENU", title("Help"));
    add("ABOUT_MENUITEM", title("About"), "HELP_MENU");

    cocos2d::EventDispatcher* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
    // Without a dispatcher the menus exist but no command reaches onAppEvent.
    if (!dispatcher) return;
    // Once, however often the menus are built.
    if (!_menuListener)
        _menuListener = dispatcher->addCustomEventListener(
            kAppEventName, [this](cocos2d::EventCustom* event) { onAppEvent(event); });
    if (!_dropListener)
        _dropListener = dispatcher->addCustomEventListener(
            kAppEventDropName, [this](cocos2d::EventCustom* event) { onAppDropEvent(event); });
}

void SimulatorWin::onAppEvent(cocos2d::EventCustom* event) {
    // Only the shell's own events carry a menu item; a script's event of the same name is not one.
    auto* appEvent = dynamic_cast<AppEvent*>(event);
    if (!appEvent || appEvent->kind() != AppEvent::kMenuCommand) return;
    auto* item = static_cast<player::PlayerMenuItem*>(appEvent->getUserData());
    // A checked item is the current choice, so clicking the zoom or size already in use does
    // nothing.
    if (!item || item->isChecked()) return;
    const std::string id = clickedMenuId(appEvent->data());
    if (id.empty()) return;

    // CLOSE_MENU is not among the items built here but ends the program as Exit does.
    if (id == "CLOSE_MENU" || id == "EXIT_MENU") {
        requestExit();
    } else if (id == "REFRESH_MENU") {
        restartProcess();
    } else if (startsWith(id, kScaleMenuPrefix)) {
        const int percent = numberAfter(id, kScaleMenuPrefix);
        // Rejects -1 from a malformed id, and 0.
        if (percent <= 0) return;
        // 75 becomes 0.75, stored in the settings and applied to the view at once, without a
        // restart.
        const float scale = static_cast<float>(percent) / 100.0f;
        _settings.setFrameScale(scale);
        // The window follows the zoom: frame size times zoom, with no menu bar to add on this desktop.
        if (cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView())
            view->setFrameZoomFactor(scale);
        player::PlayerMenuServiceWin* menu = player::currentMenuService();
        // Every zoom item is unchecked, then only the clicked one is checked, so one zoom shows as
        // current.
        if (menu)
            for (const char* scaleId : kScaleMenuIds)
                if (player::PlayerMenuItem* entry = menu->getItem(scaleId)) entry->setChecked(false);
        item->setChecked(true);
    } else if (startsWith(id, kViewSizeMenuPrefix)) {
        const int index = numberAfter(id, kViewSizeMenuPrefix);
        ScreenPresetList* presets = ScreenPresetList::getInstance();
        // An index the preset list no longer holds is ignored.
        if (index < 0 || index >= presets->count()) return;
        const ScreenPreset preset = presets->item(index);
        cocos2d::Size frame(static_cast<float>(preset.width), static_cast<float>(preset.height));
        // Presets are stored upright; in landscape a 640x960 preset becomes a 960x640 frame.
        if (_settings.isLandscape()) std::swap(frame.width, frame.height);
        _settings.setFrameSize(frame);
        // The new instance opens where this window stands now, measured from the outer corner of
        // its frame.
        _settings.setWindowOffset(
            cocos2d::Vec2(static_cast<float>(getWindowLeft()), static_cast<float>(getWindowTop())));
        // A size or orientation change starts a new instance with these settings and ends this
        // one.
        openProjectAndRestart(_settings);
    } else if (id == "DIRECTION_PORTRAIT_MENU") {
        _settings.setPortrait();
        openProjectAndRestart(_settings);
    } else if (id == "DIRECTION_LANDSCAPE_MENU") {
        _settings.setLandscape();
        openProjectAndRestart(_settings);
    } else if (id == "ABOUT_MENUITEM") {
        if (auto* player = player::PlayerProtocol::getInstance())
            player->messageBoxService()->showMessageBox("About Simulator", kProgramDataFolderName,
                                                        player::PlayerMessageBoxServiceProtocol::kButtonsOk);
    }
}

void SimulatorWin::onAppDropEvent(cocos2d::EventCustom* event) {
    auto* appEvent = dynamic_cast<AppEvent*>(event);
    if (!appEvent || appEvent->kind() != AppEvent::kDroppedFile) return;
    // The dropped path is taken as a folder; the trailing "/" lets file names be appended
    // directly.
    const std::string folder = appEvent->data() + "/";
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // A drop that is not a folder holding config.json is ignored.
    if (!files->isDirectoryExist(folder) || !files->isFileExist(folder + "config.json")) return;
    ConfigJsonReader* config = ConfigJsonReader::getInstance();
    // Loaded first, so entryFile comes from the dropped project's config.
    config->load(folder + "config.json");
    _settings.setProjectFolder(folder);
    _settings.setScriptFile(config->entryFile());
    // The dropped project's folder also becomes the writable path.
    _settings.setWritablePath(folder);
    // The runtime takes the new project without a restart of the process.
    RuntimeManager::getInstance()->applyLaunchSettings(_settings);
}
