/*
 * Writes game folders to a temporary directory, loads scenes from them and checks that meshes,
 * materials, textures and render components arrive as the JSON names them. The fixture's
 * constructor lays out a working game; a test that needs further files writes them before it makes
 * the GameFolder, through which the engine then finds its scenes. Where the log matters,
 * LogCapture is made before the load, so that it sees what the load reports. The texture tests at
 * the end need no game and load single files directly.
 */
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/data/Schema.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/render/Light.h"
#include "casualkit/engine/render/LineRenderer.h"
#include "casualkit/engine/render/Material.h"
#include "casualkit/engine/render/Mesh.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/render/SkinnedMeshRenderer.h"
#include "casualkit/engine/render/Texture.h"
#include "casualkit/engine/render/TrailRenderer.h"
#include "casualkit/engine/render/VideoPlayer.h"
#include "casualkit/engine/render/WindZone.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"
#include "support/SchemaChecker.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ck::datatest {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = fs::path(CK_FIXTURES_DIR) / "render";

// A game folder with the render fixtures copied under assets/, two materials and a scene of three
// renderers: a built-in cube, a copy of it and a glTF mesh with a material per part.
class RenderFiles : public DataTest {
protected:
    RenderFiles() {
        // copy_file creates no folders, so the parents of its targets have to exist first.
        fs::create_directories(dir.Path() / "assets/meshes");
        fs::create_directories(dir.Path() / "assets/textures");
        fs::copy_file(kFixtures / "two-parts.glb", dir.Path() / "assets/meshes/two-parts.glb");
        fs::copy_file(kFixtures / "tiny.jpg", dir.Path() / "assets/textures/tiny.jpg");
        fs::copy_file(kFixtures / "tiny.png", dir.Path() / "assets/textures/tiny.png");
        // The "Color" entry is what Color() returns, and "MainTex" in the next file is what
        // MainTexture() returns; other properties, such as Cell_Color, are read by their name.
        Write("assets/materials/Red.json", R"({ "type": "Material", "shading": "Unlit",
  "colors": { "Color": [1, 0, 0, 1], "Cell_Color": [1, 0.5, 0, 1] }, "floats": { "Cell_Alpha": 0.5 } })");
        // Names no shading, so that a test can see the default.
        Write("assets/materials/Wood.json", R"({ "type": "Material",
  "textures": { "MainTex": "assets/textures/tiny.jpg" }, "mainTextureScale": [2, 3] })");
        // Crate and Crate2 name the same material file, which lets the tests tell sharing from
        // copying. Crate is also moved and scaled, for the check of its world bounds. Barrel lists
        // two materials for the two sub-meshes of its file.
        Write("scenes/Shop.scene.json", R"({ "objects": [
  { "name": "Crate", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [
      { "type": "MeshRenderer", "mesh": "builtin:cube", "sharedMaterials": ["assets/materials/Red.json"] } ] },
  { "name": "Crate2", "components": [
      { "type": "MeshRenderer", "mesh": "builtin:cube", "sharedMaterials": ["assets/materials/Red.json"] } ] },
  { "name": "Barrel", "components": [
      { "type": "MeshRenderer", "mesh": "assets/meshes/two-parts.glb",
        "sharedMaterials": ["assets/materials/Red.json", "assets/materials/Wood.json"] } ] } ] })");
    }
    void Write(const std::string& path, const std::string& text) { test::WriteFile(dir.Path() / path, text); }
    // Searches the root objects only, not their children. The object found must have a
    // MeshRenderer, since the result is dereferenced without a check.
    MeshRenderer& Renderer(Scene& scene, std::string_view name) {
        for (SceneObject* root : scene.Roots()) {
            if (root->Name() == name) {
                return *root->GetComponent<MeshRenderer>();
            }
        }
        // A reference has to be returned even for an unknown name, so the failure is recorded and
        // the first root's renderer stands in.
        ADD_FAILURE() << "no object " << name;
        return *scene.Roots().front()->GetComponent<MeshRenderer>();
    }

    // Belongs to the fixture, so it outlasts the GameFolder that a test makes as a local.
    test::TempFolder dir;
};

