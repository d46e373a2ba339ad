/*
 * Fills a row of objects from templates, either one at a time with random pauses or a whole
 * sequence at once. The first start checks the configuration, then makes one object or the whole
 * level; in paced mode the game-start signal later sets off the endless loop. Both modes go
 * through SpawnObject, which takes a place from spawnCount and a template from either the sequence
 * cursor (spawnLevel, spawnIndex) or a weighted pick limited by currLevel. A refused configuration
 * sets m_refused, which keeps the later signal from starting anything.
 */
#include "casualkit/spawning/ProgressiveSpawner.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <string>

namespace ck {

// Only the subscription is made here. A spawner that was disabled and enabled again therefore
// stays idle until the next game-start signal, because its pending wait was stopped.
void ProgressiveSpawner::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &ProgressiveSpawner::OnGameStart);
}

void ProgressiveSpawner::OnDisable() {
    m_gameStart.Release();
    // The loop is a chain of one-shot waits; disabling ends it.
    StopAllRoutines();
}

bool ProgressiveSpawner::CheckConfiguration() const {
    const std::string& path = GetObject().Path();
    if (!useSequential && spawnList.empty()) {
        Log::Error("ProgressiveSpawner {0}: spawnList is empty; nothing is spawned", path);
        return false;
    }
    // Whole-level mode takes its length from a sequence even when the templates are picked by weight.
    if ((useSequential || spawnAll) && sequentialSpawnList.empty()) {
        Log::Error("ProgressiveSpawner {0}: sequentialSpawnList is empty; nothing is spawned", path);
        return false;
    }
    // One empty sequence anywhere refuses the whole spawner. Past this check, a sequence length of
    // at least 1 is taken for granted when the cursor moves on and when a level is measured.
    if (useSequential || spawnAll) {
        for (std::size_t i = 0; i < sequentialSpawnList.size(); ++i) {
            if (sequentialSpawnList[i].ids.empty()) {
                Log::Error("ProgressiveSpawner {0}: sequence {1} has no ids; nothing is spawned", path, i);
                return false;
            }
        }
    }
    // Reported but not refused, since SourcePosition has a fallback.
    if (!spawnSource) {
        Log::Error("ProgressiveSpawner {0}: spawnSource is not set; the row starts at the spawner", path);
    }
    return true;
}

void ProgressiveSpawner::OnStart() {
    m_refused = !CheckConfiguration();
    if (m_refused) {
        return;
    }
    if (spawnAll) {
        SpawnAll();
    } else {
        // Makes the first object without a loop, so the row holds still until the game-start
        // signal.
        SpawnObject(false);
    }
}

// Makes an object at once and only then waits for the first pause. In whole-level mode the row is
// already complete, so the signal is ignored.
void ProgressiveSpawner::OnGameStart() {
    if (!m_refused && !spawnAll) {
        SpawnObject(true);
    }
}

// The upper bound of the integer range is exclusive: with 4 sequences the call is Range(0, 3),
// which yields 0, 1 or 2.
int ProgressiveSpawner::RandomReplayLevel() const {
    return Random::Range(0, static_cast<int>(sequentialSpawnList.size()) - 1);
}

void ProgressiveSpawner::SpawnAll() {
    const LevelManager* levels = LevelManager::Instance();
    currLevel = levels != nullptr ? levels->CurrLevelIdInt() : 0;
    spawnIndex = 0;
    const int sequences = static_cast<int>(sequentialSpawnList.size());
    // A level index beyond the list falls back to a replay: with 3 sequences, level 2 plays the
    // last one, while level 5 becomes 0 or 1.
    if (currLevel > sequences - 1 || currLevel < 0) {
        currLevel = RandomReplayLevel();
    }
    // Puts the cursor on the chosen sequence, together with spawnIndex = 0 above. With a weighted
    // pick the cursor is not read, and the sequence only supplies the number of objects.
    spawnLevel = currLevel;
    // The length is read before the loop because NextSequential moves spawnLevel on once the last
    // id is used.
    const std::size_t count = sequentialSpawnList[static_cast<std::size_t>(currLevel)].ids.size();
    for (std::size_t i = 0; i < count; ++i) {
        SpawnObject(false);
    }
    // The marker takes the place after the last id. With 3 ids and an offset of (0, 0, 10), the
    // objects stand at z 0, 10 and 20 from the source and the marker at 30, plus endOffset.
    if (SceneObject* end = endBlock.Get()) {
        end->GetTransform().SetPosition(SourcePosition() + spawnOffset * static_cast<float>(count) +
                                        endOffset);
    }
}

