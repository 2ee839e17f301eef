// Layer multiplexes.
#include "2d/LayerMultiplex.h"

#include "base/Autoreleased.h"

namespace cocos2d {

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& arrayOfLayers) {
    return autoreleasedIfInit(new LayerMultiplex(), &LayerMultiplex::initWithArray, arrayOfLayers);
}

bool LayerMultiplex::initWithArray(const Vector<Layer*>& arrayOfLayers) {
    if (!Layer::init()) return false;
    for (Layer* layer : arrayOfLayers)
        addLayer(layer);
    _enabledLayer = 0;
    if (!_layers.empty() && !_layers.at(0)->getParent()) addChild(_layers.at(0));
    return true;
}

void LayerMultiplex::addLayer(Layer* layer) {
    if (layer && layer != this) _layers.pushBack(layer);
}

void LayerMultiplex::switchTo(int n) {
    if (n < 0 || n >= static_cast<int>(_layers.size()) || n == _enabledLayer) return;
    Layer* current = _layers.at(_enabledLayer);
    if (current && current->getParent() == this) removeChild(current, true);
    _enabledLayer = n;
    Layer* next = _layers.at(n);
    if (!next->getParent()) addChild(next);
}

std::string LayerMultiplex::getDescription() const {
    return "<LayerMultiplex | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace cocos2d
