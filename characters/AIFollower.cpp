/*
 * Keeps a companion near the player. Update sets the agent's destination and, on reaching an
 * off-mesh link, hands the crossing to the Hop routine. The two share isJumping: while it is set,
 * Update neither changes the destination nor starts another hop.
 */
#include "characters/AIFollower.h"

#include <algorithm>
#include <numbers>

#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace {
constexpr float kHopSeconds = 0.5f;
}  // namespace

void AIFollower::Start() {
  agent = GetComponent<NavMeshAgent>();
  animator = GetComponent<Animator>();
  if (!agent || !animator) {
    Log::Error("AIFollower on " + gameObject().name +
               ": needs a NavMeshAgent and an Animator on its object; switched off");
    enabled(false);
  }
}

void AIFollower::Update() {
  // Switched off and on from outside while the partner is placed; Start may not have taken them.
  if (!agent || !animator) return;
  // Inside the follow distance the last destination stands. With a distance of 2, a player 3 away
  // is followed, while one 1.5 away causes no new request.
  if (player && !isJumping &&
      Vector3::Distance(transform().position(), player->position()) > followDistance)
    agent->SetDestination(player->position());
  if (agent->isOnOffMeshLink() && !isJumping) {
    // The agent stays on the link until Hop completes it, so without this flag a new hop would
    // start every frame.
    isJumping = true;
    animator->SetTrigger("Jump");
    StartCoroutine(Hop());
  }
  animator->SetFloat("Speed", agent->velocity().magnitude());
}

Routine AIFollower::Hop() {
  const OffMeshLinkData link = agent->currentOffMeshLinkData();
  float t = 0;
  while (t < kHopSeconds) {
    // The agent may go while the hop runs.
    if (!agent) co_return;
    // The height follows half a sine wave: 0 at the start, 1 unit at 0.25 seconds, and back to 0
    // at 0.5.
    const float height = std::sin(t * std::numbers::pi_v<float> / kHopSeconds);
    agent->transform().position(
        link.startPos + (link.endPos - link.startPos) * std::clamp(t / kHopSeconds, 0.f, 1.f) +
        Vector3::up() * height);
    t += Time::deltaTime();
    co_await NextFrame();
  }
  // The link is completed before the flag is cleared, so Update does not take the same link for a
  // new one.
  if (agent) agent->CompleteOffMeshLink();
  isJumping = false;
}

void AIFollower::Describe(TypeInfo<AIFollower>& t) {
  t.field("player", &AIFollower::player)
      .field("followDistance", &AIFollower::followDistance)
      .field("agent", &AIFollower::agent)
      .field("animator", &AIFollower::animator)
      .field("isJumping", &AIFollower::isJumping);
}

REGISTER_TYPE(AIFollower);
