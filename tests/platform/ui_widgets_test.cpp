/*
 * Checks the value rules of the widgets: clamping, rounding, change events and the rect each one
 * needs. Every test gets a new world with one canvas, and Add puts a widget on its own object
 * below it. The slider and scroll tests record each event in a list, so a write that changes
 * nothing shows up as a missing entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/ui/ui.h"

namespace {

struct WidgetFixture : ::testing::Test {
  World world;
  Canvas* canvas;
  WidgetFixture() {
    Screen::SetResolution(1920, 1080);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  template <class T>
  T* Add(const char* name) {
    return GameObject::Create(name, &canvas->transform())->AddComponent<T>();
  }
};

TEST_F(WidgetFixture, SliderClampsAndReportsOnlyChanges) {
  auto* slider = Add<Slider>("Sensitivity");
  slider->maxValue(10);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  struct Step {
    float write;
    float reads;
  };
  // Six writes give three events: the second 5 repeats the first, 20 clamps to the same 10 as 15
  // did, and NaN lands on the 0 that -3 already left.
  const Step steps[] = {{5, 5}, {5, 5}, {15, 10}, {20, 10}, {-3, 0}, {std::nanf(""), 0}};
  for (const Step& s : steps) {
    slider->value(s.write);
    EXPECT_FLOAT_EQ(slider->value(), s.reads) << s.write;
  }
  EXPECT_EQ(changes, (std::vector<float>{5, 10, 0}));

  // Leaves no entry in changes, which is why 4.4 is missing from the final list.
  slider->SetValueWithoutNotify(4.4f);
  EXPECT_FLOAT_EQ(slider->value(), 4.4f);
  // Turning this on rounds the stored value at once and reports it, so 4 is the next entry.
  slider->wholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  slider->value(6.5f);  // halves round to even
  EXPECT_FLOAT_EQ(slider->value(), 6);
  // Narrowing the range reports the clamped value just as a direct write would.
  slider->maxValue(2);  // a smaller range pulls the value in
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
  EXPECT_EQ(changes, (std::vector<float>{5, 10, 0, 4, 6, 2}));
}

TEST_F(WidgetFixture, ImageFillIsClamped) {
  auto* bar = Add<Image>("Bar");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  const std::pair<float, float> cases[] = {
      {0.5f, 0.5f}, {1.5f, 1.f}, {-0.2f, 0.f}, {std::nanf(""), 0.f}, {0.f, 0.f}};
  for (auto [in, out] : cases) {
    bar->fillAmount(in);
    EXPECT_FLOAT_EQ(bar->fillAmount(), out) << in;
  }
}

TEST_F(WidgetFixture, ImageNativeSizeFollowsItsSprite) {
  Texture2D texture(256, 128);
  auto sprite = Sprite::Create(&texture, Rect(0, 0, 64, 32));
  auto* icon = Add<Image>("Icon");
  icon->sprite = sprite.get();
  icon->SetNativeSize();
  EXPECT_EQ(icon->rectTransform().sizeDelta(), Vector2(64, 32));
  // The image does not own its sprite: once the owner lets go, its reference reads as empty.
  sprite.reset();
  EXPECT_FALSE(icon->sprite);
}

TEST_F(WidgetFixture, ScrollListNormalizedPosition) {
  auto* list = Add<ScrollRect>("List");
  RectTransform& view = list->rectTransform();
  view.sizeDelta({400, 300});
  auto* content = GameObject::Create("Content", &view)->AddComponent<RectTransform>();
  // The content hangs from the view's top edge, so scrolling down means a growing anchored y.
  content->anchorMin({0, 1});
  content->anchorMax({1, 1});
  content->pivot({0.5f, 1});
  content->sizeDelta({0, 1300});
  list->content = content;
  list->horizontal = false;
  std::vector<Vector2> changes;
  list->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });

  // Top-aligned content shows its top edge.
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
  // Position 0 is the bottom. The content is 1300 high in a 300 high view, so it moves up by the
  // 1000 that does not fit.
  list->verticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->screenRect().yMin(), view.screenRect().yMin());
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000);
  list->verticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.5f);
  list->verticalNormalizedPosition(0.5f);  // no move, no change
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetFixture, TextShowsItsVisibleCharacters) {
  auto* label = Add<Text>("Task");
  label->text("Find <b>the</b> <color=#ff0000>key</color>");
  EXPECT_EQ(label->visibleText(), "Find the key");
  // With rich text off the tags count as plain characters, so the whole string is visible.
  label->richText = false;
  EXPECT_EQ(label->visibleText(), label->text());
}

TEST_F(WidgetFixture, UiComponentsGiveTheirObjectARect) {
  GameObject* go = GameObject::Create("Plain", &canvas->transform());
  Ref<Transform> plain(&go->transform());
  // Adding a UI component alone swaps the plain transform for a RectTransform, so references taken
  // earlier go empty here too.
  go->AddComponent<Button>();
  EXPECT_NE(dynamic_cast<RectTransform*>(&go->transform()), nullptr);
  EXPECT_FALSE(plain);
}

}  // namespace
