#pragma once

#include <cstdint>

namespace ck {

/// Kinds of item. `Game` items never appear among the store's priced items; `AssetSlot` items are
/// cosmetic looks equipped through the item manager's slot list.
enum class ItemType : std::int32_t { Game = 0, Consumable = 1, PowerUp = 2, AssetSlot = 3 };

/// The two currencies.
enum class CurrencyType : std::int32_t { Coins = 0, Premium = 1 };

/// What equipping a model-slot look replaces on the model.
enum class ReplacementType : std::int32_t {
    Material = 0,
    Mesh = 1,
    MaterialAndMesh = 2,
    Template = 3,
    UI = 4
};

/// Whether a level is scored in points or in collected objects.
enum class ScoreType : std::int32_t { Points = 0, Collect = 1 };

}  // namespace ck
