#pragma once

#include "casualkit/ai/AiAttackState.h"
#include "casualkit/ai/AiController.h"
#include "casualkit/ai/AiFollowState.h"
#include "casualkit/ai/AiGlobalController.h"
#include "casualkit/ai/AiStats.h"
#include "casualkit/ai/AiStimulus.h"
#include "casualkit/ai/Fwd.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace ck::test {

/// A booted game of five levels (each requiring 100 points), on its menu, in a physics world whose
/// frames are one physics step long; agents and what they sense are made in the level scene.
class AiTest : public ManagerTest {
protected:
    static constexpr float kStep = 0.02f;

    AiTest() {
        RegisterBehaviourTypes(registry);
        RegisterAiTypes(registry);
        levels->levelList = MakeLevels(5);
        Boot();
        stats = std::make_shared<AiStats>();
    }

    void Ticks(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(kStep);
        }
    }
    void StartGame() { levels->GameDoStart(); }
    void EndGame() { game->ResolveGame(false, 5); }

    /// An object that waits for Wake, so that components added to it are set up before they first run.
    SceneObject& Dormant(const std::string& name, const Vec3& position = Vec3(0)) {
        SceneObject& object = engine->CreateObject(name, nullptr, /*dormant=*/true);
        object.GetTransform().SetPosition(position);
        return object;
    }

    /// An agent with the shared stats, set up by `setUp` before it first runs.
    AiController& AddAgent(const std::function<void(AiController&)>& setUp = {},
                           const Vec3& position = Vec3(0), const std::string& name = "Agent") {
        SceneObject& object = Dormant(name, position);
        AiController& agent = object.AddComponent<AiController>();
        agent.aiStats = stats;
        agent.targetTags = {"Player"};
        if (setUp) {
            setUp(agent);
        }
        engine->Wake(object);
        return agent;
    }

    /// A "Player"-tagged object with a stimulus reacting with `reaction`.
    AiStimulus& AddStimulus(AiState reaction, const Vec3& position = Vec3(0),
                            const std::string& name = "Player") {
        SceneObject& object = engine->CreateObject(name);
        object.SetTag("Player");
        object.GetTransform().SetPosition(position);
        AiStimulus& stimulus = object.AddComponent<AiStimulus>();
        stimulus.reactionState = reaction;
        return stimulus;
    }

    std::shared_ptr<AiStats> stats;
};

}  // namespace ck::test
