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
    // Shows layer n instead of the current one; an index out of range changes nothing.
    void switchTo(int n);
    int getEnabledLayer() const { return _enabledLayer; }
    const Vector<Layer*>& getLayers() const { return _layers; }

    std::string getDescription() const;

private:
    int _enabledLayer = 0;
    Vector<Layer*> _layers;
};

}  // namespace cocos2d
