/*
 * Checks small stateless helpers for choosing, turning, aligning, damping and finding the nearest
 * transform, and then a numeric range with random picks. Pure arithmetic is called directly, while
 * tests that need transforms or the random source first create a World. Edge inputs get the most
 * attention: null references, ties, an empty list, infinite or negative rates and both ends of the
 * range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/MinMax.h"
#include "framework/VantleMethods.h"
#include "platform/core.h"
#include "platform/math/random.h"

using _Vantle::_VantleMethods;

namespace {

TEST(VantleMethods, BoolConditionPicksByFlagAlsoForAbsentReferences) {
  EXPECT_EQ(_VantleMethods::BoolCondition(true, 1.5f, 2.5f), 1.5f);
  EXPECT_EQ(_VantleMethods::BoolCondition(false, 1.5f, 2.5f), 2.5f);
  int value = 3;
  // The type is spelled out because nullptr and &value would not deduce to one common type. A null
  // choice comes back as null and is not replaced by the other argument.
  EXPECT_EQ(_VantleMethods::BoolCondition<int*>(false, &value, nullptr), nullptr);
  EXPECT_EQ(_VantleMethods::BoolCondition<int*>(true, &value, nullptr), &value);
}

TEST(VantleMethods, LookAtTurnsAboutTheVerticalOnly) {
  World world;
  Transform& t = GameObject::Create("T")->transform();
  struct Case {
    Vector3 target;
    float expectedYaw;
  };
  // Yaw is measured from +z towards +x, so a target on +x gives 90 and one on -x gives 270.
  // Heights of 1 and -3 change nothing, and pitch and roll stay 0.
  for (Case c : {Case{{0, 0, 5}, 0}, Case{{1, 0, 0}, 90}, Case{{1, 1, 0}, 90},
                 Case{{-1, -3, 0}, 270}, Case{{0, 1, -1}, 180}}) {
    _VantleMethods::LookAt(c.target, &t);
    Vector3 e = t.eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3) << c.target.x << "," << c.target.y << "," << c.target.z;
    EXPECT_NEAR(e.y, c.expectedYaw, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
  }
  // Straight above: no heading to take, the facing stays.
  t.rotation(Quaternion::Euler(0, 45, 0));
  _VantleMethods::LookAt({0, 10, 0}, &t);
  EXPECT_NEAR(t.eulerAngles().y, 45, 1e-3);
  _VantleMethods::LookAt({0, 0, 0}, nullptr);  // no transform: nothing happens
}

TEST(VantleMethods, AlignCopiesWorldPoseEvenUnderAParent) {
  World world;
  GameObject* parent = GameObject::Create("Parent");
  // The offset, turned parent makes local and world values differ. A world yaw of 90 needs a local
  // yaw of 60 here; writing 90 as the local yaw would give 120 in the world.
  parent->transform().position({5, 0, 0});
  parent->transform().rotation(Quaternion::Euler(0, 30, 0));
  Transform& target = GameObject::Create("Target", &parent->transform())->transform();
  Transform& source = GameObject::Create("Source")->transform();
  source.position({1, 2, 3});
  source.rotation(Quaternion::Euler(0, 90, 0));
  _VantleMethods::Align(&target, &source);
  EXPECT_NEAR(Vector3::Distance(target.position(), {1, 2, 3}), 0, 1e-4);
  EXPECT_NEAR(Quaternion::Angle(target.rotation(), source.rotation()), 0, 1e-2);
}

// The expected values follow 1 - exp(-speed x dt) as the share of the way covered: 2 x 0.5 gives
// 0.6321, so 10 moves to about 16.32 on its way to 20. For -1 x 1 the share would be about -1.72,
// which the clamp turns into 0. The product 1e30 x 1e30 overflows a float to infinity and must
// land on the target.
TEST(VantleMethods, Damp) {
  struct Case {
    float speed, dt, expected;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The factor is clamped to 0..1: a negative product never moves away from the target, and no
  // product overshoots it.
  for (Case c :
       {Case{0, 1, 10}, Case{5, 0, 10}, Case{1e6f, 1, 20}, Case{2, 0.5f, 10 + 10 * 0.6321206f},
        Case{1e-7f, 1, 10}, Case{-1, 1, 10}, Case{2, -0.5f, 10}, Case{-1e6f, 1, 10},
        Case{-kInf, 1, 10}, Case{kInf, 1, 20}, Case{1e30f, 1e30f, 20}}) {
    EXPECT_NEAR(_VantleMethods::Damp(10.f, 20.f, c.speed, c.dt), c.expected, 1e-4)
        << c.speed << " x " << c.dt;
  }
  Vector3 v = _VantleMethods::Damp(Vector3(0, 0, 0), Vector3(1, 2, 3), 2, 0.5f);
  EXPECT_NEAR(v.z, 3 * 0.6321206f, 1e-5);
  // Compared exactly: a share of 0 returns the start, and a share of 1 the target, without
  // rounding residue.
  EXPECT_EQ(_VantleMethods::Damp(Vector3(1, 1, 1), Vector3(1, 2, 3), -3, 1), Vector3(1, 1, 1));
  EXPECT_EQ(_VantleMethods::Damp(Vector3(1, 1, 1), Vector3(1, 2, 3), kInf, 1), Vector3(1, 2, 3));
}

TEST(VantleMethods, GetClosestTranfrom) {
  World world;
  Transform& a = GameObject::Create("A")->transform();
  Transform& b = GameObject::Create("B")->transform();
  Transform& from = GameObject::Create("From")->transform();
  a.position({1, 0, 0});
  b.position({-1, 0, 0});
  EXPECT_EQ(_VantleMethods::GetClosestTranfrom({&a, &b}, &from), &a);  // a tie keeps the first
  EXPECT_EQ(_VantleMethods::GetClosestTranfrom({&b, &a}, &from), &b);
  // This overload measures from a point: b is 0.5 away and a is 1.5, so the nearer one wins
  // although it is listed second.
  EXPECT_EQ(_VantleMethods::GetClosestTranfrom({&a, &b}, Vector3(-0.5f, 0, 0)), &b);
  EXPECT_EQ(_VantleMethods::GetClosestTranfrom(std::vector<Transform*>{}, &from), nullptr);
}

TEST(MinMaxRange, ClampAndRandomValueReachBothEnds) {
  World world;
  MinMax range(2, 5);
  EXPECT_EQ(range.Clamp(1), 2);
  EXPECT_EQ(range.Clamp(7), 5);
  EXPECT_EQ(range.Clamp(3), 3);
  ScriptedRandom scripted;
  // Scripted unit values are used in the order pushed, so the first pick lands on the minimum, 2,
  // and the second on the maximum, 5. Both ends are part of the range.
  scripted.PushUnit(0.0);
  scripted.PushUnit(1.0);
  Random::SetSource(&scripted);
  EXPECT_EQ(range.RandomValue(), 2.f);
  EXPECT_EQ(range.RandomValue(), 5.f);
  // Random was given the address of a local object, so the World's own source is put back before
  // that object goes out of scope.
  Random::SetSource(&world.Random());
  MinMaxSliderAttribute slider(2, 10);
  EXPECT_EQ(slider.Min(), 2);
  EXPECT_EQ(slider.Max(), 10);
}

}  // namespace
