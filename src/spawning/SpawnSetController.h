#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/spawning/SpawnInfo.h"

#include <string>
#include <vector>

namespace ck {

class Transform;

/// Makes objects from a weighted list of entries at randomly chosen spawn points, a batch at a time,
/// optionally on a repeating interval started by OnStart(true) (wire it, for instance, to a level
/// listener's game start). It can force one speed onto everything it makes, and other components tune
/// its interval, its speed and its entries' weights.
///
/// An empty entry list, or no spawn point left, makes a batch impossible: the batch logs an error
/// naming the object and makes nothing.
class SpawnSetController : public Component {
public:
    // Designer fields: documented in Describe (SpawnSetController.cpp).
    std::vector<Ref<Transform>> spawnPoints;
    std::vector<ProgressSpawnInfo> spawnList;
    int startSpawnCount = 1;
    float startSpawnInterval = 1;
    float minSpawnInterval = 0.5f;
    float maxSpawnInterval = 2;
    float minBiasIncrement = 3;
    float maxBiasIncrement = 6;
    Vec3 globalOverrideSpeed{0};
    Vec3 minOverrideSpeed{0};
    Vec3 maxOverrideSpeed{1};
    float currSpawnInterval = 0;
    int currSpawnCount = 0;

    std::vector<ProgressSpawnInfo>& SpawnList() { return spawnList; }

    /// Makes one batch of `currSpawnCount` objects.
    void Spawn();
    /// With true: the batch size goes back to `startSpawnCount` and, while the interval is above 0,
    /// a spawn loop starts (each call starts one more). False does nothing.
    void OnStart(bool active);
    /// Adds `delta` seconds to the interval, within [minSpawnInterval, maxSpawnInterval].
    void IncrementSpawnInterval(float delta);
    /// Adds the vector "x y z" to the override speed, each axis within its bounds.
    void AddSpeedIncrement(const std::string& delta);
    /// Adds `delta` to the override speed, each axis within its bounds.
    void AddSpeedIncrement(const Vec3& delta);
    /// A random weight bonus in [minBiasIncrement, maxBiasIncrement].
    float GetRandomWeightBias() const;
    /// The entry a repetition of a batch makes; null when the list is empty. Sorts the list by
    /// weight, lightest first, and tests each entry against a fresh weighted draw; when none
    /// passes, any entry with equal chance.
    const ProgressSpawnInfo* GetRandomInfo();

    static void Describe(TypeBuilder<SpawnSetController>& type);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    Routine SpawnCR();
    Transform* RandomSpawnPoint();
};

}  // namespace ck
