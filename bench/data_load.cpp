// Loading designer files and instantiating templates at scale.
//
// 1. A scene file of 10,000 objects (2,000 roots with four children each), three components per
//    object (a mover, a spinner and a health component with a wired listener), indented as
//    designers write it: loaded by name through a game folder, hooks included. Baseline: parsing
//    the same text with nlohmann-json into a DOM (what any loader would at least pay).
// 2. A 20-object template (a root with four arms, chains of 5, 5, 5 and 4 parts) instantiated
//    1,000 times, inner references and wired listeners remapped. Baseline: building the same 20,000
//    objects in code with the same components and fields.
// Each figure is the best of several runs; goals: scene ≤ 50 ms, instances ≤ 20 ms (release).

#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Gives fractional milliseconds: the double representation keeps what a whole-millisecond count
// would drop, so 1,500,000 ns reads as 1.5.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Objects in the scene file are kRoots x (1 + kChildren) = 2,000 x 5 = 10,000; change either and
// the goal printed at the end no longer refers to the same load.
constexpr int kRoots = 2000;
constexpr int kChildren = 4;
constexpr int kInstances = 1000;
constexpr int kRuns = 5;

// The strings in Describe are the keys that ObjectJson and TemplateText write, so a rename has to
// be made in both places. SetSpeed is registered as an operation because the wired listeners name
// it in their "call" entry.
class BenchMover : public ck::Component {
public:
    float speed = 1;
    ck::Vec3 direction{0, 0, 1};
    static void Describe(ck::TypeBuilder<BenchMover>& type) {
        type.Field("speed", &BenchMover::speed);
        type.Field("direction", &BenchMover::direction);
        type.Operation("SetSpeed", &BenchMover::SetSpeed);
    }
    void SetSpeed(float value) { speed = value; }
};

// pivot is written in the files as an object path and held here as a reference. In the scene each
// object points at itself; in the template each part points at the root, which gives instancing an
// inner reference to remap.
class BenchSpinner : public ck::Component {
public:
    float degreesPerSecond = 90;
    bool clockwise = true;
    ck::Ref<ck::Transform> pivot;
    static void Describe(ck::TypeBuilder<BenchSpinner>& type) {
        type.Field("degreesPerSecond", &BenchSpinner::degreesPerSecond);
        type.Field("clockwise", &BenchSpinner::clockwise);
        type.Field("pivot", &BenchSpinner::pivot);
    }
};

// onEmpty is filled but not fired by this benchmark: it is there so that loading and instancing
// have a listener to wire.
class BenchHealth : public ck::Component {
public:
    float maxValue = 100;
    float current = 100;
    std::string label;
    ck::ActionList<> onEmpty;
    static void Describe(ck::TypeBuilder<BenchHealth>& type) {
        type.Field("maxValue", &BenchHealth::maxValue);
        type.Field("current", &BenchHealth::current);
        type.Field("label", &BenchHealth::label);
        type.Field("onEmpty", &BenchHealth::onEmpty);
    }
};

// Writes one object as indented JSON. path must lead from a scene root to this object, since both
// the pivot and the listener target use it to refer back to the object itself. name and path go in
// unescaped, so they must hold no quotes or backslashes. children is ready-made text, already
// joined with commas.
std::string ObjectJson(const std::string& name, const std::string& path, int i, const std::string& indent,
                       const std::string& children) {
    const std::string in = indent + "  ";
    std::string out = indent + "{\n";
    // i spreads the objects over a grid 100 wide and varies the turn: i = 1234 gives position [34,
    // 0, 12.5] and rotation [0, 154, 0].
    out += in + "\"name\": \"" + name + "\", \"tag\": \"Enemy\", \"position\": [" + std::to_string(i % 100) +
           ", 0, " + std::to_string(i / 100) + ".5], \"rotation\": [0, " + std::to_string(i % 360) +
           ", 0],\n";
    out += in + "\"components\": [\n";
    out += in + "  { \"type\": \"BenchMover\", \"speed\": 2.5, \"direction\": [0, 0, 1] },\n";
    out += in +
           "  { \"type\": \"BenchSpinner\", \"degreesPerSecond\": 45, \"clockwise\": false, \"pivot\": \"" +
           path + "\" },\n";
    out += in + "  { \"type\": \"BenchHealth\", \"maxValue\": 50, \"current\": 50, \"label\": \"enemy " +
           std::to_string(i) + "\",\n";
    out += in + "    \"onEmpty\": [ { \"target\": \"" + path +
           ":BenchMover\", \"call\": \"SetSpeed\", \"arg\": 0 } ] }\n";
    out += in + "]";
    // Leaves get no "children" key at all; the comma that must precede the key is written here, so
    // the components array above ends without one.
    if (!children.empty()) {
        out += ",\n" + in + "\"children\": [\n" + children + "\n" + in + "]";
    }
    out += "\n" + indent + "}";
    return out;
}

