/*
 * Checks how anchors, pivot, size and anchored position turn into screen pixels, and back again
 * when the transform itself is moved. The fixture sets a 1920 x 1080 screen and a root canvas, and
 * Element hangs rects below it. Expected numbers are in pixels with the origin at the bottom left
 * and y going up. The later tests change something after the first layout, such as a parent's
 * size, the resolution or the parent itself, and check which values stay and which are worked out
 * anew.
 */
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/ui/ui.h"

namespace {

struct LayoutFixture : ::testing::Test {
  World world;
  Canvas* canvas = nullptr;

  LayoutFixture() {
    // The expected pixels in the tests rest on this size, so it is set before the canvas is made.
    Screen::SetResolution(1920, 1080);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }

  // Without a parent the element goes directly under the canvas. A new rect is 100 x 100 with
  // anchors and pivot at the centre, which tests that leave those values alone rely on.
  RectTransform& Element(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : &canvas->transform());
    return *go->AddComponent<RectTransform>();
  }
};

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct AnchorCase {
  const char* name;
  // An axis is anchor span times parent size, plus sizeDelta. For the margins case the width is
  // 1920 - 40 = 1880, the pivot is at 960 - 10 = 950, and the left edge is at 950 - 1880 / 2 = 10.
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect screen;
  Vector2 pivotOnScreen;
};

TEST_F(LayoutFixture, AnchoredRectsOnAFullHdScreen) {
  const AnchorCase cases[] = {
      {"centred default",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 100},
       {0, 0},
       {910, 490, 100, 100},
       {960, 540}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {200, 50},
       {10, 20},
       {10, 20, 200, 50},
       {10, 20}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {300, 100},
       {-20, -30},
       {1600, 950, 300, 100},
       {1900, 1050}},
      {"stretched over the screen",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {0, 0, 1920, 1080},
       {960, 540}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-40, -60},
       {-10, -10},
       {10, 20, 1880, 1020},
       {950, 530}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {0, 960, 1920, 120}, {960, 1080}},
  };
  // The cases share one canvas as siblings, so a rect must not depend on the siblings made before
  // it.
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& r = Element(c.name);
    r.anchorMin(c.anchorMin);
    r.anchorMax(c.anchorMax);
    r.pivot(c.pivot);
    r.sizeDelta(c.sizeDelta);
    r.anchoredPosition(c.anchoredPosition);
    ExpectRect(r.screenRect(), c.screen);
    // The plain transform reads the same screen pixel, without asking the rect.
    Transform& plain = r;
    EXPECT_FLOAT_EQ(plain.position().x, c.pivotOnScreen.x);
    EXPECT_FLOAT_EQ(plain.position().y, c.pivotOnScreen.y);
  }
}

TEST_F(LayoutFixture, CanvasCoversTheScreen) {
  RectTransform& root = canvas->rectTransform();
  ExpectRect(root.screenRect(), {0, 0, 1920, 1080});
  EXPECT_EQ(root.sizeDelta(), Vector2(1920, 1080));
  EXPECT_TRUE(canvas->isRootCanvas());
}

TEST_F(LayoutFixture, ChildRectsComposeUpTheHierarchy) {
  RectTransform& panel = Element("Panel");
  panel.anchorMin({0, 0});
  panel.anchorMax({0, 0});
  panel.pivot({0, 0});
  panel.sizeDelta({400, 200});
  panel.anchoredPosition({100, 100});
  RectTransform& icon = Element("Icon", &panel);
  icon.anchorMin({1, 1});
  icon.anchorMax({1, 1});
  icon.sizeDelta({40, 40});
  icon.anchoredPosition({-30, -30});
  // The panel's top-right corner is at (500, 300), which puts the icon's pivot at (470, 270); half
  // of 40 less on each axis gives (450, 250).
  ExpectRect(icon.screenRect(), {450, 250, 40, 40});
  // The local rect is measured from the icon's own pivot, so a centred pivot gives -20 on both
  // axes.
  EXPECT_EQ(icon.rect(), Rect(-20, -20, 40, 40));
}

TEST_F(LayoutFixture, ResizingAParentMovesItsAnchoredChildren) {
  RectTransform& panel = Element("Panel");
  panel.sizeDelta({400, 200});
  RectTransform& corner = Element("Corner", &panel);
  corner.anchorMin({1, 1});
  corner.anchorMax({1, 1});
  corner.sizeDelta({10, 10});
  // Resized after the corner is placed, so the corner has to follow: half of 600 x 400 is (300,
  // 200) from the panel's centre.
  panel.sizeDelta({600, 400});
  EXPECT_EQ(Vector2(corner.position()), Vector2(960 + 300, 540 + 200));
  EXPECT_EQ(corner.anchoredPosition(), Vector2(0, 0));
}

