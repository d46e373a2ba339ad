#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/spawning/Fwd.h"

#include <string>
#include <vector>

namespace ck {

class Image;
class ParticleSystem;
class SceneObject;
class Text;

/// One step of the frenzy progression: the points that start a frenzy and how long it lasts.
class FrenzyData {
public:
    // Designer fields: documented in Describe (FrenzyHandler.cpp).
    float frenzyReq = 0;
    float frenzyDuration = 0;

    float FrenzyReq() const { return frenzyReq; }
    float FrenzyDuration() const { return frenzyDuration; }

    static void Describe(TypeBuilder<FrenzyData>& type);
};

/// A meter that fills from points designers feed in (AddFrenzyPoints) and, when full, starts a timed
/// frenzy with a glow and particle effects. Each frenzy moves to the next step of the progression,
/// the last step repeating.
///
/// | state  | AddFrenzyPoints          | meter                          | timer label          |
/// |--------|--------------------------|--------------------------------|----------------------|
/// | idle   | adds; full starts frenzy | points / step's requirement    | frenzyInactiveMsg    |
/// | frenzy | ignored                  | drains: time left / duration   | time left ("2.50")   |
///
/// An empty progression is a designer error: the handler logs it when made and stays switched off.
class FrenzyHandler : public Component {
public:
    // Designer fields: documented in Describe (FrenzyHandler.cpp).
    Ref<ProgressiveSpawner> spawner;
    Ref<Image> frenzyFill;
    Ref<SceneObject> glowObject;
    Ref<Text> timerText;
    bool disableFrenzy = false;
    std::string frenzyInactiveMsg = "Frenzy";
    std::vector<FrenzyData> frenzyProgression;
    bool willOverrideFillColor = true;
    Vec4 defaultFillColor{1, 1, 1, 1};
    Vec4 frenzyFillColor{1, 0, 0, 1};
    std::vector<Ref<ParticleSystem>> particles;
    float currFrenzyPoints = 0;
    float currFrenzyTime = 0;
    int currFrenzyAchieved = 0;
    int frenzyTriggered = 0;
    bool canGetFrenzy = true;
    bool isFrenzyTime = false;

    /// The progression step in use; null when the progression is empty.
    const FrenzyData* ActiveFrenzyData() const;

    /// Adds points while idle, on an active object, unless disableFrenzy; reaching the step's
    /// requirement starts a frenzy (and the points start again from 0).
    void AddFrenzyPoints(float delta);
    /// Points 0; the meter follows.
    void ResetCurrFrenzyPoints();
    /// A loss clears the points and stops the particles; a running frenzy still ends normally.
    void OnGameOver(bool isWin);

    static void Describe(TypeBuilder<FrenzyHandler>& type);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void RefreshMeter();
    void PaintFill(const Vec4& color);
    void SetParticles(bool play);
    void StartFrenzy();
    Routine FrenzyCR(float duration);

    // From creation until the first disable.
    ScopedConnection m_gameEnd;
};

}  // namespace ck
