/*
 * Extends a track one piece per SpawnLevel call and trims it from the back. Each call raises
 * currLevel, adds levelOffset to get the piece number, and derives from that number both the
 * position and the kind of piece. Two routines run beside it: one holds canSpawn false for the
 * cooldown, the other removes the front of instantiatedLevels after a delay. OnStart has to run
 * before the first spawn, as it sets the offset and the backdrop positions used here.
 */
#include "casualkit/level/SceneLevelController.h"

#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/LevelManager.h"

namespace ck {
namespace {
// Guards against two triggers left at nearly the same moment.
constexpr float kSpawnCooldown = 1;

// `part` must not be empty, or find would match at the same place forever.
void RemoveAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}
}  // namespace

void SceneLevelController::OnStart() {
    // Two pre-placed pieces give 1, and an empty list gives -1. The cast comes first so that the
    // subtraction is signed.
    levelOffset = static_cast<int>(instantiatedLevels.size()) - 1;
    for (const Ref<SceneObject>& object : persistentObjectToAdjust) {
        // An unset object still gets an entry, which keeps both lists aligned by index.
        persistentObjectOffset.push_back(object ? object->GetTransform().Position() : Vec3(0));
    }
}

void SceneLevelController::OnEnable() {
    m_gameEnd = LevelManager::OnGameEnd.Connect(this, &SceneLevelController::OnGameEnd);
}

void SceneLevelController::OnDisable() {
    m_gameEnd.Release();
}

void SceneLevelController::OnGameEnd(bool /*isWin*/) {}

std::string SceneLevelController::DisplayLevel() const {
    return prefixName + std::to_string(currLevel);
}

std::string SceneLevelController::NextLevelId() const {
    if (instantiatedLevels.size() < 2 || !instantiatedLevels[1]) {
        return {};
    }
    return instantiatedLevels[1]->Name();
}

bool SceneLevelController::IsEndLevel() const {
    // SpawnLevel asks this after raising currLevel, so the answer concerns the piece being placed.
    // With an offset of 1 and endLevel 5, it turns true at currLevel 4.
    return endLevel > 0 && currLevel + levelOffset >= endLevel;
}

std::string SceneLevelController::GetLevel() {
    const LevelManager* levels = LevelManager::Instance();
    return "Level " + std::to_string((levels != nullptr ? levels->currLevel : 0) + 1);
}

std::string SceneLevelController::GetLevelId(std::string_view levelId) {
    std::string id(levelId);
    // "Level-01 (Clone)" becomes "Level01".
    RemoveAll(id, "(Clone)");
    RemoveAll(id, "-");
    RemoveAll(id, " ");
    return id;
}

void SceneLevelController::SpawnLevel() {
    if (!canSpawn || hasEnded) {
        return;
    }
    // Raised before anything is derived from it: the first spawn takes it from 1 to 2, which with
    // an offset of 1 makes piece 3.
    currLevel += 1;
    StartRoutine(SpawnCooldownCR());

    const int pieceNumber = currLevel + levelOffset;
    const Vec3 origin = initialTransform ? initialTransform->Position() : GetTransform().Position();
    const Vec3 position = origin + spawnDistance * static_cast<float>(pieceNumber - 1);

    TemplateRef piece;
    if (!levelTemplates.empty()) {
        // The size is passed as the upper bound, so Range has to exclude it for the index to be
        // valid.
        piece = levelTemplates[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(levelTemplates.size())))];
    }
    // Testing bonusEvery first also avoids a modulo by zero. With 3, pieces 3, 6 and 9 are bonus
    // pieces, pre-placed ones being counted.
    if (bonusEvery > 0 && pieceNumber % bonusEvery == 0 && bonusLevel) {
        piece = bonusLevel;
    }
    if (IsEndLevel() && endObject) {
        // The final piece wins over the bonus piece.
        piece = endObject;
        hasEnded = true;
    }
    // With no template to use, no piece is added, but the number is used up and the steps below
    // still run.
    if (piece) {
        instantiatedLevels.emplace_back(Instantiate(piece, position, math::kIdentity));
    }

    // Compares currLevel, not the piece number. With the default of 2, the first spawn already
    // schedules a removal.
    if (currLevel >= destroyAfterLevel) {
        StartRoutine(DestroyOldestCR());
    }
    // The second bound covers a call made before OnStart has filled the offsets.
    for (std::size_t i = 0; i < persistentObjectToAdjust.size() && i < persistentObjectOffset.size(); ++i) {
        if (SceneObject* object = persistentObjectToAdjust[i].Get()) {
            // Computed from the starting position, not the current one, so steps do not add up
            // errors. The first spawn shifts an object by one spawnDistance, however many pieces
            // were pre-placed.
            object->GetTransform().SetPosition(persistentObjectOffset[i] +
                                               spawnDistance * static_cast<float>(currLevel - 1));
        }
    }
}

