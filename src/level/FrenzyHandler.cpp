/*
 * Collects points in a meter and trades a full meter for a timed frenzy, then moves one step along
 * the progression. AddFrenzyPoints notices the full meter and calls StartFrenzy, which sets up the
 * effects and launches FrenzyCR. That routine alone decides when the frenzy ends, while OnTick
 * keeps a separate countdown that only feeds the meter and the label. The requirement and the
 * duration both come from ActiveFrenzyData, so the step index must not change during a frenzy.
 */
#include "casualkit/level/FrenzyHandler.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/NumberFormat.h"
#include "casualkit/spawning/ProgressiveSpawner.h"

#include <algorithm>

namespace ck {

// Keeps the index inside the list whatever currFrenzyAchieved holds: with three steps, 5 gives the
// last one (2) and -1 gives the first (0). The empty case must leave first, because std::clamp
// needs an upper bound that is not below the lower one. The pointer goes into the vector, so it
// must not be kept across a change of frenzyProgression.
const FrenzyData* FrenzyHandler::ActiveFrenzyData() const {
    if (frenzyProgression.empty()) {
        return nullptr;
    }
    const auto last = static_cast<int>(frenzyProgression.size()) - 1;
    return &frenzyProgression[static_cast<std::size_t>(std::clamp(currFrenzyAchieved, 0, last))];
}

void FrenzyHandler::OnCreate() {
    if (frenzyProgression.empty()) {
        Log::Error("FrenzyHandler {0}: frenzyProgression is empty; the frenzy meter is switched off",
                   GetObject().Path());
        SetEnabled(false);
        return;
    }
    PaintFill(defaultFillColor);
    if (SceneObject* glow = glowObject.Get()) {
        glow->SetActive(false);
    }
    if (Text* label = timerText.Get()) {
        label->SetText(frenzyInactiveMsg);
    }
    // Subscribed once, at creation: a handler disabled and enabled again no longer hears the game end.
    m_gameEnd = GameManager::OnGameEnd.Connect(this, &FrenzyHandler::OnGameOver);
    // Shows any points the handler already holds when it is created, not just an empty meter.
    RefreshMeter();
}

void FrenzyHandler::OnDisable() {
    m_gameEnd.Release();
}

void FrenzyHandler::RefreshMeter() {
    Image* fill = frenzyFill.Get();
    const FrenzyData* step = ActiveFrenzyData();
    if (fill == nullptr || step == nullptr) {
        return;
    }
    // A requirement of 0 or less has no fraction to show: the meter reads empty.
    fill->SetFillAmount(step->frenzyReq > 0 ? currFrenzyPoints / step->frenzyReq : 0);
}

void FrenzyHandler::PaintFill(const Vec4& color) {
    // With willOverrideFillColor off, the image keeps its own colour both when a frenzy starts and
    // when it ends.
    if (Image* fill = frenzyFill.Get(); fill != nullptr && willOverrideFillColor) {
        fill->color = color;
    }
}

// The two branches mirror each other: the object is switched on before Play and switched off after
// Stop, so the effect's object is active when it begins to play. Unset entries are skipped and do
// not hold up the rest of the list.
void FrenzyHandler::SetParticles(bool play) {
    for (const Ref<ParticleSystem>& effect : particles) {
        ParticleSystem* system = effect.Get();
        if (system == nullptr) {
            continue;
        }
        if (play) {
            system->GetObject().SetActive(true);
            system->Play();
        } else {
            system->Stop();
            system->GetObject().SetActive(false);
        }
    }
}

void FrenzyHandler::AddFrenzyPoints(float delta) {
    const FrenzyData* step = ActiveFrenzyData();
    // The step is checked here as well as in OnCreate because this method can be called directly
    // on a handler that was switched off. StartFrenzy relies on this check.
    if (step == nullptr || !canGetFrenzy || !GetObject().ActiveInHierarchy() || disableFrenzy) {
        return;
    }
    currFrenzyPoints += delta;
    RefreshMeter();
    // Points beyond the requirement are lost, since StartFrenzy sets them to 0: with a requirement
    // of 10 and 8 points held, adding 5 starts a frenzy and the extra 3 do not count towards the
    // next one.
    if (currFrenzyPoints >= step->frenzyReq) {
        StartFrenzy();
    }
}

void FrenzyHandler::StartFrenzy() {
    // Uses the step without a null check, because the only caller has already made sure there is
    // one. Any new caller must do the same.
    const float duration = ActiveFrenzyData()->frenzyDuration;
    currFrenzyPoints = 0;
    ++frenzyTriggered;
    // This is the countdown shown by OnTick. The routine below gets the duration separately and
    // waits by itself.
    currFrenzyTime = duration;
    if (SceneObject* glow = glowObject.Get()) {
        glow->SetActive(true);
    }
    SetParticles(true);
    StartRoutine(FrenzyCR(duration));
}

// Holds the frenzy state for the given duration and then undoes it. The step index moves on only
// after the wait, because OnTick divides by the active step's duration during the frenzy. With
// three steps the index goes 0, 1, 2 and then stays at 2.
Routine FrenzyHandler::FrenzyCR(float duration) {
    canGetFrenzy = false;
    isFrenzyTime = true;
    PaintFill(frenzyFillColor);
    co_await WaitForSeconds{duration};
    // Hands the meter back from time to points. Points were refused during the frenzy and started
    // from 0, so it normally reads empty here.
    RefreshMeter();
    canGetFrenzy = true;
    isFrenzyTime = false;
    if (Text* label = timerText.Get()) {
        label->SetText(frenzyInactiveMsg);
    }
    PaintFill(defaultFillColor);
    if (SceneObject* glow = glowObject.Get()) {
        glow->SetActive(false);
    }
    // The last step repeats for every later frenzy.
    currFrenzyAchieved = std::min(currFrenzyAchieved + 1, static_cast<int>(frenzyProgression.size()) - 1);
    SetParticles(false);
}

void FrenzyHandler::OnTick() {
    Image* fill = frenzyFill.Get();
    if (!isFrenzyTime || fill == nullptr) {
        return;
    }
    // Counts down only for display: reaching 0 ends nothing. With a duration of 4 s and 1 s left,
    // the meter reads 0.25.
    currFrenzyTime -= Time::Delta();
    const float duration = ActiveFrenzyData()->frenzyDuration;
    fill->SetFillAmount(duration > 0 ? currFrenzyTime / duration : 0);
    if (Text* label = timerText.Get()) {
        label->SetText(FormatPattern(currFrenzyTime, "0.00"));
    }
}

// Called during a frenzy, this empties the meter only until the next OnTick, which writes the time
// left over it. The frenzy itself runs on.
void FrenzyHandler::ResetCurrFrenzyPoints() {
    currFrenzyPoints = 0;
    RefreshMeter();
}

// A win leaves points and effects as they are. After a loss in the middle of a frenzy the
// particles stop at once, but the glow, the colour and the draining meter stay until FrenzyCR
// finishes.
void FrenzyHandler::OnGameOver(bool isWin) {
    if (isWin) {
        return;
    }
    currFrenzyPoints = 0;
    RefreshMeter();
    SetParticles(false);
}

void FrenzyData::Describe(TypeBuilder<FrenzyData>& type) {
    type.Doc("One step of the frenzy progression.");
    type.Field("frenzyReq", &FrenzyData::frenzyReq)
        .Doc(
            "Points that start a frenzy at this step. 0 or less starts one on any points, with an empty "
            "meter.");
    type.Field("frenzyDuration", &FrenzyData::frenzyDuration)
        .Unit("s")
        .Doc("Length of a frenzy at this step.");
}

void FrenzyHandler::Describe(TypeBuilder<FrenzyHandler>& type) {
    type.Doc(
        "A meter filled by designer-fed points; when full, a timed frenzy with glow and particles starts, "
        "each one using the next progression step.");
    type.Field("spawner", &FrenzyHandler::spawner)
        .Doc("Kept for designers' wiring; the handler does not use it.");
    type.Field("frenzyFill", &FrenzyHandler::frenzyFill)
        .Doc("The meter (fill 0..1); the frenzy countdown runs only when it is set. Optional.");
    type.Field("glowObject", &FrenzyHandler::glowObject).Doc("Shown during a frenzy. Optional.");
    type.Field("timerText", &FrenzyHandler::timerText)
        .Doc("The frenzy's time left (\"2.50\"), or frenzyInactiveMsg outside a frenzy. Optional.");
    type.Field("disableFrenzy", &FrenzyHandler::disableFrenzy).Doc("Ignore all points. Default false.");
    type.Field("frenzyInactiveMsg", &FrenzyHandler::frenzyInactiveMsg)
        .Doc("The timer label's text outside a frenzy. Default \"Frenzy\".");
    type.Field("frenzyProgression", &FrenzyHandler::frenzyProgression)
        .Doc(
            "The steps, one per frenzy, the last repeating. Must hold at least one: an empty list is "
            "logged as an error and switches the handler off.");
    type.Field("willOverrideFillColor", &FrenzyHandler::willOverrideFillColor)
        .Doc("Recolour the meter in and out of a frenzy. Default true.");
    type.Field("defaultFillColor", &FrenzyHandler::defaultFillColor).Doc("Meter colour outside a frenzy.");
    type.Field("frenzyFillColor", &FrenzyHandler::frenzyFillColor)
        .Doc("Meter colour during a frenzy. Default opaque red.");
    type.Field("particles", &FrenzyHandler::particles)
        .Doc("Effects switched on and played in a frenzy, stopped and switched off after it or on a loss.");
    // OnCreate does not reset the state fields from here on, so values set on them are where the
    // handler starts: a currFrenzyAchieved of 1 begins with the second step.
    type.Field("currFrenzyPoints", &FrenzyHandler::currFrenzyPoints)
        .Doc("Points collected towards the next frenzy.");
    type.Field("currFrenzyTime", &FrenzyHandler::currFrenzyTime).Unit("s").Doc("Time left in the frenzy.");
    type.Field("currFrenzyAchieved", &FrenzyHandler::currFrenzyAchieved)
        .Doc("Index of the progression step in use.");
    type.Field("frenzyTriggered", &FrenzyHandler::frenzyTriggered).Doc("Frenzies started.");
    type.Field("canGetFrenzy", &FrenzyHandler::canGetFrenzy).Doc("Points are taken (false during a frenzy).");
    type.Field("isFrenzyTime", &FrenzyHandler::isFrenzyTime).Doc("A frenzy is running.");
    type.Operation("AddFrenzyPoints", &FrenzyHandler::AddFrenzyPoints, "Adds points to the meter.");
    type.Operation("ResetCurrFrenzyPoints", &FrenzyHandler::ResetCurrFrenzyPoints, "Empties the meter.");
    type.Operation("OnGameOver", &FrenzyHandler::OnGameOver,
                   "A loss (false) clears the points and stops the particles.");
}

}  // namespace ck
