#pragma once

#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::test {

/// A static box (or one on a body) of `size` at `position`.
inline SceneObject& MakeBox(Engine& engine, std::string name, const Vec3& position,
                            const Vec3& size = Vec3(1), bool body = false, Scene* scene = nullptr) {
    SceneObject& object = engine.CreateObject(std::move(name), scene);
    object.GetTransform().SetPosition(position);
    if (body) {
        object.AddComponent<RigidBody>();
    }
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

/// A ball on a body (or a static one) of `radius` at `position`.
inline SceneObject& MakeBall(Engine& engine, std::string name, const Vec3& position, float radius = 0.5f,
                             bool body = true, Scene* scene = nullptr) {
    SceneObject& object = engine.CreateObject(std::move(name), scene);
    object.GetTransform().SetPosition(position);
    if (body) {
        object.AddComponent<RigidBody>();
    }
    object.AddComponent<SphereCollider>().radius = radius;
    return object;
}

/// An engine whose frames are exactly one physics step long, with helpers that build boxes and balls.
class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsSystem& Physics() { return *PhysicsSystem::Of(*engine); }
    PhysicsWorld& World() { return Physics().DefaultWorld(); }

    /// Runs `steps` frames of one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine->Frame(kStep);
        }
    }

    SceneObject& MakeBox(std::string name, const Vec3& position, const Vec3& size = Vec3(1),
                         bool body = false, Scene* scene = nullptr) {
        return test::MakeBox(*engine, std::move(name), position, size, body, scene);
    }

    SceneObject& MakeBall(std::string name, const Vec3& position, float radius = 0.5f, bool body = true,
                          Scene* scene = nullptr) {
        return test::MakeBall(*engine, std::move(name), position, radius, body, scene);
    }

    /// A static floor whose top face is at y = 0.
    SceneObject& MakeFloor(Scene* scene = nullptr) {
        return MakeBox("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), false, scene);
    }
};

/// Writes every contact and trigger callback its object receives as "<object> <hook> <other>".
class ContactLog : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<Collision> collisions;  // copies of what the contact callbacks received

protected:
    void OnContactEnter(const Collision& c) override { Note("ContactEnter", c); }
    void OnContactStay(const Collision& c) override { Note("ContactStay", c); }
    void OnContactExit(const Collision& c) override { Note("ContactExit", c); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.Name()); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.Name()); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.Name()); }

private:
    void Note(const char* hook, const Collision& c) {
        collisions.push_back(c);
        Note(hook, c.object->Name());
    }
    void Note(const char* hook, const std::string& other) {
        if (journal != nullptr) {
            journal->push_back(Name() + " " + hook + " " + other);
        }
    }
};

}  // namespace ck::test
