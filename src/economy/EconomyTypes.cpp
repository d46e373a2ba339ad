#include "economy/CurrencyDisplay.h"
#include "economy/CurrencyManager.h"
#include "economy/CurrencyObject.h"
#include "economy/Fwd.h"
#include "economy/ScoreMultiplierItem.h"
#include "engine/TypeBuilder.h"

namespace ck {

void RegisterEconomyTypes(TypeRegistry& registry) {
    registry.Add<CurrencyManager>();
    registry.Add<CurrencyDisplay>();
    registry.Add<CurrencyObject>();
    registry.Add<ScoreMultiplierItem>();
}

}  // namespace ck