Vec3 ProgressiveSpawner::SourcePosition() const {
    const Transform* source = spawnSource.Get();
    return source != nullptr ? source->Position() : GetTransform().Position();
}

// Makes at most one object and, when willLoop is set, schedules the next call. The schedule does
// not depend on success, so a step without a template does not end the loop.
void ProgressiveSpawner::SpawnObject(bool willLoop) {
    const Vec3 position = SourcePosition() + spawnOffset * static_cast<float>(spawnCount);
    const TemplateRef chosen = NextTemplate();
    bool made = false;
    if (chosen) {
        made = Instantiate(chosen, position, math::kIdentity) != nullptr;
    }
    // Drawn on every call, so that the sequence of draws does not depend on the mode.
    const float pause = Random::Range(minSpawnCooldown, maxSpawnCooldown);
    if (willLoop) {
        StartRoutine(SpawnCR(pause));
    }
    // Counting only made objects keeps the row without gaps: if place 2 fails, spawnCount stays 2
    // and the next call computes the same position.
    if (made) {
        ++spawnCount;
    }
}

// Each routine waits once, and SpawnObject then starts its successor with a newly drawn pause.
Routine ProgressiveSpawner::SpawnCR(float pause) {
    co_await WaitForSeconds{pause};
    SpawnObject(true);
}

TemplateRef ProgressiveSpawner::NextTemplate() {
    return useSequential ? NextSequential() : NextWeighted();
}

// Reads the entry under the cursor and advances the cursor only when a template was found. An id
// that fails stays current and is looked up again on the next call.
TemplateRef ProgressiveSpawner::NextSequential() {
    const int sequences = static_cast<int>(sequentialSpawnList.size());
    // The cursor fields are open to designers, so both are checked before they are used as
    // indexes.
    if (spawnLevel < 0 || spawnLevel >= sequences) {
        Log::Error("ProgressiveSpawner {0}: spawnLevel {1} is not a sequence (0 to {2})", GetObject().Path(),
                   spawnLevel, sequences - 1);
        return nullptr;
    }
    const SpawnSequenceData& sequence = sequentialSpawnList[static_cast<std::size_t>(spawnLevel)];
    const int length = static_cast<int>(sequence.ids.size());
    if (spawnIndex < 0 || spawnIndex >= length) {
        Log::Error("ProgressiveSpawner {0}: spawnIndex {1} is outside sequence {2}", GetObject().Path(),
                   spawnIndex, spawnLevel);
        return nullptr;
    }
    const std::string& id = sequence.ids[static_cast<std::size_t>(spawnIndex)];
    const ProgressSpawnInfo* entry = nullptr;
    // The first entry with the id wins; later duplicates are not reached.
    for (const ProgressSpawnInfo& info : spawnList) {
        if (info.id == id) {
            entry = &info;
            break;
        }
    }
    if (entry == nullptr) {
        Log::Error("No {0} found", id);
        return nullptr;
    }
    if (!entry->objectTemplate) {
        Log::Error("ProgressiveSpawner {0}: entry {1} has no objectTemplate", GetObject().Path(), id);
        return nullptr;
    }
    TemplateRef chosen = entry->objectTemplate;
    // Steps within the sequence, then to the next one. With sequences of 2 and 3 ids the cursor
    // (level, index) runs (0,0), (0,1), (1,0), (1,1), (1,2), and then a replay level is drawn and
    // the index returns to 0.
    ++spawnIndex;
    if (spawnIndex < length) {
        return chosen;
    }
    ++spawnLevel;
    if (spawnLevel >= sequences) {
        spawnLevel = RandomReplayLevel();
    }
    spawnIndex = 0;
    return chosen;
}

