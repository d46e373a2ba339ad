/*
 * Checks which contact and trigger messages the physics step sends, to which objects and in what
 * order. Each test builds a small scene, attaches ContactLog components to the objects it listens
 * to, and steps the engine. The logs write lines such as "Zone TriggerEnter Ball" into one journal
 * shared by the whole fixture, so the order between objects can be compared too. Logs must be
 * attached before the steps whose messages are to be counted.
 */
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::ContactLog;
using Journal = std::vector<std::string>;

class PhysicsContacts : public test::PhysicsTest {
protected:
    // The log keeps a pointer to the fixture's journal, so all logs of a test write to the same
    // list. Only objects passed here leave lines in it.
    ContactLog& Log(SceneObject& object) {
        auto& log = object.AddComponent<ContactLog>();
        log.journal = &journal;
        return log;
    }
    std::size_t Count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), line));
    }
    // Gives the size of the journal when the line is absent, which ranks it behind every real
    // entry.
    std::ptrdiff_t First(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) - journal.begin();
    }
    std::ptrdiff_t Last(const std::string& line) const {
        // Searches from the back and turns the reverse position into a forward index: in a journal
        // of 5, a match at the very end gives 5 - 0 - 1 = 4. An absent line gives -1.
        const auto it = std::find(journal.rbegin(), journal.rend(), line);
        return it == journal.rend() ? -1 : journal.rend() - it - 1;
    }
    /// A ball without gravity sent along +x.
    SceneObject& Mover(std::string name, const Vec3& position, const Vec3& velocity) {
        SceneObject& ball = MakeBall(std::move(name), position, 0.25f);
        auto& body = *ball.GetComponent<RigidBody>();
        body.useGravity = false;
        body.SetVelocity(velocity);
        return ball;
    }

    Journal journal;
};

TEST_F(PhysicsContacts, ATriggerReportsEnterThenStayEveryStepThenExitToBothSides) {
    SceneObject& zone = MakeBox("Zone", Vec3(0), Vec3(2));
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Log(zone);
    SceneObject& ball = Mover("Ball", Vec3(-3, 0, 0), Vec3(5, 0, 0));
    Log(ball);

    // At 0.1 m a step, the ball of radius 0.25 touches the zone once its centre passes x = -1.25,
    // after 17.5 steps, and leaves at 1.25, after 42.5.
    Step(60);  // 6 m: in through one side, out through the other

    for (const std::string side : {"Zone", "Ball"}) {
        const std::string other = side == "Zone" ? "Ball" : "Zone";
        const std::string enter = side + " TriggerEnter " + other;
        const std::string stay = side + " TriggerStay " + other;
        const std::string exit = side + " TriggerExit " + other;
        EXPECT_EQ(Count(enter), 1u) << side;
        EXPECT_EQ(Count(exit), 1u) << side;
        // Inside for (2 + 0.5) m at 5 m/s: about 25 steps, less the entering one.
        EXPECT_GE(Count(stay), 20u) << side;
        EXPECT_LE(Count(stay), 26u) << side;
        EXPECT_LT(First(enter), First(stay));
        EXPECT_LT(Last(stay), First(exit));
    }
    EXPECT_EQ(Count("Ball ContactEnter Zone"), 0u);  // a trigger never pushes or touches
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->Velocity().x, 5, 1e-4f);
}

TEST_F(PhysicsContacts, DestroyingAnObjectInsideATriggerSendsTheExit) {
    SceneObject& zone = MakeBox("Zone", Vec3(0), Vec3(2));
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Log(zone);
    SceneObject& coin = Mover("Coin", Vec3(0), Vec3(0));
    Step(3);
    ASSERT_EQ(Count("Zone TriggerEnter Coin"), 1u);
    // The first of the three steps reports the enter, and only the other two report a stay.
    EXPECT_EQ(Count("Zone TriggerStay Coin"), 2u);

    engine->Destroy(coin);
    Step();  // destroyed at the end of this frame, which ends its overlap
    EXPECT_EQ(Count("Zone TriggerExit Coin"), 1u);
    // Cleared so that a late stay or a second exit for the destroyed coin would show up.
    journal.clear();
    Step(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContacts, DisablingAColliderOrDeactivatingAnObjectWhileTouchingSendsTheExit) {
    MakeFloor();
    SceneObject& left = MakeBall("Left", Vec3(-2, 0.5f, 0));
    SceneObject& right = MakeBall("Right", Vec3(2, 0.5f, 0));
    SceneObject& floor = *engine->FindObject("Floor");
    Log(floor);
    Step(5);
    ASSERT_EQ(Count("Floor ContactEnter Left"), 1u);
    ASSERT_EQ(Count("Floor ContactEnter Right"), 1u);

    // No step is run between this call and the check, so the exit can only have come from the call
    // itself.
    left.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Count("Floor ContactExit Left"), 1u);  // at once, in the call
    right.SetActive(false);
    EXPECT_EQ(Count("Floor ContactExit Right"), 1u);
    Step(5);
    EXPECT_LT(left.GetTransform().Position().y, 0.5f);  // it fell through the floor it no longer touches
}

