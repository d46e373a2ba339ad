/*
 * Places widgets on a canvas of 1080 x 1920 pixels and drives them as a player or an input script
 * would. The origin is the bottom left corner and y grows upwards. Pointer, text and script input
 * is handed to the input system and takes effect when the engine runs its next frame, so results
 * are read only after a Frame call. Widgets report through listeners that append to vectors, which
 * lets the tests check the order and number of the calls as well as the final state.
 */
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/input/InputTypes.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Canvas.h"
#include "casualkit/engine/ui/Dropdown.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/TextInput.h"
#include "casualkit/engine/ui/Toggle.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

constexpr float kFrame = Engine::kDefaultFrameDelta;

class UiTest : public test::EngineTest {
protected:
    UiTest() {
        canvas = &engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UiRect>();
        input = engine->GetSystem<InputSystem>();
    }

    // A widget of `size` pixels centred at `centre` on the screen.
    template <class W>
    W& Widget(const char* name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = engine->CreateObject(name);
        object.GetTransform().SetParent(&(parent ? *parent : *canvas).GetTransform());
        UiRect& rect = object.AddComponent<UiRect>();
        // With both anchors at the parent's bottom left corner, the anchored position is counted
        // from there and sizeDelta is the plain size. On the full-screen canvas this makes them
        // screen pixels.
        rect.anchorMin = rect.anchorMax = Vec2(0);
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return object.AddComponent<W>();
    }
    Button& CountingButton(const char* name, Vec2 centre, Vec2 size, std::vector<std::string>& clicks) {
        Button& button = Widget<Button>(name, centre, size);
        // The listener keeps a reference to the vector and the bare name pointer, so both must
        // outlive the clicks. The names passed in are string literals.
        button.onClick.AddListener([&clicks, name] { clicks.push_back(name); });
        return button;
    }
    void Tap(Vec2 down, Vec2 up) {
        input->PointerDown(down);
        engine->Frame(kFrame);
        // PointerUp takes no position, so the pointer has to be moved to the release point first.
        // Press and release fall in two separate frames.
        input->PointerMove(up);
        input->PointerUp();
        engine->Frame(kFrame);
    }

    SceneObject* canvas = nullptr;
    InputSystem* input = nullptr;
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        ScreenRect expected;
    };
    // The size is the anchors' span plus sizeDelta, and the pivot sits at the anchor plus the
    // position. For "centred" the anchor is (540, 960), and half of 200 x 100 is taken off to give
    // (440, 910). For "stretched with margins" the width is 1080 - 100 = 980, which leaves 50 on
    // either side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {640, 1010}}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {{10, 20}, {210, 120}}},
        {"top right, pivot top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 100},
         {{970, 1810}, {1070, 1910}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -100},
         {{50, 50}, {1030, 1870}}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {{0, 0}, {1080, 150}}},
    };
    for (const Case& c : cases) {
        SceneObject& object = engine->CreateObject(c.what);
        object.GetTransform().SetParent(&canvas->GetTransform());
        UiRect& rect = object.AddComponent<UiRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rect.Rect().min, c.expected.min) << c.what;
        EXPECT_EQ(rect.Rect().max, c.expected.max) << c.what;
        EXPECT_EQ(rect.Size(), c.expected.Size()) << c.what;
    }
    // A child is placed in its parent's rectangle; SetSize keeps the anchors.
    SceneObject& panel = engine->CreateObject("Panel");
    panel.GetTransform().SetParent(&canvas->GetTransform());
    UiRect& panelRect = panel.AddComponent<UiRect>();
    panelRect.sizeDelta = {400, 400};
    SceneObject& bar = engine->CreateObject("Bar");
    bar.GetTransform().SetParent(&panel.GetTransform());
    UiRect& barRect = bar.AddComponent<UiRect>();
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    barRect.pivot = {0.5f, 0};
    barRect.sizeDelta = {0, 40};
    // The panel keeps its default anchors and lies centred, from (340, 760) to (740, 1160). The
    // bar stretches along its bottom edge.
    EXPECT_EQ(barRect.Rect().min, Vec2(340, 760));
    EXPECT_EQ(barRect.Width(), 400.f);
    barRect.SetSize({200, 40});
    EXPECT_EQ(barRect.Width(), 200.f);
    // The anchors already span 400, so a width of 200 is stored as 200 - 400 = -200. The height
    // has no span and stays 40.
    EXPECT_EQ(barRect.sizeDelta, Vec2(-200, 40));
    EXPECT_EQ(canvas->GetComponent<UiRect>()->Size(), Vec2(1080, 1920));

    // Placing a pivot at a screen point (a joystick knob under the finger).
    barRect.SetPivotScreenPosition({500, 900});
    EXPECT_EQ(barRect.PivotScreenPosition(), Vec2(500, 900));
    // The pivot is in the middle of the bottom edge, so the left side is 500 - 100 = 400.
    EXPECT_EQ(barRect.Rect().min, Vec2(400, 900));
}

