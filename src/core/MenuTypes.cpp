/*
 * Registers the menu and popup types with the data layer. Most are components added by type alone;
 * the enum, the message record and the web pages section each need a different call.
 */
#include "casualkit/core/MenuTypes.h"

#include "casualkit/core/AddAsBackButton.h"
#include "casualkit/core/ButtonFunc.h"
#include "casualkit/core/CanvasIndexer.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/MessagePopupController.h"
#include "casualkit/core/NoConnectionController.h"
#include "casualkit/core/RatingController.h"
#include "casualkit/core/RestartGame.h"
#include "casualkit/core/SceneStartEvent.h"
#include "casualkit/core/SettingsController.h"
#include "casualkit/core/WebPages.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterMenuTypes(TypeRegistry& registry) {
    registry.Enum<RateState>(
        "RateState", {{"Rated", RateState::Rated}, {"Later", RateState::Later}, {"Never", RateState::Never}});
    // The message record has no Describe of its own, so the function that describes it is passed
    // in explicitly.
    registry.Add<MessagePopupData>(&MessagePopupController::DescribeData);
    // Entered only as a settings section, under the key that WebPages itself defines.
    registry.SettingsSection<WebPages>(WebPages::kSettingsSection);
    registry.Add<ButtonFunc>();
    registry.Add<SettingsController>();
    registry.Add<MessagePopupController>();
    registry.Add<RatingController>();
    registry.Add<NoConnectionController>();
    registry.Add<AddAsBackButton>();
    registry.Add<SceneStartEvent>();
    registry.Add<CanvasIndexer>();
    registry.Add<RestartGame>();
}

}  // namespace ck
