#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/level/IdData.h"

#include <string>
#include <vector>

namespace ck {

class IdItemDisplay;
class Text;
class Transform;

/// Shows the wanted and unwanted ids of an identity-matching level, as two text lists or as icon
/// tiles, and what is still needed of each wanted one.
class IdDisplayController : public Component {
public:
    // Designer fields: documented in Describe (IdDisplayController.cpp).
    TemplateRef displayTemplate;
    Ref<Text> goodDisplay;
    Ref<Text> badDisplay;
    Ref<Transform> goodDisplayArea;
    Ref<Transform> badDisplayArea;
    bool useIcon = false;
    std::vector<Ref<IdItemDisplay>> goodDisplays;
    std::vector<Ref<IdItemDisplay>> badDisplays;

    /// Makes the tiles (with `useIcon`) or writes the two lists.
    void Initialize(const std::vector<IdData>& goodList, const std::vector<IdData>& badList,
                    bool displayCount, bool strikeoutOnClear);
    /// Brings the tiles' counts or the two lists up to date.
    void UpdateDisplays(const std::vector<IdData>& goodList, const std::vector<IdData>& badList,
                        bool displayCount, bool strikeoutOnClear);
    /// One line per entry: struck out ("<s>name</s> \n") when cleared and `strikeoutOnClear`, else
    /// "count name \n" with `displayCount`, else "name \n".
    static std::string MakeDisplayList(const std::vector<IdData>& ids, bool displayCount,
                                       bool strikeoutOnClear);

    static void Describe(TypeBuilder<IdDisplayController>& type);

private:
    void MakeTiles(const std::vector<IdData>& list, Transform* area, bool displayCount,
                   std::vector<Ref<IdItemDisplay>>& tiles);
};

}  // namespace ck
