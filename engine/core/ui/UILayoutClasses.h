// The widget classes layout files may name, for the object factory the layout loader makes nodes through.
#pragma once

namespace cocos2d {
namespace ui {

// Registers every widget class under its layout name (a repeat replaces the earlier entry). A widget made
// for a layout keeps the size the layout gives it rather than following its content.
void registerWidgetLayoutClasses();

}  // namespace ui
}  // namespace cocos2d