TEST_F(RenderFiles, ASceneNamesMeshesMaterialsAndTheirTextures) {
    GameFolder game(*engine, registry, dir.Path());
    LogCapture log;
    Scene* scene = engine->Scenes().Load("Shop");
    ASSERT_NE(scene, nullptr);
    // Warnings count as well: a working game must load without either.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);

    MeshRenderer& crate = Renderer(*scene, "Crate");
    ASSERT_NE(crate.mesh, nullptr);
    EXPECT_EQ(crate.mesh->AssetPath(), "builtin:cube");
    // The unit cube, moved up by 1 and doubled.
    EXPECT_EQ(crate.WorldBounds().Min(), Vec3(-1, 0, -1));
    // The cube's half size of 0.5 doubles to 1 around the centre (0, 1, 0), so Y runs from 0 to 2.
    // These numbers are exact in binary, which allows comparing without a tolerance.
    EXPECT_EQ(crate.WorldBounds().Max(), Vec3(1, 2, 1));

    // Every renderer naming a material file shares the one loaded material.
    Material* red = crate.SharedMaterial();
    ASSERT_NE(red, nullptr);
    // Compares pointers, not values: a second load of Red.json would give equal colours but
    // another object.
    EXPECT_EQ(Renderer(*scene, "Crate2").SharedMaterial(), red);
    EXPECT_EQ(red->Name(), "Red");
    EXPECT_EQ(red->shading, MaterialShading::Unlit);
    EXPECT_EQ(red->Color(), Vec4(1, 0, 0, 1));
    EXPECT_EQ(red->GetColor("Cell_Color"), Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(red->GetFloat("Cell_Alpha"), 0.5f);
    EXPECT_EQ(red->GetColor("Missing"), Vec4(1));  // absent properties read as their neutral value
    EXPECT_EQ(red->GetFloat("Missing"), 0.f);

    MeshRenderer& barrel = Renderer(*scene, "Barrel");
    ASSERT_NE(barrel.mesh, nullptr);
    EXPECT_EQ(barrel.mesh->subMeshes.size(), barrel.sharedMaterials.size());
    // Wood is listed second, after Red.
    const Material& wood = *barrel.sharedMaterials[1];
    ASSERT_NE(wood.MainTexture(), nullptr);
    // The width of 4 is that of tiny.jpg; tiny.png is 2 wide.
    EXPECT_EQ(wood.MainTexture()->Width(), 4);
    EXPECT_EQ(wood.mainTextureScale, Vec2(2, 3));
    EXPECT_EQ(wood.shading, MaterialShading::Lit);  // the default
}

TEST_F(RenderFiles, ChangingARenderersMaterialCopiesItForThatRendererAlone) {
    GameFolder game(*engine, registry, dir.Path());
    Scene* scene = engine->Scenes().Load("Shop");
    ASSERT_NE(scene, nullptr);
    MeshRenderer& crate = Renderer(*scene, "Crate");
    MeshRenderer& other = Renderer(*scene, "Crate2");
    // Keeps the loaded material alive and at hand for comparison after the crate has put a copy in
    // its place.
    const std::shared_ptr<Material> asset = crate.sharedMaterials[0];

    // Reading the shared material copies nothing.
    EXPECT_EQ(crate.SharedMaterial(), asset.get());
    EXPECT_FALSE(crate.HasOwnMaterial());

    // The first GetMaterial makes the renderer's own copy; later ones return the same copy.
    Material* own = crate.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, asset.get());
    EXPECT_EQ(crate.GetMaterial(), own);
    // The copy takes the place of the shared material in this renderer, so SharedMaterial returns
    // it too from now on.
    EXPECT_EQ(crate.SharedMaterial(), own);
    EXPECT_TRUE(crate.HasOwnMaterial());
    EXPECT_EQ(own->Name(), "Red (Instance)");
    EXPECT_EQ(own->AssetPath(), "");
    own->SetColor("Cell_Color", Vec4(0, 0, 1, 1));
    own->SetFloat("Cell_Alpha", 0.2f);
    own->mainTextureOffset = Vec2(0.5f, 0);
    // The values are still those of Red.json, so the copy has colours and floats of its own and
    // writing to them does not reach the original.
    EXPECT_EQ(asset->GetColor("Cell_Color"), Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(asset->GetFloat("Cell_Alpha"), 0.5f);
    EXPECT_EQ(other.SharedMaterial(), asset.get());

    // A copy of the object starts from the copy's values but makes a copy of its own when changed.
    SceneObject* clone = Instantiate(crate.GetObject());
    ASSERT_NE(clone, nullptr);
    MeshRenderer& cloned = *clone->GetComponent<MeshRenderer>();
    // The clone refers to the crate's copy without counting it as its own, so its first
    // GetMaterial copies again, from the blue set above and not from Red.json.
    EXPECT_FALSE(cloned.HasOwnMaterial());
    Material* clonedOwn = cloned.GetMaterial();
    EXPECT_NE(clonedOwn, own);
    EXPECT_EQ(clonedOwn->GetColor("Cell_Color"), Vec4(0, 0, 1, 1));

    // Setting a shared material again drops the copy; the next change copies afresh.
    crate.SetSharedMaterial(asset);
    EXPECT_FALSE(crate.HasOwnMaterial());
    EXPECT_EQ(crate.SharedMaterial(), asset.get());
    EXPECT_NE(crate.GetMaterial(), asset.get());

    // Without a material there is nothing to copy.
    MeshRenderer& bare = engine->CreateObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetMaterial(), nullptr);
    // An index past the end of the list gives null as well.
    EXPECT_EQ(bare.GetMaterial(3), nullptr);
}

