// How layers take touches: a swallowing one-by-one listener that follows the layer in the scene graph and
// hands each touch to the layer's own handlers, and the visibility a touch needs.
#pragma once

#include "2d/Node.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"

namespace cocos2d {

// A new listener, retained by the caller and registered with the layer's dispatcher (when it has one), that
// calls layer->onTouchBegan() and the others; null when it could not be made.
template <class TouchLayer>
EventListenerTouchOneByOne* listenForTouches(TouchLayer* layer) {
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (!listener) return nullptr;
    listener->retain();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [layer](Touch* t, Event* e) { return layer->onTouchBegan(t, e); };
    listener->onTouchMoved = [layer](Touch* t, Event* e) { layer->onTouchMoved(t, e); };
    listener->onTouchEnded = [layer](Touch* t, Event* e) { layer->onTouchEnded(t, e); };
    listener->onTouchCancelled = [layer](Touch* t, Event* e) { layer->onTouchCancelled(t, e); };
    if (EventDispatcher* dispatcher = layer->getEventDispatcher())
        dispatcher->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

// Unregisters and releases what listenForTouches() made for the layer; the slot is left null.
inline void stopListeningForTouches(Node* layer, EventListenerTouchOneByOne*& listener) {
    if (!listener) return;
    if (EventDispatcher* dispatcher = layer->getEventDispatcher()) dispatcher->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

// Whether the node and every ancestor are visible.
inline bool isVisibleWithParents(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace cocos2d
