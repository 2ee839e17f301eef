// The numbers page of the bindings reference (docs/bindings/numbers.md) holds the values the program defines.
#include "LuaScriptHandlerMgr.h"
#include "network/LuaMinXmlHttpRequest.h"
#include "spine/LuaSkeletonAnimation.h"

#include "3d/Terrain.h"
#include "audio/AudioEngine.h"
#include "extension/AssetsManager.h"
#include "extension/AssetsManagerEx.h"
#include "extension/Control.h"
#include "extension/ParticleSystem3D.h"
#include "extension/ScrollView.h"
#include "extension/TableView.h"
#include "network/WebSocket.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "physics3d/Physics3DObject.h"
#include "physics3d/Physics3DShape.h"
#include "studio/armature/ArmatureAnimation.h"
#include "ui/CocosGUI.h"

#include "DocTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cocos2d;
using Mgr = ScriptHandlerMgr;

// One table of the page: its heading as written, and each row's name and value.
struct Group {
    // Must match the page's heading exactly, backticks included, because it forms half of each
    // lookup key.
    const char* heading;
    // Values are held as doubles so scoped enums, plain enums, ints and float constants all
    // compare with the number parsed from the page in one type.
    std::vector<std::pair<const char*, double>> rows;
};

// Needed for scoped enums, which do not convert to a number on their own; plain enums and integer
// constants, such as the handler types and the request states, are listed without it.
template <class E>
double v(E value) {
    return static_cast<double>(value);
}

// The kind whose handler type spineHandlerType gives.
double spineKind(int handlerType) {
    // Searches the kinds 0 up to kSpineEventKinds for the one that maps to the handler type and
    // returns it as a number.
    for (int kind = 0; kind < manual::kSpineEventKinds; ++kind)
        if (manual::spineHandlerType(kind) == handlerType) return kind;
    // No kind maps to the type; the row then passes only if the page also says -1.
    return -1;
}

