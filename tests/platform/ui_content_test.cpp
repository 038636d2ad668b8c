/*
 * Builds one HUD scene from JSON text and checks that the loaded components hold the right values
 * and work together. SceneReader turns the text into objects inside the scene load, and the test
 * then finds those objects by name. Loaded values are checked first, because the click that
 * follows restarts the alpha tween and rewrites the label. Frames are then run so the tween can
 * finish.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/tween/tween_package.h"
#include "platform/ui/ui.h"

namespace {

// A HUD as designers write it: rects, a group with its "Open" tween, a filled bar, a wired
// button and a slider.
const char* kHudScene = R"({"objects": [
  {"id": "canvas", "name": "Canvas",
   "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 3}}]},
  {"id": "events", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": "hud", "name": "Hud", "parent": "#canvas", "components": [
    {"type": "RectTransform",
     "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "CanvasGroup", "fields": {"alpha": 0.5}},
    {"type": "Tween", "fields": {"id": "Open", "target": "CanvasGroupAlpha", "from": 0, "to": 1,
                                 "duration": 0.5, "ease": "Linear", "playOnEnable": false}}]},
  {"id": "bar", "name": "Bar", "parent": "#hud", "components": [
    {"type": "RectTransform",
     "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                "sizeDelta": [0, 40], "anchoredPosition": [0, -10]}},
    {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal",
                                 "fillAmount": 1.5, "color": [1, 0, 0]}}]},
  {"id": "play", "name": "Play", "parent": "#hud", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
    {"type": "Image"},
    {"type": "Button", "events": {"onClick": [
      {"target": "#hud", "component": "Tween", "method": "RestartById", "arg": "Open"},
      {"target": "#label", "component": "Text", "method": "text", "arg": "Go!"}]}}]},
  {"id": "label", "name": "Label", "parent": "#play", "components": [
    {"type": "RectTransform"},
    {"type": "Text", "fields": {"text": "<b>Play</b>", "raycastTarget": false}}]},
  {"id": "volume", "name": "Volume", "parent": "#hud", "position": [5, 5, 0], "components": [
    {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300]}},
    {"type": "Slider",
     "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 12}}]}
]})";

// Looks up by the scene's name field, such as Bar, not by its id, and gives null when the object
// or the component is absent.
template <class T>
T* On(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go ? go->GetComponent<T>() : nullptr;
}

TEST(UiContent, AHudSceneLoadsAndWorks) {
  World world;
  Screen::SetResolution(1920, 1080);
  LogCapture log;
  world.LoadSceneNow("Hud", [&] {
    SceneReader(world, "scenes/Hud.json").Build(nlohmann::json::parse(kHudScene));
  });
  // Stops here on a content error, since the lines below dereference objects that the scene has to
  // have built.
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());

  auto* bar = On<Image>("Bar");
  ASSERT_NE(bar, nullptr);
  // The Hud spans the canvas, so the bar's top edge is at 1080 - 10 = 1070 and its bottom at 1070
  // - 40 = 1030.
  EXPECT_EQ(bar->rectTransform().screenRect(), Rect(0, 1030, 1920, 40));
  EXPECT_EQ(bar->fillAmount(), 1);
  EXPECT_EQ(bar->type, Image::Type::Filled);
  EXPECT_EQ(bar->color, Color::red());
  // The tween has playOnEnable false, so alpha still holds the loaded 0.5.
  EXPECT_FLOAT_EQ(On<CanvasGroup>("Hud")->alpha(), 0.5f);
  // Content places a rect by its rect values, not by the object's local pose.
  EXPECT_EQ(Vector2(GameObject::Find("Volume")->transform().position()), Vector2(960, 240));
  EXPECT_EQ(On<Slider>("Volume")->value(), 10);

  EXPECT_TRUE(UiInput::Click(GameObject::Find("Play")));
  // RestartById puts the tween back at its from value within the click, so 0 is read before a
  // frame runs.
  EXPECT_EQ(On<CanvasGroup>("Hud")->alpha(), 0);
  EXPECT_EQ(On<Text>("Label")->text(), "Go!");
  // The tween lasts 0.5 seconds, so 30 frames finish it only if each lasts at least 1/60 second.
  world.RunFrames(30);
  EXPECT_EQ(On<CanvasGroup>("Hud")->alpha(), 1);
}

}  // namespace
