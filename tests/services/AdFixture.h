#pragma once

#include "casualkit/platform/AdSettings.h"
#include "casualkit/platform/AdSimulator.h"
#include "casualkit/services/AdManager.h"
#include "casualkit/services/Fwd.h"
#include "support/ManagerFixture.h"

#include <string>
#include <vector>

namespace ck::test {

/// The level flow's boot scene with an ad manager beside the other managers, over a fresh ad
/// simulator with the default placements (all ready, every ad finishes). Boot() has run: the
/// manager has started, so its cooldown clock reads adCooldownTime and the service is initialised.
/// The cooldown is kSecond long, counted in frames of kFrame, so that four frames make it.
class AdTest : public ManagerTest {
protected:
    AdTest() {
        RegisterServicesTypes(registry);
        AdSettings::Configure(AdSettings{});
        AdService::Install(nullptr);
        levels->levelList = MakeLevels(3);
        ads = &Child("AdManager").AddComponent<AdManager>();
        ads->adCooldownTime = kSecond;
        Boot();
    }
    ~AdTest() override {
        engine.reset();
        AdSettings::Configure(AdSettings{});
        AdService::Install(nullptr);
    }

public:
    // Public, so that the tables of cases can set things up.
    static constexpr float kSecond = 1;
    static constexpr float kFrame = 0.25f;  // exact in binary: four make the cooldown exactly

    AdSimulator& Simulator() { return *AdService::Simulator(); }
    /// The placements the simulator has shown so far.
    const std::vector<std::string>& Shown() { return Simulator().Shown(); }
    /// Runs one frame, in which the manager hands on what the service answered.
    void Answer() { engine->RunFrames(1, kFrame); }
    void RunFrames(int count) { engine->RunFrames(count, kFrame); }
    PlayerSave& Player() { return LivePlayer(); }

    AdManager* ads = nullptr;
};

}  // namespace ck::test
