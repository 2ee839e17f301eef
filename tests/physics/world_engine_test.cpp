// The 2D physics engine without Lua: polygon arithmetic against values computed here, bodies that move
// their nodes and follow them, type changes that keep the mass chipmunk needs, and bodies that leave with
// their nodes.
#include "PhysicsWorldFixture.h"

#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"

#include "base/EventDispatcher.h"

#include <cmath>
#include <vector>

using namespace cocos2d;

namespace {

struct Polygon {
    const char* name;
    std::vector<Vec2> points;
};

// The shoelace sums: twice the signed area, the centroid, and the moment about the origin of a uniform
// lamina of mass m.
struct Reference {
    double area;
    Vec2 center;
    double momentPerMass;
};

Reference reference(const std::vector<Vec2>& p) {
    double a2 = 0, cx = 0, cy = 0, inertia = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        const double cross = static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
        a2 += cross;
        cx += (u.x + v.x) * cross;
        cy += (u.y + v.y) * cross;
        inertia += cross * (u.x * u.x + u.x * v.x + v.x * v.x + u.y * u.y + u.y * v.y + v.y * v.y);
    }
    return {std::fabs(a2) / 2, Vec2(static_cast<float>(cx / (3 * a2)), static_cast<float>(cy / (3 * a2))),
            inertia / (6 * a2)};
}

}  // namespace

using WorldTest = PhysicsWorldTest;

TEST(PolygonArithmetic, AreaCentreAndMomentMatchTheShoelaceSums) {
    const Polygon polygons[] = {
        {"triangle", {Vec2(0, 0), Vec2(6, 0), Vec2(0, 3)}},
        {"clockwise rectangle", {Vec2(0, 0), Vec2(0, 10), Vec2(20, 10), Vec2(20, 0)}},
        {"square off the origin", {Vec2(5, 5), Vec2(7, 5), Vec2(7, 7), Vec2(5, 7)}},
        {"concave L", {Vec2(0, 0), Vec2(4, 0), Vec2(4, 1), Vec2(1, 1), Vec2(1, 3), Vec2(0, 3)}},
    };
    for (const Polygon& p : polygons) {
        SCOPED_TRACE(p.name);
        const Reference want = reference(p.points);
        const int n = static_cast<int>(p.points.size());
        EXPECT_NEAR(PhysicsShapePolygon::calculateArea(p.points.data(), n), want.area, 1e-4);
        const Vec2 center = PhysicsShape::getPolygonCenter(p.points.data(), n);
        EXPECT_NEAR(center.x, want.center.x, 1e-4);
        EXPECT_NEAR(center.y, want.center.y, 1e-4);
        EXPECT_NEAR(PhysicsShapePolygon::calculateMoment(2.5f, p.points.data(), n), 2.5 * want.momentPerMass,
                    1e-3);
    }
}

TEST_F(WorldTest, DynamicBodiesMoveTheirNodesAndStaticOnesFollowTheirs) {
    PhysicsBody* ball = PhysicsBody::createCircle(5);
    Node* falling = place(ball, Vec2(100, 200));
    // A body turned static and back must simulate again with its own mass (chipmunk would abort on zero).
    ball->setDynamic(false);
    ball->setDynamic(true);
    testhooks::runFrames(60);
    // One second under (0, -98): about 49 points down.
    EXPECT_NEAR(falling->getPositionY(), 151.0f, 2.0f);
    EXPECT_FLOAT_EQ(falling->getPositionX(), 100.0f);

    PhysicsBody* box = PhysicsBody::createBox(Size(10, 10));
    box->setDynamic(false);
    Node* wall = place(box, Vec2(300, 300));
    wall->setPosition(Vec2(400, 50));
    testhooks::stepFrame();
    int found = 0;
    world->queryPoint(
        [&](PhysicsWorld&, PhysicsShape& shape, void*) { return ++found, shape.getBody() == box; },
        Vec2(400, 50), nullptr);
    EXPECT_EQ(found, 1) << "the static body moved with its node";
    EXPECT_EQ(wall->getPosition(), Vec2(400, 50)) << "and did not move the node";
}

TEST_F(WorldTest, NodesLeavingTheSceneEndTheirContactsAndLeaveTheWorld) {
    int separations = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [](PhysicsContact&) { return true; };
    listener->onContactSeparate = [&](PhysicsContact&) { ++separations; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    world->setGravity(Vec2::ZERO);
    for (float x : {100.0f, 105.0f}) {
        PhysicsBody* body = PhysicsBody::createBox(Size(10, 10));
        body->setContactTestBitmask(1);
        place(body, Vec2(x, 100));
    }
    testhooks::stepFrame();
    // The nodes outlive their scene here, and their bodies with them.
    Vector<Node*> nodes = scene->getChildren();
    Director::getInstance()->replaceScene(Scene::create());
    testhooks::stepFrame();
    testhooks::drainPool();
    EXPECT_EQ(separations, 1);
    for (Node* node : nodes)
        EXPECT_EQ(PhysicsBody::of(node)->getWorld(), nullptr);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}