TEST_F(LayoutFixture, AScreenResolutionChangeRelaysEveryCanvas) {
  RectTransform& bar = Element("Bar");
  bar.anchorMin({0, 1});
  bar.anchorMax({1, 1});
  bar.pivot({0.5f, 1});
  bar.sizeDelta({0, 100});
  Screen::SetResolution(1280, 720);
  // screenRect gives the new layout before a frame has run, with the bottom edge at 720 - 100 =
  // 620; the plain position is compared only after the tick.
  ExpectRect(bar.screenRect(), {0, 620, 1280, 100});
  world.Tick(1 / 60.0);  // the frame's input step lays the canvases out again
  EXPECT_EQ(Vector2(static_cast<Transform&>(bar).position()), Vector2(640, 720));
}

TEST_F(LayoutFixture, MovingTheTransformItselfUpdatesTheAnchoredPosition) {
  RectTransform& r = Element("Moved");
  static_cast<Transform&>(r).position(Vector3(1000, 600, 0));
  // The anchor point is the screen centre, so the offset is 1000 - 960 = 40 and 600 - 540 = 60.
  EXPECT_EQ(r.anchoredPosition(), Vector2(40, 60));
  ExpectRect(r.screenRect(), {950, 550, 100, 100});
}

TEST_F(LayoutFixture, ReparentingKeepsTheScreenPlaceOrTheAnchoredPlace) {
  RectTransform& left = Element("Left");
  left.anchorMin({0, 0.5f});
  left.anchorMax({0, 0.5f});
  left.sizeDelta({200, 200});
  left.anchoredPosition({150, 0});
  RectTransform& right = Element("Right");
  right.anchorMin({1, 0.5f});
  right.anchorMax({1, 0.5f});
  right.sizeDelta({200, 200});
  right.anchoredPosition({-150, 0});

  RectTransform& kept = Element("KeepsScreen", &left);
  kept.anchoredPosition({10, 0});
  // Passing true keeps the screen place: the pivot stays at x = 150 + 10 = 160, and measured from
  // the new parent's centre at 1770 that is -1610.
  kept.SetParent(&right, true);
  ExpectRect(kept.screenRect(), {110, 490, 100, 100});
  EXPECT_EQ(kept.anchoredPosition(), Vector2(-1610, 0));

  RectTransform& local = Element("KeepsAnchors", &left);
  local.anchoredPosition({10, 0});
  // Passing false keeps the offset instead, so the pivot jumps to 1770 + 10 = 1780 and the left
  // edge to 1730.
  local.SetParent(&right, false);
  EXPECT_EQ(local.anchoredPosition(), Vector2(10, 0));
  ExpectRect(local.screenRect(), {1730, 490, 100, 100});
}

TEST_F(LayoutFixture, AddingARectReplacesThePlainTransform) {
  GameObject* go = GameObject::Create("Widget", &canvas->transform());
  GameObject* child = GameObject::Create("Child", &go->transform());
  // Adding the rect ends the old transform, which this reference shows by turning false. A raw
  // Transform pointer kept across that call would dangle, while the links to parent and child are
  // carried over.
  Ref<Transform> plain(&go->transform());
  auto* rect = go->AddComponent<RectTransform>();
  EXPECT_EQ(&go->transform(), rect);
  EXPECT_FALSE(plain);
  EXPECT_EQ(child->transform().parent(), rect);
  EXPECT_EQ(rect->parent(), &canvas->transform());
}

TEST_F(LayoutFixture, OffsetsAndSizeWithCurrentAnchors) {
  RectTransform& r = Element("Stretch");
  r.anchorMin({0, 0});
  r.anchorMax({1, 1});
  // Offsets run from each anchor corner to the matching rect corner, so a negative offsetMax pulls
  // the top right inwards: 1920 - 10 - 30 = 1880 wide.
  r.offsetMin({10, 20});
  r.offsetMax({-30, -40});
  ExpectRect(r.screenRect(), {10, 20, 1880, 1020});
  EXPECT_EQ(r.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(r.offsetMax(), Vector2(-30, -40));
  // The anchors stay stretched, so a width of 1000 has to come from a sizeDelta x of 1000 - 1920 =
  // -920.
  r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 1000);
  EXPECT_FLOAT_EQ(r.rect().width, 1000);
}

}  // namespace
