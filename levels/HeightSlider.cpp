/*
 * Drives a slider from the vertical gap between the player and a final point. Init waits, collects
 * the references, measures the starting gap and sets the flag that lets Update work. From then on
 * Update turns the remaining gap into progress each frame.
 */
#include "levels/HeightSlider.h"

#include <cmath>
#include <string>

#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/ui/slider.h"

void HeightSlider::Start() {
  StartCoroutine(Init());
}

Routine HeightSlider::Init() {
  // The player and the UI are in place by then.
  co_await Seconds(0.3f);
  _Vantle::GameManager* gm = _Vantle::GameManager::Instance();
  _Vantle::UIManager* ui = _Vantle::UIManager::Instance();
  // Collects all the missing names before giving up, so one log line covers them.
  std::string missing;
  if (!gm || !gm->Player) missing += " player";
  if (!ui || !ui->heightSlider) missing += " heightSlider";
  if (!finalPoint) missing += " finalPoint";
  if (!missing.empty()) {
    _Vantle::LogSetUpError("HeightSlider", "Init", "missing" + missing + "; the meter stays off");
    co_return;
  }
  player = &gm->Player->transform();
  heightSlider = ui->heightSlider;
  totalHeight = HeightLeft();
  heightSlider->maxValue(totalHeight);
  heightSlider->value(totalHeight);
  // Set last, so Update never works with an unmeasured totalHeight.
  isPlayerAssigned = true;
}

void HeightSlider::Update() {
  // The player, slider or point may be gone since the start (a scene change).
  if (!isPlayerAssigned || !player || !heightSlider || !finalPoint) return;
  // Progress is the starting gap minus the present one: from height 2 to a point at 12 the total
  // is 10, and at height 5 the gap is 7, giving 3.
  heightSlider->value(totalHeight - HeightLeft());
}

// The gap is unsigned, so the final point may lie above or below the start.
float HeightSlider::HeightLeft() const {
  return std::fabs(finalPoint->position().y - player->position().y);
}

void HeightSlider::Describe(TypeInfo<HeightSlider>& t) {
  t.field("player", &HeightSlider::player)
      .field("finalPoint", &HeightSlider::finalPoint)
      .field("heightSlider", &HeightSlider::heightSlider)
      .field("totalHeight", &HeightSlider::totalHeight)
      .field("isPlayerAssigned", &HeightSlider::isPlayerAssigned);
}

REGISTER_TYPE(HeightSlider);
