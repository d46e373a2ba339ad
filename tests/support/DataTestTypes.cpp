/*
 * Tells the data layer which fields and operations the test types have, and under what names. Each
 * Describe lists its type's members on a TypeBuilder; RegisterDataTestTypes adds the engine's
 * types, the Flavor enum, a text asset loader, then the components and tables. Stats, BaseRecord
 * and LevelRecord are not added there, but are reached as members or bases of other types. Mover's
 * hooks and Recorder's setters leave traces in plain fields, which a test can read afterwards.
 */
#include "support/DataTestTypes.h"

#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Text.h"

namespace ck::datatest {

void Stats::Describe(TypeBuilder<Stats>& type) {
    type.Field("level", &Stats::level).Range(1, 99);
    type.Field("weight", &Stats::weight).Unit("kg");
    type.Field("flavor", &Stats::flavor);
    type.Field("tags", &Stats::tags);
}

void BaseRecord::Describe(TypeBuilder<BaseRecord>& type) {
    type.Field("id", &BaseRecord::id);
}

void LevelRecord::Describe(TypeBuilder<LevelRecord>& type) {
    // Called ahead of the type's own fields, which gives the order id, sceneName, stats, inPool.
    type.Base<BaseRecord>();
    type.Field("sceneName", &LevelRecord::sceneName);
    type.Field("stats", &LevelRecord::stats);
    type.Field("inPool", &LevelRecord::inPool);
}

void LevelTable::Describe(TypeBuilder<LevelTable>& type) {
    type.Field("data", &LevelTable::data);
    type.Field("next", &LevelTable::next);
}

void OtherTable::Describe(TypeBuilder<OtherTable>& type) {
    type.Field("size", &OtherTable::size);
}

void Mover::OnCreate() {
    ++created;
    // Keeps the speed as it was when the hook ran: with 3 loaded beforehand it holds 3, but if
    // loading came later it would hold the default 1. It stays -1 while the hook has not run.
    speedAtCreate = speed;
}

void Mover::OnTick() {
    // Scaling by the frame time makes the distance independent of frame rate: speed 2 over a 0.5 s
    // frame moves 1 along z.
    GetTransform().Translate({0, 0, speed * Time::Delta()});
}

// created and speedAtCreate are not described, so they are plain C++ members and not fields of the
// type.
void Mover::Describe(TypeBuilder<Mover>& type) {
    type.Doc("Moves forward.");
    type.Field("speed", &Mover::speed).Unit("m/s").Doc("Metres per second. Default 1.");
    type.Operation("SetSpeed", &Mover::SetSpeed);
    type.Operation("Stop", &Mover::Stop);
}

void AllKinds::Describe(TypeBuilder<AllKinds>& type) {
    type.Field("flag", &AllKinds::flag);
    type.Field("count", &AllKinds::count);
    type.Field("big", &AllKinds::big);
    type.Field("ratio", &AllKinds::ratio).Range(0, 1);
    type.Field("precise", &AllKinds::precise);
    type.Field("label", &AllKinds::label);
    type.Field("flavor", &AllKinds::flavor);
    type.Field("size", &AllKinds::size);
    type.Field("offset", &AllKinds::offset);
    type.Field("quad", &AllKinds::quad);
    // quad is a Vec4 too, so the C++ type alone cannot tell a colour from four plain numbers.
    type.Field("tint", &AllKinds::tint).AsColor();
    type.Field("turn", &AllKinds::turn);
    type.Field("numbers", &AllKinds::numbers);
    type.Field("statList", &AllKinds::statList);
    type.Field("stats", &AllKinds::stats);
    type.Field("weights", &AllKinds::weights);
    type.Field("perFlavor", &AllKinds::perFlavor);
    type.Field("other", &AllKinds::other);
    type.Field("anchor", &AllKinds::anchor);
    type.Field("mover", &AllKinds::mover);
    type.Field("others", &AllKinds::others);
    type.Field("spawn", &AllKinds::spawn);
    type.Field("table", &AllKinds::table);
    type.Field("note", &AllKinds::note);
    type.Field("onPing", &AllKinds::onPing);
}

void Recorder::SetFlag(bool value) {
    calls.push_back("SetFlag(" + ToText(value) + ")");
}
void Recorder::SetCount(int value) {
    calls.push_back("SetCount(" + ToText(value) + ")");
}
void Recorder::SetValue(float value) {
    calls.push_back("SetValue(" + ToText(value) + ")");
}
void Recorder::SetText(const std::string& value) {
    calls.push_back("SetText(" + value + ")");
}
void Recorder::SetPoint(const Vec3& value) {
    calls.push_back("SetPoint(" + ToText(value.x) + "," + ToText(value.y) + "," + ToText(value.z) + ")");
}
void Recorder::SetTarget(SceneObject* value) {
    // A null target is recorded as the word null, so an object of that name would give the same
    // line.
    calls.push_back("SetTarget(" + (value ? value->Name() : "null") + ")");
}
void Recorder::SetMover(Mover* value) {
    // A component is recorded by the name of its object: a Mover on "Cart" gives "SetMover(Cart)".
    calls.push_back("SetMover(" + (value ? value->GetObject().Name() : std::string("null")) + ")");
}
void Recorder::SetFlavor(Flavor value) {
    calls.push_back("SetFlavor(" + ToText(value) + ")");
}

void Recorder::Describe(TypeBuilder<Recorder>& type) {
    type.Operation("Ping", &Recorder::Ping);
    type.Operation("SetFlag", &Recorder::SetFlag);
    type.Operation("SetCount", &Recorder::SetCount);
    type.Operation("SetValue", &Recorder::SetValue);
    type.Operation("SetText", &Recorder::SetText);
    type.Operation("SetPoint", &Recorder::SetPoint);
    type.Operation("SetTarget", &Recorder::SetTarget);
    type.Operation("SetMover", &Recorder::SetMover);
    type.Operation("SetFlavor", &Recorder::SetFlavor);
}

// The argument types pair up with Recorder's operations, for instance onToggle with SetFlag and
// onPoint with SetPoint; onFire passes nothing, like Ping.
void Wired::Describe(TypeBuilder<Wired>& type) {
    type.Field("onFire", &Wired::onFire);
    type.Field("onToggle", &Wired::onToggle);
    type.Field("onCount", &Wired::onCount);
    type.Field("onValue", &Wired::onValue);
    type.Field("onText", &Wired::onText);
    type.Field("onPoint", &Wired::onPoint);
    type.Field("onObject", &Wired::onObject);
}

void Resource::Describe(TypeBuilder<Resource>& type) {
    type.Field("maxValue", &Resource::maxValue);
    type.Field("current", &Resource::current);
    type.Operation("Refill", &Resource::Refill);
}

void Health::Describe(TypeBuilder<Health>& type) {
    type.Base<Resource>();
    type.Field("invulnerable", &Health::invulnerable);
    type.Operation("SetInvulnerable", &Health::SetInvulnerable);
}

void RegisterDataTestTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    // The values have a gap: Cocoa is third in the list but its number is 5, so position and value
    // must not be mixed up.
    registry.Enum<Flavor>("Flavor",
                          {{"Vanilla", Flavor::Vanilla}, {"Mint", Flavor::Mint}, {"Cocoa", Flavor::Cocoa}});
    registry.Asset<TextAsset>(AssetKind::Sound, "TextAsset", {".txt"},
                              [](const std::filesystem::path& file, const std::string& assetPath) {
                                  auto asset = std::make_shared<TextAsset>();
                                  asset->path = assetPath;
                                  // Only the size is read, not the text: a file holding just
                                  // "hello" gives 5. This overload throws when the size cannot be
                                  // read, and nothing here catches it.
                                  asset->bytes = std::filesystem::file_size(file);
                                  return std::shared_ptr<const TextAsset>(asset);
                              });
    registry.Add<Mover>();
    registry.Add<AllKinds>();
    registry.Add<Recorder>();
    registry.Add<Wired>();
    registry.Add<Resource>();
    registry.Add<Health>();
    registry.Add<LevelTable>();
    registry.Add<OtherTable>();
}

}  // namespace ck::datatest