TEST_F(RenderFiles, BrokenAndMissingAssetsAreLocatedErrorsAndTheGameGoesOn) {
    // Holds only the four magic bytes that open a .glb, so the rest of the header is absent.
    Write("assets/meshes/cut.glb", "glTF");
    Write("assets/materials/Bad.json", R"({ "type": "Material", "shading": "Shiny" })");
    Write("scenes/Broken.scene.json", R"({ "objects": [
  { "name": "A", "components": [ { "type": "MeshRenderer", "mesh": "assets/meshes/missing.glb" } ] },
  { "name": "B", "components": [ { "type": "MeshRenderer", "mesh": "assets/meshes/cut.glb" } ] },
  { "name": "C", "components": [ { "type": "MeshRenderer", "mesh": "builtin:cone" } ] },
  { "name": "D", "components": [ { "type": "MeshRenderer", "mesh": "assets/textures/tiny.png" } ] },
  { "name": "E", "components": [ { "type": "MeshRenderer", "sharedMaterials": ["assets/materials/Bad.json"] } ] } ] })");
    GameFolder game(*engine, registry, dir.Path());
    LogCapture log;
    Scene* scene = engine->Scenes().Load("Broken");
    ASSERT_NE(scene, nullptr);
    std::string report;
    // Joined into one text, because each expected line is searched for in the whole log.
    for (const LogEntry& entry : log.Entries()) {
        report += entry.text + "\n";
    }
    // Lines and columns count from 1 and point at the opening quote of the faulty value: column 68
    // for the mesh, column 34 for "Shiny". Changing the spacing of the JSON above moves them. The
    // cut file is reported twice, once for itself and once at the place in the scene that names
    // it.
    const char* expected[] = {
        "scenes/Broken.scene.json:2:68: error: A:MeshRenderer.mesh: cannot find 'assets/meshes/missing.glb'",
        "assets/meshes/cut.glb: error: not a readable glTF binary file",
        "scenes/Broken.scene.json:3:68: error: B:MeshRenderer.mesh: 'assets/meshes/cut.glb' could not be "
        "loaded "
        "as Mesh",
        "scenes/Broken.scene.json:4:68: error: C:MeshRenderer.mesh: there is no built-in Mesh 'cone' (there "
        "are "
        "builtin:cube, builtin:sphere, builtin:capsule, builtin:cylinder, builtin:plane, builtin:quad)",
        "scenes/Broken.scene.json:5:68: error: D:MeshRenderer.mesh: 'assets/textures/tiny.png' is no mesh "
        "file "
        "(.gltf, .glb)",
        "assets/materials/Bad.json:1:34: error: Material.shading: 'Shiny' is no value of MaterialShading",
    };
    for (const char* line : expected) {
        // A search, not a comparison of the whole log, so the order of the reports does not
        // matter.
        EXPECT_NE(report.find(line), std::string::npos) << "missing: " << line << "\nlog:\n" << report;
    }
    // The objects are kept, with a null mesh. E never named one; its fault lies in the material.
    for (SceneObject* root : scene->Roots()) {
        EXPECT_EQ(root->GetComponent<MeshRenderer>()->mesh, nullptr) << root->Name();
    }
    // Tests no value: the frames only have to run with renderers that have no mesh.
    engine->RunFrames(2);
}

