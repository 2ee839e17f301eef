// Layer multiplexes.
#include "2d/LayerMultiplex.h"

#include "base/Autoreleased.h"

namespace cocos2d {

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& arrayOfLayers) {
    return autoreleasedIfInit(new LayerMultiplex(), &LayerMultiplex::initWithArray, arrayOfLayers);
}

// Layers are added in order; the first one is shown.
bool LayerMultiplex::initWithArray(const Vector<Layer*>& arrayOfLayers) {
    if (!Layer::init()) return false;
    for (Layer* layer : arrayOfLayers)
        addLayer(layer);
    // A first layer that already has a parent is left where it is and is not added here.
    if (!_layers.empty() && !_layers.at(0)->getParent()) addChild(_layers.at(0));
    return true;
}

void LayerMultiplex::addLayer(Layer* layer) {
    // Null and the multiplex itself are skipped; the same layer can be added twice.
    if (layer && layer != this) _layers.pushBack(layer);
}

}  // namespace cocos2d
