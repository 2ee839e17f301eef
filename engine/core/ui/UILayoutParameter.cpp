// Layout parameters.
#include "ui/UILayoutParameter.h"

#include <new>

namespace cocos2d {
namespace ui {

namespace {
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}
}  // namespace

LayoutParameter* LayoutParameter::create() {
    return autoreleased(new (std::nothrow) LayoutParameter());
}

LayoutParameter* LayoutParameter::clone() {
    LayoutParameter* copy = createCloneInstance();
    if (copy) copy->copyProperties(this);
    return copy;
}

LayoutParameter* LayoutParameter::createCloneInstance() {
    return create();
}

void LayoutParameter::copyProperties(LayoutParameter* model) {
    if (model) _margin = model->_margin;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    return autoreleased(new (std::nothrow) LinearLayoutParameter());
}

LayoutParameter* LinearLayoutParameter::createCloneInstance() {
    return create();
}

void LinearLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model)) _linearGravity = linear->_linearGravity;
}

}  // namespace ui
}  // namespace cocos2d