Routine SceneLevelController::SpawnCooldownCR() {
    // Calls made while this is false are dropped, not queued.
    canSpawn = false;
    co_await WaitForSeconds{kSpawnCooldown};
    canSpawn = true;
}

Routine SceneLevelController::DestroyOldestCR() {
    // Several of these can be waiting at once. Each picks the front piece only on waking, so each
    // removes a different one.
    co_await WaitForSeconds{destroyDelay};
    if (instantiatedLevels.empty()) {
        co_return;
    }
    if (SceneObject* oldest = instantiatedLevels.front().Get()) {
        GetEngine().Destroy(*oldest);
    }
    // The entry goes even if its object is already gone, so the next removal reaches the piece
    // after it.
    instantiatedLevels.erase(instantiatedLevels.begin());
}

void SceneLevelController::Describe(TypeBuilder<SceneLevelController>& type) {
    type.Doc("Builds an endless track out of level pieces as the player moves along it.");
    type.Field("prefixName", &SceneLevelController::prefixName)
        .Doc("Prefix of DisplayLevel. Default \"Level \".");
    type.Field("spawnDistance", &SceneLevelController::spawnDistance)
        .Unit("m")
        .Doc("Offset between two consecutive pieces, metres.");
    type.Field("initialTransform", &SceneLevelController::initialTransform)
        .Doc("Where piece number 1 stands; the controller's own position when not set.");
    type.Field("levelTemplates", &SceneLevelController::levelTemplates)
        .Doc("The ordinary pieces, drawn uniformly. Default empty.");
    type.Field("bonusEvery", &SceneLevelController::bonusEvery)
        .Doc("Every n-th piece is the bonus piece; 0 or less: no bonus pieces. Default 3.");
    type.Field("bonusLevel", &SceneLevelController::bonusLevel).Doc("The bonus piece. Optional.");
    type.Field("persistentObjectToAdjust", &SceneLevelController::persistentObjectToAdjust)
        .Doc("Objects that move along with the track (a backdrop). Default empty.");
    type.Field("persistentObjectOffset", &SceneLevelController::persistentObjectOffset)
        .Doc("Their starting positions, filled when first started.");
    type.Field("destroyAfterLevel", &SceneLevelController::destroyAfterLevel)
        .Doc("From this piece count on, each new piece removes the oldest one. Default 2.");
    type.Field("destroyDelay", &SceneLevelController::destroyDelay)
        .Unit("s")
        .Doc("Seconds between spawning a piece and removing the oldest one. Default 5.");
    type.Field("endLevel", &SceneLevelController::endLevel)
        .Doc("The piece number that is the final piece; 0 or less: the track never ends. Default -1.");
    type.Field("endObject", &SceneLevelController::endObject).Doc("The final piece. Optional.");
    type.Field("instantiatedLevels", &SceneLevelController::instantiatedLevels)
        .Doc("The pieces on the track, oldest first; list the pre-placed pieces here.");
    type.Field("currLevel", &SceneLevelController::currLevel)
        .Doc("Pieces spawned so far plus one. Default 1.");
    type.Operation("SpawnLevel", &SceneLevelController::SpawnLevel);
}

}  // namespace ck
