/*
 * Checks the sizes a bake depends on and registers the scene component that carries them. Validate
 * gathers one problem per bad value instead of stopping at the first, so a single pass reports
 * them all.
 */
#include "platform/navigation/nav_mesh_settings.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/math/format.h"
#include "platform/navigation/nav_mesh_world.h"

namespace {

// Inclusive or exclusive ends, so a message can say which.
struct Range {
  float lo;
  bool loOpen;
  float hi;
  bool hiOpen;
};

// NaN and infinity fail whatever the range. The brackets in the message show which ends are
// allowed: a radius of 0 reads "expected a value in (0, 10], got 0".
void Check(std::vector<NavMeshBuildSettings::Problem>& out, const char* field, float value,
           Range r) {
  const bool inside = std::isfinite(value) && (r.loOpen ? value > r.lo : value >= r.lo) &&
                      (r.hiOpen ? value < r.hi : value <= r.hi);
  if (inside) return;
  out.push_back({field, std::string("expected a value in ") + (r.loOpen ? "(" : "[") +
                            FormatFloat(r.lo) + ", " + FormatFloat(r.hi) + (r.hiOpen ? ")" : "]") +
                            ", got " + FormatFloat(value)});
}

}  // namespace

std::vector<NavMeshBuildSettings::Problem> NavMeshBuildSettings::Validate() const {
  std::vector<Problem> problems;
  Check(problems, "agentRadius", agentRadius, {0.f, true, 10.f, false});
  const std::size_t before = problems.size();
  Check(problems, "agentHeight", agentHeight, {0.f, true, 20.f, false});
  // With a height of -1 the climb range would be [0, -1), which no value meets, so a good climb
  // would be reported too; 20 stands in as the limit.
  const bool heightUsable = problems.size() == before;
  // A step as high as the agent would let it walk up walls.
  Check(problems, "agentClimb", agentClimb, {0.f, false, heightUsable ? agentHeight : 20.f, true});
  Check(problems, "agentSlope", agentSlope, {0.f, false, 90.f, true});
  Check(problems, "cellSize", cellSize, {0.01f, false, 2.f, false});
  return problems;
}

void NavMeshSettings::OnEnable() {
  NavMeshWorld::Current();
}

// These names match the ones Validate reports, so an error line points at a registered field.
void NavMeshSettings::Describe(TypeInfo<NavMeshSettings>& t) {
  t.field("agentRadius", &NavMeshSettings::agentRadius)
      .field("agentHeight", &NavMeshSettings::agentHeight)
      .field("agentClimb", &NavMeshSettings::agentClimb)
      .field("agentSlope", &NavMeshSettings::agentSlope)
      .field("cellSize", &NavMeshSettings::cellSize)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(NavMeshSettings);