TEST_F(RenderFiles, ValidateReadsEveryMeshFileUnderAssets) {
    // Named by no scene: validate finds it by its extension.
    Write("assets/meshes/unused.gltf", R"({ "asset": { "version": "2.0" }, "meshes": [ { "primitives": [
  { "attributes": { "POSITION": 7 } } ] } ] })");
    GameFolder game(*engine, registry, dir.Path());
    // The written file is well-formed JSON, but its POSITION names accessor 7 and it has no
    // accessors, so the fault shows only when the mesh itself is read. Validate returns its
    // findings instead of leaving them to the log, so no LogCapture is needed.
    const Diagnostics found = game.Validate();
    std::string report;
    for (const Diagnostic& d : found.Entries()) {
        report += d.ToString() + "\n";
    }
    EXPECT_NE(report.find("assets/meshes/unused.gltf: error: "), std::string::npos) << report;
    // The readable mesh beside it must not be named, or validation would raise false alarms.
    EXPECT_EQ(report.find("two-parts.glb"), std::string::npos) << report;
}

TEST_F(RenderFiles, ALevelOfEveryRenderComponentRunsFromItsFiles) {
    // A designer lays out a level: a sun, a rider leaving a trail and a burst of sparks, a guide
    // line, an intro video whose end widens the guide line, a gust of wind and a skinned body.
    Write("assets/videos/intro.video.json", R"({ "length": 0.5 })");
    // In onFinished, the target names an object and its component, and call and arg make it
    // SetWidth(0.5). Bone paths start at a root object, so "Body/Hip" is the child Hip of Body.
    Write("scenes/Ride.scene.json", R"({ "objects": [
  { "name": "Sun", "rotation": [90, 0, 0], "components": [ { "type": "Light", "intensity": 0.8 } ] },
  { "name": "Lamp", "position": [0, 3, 0], "components": [ { "type": "Light", "lightType": "Point", "range": 4 } ] },
  { "name": "Rider", "components": [
      { "type": "TrailRenderer", "time": 10, "minVertexDistance": 0.5, "startColor": [1, 0, 0, 1] },
      { "type": "ParticleSystem", "rate": 20, "looping": false, "duration": 0.5, "lifetime": 5, "seed": 7 } ] },
  { "name": "Guide", "components": [
      { "type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 0], [1, 1, 0]], "loop": true } ] },
  { "name": "Screen", "components": [
      { "type": "VideoPlayer", "clip": "assets/videos/intro.video.json", "playOnAwake": true,
        "onFinished": [ { "target": "Guide:LineRenderer", "call": "SetWidth", "arg": 0.5 } ] } ] },
  { "name": "Gust", "components": [ { "type": "WindZone", "mode": "Spherical", "radius": 5 } ] },
  { "name": "Body", "components": [
      { "type": "SkinnedMeshRenderer", "mesh": "builtin:capsule", "bones": ["Body/Hip"], "rootBone": "Body/Hip" } ],
    "children": [ { "name": "Hip" } ] } ] })");
    GameFolder game(*engine, registry, dir.Path());
    LogCapture log;
    Scene* scene = engine->Scenes().Load("Ride");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    SceneObject* rider = engine->FindObject("Rider");
    ASSERT_NE(rider, nullptr);

    // The rider moves 0.25 m a frame for one second of frames of a quarter second.
    for (int frame = 0; frame < 4; ++frame) {
        // The frame runs before the move, so the four frames see the rider at 0, 0.25, 0.5 and
        // 0.75. The trail takes its first point at 0 and the next at 0.5, where minVertexDistance
        // is reached; 0.75 is too close to that one, and the final move to 1 is seen by no frame.
        // Swapping the two lines would shift the points.
        engine->RunFrames(1, 0.25f);
        rider->GetTransform().SetPosition(rider->GetTransform().Position() + Vec3(0.25f, 0, 0));
    }
    EXPECT_EQ(rider->GetComponent<TrailRenderer>()->PositionCount(), 2);  // at 0 and 0.5
    const ParticleSystem& sparks = *rider->GetComponent<ParticleSystem>();
    // One second has passed, but emission ended after the duration of 0.5 s; the lifetime of 5 s
    // keeps all of the particles alive.
    EXPECT_EQ(sparks.ParticleCount(), 10);  // 20 a second for half a second
    EXPECT_FALSE(sparks.IsPlaying());

    // The intro lasted half a second; its end called SetWidth on the guide line.
    EXPECT_FALSE(engine->FindObject("Screen")->GetComponent<VideoPlayer>()->IsPlaying());
    const LineRenderer& guide = *engine->FindObject("Guide")->GetComponent<LineRenderer>();
    EXPECT_EQ(guide.startWidth, 0.5f);
    EXPECT_TRUE(guide.loop);
    EXPECT_EQ(guide.PositionCount(), 3);

    // The sun shines straight down; the lamp is a point light (its kind is set from the file).
    const std::vector<Light::Info> lights = Light::SceneLights(*engine);
    ASSERT_EQ(lights.size(), 2u);
    // The checks by index rely on the lights coming in the order of the scene file: Sun, then
    // Lamp.
    EXPECT_EQ(lights[0].type, LightType::Directional);
    EXPECT_EQ(lights[0].intensity, 0.8f);
    // Turning by 90 degrees around X brings the forward direction, +Z, down to -Y. The tolerance
    // is for the rounding of the rotation.
    EXPECT_NEAR(lights[0].direction.y, -1.f, 1e-5f);
    EXPECT_EQ(lights[1].type, LightType::Point);
    EXPECT_EQ(lights[1].range, 4.f);

    EXPECT_EQ(engine->FindObject("Gust")->GetComponent<WindZone>()->mode, WindZoneMode::Spherical);
    const SkinnedMeshRenderer& body = *engine->FindObject("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(body.bones.size(), 1u);
    // Both fields were given the same path and must resolve to the same target.
    EXPECT_EQ(body.bones[0].Get(), body.rootBone.Get());
    EXPECT_EQ(body.rootBone->GetObject().Name(), "Hip");
    // The built-in capsule has a radius of 0.5 and reaches from -1 to 1 in Y; Body is not scaled,
    // so its size stays 1 by 2 by 1.
    EXPECT_EQ(body.WorldBounds().Size(), Vec3(1, 2, 1));
}

TEST_F(RenderFiles, TheSchemaTakesMeshPathsAndBuiltinNames) {
    // Built from the same registry that the other tests hand to GameFolder, so the schema
    // describes the types the loader knows.
    test::SchemaChecker checker(Schema::Build(registry));
    // Puts the name into the JSON without escaping it, so it must hold no quotes or backslashes.
    const auto sceneNaming = [](const std::string& mesh) {
        return R"({ "objects": [ { "name": "A", "components": [ { "type": "MeshRenderer", "mesh": ")" + mesh +
               R"(" } ] } ] })";
    };
    // The ramp files do not exist: the schema judges the form of a path, not whether there is a
    // file.
    for (const char* mesh :
         {"builtin:cube", "builtin:quad", "assets/meshes/ramp.glb", "assets/meshes/ramp.gltf"}) {
        EXPECT_TRUE(checker.Check(sceneNaming(mesh))) << mesh << "\n" << checker.Report();
    }
    // An unknown built-in, an extension that is not read, and a prefix that only matches if the
    // start of the name is not checked.
    for (const char* mesh : {"builtin:cone", "assets/meshes/ramp.obj", "xbuiltin:cube"}) {
        EXPECT_FALSE(checker.Check(sceneNaming(mesh))) << mesh;
    }
    EXPECT_TRUE(checker.Check(
        R"({ "type": "Material", "shading": "Transparent", "colors": { "Color": [1, 1, 1, 0.5] } })"))
        << checker.Report();
    EXPECT_FALSE(checker.Check(R"({ "type": "Material", "shading": "Shiny" })"));
}

