// A layer that shows one of several layers at a time.
#pragma once

#include "2d/Layer.h"
#include "base/Vector.h"

namespace cocos2d {

class LayerMultiplex : public Layer {
public:
    // Autoreleased; the first layer is shown. An empty list gives a multiplex showing nothing.
    static LayerMultiplex* createWithArray(const Vector<Layer*>& arrayOfLayers);

    LayerMultiplex() = default;
    bool initWithArray(const Vector<Layer*>& arrayOfLayers);

    void addLayer(Layer* layer);
    const Vector<Layer*>& getLayers() const { return _layers; }

private:
    Vector<Layer*> _layers;
};

}  // namespace cocos2d
