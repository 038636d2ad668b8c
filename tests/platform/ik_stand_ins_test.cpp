#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/ik/debug_lines.h"
#include "platform/ik/full_body_biped_ik.h"
#include "platform/ik/grounders.h"
#include "platform/ik/hand_poser.h"
#include "platform/ik/look_at_ik.h"

namespace {

TEST(FullBodyBipedIK, EachEffectorAndLimbKeepsItsOwnSettings) {
  World world;
  auto* ik = GameObject::Create("Rig")->AddComponent<FullBodyBipedIK>();
  GameObject* grip = GameObject::Create("Grip");
  // GetEffector returns a reference into the component, so what is written here must be seen by
  // later lookups.
  IKEffector& left = ik->GetEffector(FullBodyBipedEffector::LeftHand);
  left.target = Ref<Transform>(&grip->transform());
  left.positionWeight = 1;
  ik->GetEffector(FullBodyBipedEffector::RightHand).rotationWeight = 0.5f;
  ik->GetBendConstraint(FullBodyBipedChain::RightArm).weight = 1;

  EXPECT_EQ(ik->GetEffector(FullBodyBipedEffector::LeftHand).target.get(), &grip->transform());
  // The left hand was given a position weight only and the right hand a rotation weight only, so
  // the zeros here and below show that neither reached the other.
  EXPECT_FLOAT_EQ(ik->GetEffector(FullBodyBipedEffector::LeftHand).rotationWeight, 0);
  EXPECT_FLOAT_EQ(ik->GetEffector(FullBodyBipedEffector::RightHand).rotationWeight, 0.5f);
  EXPECT_FLOAT_EQ(ik->GetEffector(FullBodyBipedEffector::RightHand).positionWeight, 0);
  EXPECT_FLOAT_EQ(ik->GetBendConstraint(FullBodyBipedChain::LeftArm).weight, 0);
  EXPECT_FLOAT_EQ(ik->GetBendConstraint(FullBodyBipedChain::RightArm).weight, 1);
}

TEST(FullBodyBipedIK, AnIndexOutsideTheEnumerationIsLoggedOnceAndHarmless) {
  World world;
  auto* ik = GameObject::Create("Rig")->AddComponent<FullBodyBipedIK>();
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    // A value outside the enumeration still yields a usable reference, but writing to it must not
    // change a real effector, which the loop at the end checks one by one.
    IKEffector& bad = ik->GetEffector(static_cast<FullBodyBipedEffector>(42));
    bad.positionWeight = 1;
  }
  ik->GetBendConstraint(static_cast<FullBodyBipedChain>(-1)).weight = 1;
  // Three bad lookups, two for effectors and one for a bend constraint, share one log line for the
  // component.
  EXPECT_EQ(log.Count("FullBodyBipedIK on \"Rig\""), 1u);
  for (auto e : EnumNames<FullBodyBipedEffector>::values)
    EXPECT_FLOAT_EQ(ik->GetEffector(e.first).positionWeight, 0) << e.second;
}

TEST(LookAtIK, LooksAtItsTargetElseAtThePoint) {
  World world;
  auto* look = GameObject::Create("Head")->AddComponent<LookAtIK>();
  GameObject* player = GameObject::Create("Player");
  player->transform().position({1, 2, 3});
  // Set before the target so that there is a point to return to. The target wins while it exists,
  // and the point must survive being overridden.
  look->SetTarget(Vector3(0, 1, 5));
  EXPECT_EQ(look->LookPosition(), Vector3(0, 1, 5));
  look->SetTarget(&player->transform());
  EXPECT_EQ(look->LookPosition(), Vector3(1, 2, 3));
  // The position is read with no frame between, so the destroyed target must stop counting at
  // once.
  Destroy(player);
  EXPECT_EQ(look->LookPosition(), Vector3(0, 1, 5));
}

TEST(IKRegistry, DesignerFieldsAreRegisteredWithTheirBases) {
  const struct {
    const char* type;
    const char* field;
  } cases[] = {{"LookAtIK", "weight"},          {"LookAtIK", "target"},
               {"FullBodyBipedIK", "weight"},   {"HandPoser", "poseRoot"},
               {"GrounderFBBIK", "weight"},     {"GrounderFBBIK", "ik"},
               {"GrounderQuadruped", "weight"}, {"GrounderIK", "weight"}};
  // Types and fields are looked up by text, so renaming a field without its registration fails
  // here.
  for (const auto& c : cases) {
    const TypeDescriptor* d = TypeRegistry::Get().Find(c.type);
    ASSERT_NE(d, nullptr) << c.type;
    EXPECT_NE(d->FindField(c.field), nullptr) << c.type << "." << c.field;
  }
  World world;
  GameObject* cat = GameObject::Create("Cat");
  cat->AddComponent<GrounderQuadruped>();
  // Asks for the base type, so the lookup must also match components derived from it.
  EXPECT_NE(cat->GetComponent<FootGrounder>(), nullptr);
}

TEST(DebugLines, DroppedUnlessRecording) {
  World world;
  DebugDraw::Ray({0, 1, 0}, {0, -1, 0}, Color::green());
  EXPECT_TRUE(DebugDraw::Lines().empty());
  DebugDraw::Record(true);
  // A ray takes a start and a direction, not an end: (0, 1, 0) plus (0, -1, 0) gives the end point
  // (0, 0, 0) checked below.
  DebugDraw::Ray({0, 1, 0}, {0, -1, 0}, Color::red(), 0.5f);
  DebugDraw::Line({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(DebugDraw::Lines().size(), 2u);
  EXPECT_EQ(DebugDraw::Lines()[0].to, Vector3(0, 0, 0));
  EXPECT_EQ(DebugDraw::Lines()[0].color, Color::red());
  EXPECT_FLOAT_EQ(DebugDraw::Lines()[0].duration, 0.5f);
  DebugDraw::Record(false);
  DebugDraw::Line({0, 0, 0}, {1, 0, 0});
  // The two lines recorded earlier are gone as well, so stopping also empties the list.
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
