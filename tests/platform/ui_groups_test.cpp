/*
 * Checks how canvas groups combine along a parent chain and how a group stores its own alpha. The
 * table test builds a fresh three-level tree for each case, lets the case change it, then asks for
 * the effective values at the leaf. Alphas multiply, while one false flag on an enabled ancestor
 * is enough to make the result false, unless ignoreParentGroups cuts the chain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core.h"
#include "platform/ui/ui.h"

namespace {

// Root (group) > Middle (group) > Leaf (optionally its own group).
struct GroupTree {
  CanvasGroup* root;
  CanvasGroup* middle;
  GameObject* leaf;

  // GameObject::Create is given no world here, so a World must be alive before a tree is built.
  GroupTree() {
    GameObject* r = GameObject::Create("Root");
    root = r->AddComponent<CanvasGroup>();
    GameObject* m = GameObject::Create("Middle", &r->transform());
    middle = m->AddComponent<CanvasGroup>();
    leaf = GameObject::Create("Leaf", &m->transform());
  }
};

struct GroupCase {
  const char* name;
  std::function<void(GroupTree&)> setup;
  float alpha;
  bool interactable;
  bool blocksRaycasts;
};

TEST(UiGroups, EffectiveValuesMultiplyDownTheHierarchy) {
  const GroupCase cases[] = {
      {"no settings", [](GroupTree&) {}, 1.f, true, true},
      {"alphas multiply",
       [](GroupTree& t) {
         t.root->alpha(0.5f);
         t.middle->alpha(0.4f);
       },
       0.2f, true, true},
      {"a parent that is not interactable", [](GroupTree& t) { t.root->interactable = false; }, 1.f,
       false, true},
      {"a parent that does not block raycasts",
       [](GroupTree& t) { t.middle->blocksRaycasts = false; }, 1.f, true, false},
      {"a disabled group has no effect",
       [](GroupTree& t) {
         t.middle->alpha(0.f);
         t.middle->interactable = false;
         // A disabled group counts as absent; while enabled, this one would make the leaf read
         // alpha 0 and not interactable.
         t.middle->enabled(false);
       },
       1.f, true, true},
      {"a leaf group multiplies in",
       [](GroupTree& t) {
         t.root->alpha(0.5f);
         t.leaf->AddComponent<CanvasGroup>()->alpha(0.5f);
       },
       0.25f, true, true},
      {"ignoreParentGroups stops at the leaf",
       [](GroupTree& t) {
         t.root->alpha(0.5f);
         t.root->interactable = false;
         t.middle->blocksRaycasts = false;
         auto* own = t.leaf->AddComponent<CanvasGroup>();
         own->alpha(0.8f);
         // Cuts off root and middle for alpha and both flags alike, so the leaf keeps 0.8 instead
         // of 0.8 * 0.5 = 0.4.
         own->ignoreParentGroups = true;
       },
       0.8f, true, true},
      {"ignoreParentGroups in the middle still takes the middle",
       [](GroupTree& t) {
         t.root->alpha(0.5f);
         t.root->interactable = false;
         t.middle->alpha(0.5f);
         // The flag drops only what lies above it: the result is the middle's own 0.5, not 0.5 *
         // 0.5 = 0.25.
         t.middle->ignoreParentGroups = true;
       },
       0.5f, true, true},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GroupTree tree;
    c.setup(tree);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*tree.leaf), c.alpha);
    EXPECT_EQ(CanvasGroup::InteractableAt(*tree.leaf), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(*tree.leaf), c.blocksRaycasts);
  }
}

TEST(UiGroups, AlphaIsClampedToTheUnitRange) {
  World world;
  auto* group = GameObject::Create("Group")->AddComponent<CanvasGroup>();
  // A NaN would spread through a product of alphas, so it is stored as 0.
  const std::pair<float, float> cases[] = {
      {0.3f, 0.3f}, {1.5f, 1.f}, {-0.5f, 0.f}, {std::nanf(""), 0.f}};
  for (auto [in, out] : cases) {
    group->alpha(in);
    EXPECT_FLOAT_EQ(group->alpha(), out) << in;
  }
}

}  // namespace
