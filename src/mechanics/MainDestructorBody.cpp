/*
 * Runs a timed chain that destroys a list of pieces one after another and raises a score
 * multiplier on the way. The list is collected at creation, the multiplier is reset at start, and
 * a single start call launches a first routine that waits, changes the global physics step and
 * launches the second, which does the destroying. The saved step is shared state: whichever comes
 * first, the end of the chain or the object being disabled, puts it back.
 */
#include "casualkit/mechanics/MainDestructorBody.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/mechanics/Destructor.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <string>

namespace ck {
namespace {

// A coarser step while hundreds of pieces fall: half the physics work per game second.
constexpr float kChainStep = 0.04f;
constexpr Vec3 kPunch{2, 2, 2};
constexpr float kPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 4;
constexpr float kPunchElasticity = 1;

}  // namespace

void MainDestructorBody::OnCreate() {
    // Entries already in the list are dropped first, so nothing is held twice after the hierarchy
    // is collected.
    destructors.clear();
    for (Destructor* destructor : GetObject().GetComponentsInChildren<Destructor>(true)) {
        destructors.emplace_back(*destructor);
    }
}

void MainDestructorBody::OnStart() {
    // Overwrites whatever currMultiplier held before, so initMultiplier is the value to change for
    // a different start.
    currMultiplier = initMultiplier;
    if (Text* label = multiText.Get()) {
        label->SetText("x" + std::to_string(currMultiplier));
    }
}

void MainDestructorBody::OnDisable() {
    // The chain's routines end with the object; the step they took over goes back with them.
    RestoreStep();
}

void MainDestructorBody::StartDestructSequence() {
    // A negative delay returns before hasStarted is set, so a later call can still start the chain
    // once startDelay is 0 or more.
    if (startDelay < 0 || hasStarted) {
        return;
    }
    hasStarted = true;
    // Only logged, not fatal: the chain still runs with a limit of 0 and hands the starting
    // multiplier to the score.
    if (destructors.empty()) {
        Log::Error("MainDestructorBody on {0}: no Destructor in its hierarchy; the chain destroys nothing",
                   GetObject().Path());
    }
    if (levelToMultiplier <= 0) {
        Log::Error("MainDestructorBody on {0}: levelToMultiplier is {1}; the multiplier stays at {2}",
                   GetObject().Path(), levelToMultiplier, currMultiplier);
    }
    StartRoutine(StartCR());
}

void MainDestructorBody::AddDestroyCount(int delta) {
    // With 10 destructors, 8 + 5 is cut to 10 and 1 - 4 is raised to 0. The result is not
    // negative, so after a call the count no longer means "all". While isTest is on, Limit ignores
    // it.
    destructCount = std::clamp(destructCount + delta, 0, static_cast<int>(destructors.size()));
}

int MainDestructorBody::Limit() const {
    const auto all = static_cast<int>(destructors.size());
    // The upper cap matters because destructCount can also be set directly: 12 with 10 destructors
    // gives 10, which keeps the loop's index inside the list.
    return destructCount < 0 || isTest ? all : std::min(destructCount, all);
}

Routine MainDestructorBody::StartCR() {
    co_await WaitForSeconds{startDelay};
    // A step that is already saved is kept. Saving again while the chain's step is active would
    // record 0.04 as the value to restore.
    if (!m_savedStep) {
        m_savedStep = Time::FixedDelta();
    }
    Time::SetFixedDelta(kChainStep);
    // The loop waits delayTime before its first destruction, which leaves room for the pass below
    // to switch physics on for the pieces.
    StartRoutine(DestructLoopCR());
    for (const Ref<Destructor>& entry : destructors) {
        if (Destructor* destructor = entry.Get()) {
            destructor->EnablePhysics(true);
        }
    }
}

Routine MainDestructorBody::DestructLoopCR() {
    // Read once, after startDelay has passed: AddDestroyCount calls made during that delay count,
    // while later ones do not change a running chain.
    const int limit = Limit();
    int i = 0;
    while (i < limit) {
        co_await WaitForSeconds{delayTime};
        // An entry that no longer resolves still uses up its turn: the wait, the effect and the
        // step towards the next multiplier happen all the same.
        if (Destructor* destructor = destructors[static_cast<std::size_t>(i)].Get()) {
            destructor->PhysicsDestruct();
        }
        if (ParticleSystem* effect = vfx.Get()) {
            effect->Play();
        }
        ++i;
        // The first test also keeps the remainder from dividing by zero. Starting at 1 with
        // levelToMultiplier 2, five destructions raise the multiplier after the 2nd and the 4th,
        // ending at 3.
        if (levelToMultiplier > 0 && i % levelToMultiplier == 0) {
            ++currMultiplier;
            ShowMultiplier();
        }
    }
    // The score gets the multiplier once, after the last destruction; until then only
    // currMultiplier and the label change.
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->SetScoreMultiplier(static_cast<float>(currMultiplier));
    }
    // Here i equals the limit, so with jackpotLevel 20 the event needs a chain of at least 20
    // entries. Its actions run before the physics step is restored.
    if (i >= jackpotLevel) {
        onEndOfMultiplier.Invoke();
    }
    RestoreStep();
}