TEST_F(PhysicsContacts, TwoDynamicBodiesThatCollideBothHearOfIt) {
    SceneObject& a = Mover("A", Vec3(-1, 0, 0), Vec3(4, 0, 0));
    SceneObject& b = Mover("B", Vec3(1, 0, 0), Vec3(-4, 0, 0));
    ContactLog& logA = Log(a);
    ContactLog& logB = Log(b);
    // The gap between the balls is 1.5 m and closes at 8 m/s, so they meet after about 0.19 s, or
    // 10 steps; the rest is time in touch.
    Step(20);

    // Without bounciness they stop against each other and stay in touch.
    EXPECT_EQ(Count("A ContactEnter B"), 1u);
    EXPECT_EQ(Count("B ContactEnter A"), 1u);
    EXPECT_GT(Count("A ContactStay B"), 0u);
    EXPECT_EQ(Count("B ContactStay A"), Count("A ContactStay B"));
    ASSERT_FALSE(logA.collisions.empty());
    ASSERT_FALSE(logB.collisions.empty());
    const Collision& seenByA = logA.collisions.front();
    EXPECT_EQ(seenByA.object, &b);
    EXPECT_EQ(seenByA.collider, b.GetComponent<SphereCollider>());
    EXPECT_EQ(seenByA.rigidBody, b.GetComponent<RigidBody>());
    EXPECT_EQ(seenByA.thisCollider, a.GetComponent<SphereCollider>());
    // The other body's velocity less one's own, from before the impact: -4 - 4 = -8.
    EXPECT_NEAR(seenByA.relativeVelocity.x, -8, 1e-3f);  // B comes at A at 8 m/s
    ASSERT_FALSE(seenByA.contacts.empty());
    EXPECT_LT(seenByA.contacts.front().normal.x, -0.99f);  // from B towards A
    EXPECT_NEAR(seenByA.contacts.front().point.x, 0, 0.2f);
    EXPECT_GT(logB.collisions.front().contacts.front().normal.x, 0.99f);
}

TEST_F(PhysicsContacts, ACompoundChildReportsToItsOwnObjectAndToTheBodysObject) {
    MakeBox("Wall", Vec3(3, 0, 0), Vec3(1, 4, 4));
    Log(*engine->FindObject("Wall"));
    SceneObject& cart = engine->CreateObject("Cart");
    // The cart has a body but no collider of its own, so whatever it hears of the wall comes
    // through the bumper.
    auto& body = cart.AddComponent<RigidBody>();
    body.useGravity = false;
    Log(cart);
    SceneObject& bumper = engine->CreateObject("Bumper");
    bumper.GetTransform().SetParent(&cart.GetTransform(), false);
    bumper.GetTransform().SetLocalPosition(Vec3(1, 0, 0));
    auto& bumperCollider = bumper.AddComponent<BoxCollider>();
    bumperCollider.size = Vec3(0.5f);
    Log(bumper);
    body.SetVelocity(Vec3(3, 0, 0));
    // The bumper's face starts at x = 1.25 and the wall's is at 2.5. At 3 m/s the gap takes about
    // 21 steps.
    Step(30);

    EXPECT_EQ(Count("Bumper ContactEnter Wall"), 1u);
    EXPECT_EQ(Count("Cart ContactEnter Wall"), 1u);
    // The wall sees the body's object as the other party, and the bumper as the collider.
    EXPECT_EQ(Count("Wall ContactEnter Cart"), 1u);
    const Collision& seenByWall = engine->FindObject("Wall")->GetComponent<ContactLog>()->collisions.front();
    EXPECT_EQ(seenByWall.collider, &bumperCollider);
    EXPECT_EQ(seenByWall.rigidBody, &body);
}

TEST_F(PhysicsContacts, RestingBodiesStayInTouchButStopReportingOnceAsleep) {
    MakeFloor();
    SceneObject& crate = MakeBox("Crate", Vec3(0, 0.5f, 0), Vec3(1), true);
    Log(crate);
    Step(20);
    EXPECT_EQ(Count("Crate ContactEnter Floor"), 1u);
    EXPECT_GT(Count("Crate ContactStay Floor"), 10u);
    Step(200);
    // Must hold before the journal is cleared: the silence checked next means something only for a
    // sleeping body.
    ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
    journal.clear();
    Step(10);
    EXPECT_TRUE(journal.empty());

    // Taking the floor away ends the contact and wakes the crate, which falls.
    engine->Destroy(*engine->FindObject("Floor"));
    Step();
    EXPECT_EQ(Count("Crate ContactExit Floor"), 1u);
    // 0.3 s of free fall is about 0.44 m, which takes the crate from 0.5 to well below 0.3.
    Step(15);
    EXPECT_FALSE(crate.GetComponent<RigidBody>()->IsSleeping());
    EXPECT_LT(crate.GetTransform().Position().y, 0.3f);
}

TEST_F(PhysicsContacts, ATriggerOnABodysChildTravelsWithItAndSeesStaticColliders) {
    MakeBox("Post", Vec3(2, 0, 0), Vec3(0.5f));
    SceneObject& agent = Mover("Agent", Vec3(-2, 0, 0), Vec3(2, 0, 0));
    SceneObject& sense = engine->CreateObject("Sense");
    sense.GetTransform().SetParent(&agent.GetTransform(), false);
    auto& volume = sense.AddComponent<SphereCollider>();
    volume.radius = 1.5f;
    volume.isTrigger = true;
    // The log sits on the agent and not on the child with the trigger, so the enter counted below
    // has to be passed up to the body's object.
    Log(agent);
    Step(40);  // the agent is at x = -0.4: its sense reaches 1.1, short of the post's face at 1.75
    EXPECT_EQ(Count("Agent TriggerEnter Post"), 0u);
    // The agent's own ball then ends at x = 0.65, well short of the post, so only the trigger can
    // have met it.
    Step(20);  // at x = 0.4 it reaches 1.9
    EXPECT_EQ(Count("Agent TriggerEnter Post"), 1u);
    EXPECT_EQ(volume.AttachedRigidBody(), agent.GetComponent<RigidBody>());
    EXPECT_NEAR(agent.GetComponent<RigidBody>()->Velocity().x, 2, 1e-4f);  // triggers never push
}

}  // namespace
}  // namespace ck
