#include "casualkit/economy/CurrencyDisplay.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/CurrencyObject.h"
#include "casualkit/economy/Fwd.h"
#include "casualkit/economy/ScoreMultiplierItem.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterEconomyTypes(TypeRegistry& registry) {
    registry.Add<CurrencyManager>();
    registry.Add<CurrencyDisplay>();
    registry.Add<CurrencyObject>();
    registry.Add<ScoreMultiplierItem>();
}

}  // namespace ck
