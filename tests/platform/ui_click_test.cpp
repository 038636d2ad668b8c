/*
 * Builds a small UI scene and checks which object a simulated click or raycast reaches, and which
 * reason is logged when a click is refused. A click on an object aims at its centre, so whatever
 * is drawn above that point can block it. Each test or table case makes its own scene with its own
 * World, so changes to one do not leak into the next. Expected coordinates rest on the 1920 by
 * 1080 screen set in the scene's constructor, with the button centred at (960, 540).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/ui/ui.h"

namespace {

// A canvas with an event system and a "Play" button in the middle of the screen.
struct ClickScene {
  World world;
  Canvas* canvas;
  EventSystem* events;
  GameObject* panel;
  Button* button;
  Image* buttonImage;
  int clicks = 0;
  // Recorded inside the click callback, so it shows whether the selection was made before the
  // listeners ran.
  GameObject* selectedDuringClick = nullptr;

  ClickScene() {
    // The resolution comes first because the tests state their points in pixels of this screen.
    Screen::SetResolution(1920, 1080);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The panel has no graphic, so it takes no raycasts itself. It sits between canvas and button
    // so that a case can switch off or group the button's parent.
    panel = GameObject::Create("Panel", &canvas->transform());
    Stretch(*panel->AddComponent<RectTransform>());
    GameObject* go = GameObject::Create("Play", &panel->transform());
    buttonImage = go->AddComponent<Image>();
    // Centred and 200 by 80, the button covers x 860 to 1060 and y 500 to 580; points used
    // elsewhere are chosen to lie inside or outside this area.
    buttonImage->rectTransform().sizeDelta({200, 80});
    button = go->AddComponent<Button>();
    button->onClick.AddListener([this] {
      ++clicks;
      selectedDuringClick = events->currentSelectedGameObject();
    });
  }

  // The anchors go to the parent's corners, and a zero sizeDelta adds nothing to that span, so the
  // rectangle matches its parent.
  static void Stretch(RectTransform& r) {
    r.anchorMin({0, 0});
    r.anchorMax({1, 1});
    r.sizeDelta({0, 0});
  }

  // A full-screen image under `parent`, drawn after what is already there.
  Image* Cover(const char* name, Transform& parent) {
    // A new child becomes the last sibling, which puts it on top of the panel when the parent is
    // the canvas.
    auto* image = GameObject::Create(name, &parent)->AddComponent<Image>();
    Stretch(image->rectTransform());
    return image;
  }

  // The order decides what is on top, not the time of creation: with -1, a canvas made after the
  // scene's own still lies below it.
  Canvas* OtherCanvas(const char* name, int order) {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
};

struct ClickCase {
  const char* name;
  std::function<void(ClickScene&)> setup;
  const char* refusal;  // null: the click reaches the button
};

// Each case changes one thing in a working scene, so the logged reason can be traced to that
// change. Cases without a reason guard the other side: covers that look as if they block but must
// let the click through.
TEST(UiClick, AClickReachesOnlyAnActiveInteractableUncoveredButton) {
  const ClickCase cases[] = {
      {"plain button", [](ClickScene&) {}, nullptr},
      {"inactive", [](ClickScene& s) { s.button->gameObject().SetActive(false); },
       "it is inactive"},
      {"inactive parent", [](ClickScene& s) { s.panel->SetActive(false); }, "it is inactive"},
      {"button component disabled", [](ClickScene& s) { s.button->enabled(false); },
       "its button is disabled"},
      {"not interactable", [](ClickScene& s) { s.button->interactable = false; },
       "it is not interactable"},
      {"group not interactable",
       [](ClickScene& s) { s.panel->AddComponent<CanvasGroup>()->interactable = false; },
       "a canvas group above it is not interactable"},
      {"group lets raycasts through",
       [](ClickScene& s) { s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       "a canvas group above it does not block raycasts"},
      {"covered by a later sibling", [](ClickScene& s) { s.Cover("Cover", s.canvas->transform()); },
       "it is covered by 'Cover'"},
      {"cover that takes no raycasts",
       [](ClickScene& s) { s.Cover("Cover", s.canvas->transform())->raycastTarget = false; },
       nullptr},
      {"cover under a group that lets raycasts through",
       [](ClickScene& s) {
         // The cover's image still takes raycasts; the group on the same object switches them off,
         // so the button below is reached.
         s.Cover("Cover", s.canvas->transform())
             ->gameObject()
             .AddComponent<CanvasGroup>()
             ->blocksRaycasts = false;
       },
       nullptr},
      {"cover drawn below",
       [](ClickScene& s) {
         // As first sibling the cover is drawn before the panel and so lies beneath the button.
         s.Cover("Cover", s.canvas->transform())->transform().SetAsFirstSibling();
       },
       nullptr},
      {"cover on a higher canvas",
       [](ClickScene& s) { s.Cover("Overlay", s.OtherCanvas("Top", 1)->transform()); },
       "it is covered by 'Overlay'"},
      {"cover on a lower canvas made later",
       [](ClickScene& s) { s.Cover("Backdrop", s.OtherCanvas("Bottom", -1)->transform()); },
       nullptr},
      {"its own label on top",
       [](ClickScene& s) {
         // The label is a child of the button and drawn over it. A hit on it counts for the
         // button, not as a cover.
         auto* label = GameObject::Create("Label", &s.button->transform())->AddComponent<Text>();
         label->text("Play");
       },
       nullptr},
      {"its graphic takes no raycasts", [](ClickScene& s) { s.buttonImage->raycastTarget = false; },
       "nothing at its centre takes raycasts"},
      {"off the screen",
       [](ClickScene& s) {
         // The offset is added to the centre of the screen: 960 + 5000 = 5960, which is the x in
         // the expected message.
         s.button->rectTransform().anchoredPosition({5000, 0});
       },
       "its centre (5960, 540) is off the screen"},
      {"canvas disabled", [](ClickScene& s) { s.canvas->enabled(false); },
       "its canvas is disabled"},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClickScene scene;
    c.setup(scene);
    // Capture starts after setup, so only messages from the click itself are checked.
    LogCapture log;
    bool delivered = UiInput::Click(scene.button->gameObject());
    if (c.refusal) {
      EXPECT_FALSE(delivered);
      EXPECT_EQ(scene.clicks, 0);
      EXPECT_TRUE(log.Contains("click on 'Play' refused: " + std::string(c.refusal)))
          << (log.Texts().empty() ? "" : log.Texts().front());
      // A refused click must leave the selection alone as well as the listeners.
      EXPECT_EQ(scene.events->currentSelectedGameObject(), nullptr);
    } else {
      EXPECT_TRUE(delivered);
      EXPECT_EQ(scene.clicks, 1);
      // Selection comes before the callback, so the listener already sees its own button selected.
      EXPECT_EQ(scene.selectedDuringClick, &scene.button->gameObject());
      EXPECT_FALSE(log.Contains("refused"));
    }
  }
}

// Selection depends on the event system, but delivery does not: the listener still runs and finds
// nothing selected.
TEST(UiClick, AClickWithoutAnEventSystemStillReachesTheButton) {
  ClickScene scene;
  Destroy(scene.events->gameObject());
  EXPECT_TRUE(UiInput::Click(scene.button->gameObject()));
  EXPECT_EQ(scene.clicks, 1);
  EXPECT_EQ(scene.selectedDuringClick, nullptr);
}

// The sign's centre is at 960 + 500 = 1460, clear of the button. It takes the raycast but has no
// button, which is a different refusal from the empty point (100, 100), where only the graphicless
// panel lies. The last click shows that a click by point respects interactable just as a click by
// object does.
TEST(UiClick, ClickAtAScreenPoint) {
  ClickScene scene;
  auto* sign = GameObject::Create("Sign", &scene.canvas->transform())->AddComponent<Image>();
  sign->rectTransform().anchoredPosition({500, 0});
  LogCapture log;

  EXPECT_TRUE(UiInput::ClickAt({960, 540}));
  EXPECT_EQ(scene.clicks, 1);
  EXPECT_FALSE(UiInput::ClickAt({1460, 540}));
  EXPECT_TRUE(log.Contains("refused: 'Sign' is not a button"));
  EXPECT_FALSE(UiInput::ClickAt({100, 100}));
  EXPECT_TRUE(log.Contains("refused: nothing there takes raycasts"));
  scene.button->interactable = false;
  EXPECT_FALSE(UiInput::ClickAt({960, 540}));
  EXPECT_TRUE(log.Contains("'Play' is not interactable"));
  EXPECT_EQ(scene.clicks, 1);
}

// The toggle starts on, so two clicks report false and then true. The silent change afterwards
// alters the state but adds no third entry. The image gives the toggle something to hit, and the
// offset of 300 keeps it clear of the button.
TEST(UiClick, AToggleFlipsOnClick) {
  ClickScene scene;
  auto* go = GameObject::Create("Sound", &scene.canvas->transform());
  go->AddComponent<Image>()->rectTransform().anchoredPosition({0, 300});
  auto* toggle = go->AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  EXPECT_TRUE(UiInput::Click(*go));
  EXPECT_TRUE(UiInput::Click(*go));
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle->isOn());
}

// Keeps the order of the hits, which the raycast tests compare along with the names.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> out;
  for (const RaycastResult& h : hits) out.push_back(h.gameObject->name);
  return out;
}

// Canvas order decides first, then hierarchy: a child lies above its parent and a later sibling
// above an earlier one. The disabled image is left out, and the panel has no graphic to hit.
TEST(UiRaycast, HitsComeTopMostFirst) {
  ClickScene scene;
  Image* back = scene.Cover("Back", scene.canvas->transform());
  Image* front = scene.Cover("Front", scene.canvas->transform());
  scene.Cover("FrontChild", front->transform());
  auto* top =
      GameObject::Create("Badge", &scene.OtherCanvas("Top", 2)->transform())->AddComponent<Image>();
  GameObject::Create("Hidden", &back->transform())->AddComponent<Image>()->enabled(false);

  EventSystem* es = EventSystem::current();
  ASSERT_EQ(es, scene.events);
  auto hits = es->RaycastAll(Vector2(960, 540));
  EXPECT_EQ(Names(hits),
            (std::vector<std::string>{"Badge", "FrontChild", "Front", "Back", "Play"}));
  EXPECT_EQ(hits.front().graphic.get(), top);
  EXPECT_EQ(hits.front().index, 0);
  // Two covers fill the screen, so an empty result can only come from the bounds. Valid x runs
  // from 0 to 1919; the width itself is already outside.
  EXPECT_TRUE(es->RaycastAll(Vector2(-1, 540)).empty());
  EXPECT_TRUE(es->RaycastAll(Vector2(1920, 540)).empty());
}

// The view spans x 910 to 1010, while its row reaches from 460 to 1460. The point at 1300 is
// inside the row but outside the view, so the row is not hit there, and the button ends at 1060.
// The view has no graphic and so is not listed itself.
TEST(UiRaycast, AMaskClipsWhatLiesBelowIt) {
  ClickScene scene;
  auto* view = GameObject::Create("View", &scene.canvas->transform());
  view->AddComponent<RectMask2D>()->rectTransform().sizeDelta({100, 100});
  auto* row = GameObject::Create("Row", &view->transform())->AddComponent<Image>();
  row->rectTransform().sizeDelta({1000, 20});
  EXPECT_EQ(Names(scene.events->RaycastAll(Vector2(960, 540))),
            (std::vector<std::string>{"Row", "Play"}));
  EXPECT_EQ(Names(scene.events->RaycastAll(Vector2(1300, 540))), std::vector<std::string>{});
}

}  // namespace
