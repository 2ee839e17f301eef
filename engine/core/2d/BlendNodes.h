// Nodes whose only engine behaviour here is their blend function: atlas nodes, motion streaks, particle
// systems and particle batch nodes.
#pragma once

#include "2d/BlendProtocol.h"
#include "2d/Node.h"

namespace cocos2d {

// Autoreleased node of type T, or null when its init fails.
template <class T>
T* createBlendNode() {
    auto* node = new T();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

class AtlasNode : public Node, public BlendHolder {
public:
    static AtlasNode* create() { return createBlendNode<AtlasNode>(); }
};

class MotionStreak : public Node, public BlendHolder {
public:
    static MotionStreak* create() { return createBlendNode<MotionStreak>(); }
};

class ParticleSystem : public Node, public BlendHolder {
public:
    static ParticleSystem* create() { return createBlendNode<ParticleSystem>(); }
};

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create() { return createBlendNode<ParticleSystemQuad>(); }
};

class ParticleBatchNode : public Node, public BlendHolder {
public:
    static ParticleBatchNode* create() { return createBlendNode<ParticleBatchNode>(); }
};

}  // namespace cocos2d