TemplateRef ProgressiveSpawner::NextWeighted() {
    // Pointers into spawnList, valid only while that list is neither resized nor reordered. They
    // do not outlive this call, as the template is returned by value.
    std::vector<const ProgressSpawnInfo*> candidates;
    float total = 0;
    for (const ProgressSpawnInfo& info : spawnList) {
        if (info.level <= currLevel) {
            candidates.push_back(&info);
            total += info.weight;
        }
    }
    GameUtilities::RandomizeList(candidates);
    std::vector<std::string> ids;
    std::vector<float> weights;
    ids.reserve(candidates.size());
    weights.reserve(candidates.size());
    for (const ProgressSpawnInfo* info : candidates) {
        ids.push_back(info->id);
        weights.push_back(info->weight);
    }
    const std::string picked = GameUtilities::RandomizeData(ids, weights);
    // Covers both an empty unlocked set and one whose weights add up to 0, where no pick by weight
    // is possible.
    if (candidates.empty() || total <= 0) {
        Log::Error(
            "ProgressiveSpawner {0}: no entry with a weight is unlocked at level {1}; nothing is spawned",
            GetObject().Path(), currLevel);
        return nullptr;
    }
    // The pick comes back as an id, so the entry has to be found again. Among entries sharing an
    // id, the shuffled order decides which one is used.
    for (const ProgressSpawnInfo* info : candidates) {
        if (info->id == picked) {
            if (!info->objectTemplate) {
                Log::Error("ProgressiveSpawner {0}: entry {1} has no objectTemplate", GetObject().Path(),
                           picked);
            }
            return info->objectTemplate;
        }
    }
    return nullptr;
}

void ProgressiveSpawner::Describe(TypeBuilder<ProgressiveSpawner>& type) {
    type.Doc("Lays a level out as a row of objects made from templates, once or on a random cool-down.");
    type.Field("spawnList", &ProgressiveSpawner::spawnList)
        .Doc("The entries the spawner makes objects from.");
    type.Field("sequentialSpawnList", &ProgressiveSpawner::sequentialSpawnList)
        .Doc(
            "Sequences of entry ids, played in list order; after the last, randomly drawn ones (never the "
            "last). "
            "In whole-level mode, the sequence at the current level index is the level.");
    type.Field("useSequential", &ProgressiveSpawner::useSequential)
        .Doc("Walk the sequences (true) or pick by weight among the unlocked entries (false). Default true.");
    type.Field("spawnAll", &ProgressiveSpawner::spawnAll)
        .Doc(
            "Make the whole level at once when first started, instead of one object per cool-down. Default "
            "false.");
    type.Field("minSpawnCooldown", &ProgressiveSpawner::minSpawnCooldown)
        .Unit("s")
        .Doc("Shortest pause between two objects in continuous mode, seconds. Default 1.");
    type.Field("maxSpawnCooldown", &ProgressiveSpawner::maxSpawnCooldown)
        .Unit("s")
        .Doc("Longest pause between two objects in continuous mode, seconds. Default 1.");
    type.Field("spawnSource", &ProgressiveSpawner::spawnSource)
        .Doc("Where object 0 appears; the spawner's own position when not set (with an error).");
    type.Field("spawnOffset", &ProgressiveSpawner::spawnOffset)
        .Unit("m")
        .Doc("Step from one object to the next, metres.");
    type.Field("currLevel", &ProgressiveSpawner::currLevel)
        .Doc(
            "The spawner's level: entries of a higher level are left out of the weighted pick. In "
            "whole-level "
            "mode it becomes the index of the sequence played.");
    type.Field("endBlock", &ProgressiveSpawner::endBlock)
        .Doc("End marker moved behind the last object in whole-level mode; optional.");
    type.Field("endOffset", &ProgressiveSpawner::endOffset)
        .Unit("m")
        .Doc("Extra offset of the end marker, metres.");
    // These three are also starting values: in continuous mode OnStart does not reset them, so a
    // preset spawnCount of 2 puts the first object two steps along the row. Whole-level mode
    // resets the cursor but not the count.
    type.Field("spawnCount", &ProgressiveSpawner::spawnCount).Doc("Objects made so far.");
    type.Field("spawnIndex", &ProgressiveSpawner::spawnIndex).Doc("Position inside the current sequence.");
    type.Field("spawnLevel", &ProgressiveSpawner::spawnLevel).Doc("Index of the current sequence.");
}

}  // namespace ck
