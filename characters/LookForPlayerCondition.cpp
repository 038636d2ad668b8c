/*
 * Decides whether a guard notices the player, by distance first, then by sight inside the cone,
 * and by hearing only outside it. A positive result also starts the matching detect animation, and
 * the hearing branch switches the looking-around flag, so calling Condition changes the animator
 * as well as answering.
 */
#include "characters/LookForPlayerCondition.h"

#include "characters/AIController.h"
#include "characters/GuardAnimator.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/ik/debug_lines.h"
#include "platform/physics/physics.h"

namespace _Vantle {

namespace {
constexpr const char* kPlayerBoxTag = "PlayerDetectionBox";
}  // namespace

bool LookForPlayerCondition::Condition(AIController& controller) {
  Transform* player = controller.Player();
  if (!player) return false;
  Transform& root = controller.transform();
  const float d = Vector3::Distance(root.position(), player->position());
  // Nothing is seen or heard beyond the view radius, whatever the hearing radii say.
  if (!(d < viewRadius)) return false;
  // Tested after the distance, so missing Eyes are reported only once the player is within
  // viewRadius.
  if (!controller.Eyes) {
    controller.SetUpError(GuardFault::NoEyes, "no Eyes to look from");
    return false;
  }
  const Vector3 eyes = controller.Eyes->position();
  // The direction starts at the eyes but is compared with the root's forward axis, so an animated
  // head moves the ray's origin without swinging the cone.
  const Vector3 dir = (player->position() - eyes).normalized();
  const float angle = Vector3::Angle(dir, root.forward());
  Animator* animator = controller.m_Animator();

  // viewAngle spans both sides: 90 accepts anything less than 45 degrees off the forward axis.
  if (angle < viewAngle / 2.f) {
    RaycastHit hit;
    // The first collider hit must carry the player's tag, so a wall in between blocks the sight.
    if (Physics::Raycast(eyes, dir, hit, d, Physics::DefaultRaycastLayers) && hit.collider() &&
        hit.collider()->gameObject().tag == kPlayerBoxTag) {
      if (animator) animator->SetBool(LookingAroundAnimationBoolName, false);
      CrossFadeUnlessCurrent(animator, DetectAnimationState);
      return true;
    }
    DebugDraw::Ray(eyes, dir * d, ViewGizmozColor);
    return false;
  }

  // With hearFarRadius 6 and hearCloseRadius 2, a player at distance 4 makes the guard look around
  // and the result stays false; at distance 1 the player is detected and the flag is cleared again
  // below.
  if (animator) animator->SetBool(LookingAroundAnimationBoolName, d < hearFarRadius);
  if (d < hearCloseRadius) {
    CrossFadeUnlessCurrent(animator, DetectFromBackAnimationState);
    if (animator) animator->SetBool(LookingAroundAnimationBoolName, false);
    return true;
  }
  return false;
}

void LookForPlayerCondition::Describe(TypeInfo<LookForPlayerCondition>& t) {
  t.base<AICondition>()
      .field("DetectAnimationState", &LookForPlayerCondition::DetectAnimationState)
      .field("DetectFromBackAnimationState", &LookForPlayerCondition::DetectFromBackAnimationState)
      .field("LookingAroundAnimationBoolName",
             &LookForPlayerCondition::LookingAroundAnimationBoolName)
      .field("viewRadius", &LookForPlayerCondition::viewRadius)
      .field("hearCloseRadius", &LookForPlayerCondition::hearCloseRadius)
      .field("hearFarRadius", &LookForPlayerCondition::hearFarRadius)
      .field("viewAngle", &LookForPlayerCondition::viewAngle)
      .field("ViewGizmozColor", &LookForPlayerCondition::ViewGizmozColor)
      .field("HearCloseGizmozColor", &LookForPlayerCondition::HearCloseGizmozColor)
      .field("HearFarGizmozColor", &LookForPlayerCondition::HearFarGizmozColor);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::LookForPlayerCondition, LookForPlayerCondition);