struct TextureCase {
    const char* file;
    int width;
    int height;
    int channels;
    Vec4 firstPixel;  // 0..255 per channel
    float tolerance;  // JPEG is lossy
};

TEST(Texture, DecodesPngAndJpegIntoRgbaPixels) {
    // The PNG is lossless, so its tolerance is 0; the JPEG may be off by up to 8 in each channel.
    const TextureCase cases[] = {
        {"tiny.png", 2, 1, 4, {255, 0, 0, 255}, 0},
        {"tiny.jpg", 4, 4, 3, {200, 40, 40, 255}, 8},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.file);
        Diagnostics problems;
        const std::shared_ptr<Texture> texture = Texture::Load(kFixtures / c.file, c.file, problems);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), c.height);
        EXPECT_EQ(texture->SourceChannels(), c.channels);
        // The pixels have 4 bytes each whatever the file holds: the 4 by 4 JPEG with 3 channels
        // gives 64 bytes, with its alpha filled in as opaque.
        ASSERT_EQ(texture->Pixels().size(), static_cast<std::size_t>(c.width * c.height * 4));
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(texture->Pixels()[static_cast<std::size_t>(channel)], c.firstPixel[channel],
                        c.tolerance);
        }
    }
    // The PNG's second pixel is half-transparent green.
    Diagnostics problems;
    const std::shared_ptr<Texture> png = Texture::Load(kFixtures / "tiny.png", "tiny.png", problems);
    ASSERT_NE(png, nullptr);
    // At 4 bytes a pixel, the second of the two pixels starts at byte 4 and runs to the end.
    EXPECT_EQ(std::vector<std::uint8_t>(png->Pixels().begin() + 4, png->Pixels().end()),
              (std::vector<std::uint8_t>{0, 255, 0, 128}));
}

TEST(Texture, FilesThatAreNoImageAreErrors) {
    struct Case {
        const char* file;
        // Null means that the file is not written at all, which keeps a missing file apart from an
        // empty one.
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"notes.png", "not an image at all", "assets/textures/notes.png: error: not a PNG or JPEG image: "},
        {"empty.jpg", "", "assets/textures/empty.jpg: error: is empty, not a PNG or JPEG image"},
        {"missing.png", nullptr, "assets/textures/missing.png: error: cannot be read"},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.text != nullptr) {
            test::WriteFile(dir.Path() / c.file, c.text);
        }
        Diagnostics problems;
        EXPECT_EQ(Texture::Load(dir.Path() / c.file, std::string("assets/textures/") + c.file, problems),
                  nullptr);
        // Exactly one entry: a failed load must not add follow-on errors. It also guards the
        // access to the first entry below.
        ASSERT_EQ(problems.Entries().size(), 1u);
        // rfind from position 0 matches only at the very start, so expected is a prefix. The
        // report for notes.png goes on after its last colon, and that part is left open.
        EXPECT_EQ(problems.Entries()[0].ToString().rfind(c.expected, 0), 0u)
            << problems.Entries()[0].ToString();
    }
}

}  // namespace
}  // namespace ck::datatest