std::string SceneText() {
    std::string out = "{\n  \"objects\": [\n";
    int index = 0;
    for (int r = 0; r < kRoots; ++r) {
        const std::string rootName = "Enemy " + std::to_string(r);
        std::string children;
        // Children are built before their root because the root's text encloses theirs, so they
        // also take the lower numbers: the first root's children are 1 to 4 and the root itself is
        // 5.
        for (int c = 0; c < kChildren; ++c) {
            const std::string childName = "Part " + std::to_string(c);
            // Part names repeat under every root, so the path carries the root's name, as in
            // "Enemy 7/Part 2", to tell them apart.
            children +=
                (c ? ",\n" : "") + ObjectJson(childName, rootName + "/" + childName, ++index, "        ", "");
        }
        out += (r ? ",\n" : "") + ObjectJson(rootName, rootName, ++index, "    ", children);
    }
    return out + "\n  ]\n}\n";
}

constexpr int kArmLength[4] = {5, 5, 5, 4};

// A root with four arms, chains of 5, 5, 5 and 4 parts: 20 objects. Every part turns about the root
// (an inner reference) and the root's health stops the root's mover (a wired listener).
std::string TemplateText() {
    std::string arms;
    for (int a = 0; a < 4; ++a) {
        std::string chain;
        // Runs from the tip of the arm back to its base, wrapping the chain so far as the child of
        // the next part. For the last arm (length 4) the order is Part 3, Part 2, Part 1, then Arm
        // 3 around them all.
        for (int p = kArmLength[a] - 1; p >= 0; --p) {
            const std::string name = p == 0 ? "Arm " + std::to_string(a) : "Part " + std::to_string(p);
            // The object's closing brace is held back until the chain has been nested inside it.
            std::string object =
                "{ \"name\": \"" + name +
                "\", \"position\": [1, 0, 0], \"components\": [ { \"type\": \"BenchSpinner\", "
                "\"pivot\": \"Drone\" }, { \"type\": \"BenchMover\", \"speed\": 0.5 } ]";
            if (!chain.empty()) {
                object += ", \"children\": [ " + chain + " ]";
            }
            chain = object + " }";
        }
        arms += (a ? ", " : "") + chain;
    }
    return R"({ "name": "Drone", "components": [ { "type": "BenchMover", "speed": 3 },
        { "type": "BenchHealth", "onEmpty": [ { "target": "Drone:BenchMover", "call": "SetSpeed", "arg": 0 } ] } ],
        "children": [ )" +
           arms + " ] }";
}

// Counts the object itself plus its whole subtree, so a leaf gives 1 and the template's root gives
// 1 + 5 + 5 + 5 + 4 = 20.
int CountObjects(const ck::SceneObject& object) {
    int count = 1;
    for (const ck::Transform* child : object.GetTransform().Children()) {
        count += CountObjects(child->GetObject());
    }
    return count;
}

// The template's objects made in code, with the same components and fields.
ck::SceneObject& BuildByHand(ck::Engine& engine) {
    ck::SceneObject& root = engine.CreateObject("Drone(Clone)");
    auto& rootMover = root.AddComponent<BenchMover>();
    rootMover.speed = 3;
    auto& health = root.AddComponent<BenchHealth>();
    // The listener holds a reference to the mover, so it may only be fired while the root's mover
    // exists.
    health.onEmpty.AddListener([&rootMover] { rootMover.SetSpeed(0); });
    for (int a = 0; a < 4; ++a) {
        // Each arm starts again at the root; inside the loop parent moves down to the part just
        // made, which turns the parts into a chain rather than siblings. This must keep matching
        // the nesting in TemplateText for the comparison to be fair.
        ck::Transform* parent = &root.GetTransform();
        for (int p = 0; p < kArmLength[a]; ++p) {
            ck::SceneObject& part =
                engine.CreateObject(p == 0 ? "Arm " + std::to_string(a) : "Part " + std::to_string(p));
            part.GetTransform().SetParent(parent, false);
            part.GetTransform().SetLocalPosition({1, 0, 0});
            part.AddComponent<BenchSpinner>().pivot = &root.GetTransform();
            part.AddComponent<BenchMover>().speed = 0.5f;
            parent = &part.GetTransform();
        }
    }
    return root;
}

}  // namespace

