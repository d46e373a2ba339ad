/*
 * Presents the wanted and unwanted ids either as two texts or as rows of icon tiles, depending on
 * useIcon. Initialize sets up the chosen form and UpdateDisplays refreshes it after deliveries.
 * Texts are rewritten whole each time, while tiles are made once and then only receive new counts.
 * Tiles are matched to entries by position, so the caller must pass the lists in the same order
 * each time.
 */
#include "casualkit/level/IdDisplayController.h"

#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/IdItemDisplay.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/Text.h"

namespace ck {

void IdDisplayController::Initialize(const std::vector<IdData>& goodList, const std::vector<IdData>& badList,
                                     bool displayCount, bool strikeoutOnClear) {
    // Icon mode has no strikeout, so strikeoutOnClear matters only for the texts. Unwanted ids
    // show neither a count nor a strikeout in either mode.
    if (useIcon) {
        MakeTiles(goodList, goodDisplayArea.Get(), displayCount, goodDisplays);
        MakeTiles(badList, badDisplayArea.Get(), false, badDisplays);
        return;
    }
    if (Text* good = goodDisplay.Get()) {
        good->SetText(MakeDisplayList(goodList, displayCount, strikeoutOnClear));
    }
    if (Text* bad = badDisplay.Get()) {
        bad->SetText(MakeDisplayList(badList, false, false));
    }
}

// Appends one tile per entry, in list order. Existing tiles are not cleared, so the vector has to
// be empty beforehand for tile i to belong to entry i, and set-up should run once in icon mode.
void IdDisplayController::MakeTiles(const std::vector<IdData>& list, Transform* area, bool displayCount,
                                    std::vector<Ref<IdItemDisplay>>& tiles) {
    if (area == nullptr) {
        return;
    }
    for (const IdData& entry : list) {
        SceneObject* made = Instantiate(displayTemplate, area);
        if (made == nullptr) {
            return;  // no template: Instantiate has said so, once for the list
        }
        IdItemDisplay* tile = made->GetComponent<IdItemDisplay>();
        if (tile == nullptr) {
            Log::Error("IdDisplayController {0}: displayTemplate has no IdItemDisplay", GetObject().Path());
            // Stops at the first tile, because every further instance of the same template would
            // lack the component too.
            return;
        }
        tile->Initialize(entry, displayCount);
        tiles.emplace_back(tile);
    }
}

void IdDisplayController::UpdateDisplays(const std::vector<IdData>& goodList,
                                         const std::vector<IdData>& badList, bool displayCount,
                                         bool strikeoutOnClear) {
    // In text mode a refresh is the same work as the set-up, because SetText replaces the whole
    // list.
    if (!useIcon) {
        Initialize(goodList, badList, displayCount, strikeoutOnClear);
        return;
    }
    const auto update = [](const std::vector<IdData>& list, const std::vector<Ref<IdItemDisplay>>& tiles) {
        // Bounded by both sizes because there may be fewer tiles than entries, for instance none
        // when the area is not set.
        for (std::size_t i = 0; i < list.size() && i < tiles.size(); ++i) {
            if (IdItemDisplay* tile = tiles[i].Get()) {
                tile->UpdateCount(list[i].NeedCount());
            }
        }
    };
    update(goodList, goodDisplays);
    // These tiles were made with the count hidden, so UpdateCount leaves their text alone.
    update(badList, badDisplays);
}

std::string IdDisplayController::MakeDisplayList(const std::vector<IdData>& ids, bool displayCount,
                                                 bool strikeoutOnClear) {
    std::string text;
    for (const IdData& entry : ids) {
        // The strikeout wins over the count. With 3 required and 1 delivered, an entry named Apple
        // reads "2 Apple"; at 3 delivered it is struck out, or reads "0 Apple" without
        // strikeoutOnClear, and a fourth delivery makes that "-1 Apple".
        if (strikeoutOnClear && entry.ClearedRequirement()) {
            text += "<s>" + entry.DisplayName() + "</s> \n";
        } else if (displayCount) {
            text += ToText(entry.NeedCount()) + " " + entry.DisplayName() + " \n";
        } else {
            text += entry.DisplayName() + " \n";
        }
    }
    return text;
}

void IdDisplayController::Describe(TypeBuilder<IdDisplayController>& type) {
    type.Doc("Shows the wanted and unwanted ids of a level, as text lists or icon tiles.");
    type.Field("displayTemplate", &IdDisplayController::displayTemplate)
        .Doc("The icon tile, a template whose root carries an IdItemDisplay (with useIcon).");
    type.Field("goodDisplay", &IdDisplayController::goodDisplay)
        .Doc("Text that lists the wanted ids; optional.");
    type.Field("badDisplay", &IdDisplayController::badDisplay)
        .Doc("Text that lists the unwanted ids; optional.");
    type.Field("goodDisplayArea", &IdDisplayController::goodDisplayArea)
        .Doc("Parent of the wanted ids' tiles; without it they get none.");
    type.Field("badDisplayArea", &IdDisplayController::badDisplayArea)
        .Doc("Parent of the unwanted ids' tiles; without it they get none.");
    type.Field("useIcon", &IdDisplayController::useIcon).Doc("Icon tiles instead of text lists.");
    type.Field("goodDisplays", &IdDisplayController::goodDisplays)
        .Doc("The wanted ids' tiles, made at set-up.");
    type.Field("badDisplays", &IdDisplayController::badDisplays)
        .Doc("The unwanted ids' tiles, made at set-up.");
}

}  // namespace ck
