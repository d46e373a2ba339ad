#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <optional>
#include <vector>

namespace ck {

class Destructor;
class ParticleSystem;
class Text;

/// A timed chain of destructions over the Destructors of its hierarchy, counting a score multiplier
/// up as pieces fall (the end-of-level bonus run).
///
/// idle → StartDestructSequence (once) → wait startDelay → running: physics step 0.04 s, every
/// destructor made dynamic, one destruction per delayTime, the multiplier one up per
/// levelToMultiplier destructions → finished: the score multiplier set, onEndOfMultiplier at
/// jackpotLevel or more destructions, the physics step given back the value it had when the chain
/// began. The step is also given back when the object is switched off mid-chain.
class MainDestructorBody : public Component {
public:
    // Designer fields: documented in Describe (MainDestructorBody.cpp).
    Ref<ParticleSystem> vfx;
    float startDelay = -1;
    float delayTime = 0.7f;
    std::vector<Ref<Destructor>> destructors;
    int destructCount = -1;
    bool isTest = true;
    Ref<Text> multiText;
    int initMultiplier = 1;
    int levelToMultiplier = 2;
    int jackpotLevel = 20;
    ActionList<> onEndOfMultiplier;
    int currMultiplier = 1;
    bool hasStarted = false;

    /// Starts the chain once; nothing while startDelay is negative.
    void StartDestructSequence();
    /// destructCount += delta, kept within [0, number of destructors].
    void AddDestroyCount(int delta);

    static void Describe(TypeBuilder<MainDestructorBody>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Routine StartCR();
    Routine DestructLoopCR();
    /// How many destructions the chain runs.
    int Limit() const;
    void ShowMultiplier();
    void RestoreStep();

    /// The physics step before the chain took it over; empty while no chain runs.
    std::optional<float> m_savedStep;
};

}  // namespace ck
