#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ck {

class Sprite;

// What the menu screens ask the game manager about the app's version, its network state and its
// icons. The game manager answers these once its version record, network check and icon database
// are in; until then the version reads "0", the state reads valid (0) and no icon is served.
namespace menus {

template <class G>
std::string AppVersionOf(const G& game) {
    if constexpr (requires { game.AppVersion(); }) {
        return std::string(game.AppVersion());
    } else {
        return "0";
    }
}

/// The network state as its number: 0 valid, 1 no network, 2 outdated.
template <class G>
std::int32_t AppStateOf(const G& game) {
    if constexpr (requires { game.CurrAppState(); }) {
        return static_cast<std::int32_t>(game.CurrAppState());
    } else {
        return 0;
    }
}

template <class G>
std::shared_ptr<const Sprite> IconOf(G& game, const std::string& iconId) {
    if constexpr (requires { game.GetIcon(iconId); }) {
        return game.GetIcon(iconId);
    } else {
        return nullptr;
    }
}

}  // namespace menus
}  // namespace ck
