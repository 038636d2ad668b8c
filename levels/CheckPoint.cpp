/*
 * Records a reached checkpoint and shuts it. Start restores the taken flag from the save package
 * and closes a checkpoint that was taken before. Otherwise a collider tagged Player leads to Take,
 * which shows the popup, saves the progress, raises onCheckPoint and closes. Both paths end in
 * Close, but a restored checkpoint skips the celebration.
 */
#include "levels/CheckPoint.h"

#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/feedback/feedback_player.h"
#include "platform/persistence/save_package.h"
#include "platform/physics/collider.h"
#include "platform/rendering/particle_system.h"
#include "platform/tween/tween.h"

namespace {
const char* const kComponent = "CheckPoint";
}  // namespace

std::string CheckPoint::TakenKey() const {
  return "isCheck" + std::to_string(checkpointNummber);
}

void CheckPoint::Start() {
  const std::string key = TakenKey();
  // Without a saved flag, isCheck keeps the value set in the scene, so a checkpoint can start out
  // closed.
  if (SavePackage::Exists(key)) isCheck = SavePackage::LoadBool(key);
  if (isCheck) Close();
}

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  Take();
}

void CheckPoint::Take() {
  ShowPopup();
  if (checkPintsFeeds) checkPintsFeeds->PlayFeedbacks();
  if (savePos) {
    // All checkpoints share this key, so the latest one taken overwrites the pose of the one
    // before.
    SavePackage::SavePose("savePos", Pose{savePos->position(), savePos->rotation()});
  } else {
    // Without a pose the respawn would place the player at a stale one.
    _Vantle::LogSetUpError(kComponent, "Take", "no savePos; the respawn pose is not stored");
  }
  SavePackage::SaveBool(TakenKey(), true);
  // Taken flags add up per number, while CIndex holds only the last number taken: after 3 and then
  // 2 it is 2.
  SavePackage::SaveInt("CIndex", checkpointNummber);
  if (confetti_particles) confetti_particles->gameObject().SetActive(true);
  // The flag and the index are written first, so a listener that reads them back finds the new
  // values.
  onCheckPoint.Invoke();
  Close();
}

void CheckPoint::ShowPopup() {
  _Vantle::GameManager* gm = _Vantle::GameManager::Instance();
  GameObject* popup = gm ? gm->runingPopup.get() : nullptr;
  // A missing manager or popup costs only the popup; Take goes on to save.
  if (!popup) return;
  if (!popup->activeInHierarchy()) {
    popup->SetActive(true);
    return;
  }
  // Already showing: play it again rather than stacking a second one.
  for (Tween* tween : popup->GetComponents<Tween>()) tween->Restart();
}

void CheckPoint::Close() {
  if (glowZone) glowZone->gameObject().SetActive(false);
  if (auto* own = GetComponent<Collider>()) own->enabled(false);
}

void CheckPoint::Describe(TypeInfo<CheckPoint>& t) {
  t.field("checkpointNummber", &CheckPoint::checkpointNummber)
      .field("savePos", &CheckPoint::savePos)
      .field("isCheck", &CheckPoint::isCheck)
      .field("glowZone", &CheckPoint::glowZone)
      .field("confetti_particles", &CheckPoint::confetti_particles)
      .field("checkPintsFeeds", &CheckPoint::checkPintsFeeds)
      .event("onCheckPoint", &CheckPoint::onCheckPoint)
      .field("c", &CheckPoint::c);
}

REGISTER_TYPE(CheckPoint);
