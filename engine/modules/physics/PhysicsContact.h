// Contacts between shapes as events: PhysicsContact (the custom event the world dispatches at a contact's
// begin, pre-solve, post-solve and separation), the pre- and post-solve records, and the listener whose
// begin and pre-solve answers decide whether the contact is processed.
#pragma once

#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"
#include "base/Types.h"
#include "math/Vec2.h"

#include <functional>

struct cpArbiter;

namespace cocos2d {

class PhysicsShape;
class PhysicsWorld;

class PhysicsContact : public EventCustom {
public:
    static const char* const EVENT_NAME;

    enum class EventCode { NONE, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    // The points and normal at the latest callback (the normal points from A to B).
    const PhysicsContactData* getContactData() const { return &_contactData; }
    EventCode getEventCode() const { return _eventCode; }

    // For the world and the listener.
    PhysicsContact(PhysicsShape* a, PhysicsShape* b);
    ~PhysicsContact() override;
    // Readies the event for one more dispatch of the given phase; the answer starts as true.
    void prepare(EventCode code, cpArbiter* arbiter);
    bool getResult() const { return _result; }
    // Any false answer sticks for the rest of the dispatch.
    void answer(bool result) { _result = _result && result; }
    // The pair's arbiter while a phase is being dispatched; null afterwards.
    cpArbiter* getArbiter() const { return _arbiter; }
    void endPhase() { _arbiter = nullptr; }

private:
    PhysicsShape* _shapeA;  // retained while the contact lasts
    PhysicsShape* _shapeB;
    PhysicsContactData _contactData;
    EventCode _eventCode = EventCode::NONE;
    bool _result = true;
    cpArbiter* _arbiter = nullptr;
};

// What a pre-solve handler may change for this step.
class PhysicsContactPreSolve {
public:
    explicit PhysicsContactPreSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;
    // Values that are negative or not finite are ignored.
    void setRestitution(float restitution);
    void setFriction(float friction);
    void setSurfaceVelocity(const Vec2& velocity);
    // The pair is ignored until the shapes separate.
    void ignore();

private:
    cpArbiter* _arbiter;
};

// What the solver settled for this step.
class PhysicsContactPostSolve {
public:
    explicit PhysicsContactPostSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;

private:
    cpArbiter* _arbiter;
};

class EventListenerPhysicsContact : public EventListenerCustom {
public:
    static EventListenerPhysicsContact* create();

    // False from begin: the shapes pass through each other until they separate. False from pre-solve: the
    // contact is ignored for this step.
    std::function<bool(PhysicsContact& contact)> onContactBegin;
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    std::function<void(PhysicsContact& contact)> onContactSeparate;

    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() override;

protected:
    EventListenerPhysicsContact() = default;
    bool init();
    // Whether this listener hears contacts of these shapes; all of them here.
    virtual bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB);
    void onEvent(EventCustom* event);
};

}  // namespace cocos2d
