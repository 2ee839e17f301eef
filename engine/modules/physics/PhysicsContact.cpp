// Contact events, the solve records and the contact listener.
#include "physics/PhysicsContact.h"

#include "physics/ChipmunkConvert.h"
#include "physics/PhysicsInput.h"
#include "physics/PhysicsShape.h"

#include "base/Autoreleased.h"

#include <chipmunk/chipmunk.h>

namespace cocos2d {

using physics::fromCp;

// The listener in init registers under this name, and the constructor passes it to EventCustom, so
// every dispatched contact reaches those listeners.
const char* const PhysicsContact::EVENT_NAME = "PhysicsContactEvent";

// Both shapes must be non-null, because they are retained without a check. The destructor releases
// them, so they outlive any handler that holds the contact.
PhysicsContact::PhysicsContact(PhysicsShape* a, PhysicsShape* b)
    : EventCustom(EVENT_NAME), _shapeA(a), _shapeB(b) {
    _shapeA->retain();
    _shapeB->retain();
}

PhysicsContact::~PhysicsContact() {
    _shapeA->release();
    _shapeB->release();
}

// Each phase starts with a true answer and an unstopped event, so a false answer or stop from an
// earlier phase does not carry into this one.
void PhysicsContact::prepare(EventCode code, cpArbiter* arbiter) {
    _eventCode = code;
    _arbiter = arbiter;
    _result = true;
    _isStopped = false;
    // A separation, or a call with no arbiter, leaves the points and normal from the last phase
    // that had them.
    if (!arbiter || code == EventCode::SEPARATE) return;
    const cpContactPointSet set = cpArbiterGetContactPointSet(arbiter);
    // A negative count becomes 0. Beyond POINT_MAX, only the first POINT_MAX points chipmunk
    // reports are kept, so the fixed array is never overrun.
    int count = set.count < 0 ? 0 : set.count;
    if (count > PhysicsContactData::POINT_MAX) count = PhysicsContactData::POINT_MAX;
    _contactData.count = count;
    for (int i = 0; i < count; ++i)
        _contactData.points[i] = fromCp(set.points[i].pointA);
    _contactData.normal = fromCp(set.normal);
}

// ---- solve records

float PhysicsContactPreSolve::getRestitution() const {
    // Every getter and setter here works on the live arbiter, so a record is only meaningful
    // inside the handler it was built for.
    return static_cast<float>(cpArbiterGetRestitution(_arbiter));
}

float PhysicsContactPreSolve::getFriction() const {
    return static_cast<float>(cpArbiterGetFriction(_arbiter));
}

Vec2 PhysicsContactPreSolve::getSurfaceVelocity() const {
    return fromCp(cpArbiterGetSurfaceVelocity(_arbiter));
}

void PhysicsContactPreSolve::setRestitution(float restitution) {
    // A rejected value is dropped silently and the arbiter keeps its current one. For example,
    // setRestitution(-0.5) or NaN changes nothing.
    if (physics::isFiniteNonNegative(restitution)) cpArbiterSetRestitution(_arbiter, restitution);
}

void PhysicsContactPreSolve::setFriction(float friction) {
    if (physics::isFiniteNonNegative(friction)) cpArbiterSetFriction(_arbiter, friction);
}

void PhysicsContactPreSolve::setSurfaceVelocity(const Vec2& velocity) {
    // A single non-finite component rejects the whole vector.
    if (physics::isFinite(velocity)) cpArbiterSetSurfaceVelocity(_arbiter, physics::toCp(velocity));
}

void PhysicsContactPreSolve::ignore() {
    cpArbiterIgnore(_arbiter);
}

// These read what the solver used for this step. The post-solve record has no setters.
float PhysicsContactPostSolve::getRestitution() const {
    return static_cast<float>(cpArbiterGetRestitution(_arbiter));
}

float PhysicsContactPostSolve::getFriction() const {
    return static_cast<float>(cpArbiterGetFriction(_arbiter));
}

Vec2 PhysicsContactPostSolve::getSurfaceVelocity() const {
    return fromCp(cpArbiterGetSurfaceVelocity(_arbiter));
}

// ---- listener

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    return autoreleasedIfInit(new EventListenerPhysicsContact(), &EventListenerPhysicsContact::init);
}

bool EventListenerPhysicsContact::init() {
    // The lambda captures this without retaining it, and forwards each event named EVENT_NAME to
    // onEvent.
    return EventListenerCustom::init(PhysicsContact::EVENT_NAME,
                                     [this](EventCustom* event) { onEvent(event); });
}

bool EventListenerPhysicsContact::checkAvailable() {
    // A listener with no handler set reports itself unavailable.
    return onContactBegin || onContactPreSolve || onContactPostSolve || onContactSeparate;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone() {
    // The copy always comes from this class's create(), so it is a plain
    // EventListenerPhysicsContact whose hitTest accepts every pair, even when the original
    // overrides it.
    auto* copy = create();
    copy->onContactBegin = onContactBegin;
    copy->onContactPreSolve = onContactPreSolve;
    copy->onContactPostSolve = onContactPostSolve;
    copy->onContactSeparate = onContactSeparate;
    return copy;
}

bool EventListenerPhysicsContact::hitTest(PhysicsShape*, PhysicsShape*) {
    // This accepts every pair; subclasses narrow it by overriding.
    return true;
}

void EventListenerPhysicsContact::onEvent(EventCustom* event) {
    // The cast skips events that share the name but are not PhysicsContact objects. A refused
    // hitTest leaves the contact's answer untouched.
    auto* contact = dynamic_cast<PhysicsContact*>(event);
    if (!contact || !hitTest(contact->getShapeA(), contact->getShapeB())) return;
    // The handlers are copied first: one may replace itself while it runs.
    switch (contact->getEventCode()) {
        case PhysicsContact::EventCode::BEGIN:
            // answer ANDs this into the running result, so one listener returning false decides
            // the phase for all of them.
            if (auto handler = onContactBegin) contact->answer(handler(*contact));
            break;
        case PhysicsContact::EventCode::PRESOLVE:
            if (auto handler = onContactPreSolve) {
                // The record lives only for this call and wraps the arbiter set by prepare.
                PhysicsContactPreSolve solve(contact->getArbiter());
                contact->answer(handler(*contact, solve));
            }
            break;
        case PhysicsContact::EventCode::POSTSOLVE:
            if (auto handler = onContactPostSolve)
                handler(*contact, PhysicsContactPostSolve(contact->getArbiter()));
            break;
        case PhysicsContact::EventCode::SEPARATE:
            if (auto handler = onContactSeparate) handler(*contact);
            break;
        case PhysicsContact::EventCode::NONE:
            break;
    }
}

}  // namespace cocos2d
