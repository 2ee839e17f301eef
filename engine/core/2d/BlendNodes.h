// Nodes whose only engine behaviour here is their blend function: atlas nodes, motion streaks, particle
// systems and particle batch nodes.
#pragma once

#include "2d/BlendProtocol.h"
#include "2d/Node.h"
#include "base/Autoreleased.h"

namespace cocos2d {

class AtlasNode : public Node, public BlendHolder {
public:
    static AtlasNode* create() { return autoreleasedIfInit(new AtlasNode(), &AtlasNode::init); }
};

class MotionStreak : public Node, public BlendHolder {
public:
    static MotionStreak* create() { return autoreleasedIfInit(new MotionStreak(), &MotionStreak::init); }
};

class ParticleSystem : public Node, public BlendHolder {
public:
    static ParticleSystem* create() {
        return autoreleasedIfInit(new ParticleSystem(), &ParticleSystem::init);
    }
};

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create() {
        return autoreleasedIfInit(new ParticleSystemQuad(), &ParticleSystemQuad::init);
    }
};

class ParticleBatchNode : public Node, public BlendHolder {
public:
    static ParticleBatchNode* create() {
        return autoreleasedIfInit(new ParticleBatchNode(), &ParticleBatchNode::init);
    }
};

}  // namespace cocos2d
