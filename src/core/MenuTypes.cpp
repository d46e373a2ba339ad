#include "core/MenuTypes.h"

#include "core/AddAsBackButton.h"
#include "core/ButtonFunc.h"
#include "core/CanvasIndexer.h"
#include "core/GameManager.h"
#include "core/MessagePopupController.h"
#include "core/NoConnectionController.h"
#include "core/RatingController.h"
#include "core/RestartGame.h"
#include "core/SceneStartEvent.h"
#include "core/SettingsController.h"
#include "core/WebPages.h"
#include "engine/TypeBuilder.h"

namespace ck {

void RegisterMenuTypes(TypeRegistry& registry) {
    registry.Enum<RateState>("RateState",
                             {{"Rated", RateState::Rated}, {"Later", RateState::Later}, {"Never", RateState::Never}});
    registry.Add<MessagePopupData>(&MessagePopupController::DescribeData);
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