void MainDestructorBody::ShowMultiplier() {
    Text* label = multiText.Get();
    // Without a label the multiplier still counts; only the display is skipped.
    if (label == nullptr) {
        return;
    }
    tween::PunchScale(label->GetTransform(), kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
    label->SetText("x" + std::to_string(currMultiplier));
}

void MainDestructorBody::RestoreStep() {
    // Emptying the saved value makes a second call do nothing, so the end of the chain and
    // OnDisable can both call this without overwriting a step set in between.
    if (m_savedStep) {
        Time::SetFixedDelta(*m_savedStep);
        m_savedStep.reset();
    }
}

void MainDestructorBody::Describe(TypeBuilder<MainDestructorBody>& type) {
    type.Doc("Timed chain of destructions over the Destructors below it, counting a score multiplier up.");
    type.Field("vfx", &MainDestructorBody::vfx).Doc("Effect played on every destruction.");
    type.Field("startDelay", &MainDestructorBody::startDelay)
        .Unit("s")
        .Doc("Wait before the chain; negative switches the chain off. Default -1.");
    type.Field("delayTime", &MainDestructorBody::delayTime)
        .Unit("s")
        .Doc("Wait before each destruction. Default 0.7.");
    type.Field("destructors", &MainDestructorBody::destructors)
        .Doc("Rebuilt at creation: every Destructor of this object and below, in hierarchy order.");
    type.Field("destructCount", &MainDestructorBody::destructCount)
        .Doc("How many to destroy; negative means all. Default -1.");
    type.Field("isTest", &MainDestructorBody::isTest)
        .Doc("Destroy all, whatever destructCount says. Default true.");
    type.Field("multiText", &MainDestructorBody::multiText).Doc("Label showing \"x\" and the multiplier.");
    type.Field("initMultiplier", &MainDestructorBody::initMultiplier).Doc("Starting multiplier. Default 1.");
    type.Field("levelToMultiplier", &MainDestructorBody::levelToMultiplier)
        .Doc("Destructions per multiplier step; 0 or less never steps (an error). Default 2.");
    type.Field("jackpotLevel", &MainDestructorBody::jackpotLevel)
        .Doc("Destructions needed for onEndOfMultiplier. Default 20.");
    type.Field("onEndOfMultiplier", &MainDestructorBody::onEndOfMultiplier)
        .Doc("Run at the end of a chain of at least jackpotLevel destructions.");
    type.Field("currMultiplier", &MainDestructorBody::currMultiplier).Doc("Current multiplier.");
    type.Field("hasStarted", &MainDestructorBody::hasStarted).Doc("The chain has been started.");
    type.Operation("StartDestructSequence", &MainDestructorBody::StartDestructSequence);
    type.Operation("AddDestroyCount", &MainDestructorBody::AddDestroyCount);
}

}  // namespace ck