// The order of groups and rows does not matter to the check, since page rows are looked up by
// heading and name.
const std::vector<Group>& groups() {
    using TouchType = ui::Widget::TouchEventType;
    using ScrollEvent = ui::ScrollView::EventType;
    using ControlEvent = extension::Control::EventType;
    using AssetsEvent = extension::EventAssetsManagerEx::EventCode;
    using AssetsState = extension::AssetsManagerEx::State;
    using Xhr = LuaMinXmlHttpRequest;
    using Audio = experimental::AudioEngine;
    using Shape3D = Physics3DShape::ShapeType;
    // Built once on the first call; the same name, such as NONE, appears under several headings
    // and the heading keeps those rows apart. The handler-kind groups hold offsets from the first
    // type of their class, so the first kind is always 0, e.g. zoom is HANDLER_SCROLLVIEW_ZOOM
    // minus HANDLER_SCROLLVIEW_SCROLL, and the page must state that offset, not the absolute
    // handler type.
    static const std::vector<Group> kGroups = {
        {"Listener event codes",
         {{"HANDLER_EVENT_ACCELERATION", Mgr::HANDLER_EVENT_ACCELERATION},
          {"HANDLER_EVENT_CUSTOM", Mgr::HANDLER_EVENT_CUSTOM},
          {"HANDLER_EVENT_KEYBOARD_PRESSED", Mgr::HANDLER_EVENT_KEYBOARD_PRESSED},
          {"HANDLER_EVENT_KEYBOARD_RELEASED", Mgr::HANDLER_EVENT_KEYBOARD_RELEASED},
          {"HANDLER_EVENT_TOUCH_BEGAN", Mgr::HANDLER_EVENT_TOUCH_BEGAN},
          {"HANDLER_EVENT_TOUCH_MOVED", Mgr::HANDLER_EVENT_TOUCH_MOVED},
          {"HANDLER_EVENT_TOUCH_ENDED", Mgr::HANDLER_EVENT_TOUCH_ENDED},
          {"HANDLER_EVENT_TOUCH_CANCELLED", Mgr::HANDLER_EVENT_TOUCH_CANCELLED},
          {"HANDLER_EVENT_TOUCHES_BEGAN", Mgr::HANDLER_EVENT_TOUCHES_BEGAN},
          {"HANDLER_EVENT_TOUCHES_MOVED", Mgr::HANDLER_EVENT_TOUCHES_MOVED},
          {"HANDLER_EVENT_TOUCHES_ENDED", Mgr::HANDLER_EVENT_TOUCHES_ENDED},
          {"HANDLER_EVENT_TOUCHES_CANCELLED", Mgr::HANDLER_EVENT_TOUCHES_CANCELLED},
          {"HANDLER_EVENT_MOUSE_DOWN", Mgr::HANDLER_EVENT_MOUSE_DOWN},
          {"HANDLER_EVENT_MOUSE_UP", Mgr::HANDLER_EVENT_MOUSE_UP},
          {"HANDLER_EVENT_MOUSE_MOVE", Mgr::HANDLER_EVENT_MOUSE_MOVE},
          {"HANDLER_EVENT_MOUSE_SCROLL", Mgr::HANDLER_EVENT_MOUSE_SCROLL},
          {"HANDLER_PHYSICS_CONTACT_BEGIN", Mgr::HANDLER_PHYSICS_CONTACT_BEGIN},
          {"HANDLER_PHYSICS_CONTACT_PRESOLVE", Mgr::HANDLER_PHYSICS_CONTACT_PRESOLVE},
          {"HANDLER_PHYSICS_CONTACT_POSTSOLVE", Mgr::HANDLER_PHYSICS_CONTACT_POSTSOLVE},
          {"HANDLER_PHYSICS_CONTACT_SEPARATE", Mgr::HANDLER_PHYSICS_CONTACT_SEPARATE},
          {"HANDLER_EVENT_FOCUS", Mgr::HANDLER_EVENT_FOCUS}}},
        {"Other handler types",
         {{"HANDLER_NODE", Mgr::HANDLER_NODE},
          {"HANDLER_MENU_CLICKED", Mgr::HANDLER_MENU_CLICKED},
          {"HANDLER_CALLFUNC", Mgr::HANDLER_CALLFUNC},
          {"HANDLER_TOUCHES", Mgr::HANDLER_TOUCHES},
          {"HANDLER_KEYPAD", Mgr::HANDLER_KEYPAD},
          {"HANDLER_ACCELEROMETER", Mgr::HANDLER_ACCELEROMETER},
          {"HANDLER_CONTROL_EVENT", Mgr::HANDLER_CONTROL_EVENT},
          {"HANDLER_WEBSOCKET_OPEN", Mgr::HANDLER_WEBSOCKET_OPEN},
          {"HANDLER_WEBSOCKET_MESSAGE", Mgr::HANDLER_WEBSOCKET_MESSAGE},
          {"HANDLER_WEBSOCKET_CLOSE", Mgr::HANDLER_WEBSOCKET_CLOSE},
          {"HANDLER_WEBSOCKET_ERROR", Mgr::HANDLER_WEBSOCKET_ERROR},
          {"HANDLER_GL_NODE_DRAW", Mgr::HANDLER_GL_NODE_DRAW},
          {"HANDLER_SCROLLVIEW_SCROLL", Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"HANDLER_SCROLLVIEW_ZOOM", Mgr::HANDLER_SCROLLVIEW_ZOOM},
          {"HANDLER_TABLECELL_TOUCHED", Mgr::HANDLER_TABLECELL_TOUCHED},
          {"HANDLER_TABLECELL_HIGHLIGHT", Mgr::HANDLER_TABLECELL_HIGHLIGHT},
          {"HANDLER_TABLECELL_UNHIGHLIGHT", Mgr::HANDLER_TABLECELL_UNHIGHLIGHT},
          {"HANDLER_TABLECELL_WILL_RECYCLE", Mgr::HANDLER_TABLECELL_WILL_RECYCLE},
          {"HANDLER_TABLECELL_SIZE_FOR_INDEX", Mgr::HANDLER_TABLECELL_SIZE_FOR_INDEX},
          {"HANDLER_TABLECELL_AT_INDEX", Mgr::HANDLER_TABLECELL_AT_INDEX},
          {"HANDLER_TABLEVIEW_NUMBER_OF_CELLS", Mgr::HANDLER_TABLEVIEW_NUMBER_OF_CELLS},
          {"HANDLER_XMLHTTPREQUEST_READY_STATE", Mgr::HANDLER_XMLHTTPREQUEST_READY_STATE},
          {"HANDLER_ASSETSMANAGER_PROGRESS", Mgr::HANDLER_ASSETSMANAGER_PROGRESS},
          {"HANDLER_ASSETSMANAGER_SUCCESS", Mgr::HANDLER_ASSETSMANAGER_SUCCESS},
          {"HANDLER_ASSETSMANAGER_ERROR", Mgr::HANDLER_ASSETSMANAGER_ERROR},
          {"HANDLER_ARMATURE_EVENT", Mgr::HANDLER_ARMATURE_EVENT},
          {"HANDLER_SPINE_START", Mgr::HANDLER_SPINE_START},
          {"HANDLER_SPINE_INTERRUPT", Mgr::HANDLER_SPINE_INTERRUPT},
          {"HANDLER_SPINE_END", Mgr::HANDLER_SPINE_END},
          {"HANDLER_SPINE_DISPOSE", Mgr::HANDLER_SPINE_DISPOSE},
          {"HANDLER_SPINE_COMPLETE", Mgr::HANDLER_SPINE_COMPLETE},
          {"HANDLER_SPINE_EVENT", Mgr::HANDLER_SPINE_EVENT},
          {"HANDLER_CUSTOM_FIRST", Mgr::HANDLER_CUSTOM_FIRST},
          {"HANDLER_PAY_RESULT", Mgr::HANDLER_PAY_RESULT},
          {"HANDLER_SAVE_IMAGE", Mgr::HANDLER_SAVE_IMAGE},
          {"HANDLER_WEIXIN_ONCE", Mgr::HANDLER_WEIXIN_ONCE}}},
        {"ccui.Widget touch events (`ui::Widget::TouchEventType`)",
         {{"BEGAN", v(TouchType::BEGAN)},
          {"MOVED", v(TouchType::MOVED)},
          {"ENDED", v(TouchType::ENDED)},
          {"CANCELED", v(TouchType::CANCELED)}}},
        {"ccui.CheckBox events (`ui::CheckBox::EventType`)",
         {{"SELECTED", v(ui::CheckBox::EventType::SELECTED)},
          {"UNSELECTED", v(ui::CheckBox::EventType::UNSELECTED)}}},
        {"ccui.RadioButton events (`ui::RadioButton::EventType`)",
         {{"SELECTED", v(ui::RadioButton::EventType::SELECTED)},
          {"UNSELECTED", v(ui::RadioButton::EventType::UNSELECTED)}}},
        {"ccui.RadioButtonGroup events (`ui::RadioButtonGroup::EventType`)",
         {{"SELECT_CHANGED", v(ui::RadioButtonGroup::EventType::SELECT_CHANGED)}}},
        {"ccui.Slider events (`ui::Slider::EventType`)",
         {{"ON_PERCENTAGE_CHANGED", v(ui::Slider::EventType::ON_PERCENTAGE_CHANGED)},
          {"ON_SLIDEBALL_DOWN", v(ui::Slider::EventType::ON_SLIDEBALL_DOWN)},
          {"ON_SLIDEBALL_UP", v(ui::Slider::EventType::ON_SLIDEBALL_UP)},
          {"ON_SLIDEBALL_CANCEL", v(ui::Slider::EventType::ON_SLIDEBALL_CANCEL)}}},
        {"ccui.TextField events (`ui::TextField::EventType`)",
         {{"ATTACH_WITH_IME", v(ui::TextField::EventType::ATTACH_WITH_IME)},
          {"DETACH_WITH_IME", v(ui::TextField::EventType::DETACH_WITH_IME)},
          {"INSERT_TEXT", v(ui::TextField::EventType::INSERT_TEXT)},
          {"DELETE_BACKWARD", v(ui::TextField::EventType::DELETE_BACKWARD)}}},
        {"ccui.PageView events (`ui::PageView::EventType`)",
         {{"TURNING", v(ui::PageView::EventType::TURNING)}}},
        {"ccui.ScrollView events (`ui::ScrollView::EventType`)",
         {{"SCROLL_TO_TOP", v(ScrollEvent::SCROLL_TO_TOP)},
          {"SCROLL_TO_BOTTOM", v(ScrollEvent::SCROLL_TO_BOTTOM)},
          {"SCROLL_TO_LEFT", v(ScrollEvent::SCROLL_TO_LEFT)},
          {"SCROLL_TO_RIGHT", v(ScrollEvent::SCROLL_TO_RIGHT)},
          {"SCROLLING", v(ScrollEvent::SCROLLING)},
          {"BOUNCE_TOP", v(ScrollEvent::BOUNCE_TOP)},
          {"BOUNCE_BOTTOM", v(ScrollEvent::BOUNCE_BOTTOM)},
          {"BOUNCE_LEFT", v(ScrollEvent::BOUNCE_LEFT)},
          {"BOUNCE_RIGHT", v(ScrollEvent::BOUNCE_RIGHT)},
          {"CONTAINER_MOVED", v(ScrollEvent::CONTAINER_MOVED)},
          {"SCROLLING_BEGAN", v(ScrollEvent::SCROLLING_BEGAN)},
          {"SCROLLING_ENDED", v(ScrollEvent::SCROLLING_ENDED)},
          {"AUTOSCROLL_ENDED", v(ScrollEvent::AUTOSCROLL_ENDED)}}},
        {"ccui.ListView events (`ui::ListView::EventType`)",
         {{"ON_SELECTED_ITEM_START", v(ui::ListView::EventType::ON_SELECTED_ITEM_START)},
          {"ON_SELECTED_ITEM_END", v(ui::ListView::EventType::ON_SELECTED_ITEM_END)}}},
        {"Image sources (`ui::Widget::TextureResType`)",
         {{"LOCAL", v(ui::Widget::TextureResType::LOCAL)}, {"PLIST", v(ui::Widget::TextureResType::PLIST)}}},
        {"Layout types (`ui::Layout::Type`)",
         {{"ABSOLUTE", v(ui::Layout::Type::ABSOLUTE)},
          {"VERTICAL", v(ui::Layout::Type::VERTICAL)},
          {"HORIZONTAL", v(ui::Layout::Type::HORIZONTAL)},
          {"RELATIVE", v(ui::Layout::Type::RELATIVE)}}},
        {"Layout backgrounds (`ui::Layout::BackGroundColorType`)",
         {{"NONE", v(ui::Layout::BackGroundColorType::NONE)},
          {"SOLID", v(ui::Layout::BackGroundColorType::SOLID)},
          {"GRADIENT", v(ui::Layout::BackGroundColorType::GRADIENT)}}},
        {"Layout parameter types (`ui::LayoutParameter::Type`)",
         {{"NONE", v(ui::LayoutParameter::Type::NONE)},
          {"LINEAR", v(ui::LayoutParameter::Type::LINEAR)},
          {"RELATIVE", v(ui::LayoutParameter::Type::RELATIVE)}}},
        {"ccui.ScrollView directions (`ui::ScrollView::Direction`)",
         {{"NONE", v(ui::ScrollView::Direction::NONE)},
          {"VERTICAL", v(ui::ScrollView::Direction::VERTICAL)},
          {"HORIZONTAL", v(ui::ScrollView::Direction::HORIZONTAL)},
          {"BOTH", v(ui::ScrollView::Direction::BOTH)}}},
        {"ccui.ListView gravity (`ui::ListView::Gravity`)",
         {{"LEFT", v(ui::ListView::Gravity::LEFT)},
          {"RIGHT", v(ui::ListView::Gravity::RIGHT)},
          {"CENTER_HORIZONTAL", v(ui::ListView::Gravity::CENTER_HORIZONTAL)},
          {"TOP", v(ui::ListView::Gravity::TOP)},
          {"BOTTOM", v(ui::ListView::Gravity::BOTTOM)},
          {"CENTER_VERTICAL", v(ui::ListView::Gravity::CENTER_VERTICAL)}}},
        {"Horizontal text alignment (`TextHAlignment`)",
         {{"LEFT", v(TextHAlignment::LEFT)},
          {"CENTER", v(TextHAlignment::CENTER)},
          {"RIGHT", v(TextHAlignment::RIGHT)}}},
        {"Vertical text alignment (`TextVAlignment`)",
         {{"TOP", v(TextVAlignment::TOP)},
          {"CENTER", v(TextVAlignment::CENTER)},
          {"BOTTOM", v(TextVAlignment::BOTTOM)}}},
        {"ccui.EditBox input modes (`ui::EditBox::InputMode`)",
         {{"ANY", v(ui::EditBox::InputMode::ANY)},
          {"EMAIL_ADDRESS", v(ui::EditBox::InputMode::EMAIL_ADDRESS)},
          {"NUMERIC", v(ui::EditBox::InputMode::NUMERIC)},
          {"PHONE_NUMBER", v(ui::EditBox::InputMode::PHONE_NUMBER)},
          {"URL", v(ui::EditBox::InputMode::URL)},
          {"DECIMAL", v(ui::EditBox::InputMode::DECIMAL)},
          {"SINGLE_LINE", v(ui::EditBox::InputMode::SINGLE_LINE)}}},
        {"ccui.EditBox input flags (`ui::EditBox::InputFlag`)",
         {{"PASSWORD", v(ui::EditBox::InputFlag::PASSWORD)},
          {"SENSITIVE", v(ui::EditBox::InputFlag::SENSITIVE)},
          {"INITIAL_CAPS_WORD", v(ui::EditBox::InputFlag::INITIAL_CAPS_WORD)},
          {"INITIAL_CAPS_SENTENCE", v(ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE)},
          {"INITIAL_CAPS_ALL_CHARACTERS", v(ui::EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS)},
          {"LOWERCASE_ALL_CHARACTERS", v(ui::EditBox::InputFlag::LOWERCASE_ALL_CHARACTERS)}}},
        {"ccui.EditBox return keys (`ui::EditBox::KeyboardReturnType`)",
         {{"DEFAULT", v(ui::EditBox::KeyboardReturnType::DEFAULT)},
          {"DONE", v(ui::EditBox::KeyboardReturnType::DONE)},
          {"SEND", v(ui::EditBox::KeyboardReturnType::SEND)},
          {"SEARCH", v(ui::EditBox::KeyboardReturnType::SEARCH)},
          {"GO", v(ui::EditBox::KeyboardReturnType::GO)},
          {"NEXT", v(ui::EditBox::KeyboardReturnType::NEXT)}}},
        {"Control events (`extension::Control::EventType`)",
         {{"TOUCH_DOWN", v(ControlEvent::TOUCH_DOWN)},
          {"DRAG_INSIDE", v(ControlEvent::DRAG_INSIDE)},
          {"DRAG_OUTSIDE", v(ControlEvent::DRAG_OUTSIDE)},
          {"DRAG_ENTER", v(ControlEvent::DRAG_ENTER)},
          {"DRAG_EXIT", v(ControlEvent::DRAG_EXIT)},
          {"TOUCH_UP_INSIDE", v(ControlEvent::TOUCH_UP_INSIDE)},
          {"TOUCH_UP_OUTSIDE", v(ControlEvent::TOUCH_UP_OUTSIDE)},
          {"TOUCH_CANCEL", v(ControlEvent::TOUCH_CANCEL)},
          {"VALUE_CHANGED", v(ControlEvent::VALUE_CHANGED)}}},
        {"cc.ScrollView directions (`extension::ScrollView::Direction`)",
         {{"NONE", v(extension::ScrollView::Direction::NONE)},
          {"HORIZONTAL", v(extension::ScrollView::Direction::HORIZONTAL)},
          {"VERTICAL", v(extension::ScrollView::Direction::VERTICAL)},
          {"BOTH", v(extension::ScrollView::Direction::BOTH)}}},
        {"cc.TableView fill order (`extension::TableView::VerticalFillOrder`)",
         {{"TOP_DOWN", v(extension::TableView::VerticalFillOrder::TOP_DOWN)},
          {"BOTTOM_UP", v(extension::TableView::VerticalFillOrder::BOTTOM_UP)}}},
        // The kinds are counted from the first handler type of their class.
        {"cc.ScrollView and cc.TableView handler kinds",
         {{"scroll", Mgr::HANDLER_SCROLLVIEW_SCROLL - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"zoom", Mgr::HANDLER_SCROLLVIEW_ZOOM - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"cell touched", Mgr::HANDLER_TABLECELL_TOUCHED - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"cell highlight", Mgr::HANDLER_TABLECELL_HIGHLIGHT - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"cell unhighlight", Mgr::HANDLER_TABLECELL_UNHIGHLIGHT - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"cell will recycle", Mgr::HANDLER_TABLECELL_WILL_RECYCLE - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"cell size", Mgr::HANDLER_TABLECELL_SIZE_FOR_INDEX - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"cell at index", Mgr::HANDLER_TABLECELL_AT_INDEX - Mgr::HANDLER_SCROLLVIEW_SCROLL},
          {"number of cells", Mgr::HANDLER_TABLEVIEW_NUMBER_OF_CELLS - Mgr::HANDLER_SCROLLVIEW_SCROLL}}},
        {"cc.ParticleSystem3D render modes (`extension::ParticleSystem3D::RenderMode`)",
         {{"POINTS", v(extension::ParticleSystem3D::RenderMode::POINTS)},
          {"BILLBOARDS", v(extension::ParticleSystem3D::RenderMode::BILLBOARDS)}}},
        {"cc.AssetsManager handler kinds",
         {{"progress", Mgr::HANDLER_ASSETSMANAGER_PROGRESS - Mgr::HANDLER_ASSETSMANAGER_PROGRESS},
          {"success", Mgr::HANDLER_ASSETSMANAGER_SUCCESS - Mgr::HANDLER_ASSETSMANAGER_PROGRESS},
          {"error", Mgr::HANDLER_ASSETSMANAGER_ERROR - Mgr::HANDLER_ASSETSMANAGER_PROGRESS}}},
        {"cc.AssetsManager errors (`extension::AssetsManager::ErrorCode`)",
         {{"CREATE_FILE", v(extension::AssetsManager::ErrorCode::CREATE_FILE)},
          {"NETWORK", v(extension::AssetsManager::ErrorCode::NETWORK)},
          {"NO_NEW_VERSION", v(extension::AssetsManager::ErrorCode::NO_NEW_VERSION)},
          {"UNCOMPRESS", v(extension::AssetsManager::ErrorCode::UNCOMPRESS)}}},
        {"cc.EventAssetsManagerEx codes (`extension::EventAssetsManagerEx::EventCode`)",
         {{"ERROR_NO_LOCAL_MANIFEST", v(AssetsEvent::ERROR_NO_LOCAL_MANIFEST)},
          {"ERROR_DOWNLOAD_MANIFEST", v(AssetsEvent::ERROR_DOWNLOAD_MANIFEST)},
          {"ERROR_PARSE_MANIFEST", v(AssetsEvent::ERROR_PARSE_MANIFEST)},
          {"NEW_VERSION_FOUND", v(AssetsEvent::NEW_VERSION_FOUND)},
          {"ALREADY_UP_TO_DATE", v(AssetsEvent::ALREADY_UP_TO_DATE)},
          {"UPDATE_PROGRESSION", v(AssetsEvent::UPDATE_PROGRESSION)},
          {"ASSET_UPDATED", v(AssetsEvent::ASSET_UPDATED)},
          {"ERROR_UPDATING", v(AssetsEvent::ERROR_UPDATING)},
          {"UPDATE_FINISHED", v(AssetsEvent::UPDATE_FINISHED)},
          {"UPDATE_FAILED", v(AssetsEvent::UPDATE_FAILED)},
          {"ERROR_DECOMPRESS", v(AssetsEvent::ERROR_DECOMPRESS)}}},
        {"cc.AssetsManagerEx states (`extension::AssetsManagerEx::State`)",
         {{"UNCHECKED", v(AssetsState::UNCHECKED)},
          {"PREDOWNLOAD_VERSION", v(AssetsState::PREDOWNLOAD_VERSION)},
          {"DOWNLOADING_VERSION", v(AssetsState::DOWNLOADING_VERSION)},
          {"VERSION_LOADED", v(AssetsState::VERSION_LOADED)},
          {"PREDOWNLOAD_MANIFEST", v(AssetsState::PREDOWNLOAD_MANIFEST)},
          {"DOWNLOADING_MANIFEST", v(AssetsState::DOWNLOADING_MANIFEST)},
          {"MANIFEST_LOADED", v(AssetsState::MANIFEST_LOADED)},
          {"NEED_UPDATE", v(AssetsState::NEED_UPDATE)},
          {"UPDATING", v(AssetsState::UPDATING)},
          {"UP_TO_DATE", v(AssetsState::UP_TO_DATE)},
          {"FAIL_TO_UPDATE", v(AssetsState::FAIL_TO_UPDATE)}}},
        {"cc.WebSocket states (`network::WebSocket::State`)",
         {{"CONNECTING", v(network::WebSocket::State::CONNECTING)},
          {"OPEN", v(network::WebSocket::State::OPEN)},
          {"CLOSING", v(network::WebSocket::State::CLOSING)},
          {"CLOSED", v(network::WebSocket::State::CLOSED)}}},
        {"cc.WebSocket handler kinds",
         {{"open", Mgr::HANDLER_WEBSOCKET_OPEN - Mgr::HANDLER_WEBSOCKET_OPEN},
          {"message", Mgr::HANDLER_WEBSOCKET_MESSAGE - Mgr::HANDLER_WEBSOCKET_OPEN},
          {"close", Mgr::HANDLER_WEBSOCKET_CLOSE - Mgr::HANDLER_WEBSOCKET_OPEN},
          {"error", Mgr::HANDLER_WEBSOCKET_ERROR - Mgr::HANDLER_WEBSOCKET_OPEN}}},
        {"cc.XMLHttpRequest ready states (`LuaMinXmlHttpRequest::ReadyState`)",
         {{"UNSENT", Xhr::UNSENT}, {"OPENED", Xhr::OPENED}, {"DONE", Xhr::DONE}}},
        {"cc.XMLHttpRequest response types (`LuaMinXmlHttpRequest::ResponseType`)",
         {{"STRING", Xhr::STRING}, {"ARRAY_BUFFER", Xhr::ARRAY_BUFFER}, {"JSON", Xhr::JSON}}},
        {"ccexp.AudioEngine states (`experimental::AudioEngine::AudioState`)",
         {{"ERROR", v(Audio::AudioState::ERROR)},
          {"INITIALIZING", v(Audio::AudioState::INITIALIZING)},
          {"PLAYING", v(Audio::AudioState::PLAYING)},
          {"PAUSED", v(Audio::AudioState::PAUSED)}}},
        {"ccexp.AudioEngine constants (`experimental::AudioEngine`)",
         {{"INVALID_AUDIO_ID", Audio::INVALID_AUDIO_ID}, {"TIME_UNKNOWN", Audio::TIME_UNKNOWN}}},
        {"Debug drawing (`PhysicsWorld` constants, also fields of `cc.PhysicsWorld`)",
         {{"DEBUGDRAW_NONE", PhysicsWorld::DEBUGDRAW_NONE},
          {"DEBUGDRAW_SHAPE", PhysicsWorld::DEBUGDRAW_SHAPE},
          {"DEBUGDRAW_JOINT", PhysicsWorld::DEBUGDRAW_JOINT},
          {"DEBUGDRAW_CONTACT", PhysicsWorld::DEBUGDRAW_CONTACT},
          {"DEBUGDRAW_ALL", PhysicsWorld::DEBUGDRAW_ALL}}},
        {"Contact phases (`PhysicsContact::EventCode`)",
         {{"NONE", v(PhysicsContact::EventCode::NONE)},
          {"BEGIN", v(PhysicsContact::EventCode::BEGIN)},
          {"PRESOLVE", v(PhysicsContact::EventCode::PRESOLVE)},
          {"POSTSOLVE", v(PhysicsContact::EventCode::POSTSOLVE)},
          {"SEPARATE", v(PhysicsContact::EventCode::SEPARATE)}}},
        {"Physics constants",
         {{"PHYSICS_INFINITY", PHYSICS_INFINITY},
          {"PhysicsContactData::POINT_MAX", PhysicsContactData::POINT_MAX}}},
        {"3D shape types (`Physics3DShape::ShapeType`)",
         {{"UNKNOWN", v(Shape3D::UNKNOWN)},
          {"BOX", v(Shape3D::BOX)},
          {"SPHERE", v(Shape3D::SPHERE)},
          {"CYLINDER", v(Shape3D::CYLINDER)},
          {"CAPSULE", v(Shape3D::CAPSULE)},
          {"CONVEX", v(Shape3D::CONVEX)},
          {"MESH", v(Shape3D::MESH)},
          {"HEIGHT_FIELD", v(Shape3D::HEIGHT_FIELD)},
          {"COMPOUND", v(Shape3D::COMPOUND)}}},
        {"3D object types (`Physics3DObject::PhysicsObjType`)",
         {{"UNKNOWN", v(Physics3DObject::PhysicsObjType::UNKNOWN)},
          {"RIGID_BODY", v(Physics3DObject::PhysicsObjType::RIGID_BODY)},
          {"COLLIDER", v(Physics3DObject::PhysicsObjType::COLLIDER)}}},
        {"Terrain crack fixing (`Terrain::CrackFixedType`)",
         {{"SKIRT", v(Terrain::CrackFixedType::SKIRT)},
          {"INCREASE_LOWER", v(Terrain::CrackFixedType::INCREASE_LOWER)}}},
        {"Armature movement events (`cocostudio::MovementEventType`)",
         {{"START", cocostudio::START},
          {"COMPLETE", cocostudio::COMPLETE},
          {"LOOP_COMPLETE", cocostudio::LOOP_COMPLETE}}},
        {"sp.SkeletonAnimation event kinds",
         {{"start", spineKind(Mgr::HANDLER_SPINE_START)},
          {"interrupt", spineKind(Mgr::HANDLER_SPINE_INTERRUPT)},
          {"end", spineKind(Mgr::HANDLER_SPINE_END)},
          {"complete", spineKind(Mgr::HANDLER_SPINE_COMPLETE)},
          {"dispose", spineKind(Mgr::HANDLER_SPINE_DISPOSE)},
          {"event", spineKind(Mgr::HANDLER_SPINE_EVENT)}}},
    };
    // The same static table is handed to every caller.
    return kGroups;
}

