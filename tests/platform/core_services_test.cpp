/*
 * Checks how services that belong to a World are made and looked up, and what static engine calls
 * answer when no World is alive. A service that counts its own constructions shows which lookup
 * creates it, and closing an inner scope ends a World so that both lookups can be tried
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/ik/debug_lines.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics.h"
#include "platform/rendering/render_settings.h"

namespace {

class Counter : public WorldServiceOf<Counter> {
 public:
  // The count is static, so it survives the instance and the World, and a test that compares it
  // must reset it first.
  explicit Counter(World&) { ++made; }
  static inline int made = 0;
};

TEST(Services, CurrentMakesTheServiceOnceAndExistingNeverMakesIt) {
  Counter::made = 0;
  World world;
  EXPECT_EQ(Counter::Existing(), nullptr) << "a removal path must not create the facility";
  EXPECT_EQ(Counter::made, 0);
  Counter* first = Counter::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Counter::Current(), first);
  EXPECT_EQ(Counter::Existing(), first);
  EXPECT_EQ(&world.Service<Counter>(), first);
  EXPECT_EQ(world.FindService<Counter>(), first);
  EXPECT_EQ(Counter::made, 1);
}

TEST(Services, BothReadNullWithoutALiveWorld) {
  {
    World world;
    // Makes an instance to lose; without it Existing would read null even while the World lived.
    Counter::Current();
  }
  EXPECT_EQ(Counter::Current(), nullptr);
  EXPECT_EQ(Counter::Existing(), nullptr);
}

// Static engine calls reached without a World read their defaults instead of throwing.
TEST(Services, StaticCallsWithoutAWorldReadDefaults) {
  struct Case {
    std::string name;
    std::function<bool()> readsDefault;
  };
  const Case cases[] = {
      {"TouchInput::GetAxisRaw", [] { return TouchInput::GetAxisRaw("Horizontal") == 0.f; }},
      {"TouchInput::GetButton", [] { return !TouchInput::GetButton("Jump"); }},
      {"DebugDraw::Lines", [] { return DebugDraw::Lines().empty(); }},
      {"Physics::gravity", [] { return Physics::gravity().y < 0.f; }},
      {"RenderSettings::fog", [] { return !RenderSettings::fog(); }},
  };
  // Guards the premise: a World still alive here would answer the reads itself.
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  for (const Case& c : cases) {
    // A read that throws skips the assignment, so ok stays false and the second check fails too.
    bool ok = false;
    EXPECT_NO_THROW(ok = c.readsDefault()) << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

}  // namespace
