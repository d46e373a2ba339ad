#pragma once

#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// Turns score changes into designer-wired actions: on every change, when the level's first
/// requirement is reached, and when the score is a multiple of `scoreModulus`. With the score
/// manager's `adjustRequirementToCount`, it also sets the level's first requirement to the number of
/// scorable objects in the scene when it starts.
class ScoreManagerListener : public Component {
public:
    // Designer fields: documented in Describe (ScoreManagerListener.cpp).
    ActionList<float> onScoreUpdated;
    ActionList<> onScoreReached;
    ActionList<> onScoreDivisbleReached;
    int scoreModulus = 2;
    std::string targetTag = "Score";

    /// Runs the lists that the new score calls for, in the order above.
    void OnScoreUpdated(float newScore);

    static void Describe(TypeBuilder<ScoreManagerListener>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    ScopedConnection m_updatedScore;  // while enabled
};

}  // namespace ck