// "heading / name" -> the value cell, for every row of a `| name | value | meaning |` table of the page.
std::map<std::string, std::string> pageRows(const std::string& path, std::vector<std::string>& malformed) {
    // Rows of any table whose header is not exactly these three columns are reported as malformed,
    // including other tables on the page.
    const std::vector<std::string> columns = {"name", "value", "meaning"};
    std::map<std::string, std::string> rows;
    for (const DocRow& row : docTableRows(path)) {
        // The row's key name is the first cell as docCode reads it; a name that comes out empty
        // marks the row malformed.
        const std::string name = docCode(row.cells[0]);
        // A row is malformed if its table's header differs, it has a cell count other than three,
        // or its name is empty; its line is kept for the report and the row is not used.
        if (row.columns != columns || row.cells.size() != 3 || name.empty()) {
            malformed.push_back(row.line);
            continue;
        }
        // The key joins heading and name with " / "; a second row with the same key replaces the
        // first without notice.
        rows[row.heading + " / " + name] = row.cells[1];
    }
    return rows;
}

// Fails for four reasons, each reported separately: malformed rows, rows the page lacks, cells
// that do not parse to the defined value, and rows on the page the table does not list.
TEST(BindingsNumbersPage, EveryRowHoldsTheValueTheProgramDefines) {
    std::vector<std::string> malformed;
    std::map<std::string, std::string> page =
        pageRows(HALVORA_SOURCE_DIR "/docs/bindings/numbers.md", malformed);
    // An empty read would otherwise show up as every row missing, so the test stops here with one
    // clear message.
    ASSERT_FALSE(page.empty()) << "no table rows read from docs/bindings/numbers.md";
    for (const std::string& line : malformed)
        ADD_FAILURE() << "not a | `name` | value | meaning | row: " << line;
    for (const Group& group : groups()) {
        for (const auto& [name, value] : group.rows) {
            const std::string key = std::string(group.heading) + " / " + name;
            // A key listed twice in the table is found only once, since the first match is erased,
            // and the second is then reported as missing.
            auto found = page.find(key);
            if (found == page.end()) {
                ADD_FAILURE() << "the page lacks " << key << " (" << value << ")";
                continue;
            }
            char* end = nullptr;
            // strtod must consume the whole cell: "3 apples" stops early and fails. An empty cell
            // parses as 0 with the end already at its terminator, which is why emptiness is
            // checked separately. The comparison is exact, so a float constant needs every digit
            // of its double value on the page.
            const double written = std::strtod(found->second.c_str(), &end);
            EXPECT_TRUE(end && *end == '\0' && !found->second.empty() && written == value)
                << key << ": the page says " << found->second << ", the program defines " << value;
            // Matched rows are removed so that whatever remains afterwards is a row the test does
            // not know.
            page.erase(found);
        }
    }
    // Each leftover row is one the page documents but the table does not check, so it fails rather
    // than going unchecked.
    for (const auto& [key, value] : page)
        ADD_FAILURE() << "the page has " << key << " = " << value << ", which the test does not know";
}

}  // namespace
