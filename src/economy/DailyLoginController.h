#pragma once

#include "casualkit/core/SecureInt.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string_view>

namespace ck {

class Button;
class Text;

/// The daily-login panel: `dailyReward` coins once per local calendar day. A claim is remembered
/// as the local midnight after it ("dailyLogin"); from that instant on the next day's reward can be
/// claimed. The calendar comes from the wall clock only, so `--now` and clock jumps in input scripts
/// move the day.
///
/// The loading spinner shows while the panel reads the day's state; the state is the device's own,
/// so it is read at once and the spinner goes off in the same call.
class DailyLoginController : public Component {
public:
    static constexpr std::string_view kSaveKey = "dailyLogin";

    // Designer fields: documented in Describe (DailyLoginController.cpp).
    Ref<Text> xldRewardText;
    Ref<SceneObject> loadingSpinner;
    SecureInt dailyReward;
    Ref<Button> claimButton;

    /// Whether today's reward has not been claimed yet.
    bool IsClaimable() const;
    /// Reads the day's state and shows it: the reward, and the claim button interactable while
    /// today's reward waits.
    void GetDailyFromServer();
    /// Pays today's reward once and remembers the claim until the next local midnight; nothing when
    /// it was claimed already.
    void ClaimDaily();

    static void Describe(TypeBuilder<DailyLoginController>& type);

protected:
    void OnStart() override;

private:
    void SetSpinner(bool active);
};

}  // namespace ck
