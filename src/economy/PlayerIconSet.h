#pragma once

#include <memory>
#include <string>

namespace ck {

class Sprite;
template <class T>
class TypeBuilder;

/// Pairs a model look with an icon for score screens: a display shows `iconPartner` while the look
/// `playerId` is equipped.
struct PlayerIconSet {
    // Designer fields: documented in Describe (PlayerIconSet.cpp).
    std::string playerId;
    std::shared_ptr<const Sprite> iconPartner;

    const std::string& PlayerId() const { return playerId; }
    const std::shared_ptr<const Sprite>& IconPartner() const { return iconPartner; }

    static void Describe(TypeBuilder<PlayerIconSet>& type);
};

}  // namespace ck
