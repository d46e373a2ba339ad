#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ck {
class SceneObject;
class Transform;
}  // namespace ck

// Small described types for the data layer's tests: one of each kind the files can hold.
namespace ck::datatest {

enum class Flavor : std::int32_t { Vanilla = 0, Mint = 1, Cocoa = 5 };

/// A nested record with a list inside.
struct Stats {
    int level = 1;
    float weight = 0.5f;
    Flavor flavor = Flavor::Vanilla;
    std::vector<std::string> tags;
    static void Describe(TypeBuilder<Stats>& type);
};

/// A record that derives from another: its base's fields come first.
struct BaseRecord {
    std::string id;
    static void Describe(TypeBuilder<BaseRecord>& type);
};
struct LevelRecord : BaseRecord {
    std::string sceneName;
    Stats stats;
    bool inPool = true;
    static void Describe(TypeBuilder<LevelRecord>& type);
};

/// A data asset: its records in order.
class LevelTable : public DataAsset {
public:
    std::vector<LevelRecord> data;
    std::shared_ptr<LevelTable> next;  ///< another table (data assets refer to each other)
    static void Describe(TypeBuilder<LevelTable>& type);
};
class OtherTable : public DataAsset {
public:
    int size = 0;
    static void Describe(TypeBuilder<OtherTable>& type);
};

/// A file asset class: its path and its size in bytes.
class TextAsset {
public:
    std::string path;
    std::uintmax_t bytes = 0;
    const std::string& AssetPath() const { return path; }
};

/// Moves along its forward axis at `speed` metres per second.
class Mover : public Component {
public:
    float speed = 1;
    int created = 0;  ///< how many times OnCreate ran
    float speedAtCreate = -1;

    void SetSpeed(float value) { speed = value; }
    void Stop() { speed = 0; }
    static void Describe(TypeBuilder<Mover>& type);

protected:
    void OnCreate() override;
    void OnTick() override;
};

/// One field of every kind.
class AllKinds : public Component {
public:
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string label = "none";
    Flavor flavor = Flavor::Vanilla;
    Vec2 size{0};
    Vec3 offset{0};
    Vec4 quad{0};
    Vec4 tint{1, 1, 1, 1};
    Quat turn = math::kIdentity;
    std::vector<int> numbers;
    std::vector<Stats> statList;
    Stats stats;
    std::map<std::string, float> weights;
    std::map<Flavor, int> perFlavor;
    Ref<SceneObject> other;
    Ref<Transform> anchor;
    Ref<Mover> mover;
    std::vector<Ref<SceneObject>> others;
    TemplateRef spawn;
    std::shared_ptr<LevelTable> table;
    std::shared_ptr<const TextAsset> note;
    ActionList<> onPing;
    static void Describe(TypeBuilder<AllKinds>& type);
};

/// Records every call made to it, as "Op(arg)".
class Recorder : public Component {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping()"); }
    void SetFlag(bool value);
    void SetCount(int value);
    void SetValue(float value);
    void SetText(const std::string& value);
    void SetPoint(const Vec3& value);
    void SetTarget(SceneObject* value);
    void SetMover(Mover* value);
    void SetFlavor(Flavor value);
    static void Describe(TypeBuilder<Recorder>& type);
};

/// Action lists of each argument kind.
class Wired : public Component {
public:
    ActionList<> onFire;
    ActionList<bool> onToggle;
    ActionList<int> onCount;
    ActionList<float> onValue;
    ActionList<std::string> onText;
    ActionList<Vec3> onPoint;
    ActionList<SceneObject*> onObject;
    static void Describe(TypeBuilder<Wired>& type);
};

/// A component base with fields and an operation, and a component derived from it.
class Resource : public Component {
public:
    float maxValue = 100;
    float current = 100;
    void Refill() { current = maxValue; }
    static void Describe(TypeBuilder<Resource>& type);
};
class Health : public Resource {
public:
    bool invulnerable = false;
    void SetInvulnerable(bool value) { invulnerable = value; }
    static void Describe(TypeBuilder<Health>& type);
};

/// Registers everything above (and the engine's types).
void RegisterDataTestTypes(TypeRegistry& registry);

}  // namespace ck::datatest
