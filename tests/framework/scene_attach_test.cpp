// Attaching and turning objects from the scene: the bone child, the carrying volume, aligning
// and the looking volume.
#include <gtest/gtest.h>

#include <string>

#include "characters/action_rig.h"
#include "framework/Align.h"
#include "framework/LookAtTrigger.h"
#include "framework/MakeBoneChild.h"
#include "framework/MakeChildEvent.h"
#include "platform/physics/box_collider.h"
#include "support/expect_vector.h"

using action_test::ActionRig;

namespace {

// Makes a parentless object with a collider, ready to be handed straight to OnTriggerEnter or
// OnTriggerExit, so no physics step has to bring the two together.
Collider& Entrant(const std::string& name, const std::string& tag, const Vector3& at) {
  GameObject* go = GameObject::Create(name);
  go->tag = tag;
  go->transform().position(at);
  return *go->AddComponent<BoxCollider>();
}

// A root object gives "-", so a failed comparison prints a name instead of reading through a null
// parent.
std::string ParentOf(const Transform& t) {
  return t.parent() ? t.parent()->gameObject().name : "-";
}

// The hand is turned 90 degrees about z, so its own up axis points along world -x and the offset
// (0, 0.1, 0) becomes (-0.1, 0, 0). An offset added along the world axes would end up above the
// hand and fail.
TEST(MakeBoneChild, SitsOnTheBoneAtTheOffsetAlongTheBonesOwnAxes) {
  ActionRig rig;
  rig.rightHand->rotation(Quaternion::Euler(0, 0, 90));
  GameObject* cup = GameObject::Create("Cup");
  auto* child = cup->AddComponent<_Vantle::MakeBoneChild>();
  child->IsPlayer = true;
  child->BoneToFollow = HumanBodyBones::RightHand;
  // The Offset object has no parent, so its world position is the plain offset vector itself.
  child->PositionRef = &GameObject::Create("Offset")->transform();
  child->PositionRef->position(Vector3(0, 0.1f, 0));
  child->MakeChild();

  EXPECT_EQ(ParentOf(cup->transform()), "RightHand");
  ExpectNear(cup->transform().position(),
             rig.rightHand->position() + rig.rightHand->rotation() * Vector3(0, 0.1f, 0), 1e-5f,
             "0.1 up the bone");
  EXPECT_TRUE(cup->transform().rotation() == rig.rightHand->rotation());
}

// PositionRef is left unset. The call has to give up before re-parenting the cup, and report it in
// one log line.
TEST(MakeBoneChild, WithoutItsOffsetItStaysWhereItIsAndSaysSo) {
  ActionRig rig;
  LogCapture log;
  GameObject* cup = GameObject::Create("Cup");
  auto* child = cup->AddComponent<_Vantle::MakeBoneChild>();
  child->IsPlayer = true;
  child->MakeChild();
  EXPECT_EQ(ParentOf(cup->transform()), "-");
  EXPECT_EQ(log.Count("MakeBoneChild.MakeChild: no PositionRef"), 1u);
}

TEST(MakeChildEvent, CarriesEveryTaggedEntrantUntilItLeaves) {
  World world;
  GameObject* cart = GameObject::Create("Cart");
  auto* carrier = cart->AddComponent<MakeChildEvent>();
  int entries = 0, exits = 0;
  carrier->OnTriggerEnterEvent.AddListener([&] { ++entries; });
  carrier->OnTriggerExitEvent.AddListener([&] { ++exits; });
  Collider& first = Entrant("First", "Player", Vector3(1, 0, 0));
  Collider& second = Entrant("Second", "Player", Vector3(-1, 0, 0));
  Collider& crate = Entrant("Crate", "Untagged", Vector3(0, 0, 1));

  // Three objects enter but two carry the Player tag, so the count stops at 2 and the crate stays
  // a root object.
  for (Collider* c : {&first, &second, &crate}) carrier->OnTriggerEnter(*c);
  EXPECT_EQ(ParentOf(first.transform()), "Cart");
  EXPECT_EQ(ParentOf(second.transform()), "Cart");
  EXPECT_EQ(ParentOf(crate.transform()), "-");
  EXPECT_EQ(entries, 2);

  // The cart stood at the origin when First entered at (1, 0, 0), so moving the cart 5 along z has
  // to bring it to (1, 0, 5).
  cart->transform().position(Vector3(0, 0, 5));
  EXPECT_EQ(first.transform().position(), Vector3(1, 0, 5)) << "carried along";
  // Second is still inside when First leaves. A carrier that remembered a single passenger, or
  // released its whole set on one exit, would fail the checks that follow.
  carrier->OnTriggerExit(first);
  EXPECT_EQ(ParentOf(first.transform()), "-");
  EXPECT_EQ(first.transform().position(), Vector3(1, 0, 5)) << "left where it was carried";
  EXPECT_EQ(ParentOf(second.transform()), "Cart");
  EXPECT_EQ(exits, 1);
}

// The holder stands at x = 3 to tell world from local: writing the target's (1, 2, 3) as a local
// position would put the box at x = 4.
TEST(Align, TakesTheTargetsWorldPoseAndLetsGoOfItsParent) {
  World world;
  GameObject* holder = GameObject::Create("Holder");
  holder->transform().position(Vector3(3, 0, 0));
  GameObject* box = GameObject::Create("Box", &holder->transform());
  auto* align = box->AddComponent<_Vantle::Align>();
  Transform& spot = GameObject::Create("Spot")->transform();
  spot.SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 45, 0));

  align->AlignTransform(&spot);
  ExpectNear(box->transform().position(), Vector3(1, 2, 3), 1e-5f, "aligned");
  // Under the holder the box has the local position (-2, 2, 3). Detaching must convert it back to
  // world space, or the box would jump there.
  align->UnParent();
  EXPECT_EQ(ParentOf(box->transform()), "-");
  ExpectNear(box->transform().position(), Vector3(1, 2, 3), 1e-5f, "the world pose stays");
}

// The looker stands at (10, 0, 10), where the two headings differ clearly. From the volume at the
// origin to the hero at (5, 3, 0) it is 90 degrees; from the looker itself it would be about 207.
TEST(LookAtTrigger, TurnsLookersByTheHeadingFromTheVolumeNotFromThemselves) {
  World world;
  GameObject* volume = GameObject::Create("Volume");
  auto* look = volume->AddComponent<LookAtTrigger>();
  Transform& looker = GameObject::Create("Looker")->transform();
  looker.position(Vector3(10, 0, 10));
  look->Looker.push_back(&looker);
  int entries = 0;
  look->OnTriggerEnterEvent.AddListener([&] { ++entries; });
  world.RunFrames(1);  // a 1/60 s frame: the turn is whole

  // Up and to the right of the volume: heading 90 degrees, pitch dropped.
  look->OnTriggerEnter(Entrant("Hero", "Player", Vector3(5, 3, 0)));
  EXPECT_NEAR(looker.eulerAngles().y, 90.f, 1e-3f);
  EXPECT_NEAR(looker.eulerAngles().x, 0.f, 1e-3f);
  EXPECT_EQ(entries, 1);

  // The cat is on the opposite side, at heading 270. Had its tag been accepted, the looker would
  // have turned away from 90 and the count would be 2.
  look->OnTriggerEnter(Entrant("Cat", "Untagged", Vector3(-5, 0, 0)));
  EXPECT_NEAR(looker.eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(entries, 1);
}

}  // namespace
