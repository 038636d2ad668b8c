/*
 * Runs the game's start-up list and its two per-frame lists, and offers scene events a set of
 * helpers. Start runs the init list a single time, so components have to join before then, for
 * instance in their Awake; Update and FixedUpdate each run their own tick list. SetPlayerPosition
 * moves the player and then the partner, using SetPartnerPosition to switch the partner's own
 * movement off and on around the move.
 */
#include "framework/GameManager.h"

#include "ads/AdsManager.h"
#include "characters/AIFollower.h"
#include "framework/SingletonAccess.h"
#include "framework/VantleMethods.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/persistence/preferences.h"
#include "presentation/CameraManager.h"

namespace _Vantle {

namespace {
constexpr int kTargetFrameRate = 60;
const Vector3 kPartnerOffset(-1, 0, -1);
}  // namespace

Ref<GameManager> GameManager::_Instance;

GameManager* GameManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void GameManager::Awake() {
  ClaimInstance(_Instance, this);
}

void GameManager::Start() {
  InitAllBehavior();
}

void GameManager::Update() {
  if (!m_TickUpdate.empty()) m_TickUpdate.Run();
}

void GameManager::FixedUpdate() {
  if (!m_FixedTickUpdate.empty()) m_FixedTickUpdate.Run();
}

void GameManager::InitAllBehavior() {
  Application::targetFrameRate(kTargetFrameRate);
  if (!m_InitAllBehavior.empty()) m_InitAllBehavior.Run();
  // Written after the init list has run, so entries that read this preference still see the value
  // from before this start.
  PlayerPrefs::SetInt("IfFirstTime", 1);
  if (GameObject* bgm = GameObject::FindWithTag("BGM"))
    if (auto* source = bgm->GetComponent<AudioSource>()) source->mute(false);
}

void GameManager::SetPlayerPosition(Transform* t) {
  if (!t) {
    Log::Error("GameManager.SetPlayerPosition: no transform to place the player at");
    return;
  }
  Animator* player = Player.get();
  if (!player) {
    Log::Error("GameManager.SetPlayerPosition: Player is not set");
    return;
  }
  // The player is placed and the camera reset before the partner is looked up, so a missing
  // partner does not hold either of them back.
  _VantleMethods::Align(&player->transform(), t);
  if (CameraManager* camera = CameraManager::Instance()) camera->CameraResetBack();
  GameObject* partner = Partner.get();
  if (!partner) {
    Log::Error("GameManager.SetPlayerPosition: Partner is not set");
    return;
  }
  // Agent and follower are off while the position is written, so neither steers the partner during
  // the move; both are switched on afterwards, whatever their state was before.
  SetPartnerPosition(false);
  // The offset follows the world axes and ignores the target's rotation: a target at (10, 0, 5)
  // puts the partner at (9, 0, 4).
  partner->transform().position(t->position() + kPartnerOffset);
  SetPartnerPosition(true);
}

void GameManager::SetPartnerPosition(bool status) {
  GameObject* partner = Partner.get();
  if (!partner) return;
  if (auto* agent = partner->GetComponent<NavMeshAgent>()) agent->enabled(status);
  if (auto* follower = partner->GetComponent<AIFollower>()) follower->enabled(status);
}

void GameManager::TimeScale(float time) {
  Time::timeScale(time);
}

void GameManager::SetControlls(bool) {}

void GameManager::Analytics(std::string) {}

void GameManager::ShowAdds() {
  // Whatever the ad call throws ends here, so a failed ad cannot interrupt the event that asked
  // for it; RewardedAds does the same.
  try {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
  } catch (...) {
  }
}

void GameManager::RewardedAds() {
  try {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAds();
  } catch (...) {
  }
}

void GameManager::Describe(TypeInfo<GameManager>& t) {
  t.field("Player", &GameManager::Player)
      .field("PlayerBody", &GameManager::PlayerBody)
      .field("Partner", &GameManager::Partner)
      .field("PlayerLookAtTarget", &GameManager::PlayerLookAtTarget)
      .field("runingPopup", &GameManager::runingPopup)
      .method<void(Transform*)>("SetPlayerPosition", &GameManager::SetPlayerPosition)
      .method<void(float)>("TimeScale", &GameManager::TimeScale)
      .method<void(bool)>("SetControlls", &GameManager::SetControlls)
      .method<void(std::string)>("Analytics", &GameManager::Analytics)
      .method<void()>("ShowAdds", &GameManager::ShowAdds)
      .method<void()>("RewardedAds", &GameManager::RewardedAds);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::GameManager, GameManager);
