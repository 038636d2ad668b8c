/*
 * Checks object lifetime, searches and the transform hierarchy. A destroyed object reads null
 * through every Ref at once, while its memory stays until a later frame, and searches leave out
 * what is dead or inactive. The tests create objects directly in a live World, so hooks run during
 * the calls themselves, and a Tick is needed only where memory is freed or a scene load takes
 * effect. Holder is the plain component they search for and point at.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace {

class Holder : public Behaviour {
 public:
  // A static outlives the World that its object belonged to, which is what the test of two Worlds
  // in a row depends on.
  static Ref<Holder> _Instance;
  bool stillValidAfterDestroy = false;
  void DestroySelfAndKeepWorking() {
    Destroy(&gameObject());
    // Our own call stack stays valid; every Ref reads null.
    stillValidAfterDestroy = gameObject().name == "Self" && !Ref<Holder>(this);
  }
};
Ref<Holder> Holder::_Instance;

// Exists so that a search for Holder also meets a derived type.
class Special : public Holder {};

TEST(Objects, RefReadsNullAtOnceAfterDestroyWhileTheRunningCallStaysValid) {
  World world;
  auto* h = GameObject::Create("Self")->AddComponent<Holder>();
  Ref<Holder> ref(h);
  Ref<GameObject> objectRef(&h->gameObject());
  ASSERT_TRUE(ref);
  h->DestroySelfAndKeepWorking();
  EXPECT_TRUE(h->stillValidAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_TRUE(ref == nullptr);
  // Going through a dead Ref throws instead of reaching the object, even though its memory has not
  // been freed yet.
  EXPECT_THROW(ref->enabled(), NullReferenceError);
  world.Tick(1 / 60.0);  // memory is freed here; the Ref still reads null
  EXPECT_FALSE(ref);
}

TEST(Objects, SearchesSkipDeadAndInactiveObjectsAndMatchDerivedTypes) {
  World world;
  auto* dead = GameObject::Create("Dead")->AddComponent<Holder>();
  auto* hidden = GameObject::Create("Hidden")->AddComponent<Holder>();
  hidden->gameObject().SetActive(false);
  hidden->gameObject().tag = "Player";
  auto* special = GameObject::Create("Special")->AddComponent<Special>();
  special->gameObject().tag = "Player";
  Destroy(&dead->gameObject());
  EXPECT_EQ(FindObjectOfType<Holder>(), special);
  EXPECT_EQ(FindObjectsOfType<Holder>().size(), 1u);
  // With inactive objects included, the hidden one wins because it was created before Special. The
  // destroyed one, older still, stays out.
  EXPECT_EQ(FindObjectOfType<Holder>(true), hidden);
  // The hidden object carries the same tag and is older, so this result shows that the tag search
  // skips inactive objects.
  EXPECT_EQ(GameObject::FindWithTag("Player"), &special->gameObject());
  EXPECT_EQ(GameObject::Find("Dead"), nullptr);
  special->enabled(false);  // disabled components are still found
  EXPECT_EQ(FindObjectOfType<Holder>(), special);
}

TEST(Objects, StaticsOfOneWorldReadNullInTheNext) {
  {
    World first;
    Holder::_Instance = GameObject::Create("One")->AddComponent<Holder>();
    EXPECT_TRUE(Holder::_Instance);
  }
  World second;
  // Nothing reset the static; it reads null because the World that held its object is gone.
  EXPECT_FALSE(Holder::_Instance);
  EXPECT_EQ(FindObjectOfType<Holder>(), nullptr);
}

TEST(Objects, KeptObjectsSurviveASingleLoadAndComeLastInSearches) {
  World world;
  world.RegisterScene("Next", [] { GameObject::Create("Fresh")->AddComponent<Holder>(); });
  auto* kept = GameObject::Create("Kept")->AddComponent<Holder>();
  GameObject* child = GameObject::Create("KeptChild", &kept->transform());
  DontDestroyOnLoad(child);  // keeps the root, with all below it
  auto* lost = GameObject::Create("Lost")->AddComponent<Holder>();
  Ref<Holder> lostRef(lost);
  SceneManager::LoadScene("Next");
  world.Tick(1 / 60.0);
  EXPECT_FALSE(lostRef);
  EXPECT_TRUE(Ref<Holder>(kept));
  EXPECT_TRUE(Ref<GameObject>(child));
  EXPECT_EQ(FindObjectOfType<Holder>()->gameObject().name, "Fresh");
  // Kept was created long before Fresh and still comes after it in the search order.
  EXPECT_EQ(FindObjectsOfType<Holder>().back(), kept);
}

TEST(Objects, ReparentingKeepsTheWorldPoseAndSiblingOrder) {
  World world;
  GameObject* a = GameObject::Create("A");
  a->transform().position({10, 0, 0});
  a->transform().rotation(Quaternion::Euler(0, 90, 0));
  GameObject* b = GameObject::Create("B");
  b->transform().position({10, 0, 5});
  b->transform().SetParent(&a->transform());
  Vector3 p = b->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  Vector3 local = b->transform().localPosition();
  EXPECT_NEAR(local.x, -5, 1e-4);  // +Z of the world is -X of a parent turned to the east
  GameObject* c = GameObject::Create("C", &a->transform());
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(a->transform().GetChild(0), &c->transform());
  // B was the only child, at index 0, until C was moved in front of it.
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(a->transform().Find("B"), &b->transform());
  // Cycles are refused.
  LogCapture log;
  // B is already a child of A, so this would close a loop. The call logs an error and leaves A a
  // root.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant"));
}

TEST(Objects, ParentingUnderAnInactiveObjectDisables) {
  World world;
  std::vector<std::string> j;
  Recorder* r = AddRecorder("R", j);
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  r->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(r->gameObject().activeInHierarchy());
  // No scene is being built, so R was woken and enabled when it was added. Moving it under a
  // hidden parent disables it within SetParent.
  EXPECT_EQ(j.back(), "R.OnDisable");
}

}  // namespace

namespace {
class WideTransform : public Transform {};

TEST(Objects, ASpecialisedTransformReplacesThePlainOneKeepingPoseAndHierarchy) {
  World world;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = GameObject::Create("Go", &parent->transform());
  GameObject* child = GameObject::Create("Child", &go->transform());
  go->transform().localPosition({1, 2, 3});
  Ref<Transform> old(&go->transform());
  // The new transform takes the place of the old one: it gets the pose, the parent and the
  // children, and a Ref to the old one reads null at once.
  auto* wide = go->AddComponent<WideTransform>();
  EXPECT_EQ(&go->transform(), wide);
  EXPECT_FALSE(old);
  EXPECT_EQ(wide->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(parent->transform().GetChild(0), wide);
  EXPECT_EQ(child->transform().parent(), wide);
  EXPECT_EQ(go->GetComponent<WideTransform>(), wide);
  LogCapture log;
  // An object has one transform, so a second specialised one is refused with null and a log line.
  EXPECT_EQ(go->AddComponent<WideTransform>(), nullptr);
  EXPECT_TRUE(log.Contains("already has"));
}
}  // namespace
