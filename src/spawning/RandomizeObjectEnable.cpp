/*
 * Decides once, when the component starts, whether its object stays active, by comparing one
 * random percentage with the configured chance.
 */
#include "casualkit/spawning/RandomizeObjectEnable.h"

#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {
namespace {
constexpr float kPercent = 100;
}  // namespace

void RandomizeObjectEnable::OnStart() {
    // With a chance of 10, a draw of 9.9 keeps the object and a draw of exactly 10 hides it.
    if (Random::Range(0.f, kPercent) >= enableChance) {
        GetObject().SetActive(false);
    }
}

void RandomizeObjectEnable::Describe(TypeBuilder<RandomizeObjectEnable>& type) {
    type.Doc("Keeps its own object active by chance when first started, else deactivates it.");
    type.Field("enableChance", &RandomizeObjectEnable::enableChance)
        .Unit("%")
        .Doc(
            "Chance of staying active. Default 10; 0 always hides, 100 keeps unless the draw is exactly "
            "100.");
}

}  // namespace ck