TEST_F(UiTest, AScriptClicksTheButtonAtAPath) {
    std::vector<std::string> clicks;
    Button& play = CountingButton("PlayButton", {540, 500}, {300, 120}, clicks);
    Button& locked = CountingButton("Locked", {540, 800}, {300, 120}, clicks);
    locked.interactable = false;
    TypeRegistry registry;
    RegisterInputTypes(registry);
    Diagnostics problems;
    // All five events are due at time 0 and run in one frame. The first two reach the same button,
    // once with the scene named and once without. The other three must each leave a warning and
    // not stop the events after them.
    auto script = InputScript::Parse(registry, R"({ "events": [
        { "t": 0, "click": "Canvas/PlayButton", "scene": "Untitled" },
        { "t": 0, "click": "Canvas/PlayButton" },
        { "t": 0, "click": "Canvas/Locked" },
        { "t": 0, "click": "Canvas/Missing" },
        { "t": 0, "click": "Canvas/PlayButton", "scene": "Elsewhere" } ] })",
                                     "test.json", problems);
    ASSERT_TRUE(script);
    input->Play(std::move(*script));
    // The capture has to exist before the frame runs, since the warnings are logged while the
    // events are played.
    LogCapture log;
    engine->Frame(kFrame);
    EXPECT_EQ(clicks, (std::vector<std::string>{"PlayButton", "PlayButton"}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Input: the button at Canvas/Locked is not interactable"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Input: no object at Canvas/Missing to click"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Input: no object at Elsewhere:Canvas/PlayButton to click"));

    // A disabled button or one on an inactive object does not click either.
    clicks.clear();
    play.SetEnabled(false);
    EXPECT_FALSE(play.Press());
    // Enabled again first, so that the next refusal can come only from the inactive object.
    play.SetEnabled(true);
    play.GetObject().SetActive(false);
    EXPECT_FALSE(play.Press());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, ATapInsideAButtonClicksIt) {
    std::vector<std::string> clicks;
    CountingButton("Play", {540, 500}, {300, 120}, clicks);
    struct Case {
        const char* what;
        Vec2 down, up;
        bool clicks;
    };
    // The button covers x from 390 to 690 and y from 440 to 560, so (390, 440) is its very corner
    // and still counts as inside. A click needs both the press and the release on the button.
    const Case cases[] = {
        {"inside", {540, 500}, {545, 505}, true},
        {"on the edge", {390, 440}, {390, 440}, true},
        {"outside", {540, 700}, {540, 700}, false},
        {"pressed inside, released outside", {540, 500}, {540, 900}, false},
        {"pressed outside, released inside", {540, 900}, {540, 500}, false},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.down, c.up);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.what;
    }
    // Down and up within one frame is a tap too.
    clicks.clear();
    // Both calls come before the frame, so the system must remember the press and not look only at
    // whether the pointer is down when the frame runs.
    input->PointerDown({540, 500});
    input->PointerUp();
    engine->Frame(kFrame);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiTest, OnlyTheTopmostWidgetUnderTheTapClicks) {
    std::vector<std::string> clicks;
    CountingButton("Under", {540, 500}, {300, 300}, clicks);
    CountingButton("Over", {540, 500}, {100, 100}, clicks);  // later in the hierarchy: drawn on top
    Tap({540, 500}, {540, 500});
    // Over reaches from x = 490 to 590, so at 420 only Under is hit. The tap before it must click
    // Over alone and not pass through to Under.
    Tap({420, 500}, {420, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));

    // A canvas of a higher sort order is above, wherever it is in the hierarchy.
    clicks.clear();
    SceneObject& popup = engine->CreateObject("Popup");
    popup.AddComponent<Canvas>().sortOrder = 5;
    Button& ok = Widget<Button>("Ok", {540, 500}, {400, 400}, &popup);
    ok.onClick.AddListener([&] { clicks.push_back("Ok"); });
    // The popup was made later, yet with 10 against its 5 the first canvas is on top and Over gets
    // the tap. Back at 0 it falls below the popup, and the same tap reaches Ok.
    canvas->GetComponent<Canvas>()->sortOrder = 10;
    Tap({540, 500}, {540, 500});
    canvas->GetComponent<Canvas>()->sortOrder = 0;
    Tap({540, 500}, {540, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Ok"}));
}

TEST_F(UiTest, TogglesDropdownsAndTextInputsNotifyChanges) {
    Toggle& sound = Widget<Toggle>("Sound", {200, 200}, {100, 100});
    std::vector<bool> states;
    sound.onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    // The toggle starts switched on, so this tap reports false.
    Tap({200, 200}, {200, 200});
    sound.SetIsOn(false);  // no change: no call
    // Changes the state silently, so that the next call is a real change and gives the second
    // false.
    sound.SetIsOnWithoutNotify(true);
    sound.SetIsOn(false);
    EXPECT_EQ(states, (std::vector<bool>{false, false}));

    Dropdown& loadout = Widget<Dropdown>("Loadout", {500, 200}, {300, 80});
    std::vector<int> values;
    loadout.onValueChanged.AddListener([&](int v) { values.push_back(v); });
    loadout.AddOptions({"Red", "Green", "Blue"});
    // Values are clamped to the options present, so those are added first: -1 becomes 0 here, and
    // 7 becomes 2 below.
    loadout.SetValueWithoutNotify(-1);
    EXPECT_EQ(loadout.value, 0);
    loadout.SetValue(2);
    loadout.SetValue(7);  // clamped to 2: unchanged
    EXPECT_EQ(loadout.CaptionText(), "Blue");
    EXPECT_EQ(values, std::vector<int>{2});
    loadout.ClearOptions();
    EXPECT_EQ(loadout.CaptionText(), "");

    TextInput& level = Widget<TextInput>("Level", {800, 200}, {300, 80});
    std::vector<std::string> texts;
    level.onValueChanged.AddListener([&](std::string t) { texts.push_back(t); });
    level.characterLimit = 3;
    input->TypeText("Canvas/Level", "12");
    // Typing replaces the whole text: "12345" is cut to "123". If it were appended to "12", the
    // limit of 3 would leave "121". Both inputs are handled in the one frame, each with its own
    // call.
    input->TypeText("Canvas/Level", "12345");
    engine->Frame(kFrame);
    EXPECT_EQ(level.text, "123");
    EXPECT_EQ(texts, (std::vector<std::string>{"12", "123"}));
}

TEST(Text, KeepsRichTextAndStripsItOnRequest) {
    EXPECT_EQ(Text::StripTags("<sprite=0> 12"), " 12");
    EXPECT_EQ(Text::StripTags("<s>Coin</s> \n"), "Coin \n");
    // Angle brackets in ordinary text are not taken for a tag, and in the next case a "<" that is
    // never closed stays too. Spaces and line ends around tags are kept.
    EXPECT_EQ(Text::StripTags("3 < 4 and 5 > 2"), "3 < 4 and 5 > 2");
    EXPECT_EQ(Text::StripTags("<b>x</b><"), "x<");
}

}  // namespace
}  // namespace ck