int main() {
    ck::Log::SetConsoleLevel(ck::LogLevel::Warning);
    ck::TypeRegistry registry;
    ck::RegisterEngineTypes(registry);
    // The files name these types as text, so they are registered before anything is loaded.
    registry.Add<BenchMover>();
    registry.Add<BenchSpinner>();
    registry.Add<BenchHealth>();

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "casualkit-bench-data";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    const std::string scene = SceneText();
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before any run reads it.
    std::ofstream(dir / "scenes/Big.scene.json") << scene;
    std::ofstream(dir / "templates/Drone.json") << TemplateText();

    // Scene load, against a plain DOM parse of the same text.
    double parseBest = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        const nlohmann::json parsed = nlohmann::json::parse(scene);
        // The clock is read while parsed is still alive, so freeing the DOM is not part of the
        // figure.
        parseBest = std::min(parseBest, Ms(Clock::now() - start));
        if (!parsed.is_object()) {
            return 1;
        }
    }
    double loadBest = 1e9;
    int loaded = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A new engine and folder for each run, made before the clock starts, keep their setup and
        // the previous run's objects out of the load time.
        const auto engine = ck::MakeEngine(ck::EngineConfig{dir / "data", "bench", 1});
        ck::GameFolder folder(*engine, registry, dir);
        const auto start = Clock::now();
        ck::Scene* big = engine->Scenes().Load("Big");
        loadBest = std::min(loadBest, Ms(Clock::now() - start));
        // Counted after the clock stops and reset each run, so the printed number is that of the
        // last run: 10,000 for a full load.
        loaded = 0;
        for (const ck::SceneObject* root : big->Roots()) {
            loaded += CountObjects(*root);
        }
    }

    // Template instances, against the same objects built in code.
    double instanceBest = 1e9;
    double handBest = 1e9;
    int made = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto engine = ck::MakeEngine(ck::EngineConfig{dir / "data", "bench", 1});
        ck::GameFolder folder(*engine, registry, dir);
        engine->Scenes().Create("Level");
        // The template is read ahead of the clock, so the figure covers instancing alone and not
        // file reading or parsing.
        const ck::TemplateRef drone = folder.LoadTemplate("templates/Drone.json");
        if (!drone) {
            return 1;
        }
        auto start = Clock::now();
        for (int i = 0; i < kInstances; ++i) {
            ck::Instantiate(drone, ck::Vec3(static_cast<float>(i), 0, 0), ck::math::kIdentity);
        }
        instanceBest = std::min(instanceBest, Ms(Clock::now() - start));
        // Multiplies the scene's roots by the size of one template, 1,000 x 20 = 20,000, rather
        // than walking each instance. It relies on "Level" holding nothing but the instances.
        made = static_cast<int>(engine->Scenes().Active()->Roots().size()) * CountObjects(*drone->Root());

        const auto handEngine = ck::MakeEngine(ck::EngineConfig{dir / "data", "bench", 1});
        handEngine->Scenes().Create("Level");
        start = Clock::now();
        for (int i = 0; i < kInstances; ++i) {
            // Placed at the same x as the instance with the same number, so that both sides also
            // pay for setting a position.
            BuildByHand(*handEngine).GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        }
        handBest = std::min(handBest, Ms(Clock::now() - start));
    }
    // The engines and folders that used this directory were local to the loops and are gone by
    // now.
    std::filesystem::remove_all(dir);

    std::printf("data_load (best of %d runs)\n", kRuns);
    std::printf("  scene file: %d objects, 3 components each, %.1f MB of JSON\n", loaded,
                static_cast<double>(scene.size()) / 1e6);
    std::printf("    load by name (read, parse, build, hooks): %7.2f ms   goal <= 50 ms\n", loadBest);
    // A ratio above 1 means the load costs more than the bare parse; 2.00 would be twice its time.
    std::printf("    baseline nlohmann::json::parse alone:     %7.2f ms   load / baseline = %.2f\n",
                parseBest, loadBest / parseBest);
    std::printf("  template: %d instances of a 20-object template (%d objects)\n", kInstances, made);
    std::printf("    Instantiate:                              %7.2f ms   goal <= 20 ms\n", instanceBest);
    std::printf("    baseline built by hand in code:           %7.2f ms   instances / baseline = %.2f\n",
                handBest, instanceBest / handBest);
    return 0;
}
