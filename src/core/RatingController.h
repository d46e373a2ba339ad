#pragma once

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

template <class T>
class TypeBuilder;

/// The "RatingPopup": one button per answer calls RateGame. "Rate" opens the app's store page;
/// "Rate" and "Never" stop the popup from coming back; every answer is kept in the "rateState" save
/// file and closes the popup.
class RatingController : public Component {
public:
    /// Takes the player's answer: the game manager's rated flag becomes true for Rated and Never;
    /// Rated opens the store page; the answer is saved as its number under "rateState"; the popup
    /// closes.
    void RateGame(RateState rateState);

    /// The save file of the answer.
    static constexpr const char* kRateStateKey = "rateState";

    static void Describe(TypeBuilder<RatingController>& type);
};

}  // namespace ck
