#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

class Image;
template <class T>
class TypeBuilder;

/// Rating stars: when first started, star i (from 0) takes `activeColor` when at least i + 1 of the
/// current level's score requirements are reached by the score, `inactiveColor` otherwise.
class ScoreRatingDisplay : public Component {
public:
    // Designer fields: documented in Describe (ScoreRatingDisplay.cpp).
    std::vector<Ref<Image>> ratingIcons;
    Vec4 activeColor{1, 1, 1, 1};
    Vec4 inactiveColor{1, 1, 1, 1};

    static void Describe(TypeBuilder<ScoreRatingDisplay>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
