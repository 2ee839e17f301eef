// Layout parameters.
#include "ui/UILayoutParameter.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace ui {

LayoutParameter* LayoutParameter::create() {
    return autoreleased(new LayoutParameter());
}

// The virtual createCloneInstance makes a parameter of the same kind, and the virtual
// copyProperties fills it, so a linear parameter clones with its gravity. The type field comes
// from the constructor.
LayoutParameter* LayoutParameter::clone() {
    LayoutParameter* copy = createCloneInstance();
    if (copy) copy->copyProperties(this);
    return copy;
}

LayoutParameter* LayoutParameter::createCloneInstance() {
    return create();
}

// A null model leaves the margin as it was.
void LayoutParameter::copyProperties(LayoutParameter* model) {
    if (model) _margin = model->_margin;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    return autoreleased(new LinearLayoutParameter());
}

LayoutParameter* LinearLayoutParameter::createCloneInstance() {
    return create();
}

// Copying from a plain parameter brings only the margin; the gravity keeps its value.
void LinearLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model)) _linearGravity = linear->_linearGravity;
}

}  // namespace ui
}  // namespace cocos2d
