// Layout names of the widget classes.
#include "ui/UILayoutClasses.h"

#include "studio/ObjectFactory.h"
#include "ui/CocosGUI.h"

namespace cocos2d {
namespace ui {

namespace {

// Widgets made this way stop adapting their size to their content, so the size the layout gives
// them stays.
template <class T>
Ref* makeSized() {
    T* widget = T::create();
    if (widget) widget->ignoreContentAdaptWithSize(false);
    return widget;
}

// Made with a zero size and no background image. It does not go through makeSized, so its size
// handling is left as create sets it.
Ref* makeEditBox() {
    return EditBox::create(Size::ZERO, std::string());
}

Ref* makeScale9Sprite() {
    return Scale9Sprite::create();
}

Ref* makeRadioButtonGroup() {
    return RadioButtonGroup::create();
}

// Two names may share a maker: Layout and Panel both make a Layout, and Text and Label both make a
// Text.
const struct {
    const char* name;
    cocostudio::ObjectFactory::Instance make;
} kWidgetClasses[] = {
    {"Widget", &makeSized<Widget>},
    {"Layout", &makeSized<Layout>},
    {"Panel", &makeSized<Layout>},
    {"Button", &makeSized<Button>},
    {"CheckBox", &makeSized<CheckBox>},
    {"RadioButton", &makeSized<RadioButton>},
    {"RadioButtonGroup", &makeRadioButtonGroup},
    {"Slider", &makeSized<Slider>},
    {"Text", &makeSized<Text>},
    {"Label", &makeSized<Text>},
    {"TextField", &makeSized<TextField>},
    {"EditBox", &makeEditBox},
    {"ScrollView", &makeSized<ScrollView>},
    {"ListView", &makeSized<ListView>},
    {"PageView", &makeSized<PageView>},
    {"Scale9Sprite", &makeScale9Sprite},
};

}  // namespace

// Each entry pairs a layout name with the maker the factory calls to build that node.
void registerWidgetLayoutClasses() {
    cocostudio::ObjectFactory* factory = cocostudio::ObjectFactory::getInstance();
    for (const auto& entry : kWidgetClasses)
        factory->registerType(cocostudio::ObjectFactory::TInfo(entry.name, entry.make));
}

}  // namespace ui
}  // namespace cocos2d
