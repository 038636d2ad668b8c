/*
 * Turns look-pad movement into rotation of a pivot kept at the player, and offers scene events
 * setters for the camera brain, shake, volume profile and sensitivity. Init must come first: it
 * finds the player and its controller, frees the pivot from its parent and loads the stored
 * sensitivity through the UI slider. After that Update runs CameraInputCheck, which moves the
 * pivot, turns it by the axes times m_TurnSpeed and limits its pitch. ChangeSenstivity is the
 * route from slider to m_TurnSpeed and preference. A missing scene reference is logged and that
 * step skipped, so the rest keeps working.
 */
#include "presentation/CameraManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "characters/ControllerInputManager.h"
#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "framework/VantleMethods.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/volume.h"
#include "platform/camera/volume_profile.h"
#include "platform/core.h"
#include "platform/input/touch_input.h"
#include "platform/math/format.h"
#include "platform/math/mathf.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/slider.h"

namespace _Vantle {

namespace {

// Read in Init and written in ChangeSenstivity. Changing the text, spelling included, loses the
// values players have stored.
constexpr const char* kSensitivityKey = "CameraSenstivity";
// Pitch limits in local Euler x: 40 is 40 degrees down, 340 is 20 degrees up.
constexpr float kPitchDown = 40.f;
constexpr float kPitchUp = 340.f;
// Splits the circle into the two sides: Euler x wraps at 360, so angles above 180 look up and
// angles below it look down.
constexpr float kPitchFlip = 180.f;

constexpr std::string_view kComponent = "CameraManager";

// The gameplay UI's sensitivity slider; its absence is reported for `operation`.
Slider* SensitivitySlider(const char* operation) {
  UIManager* ui = UIManager::Instance();
  Slider* slider = ui ? ui->CameraSenstivity.get() : nullptr;
  if (!slider)
    LogSetUpError(kComponent, operation, "no sensitivity slider (UIManager.CameraSenstivity)");
  return slider;
}

// The whole part of a finite value, held at the int range's ends (logged) where it does not fit.
int WholePartForPreference(float value) {
  // Widened to double because float cannot hold the largest int exactly (2147483647 becomes
  // 2147483648), which would let a value one too large pass the range test. Truncation goes toward
  // zero: 2.7 gives 2 and -2.7 gives -2.
  const double whole = std::trunc(static_cast<double>(value));
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  // Casting a floating value outside the int range is undefined, so the test has to come before
  // the cast.
  if (whole >= kMin && whole <= kMax) return static_cast<int>(whole);
  const int held = whole > kMax ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  Log::Warning(std::string("CameraManager.ChangeSenstivity: the slider value ") +
               FormatFloat(value) + " does not fit the preference; stored as " +
               std::to_string(held));
  return held;
}

}  // namespace

Ref<CameraManager> CameraManager::_Instance;

CameraManager* CameraManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void CameraManager::Awake() {
  ClaimInstance(_Instance, this);
  JoinInitList(*this, "CameraManager");
}

void CameraManager::Start() {
  // With the flag on, Init is left to be called from outside; running it here too would repeat the
  // pivot setup.
  if (!InitFromGameManager) Init();
}

void CameraManager::Update() {
  CameraInputCheck();
}

// Gaps are logged and passed over, with the slider last because its absence ends the method. Run
// it once per pivot: after the detach localPosition is a world position, no longer the authored
// offset.
void CameraManager::Init() {
  gameManager = Ref<GameManager>(GameManager::Instance());
  // Cleared so that a run without a player keeps no earlier controller; a null one counts as
  // control allowed.
  Controller = nullptr;
  if (!gameManager) {
    LogSetUpError(kComponent, "Init", "no GameManager");
  } else if (Animator* player = gameManager->Player.get()) {
    Controller = Ref<ControllerInputManager>(player->GetComponent<ControllerInputManager>());
  } else {
    LogSetUpError(kComponent, "Init", "the GameManager's Player is not set");
  }

  if (Transform* pivot = FollowTarget.get()) {
    // Read before SetParent, while the position is still relative to the player.
    FollowTargetOffset = pivot->localPosition();
    pivot->SetParent(nullptr, true);
  } else {
    LogSetUpError(kComponent, "Init", "FollowTarget is not set");
  }

  Slider* slider = SensitivitySlider("Init");
  if (!slider) return;
  // Nothing stored gives 0. ChangeSenstivity then reads the slider back, so the authored
  // m_TurnSpeed lasts only where there is no slider or its value is refused.
  slider->value(static_cast<float>(PlayerPrefs::GetInt(kSensitivityKey, 0)));
  ChangeSenstivity();
}

void CameraManager::ChangeSenstivity() {
  const Slider* slider = SensitivitySlider("ChangeSenstivity");
  if (!slider) return;
  const float value = slider->value();
  // An endless or undefined speed would turn the pivot into NaN on the first drag.
  if (!std::isfinite(value)) {
    LogSetUpError(kComponent, "ChangeSenstivity",
                  "the slider value " + FormatFloat(value) +
                      " is not a finite number; the turn speed stays " + FormatFloat(m_TurnSpeed));
    return;
  }
  // The running game uses the exact value while the preference loses the fraction: a slider at 2.7
  // turns at 2.7 now, and the next Init loads 2.
  m_TurnSpeed = value;
  PlayerPrefs::SetInt(kSensitivityKey, WholePartForPreference(value));
}

void CameraManager::Shake() {
  if (!DefaultCameraShaker) {
    LogSetUpError(kComponent, "Shake", "DefaultCameraShaker is not set");
    return;
  }
  DefaultCameraShaker->GenerateImpulse();
}

// The leading :: is needed, since inside this class CameraBrain names the field and not the type.
void CameraManager::ChangeCameraUpdateMode(::CameraBrain::UpdateMethod m_UpdateMethod) {
  if (!CameraBrain) {
    LogSetUpError(kComponent, "ChangeCameraUpdateMode", "CameraBrain is not set");
    return;
  }
  CameraBrain->updateMethod = m_UpdateMethod;
}

void CameraManager::BlendModeChange(CameraBlendDefinition Blend) {
  if (!CameraBrain) {
    LogSetUpError(kComponent, "BlendModeChange", "CameraBrain is not set");
    return;
  }
  CameraBrain->defaultBlend = std::move(Blend);
}

void CameraManager::BlendModeChange(CameraBlendAsset* Blend) {
  if (!Blend) {
    LogSetUpError(kComponent, "BlendModeChange", "no blend asset given");
    return;
  }
  // Passes a copy, so the asset keeps its own definition; the other overload checks the brain.
  BlendModeChange(Blend->blend);
}

void CameraManager::ChangeGlobalProfile(VolumeProfile* profile) {
  if (!GlobalVolume) {
    LogSetUpError(kComponent, "ChangeGlobalProfile", "GlobalVolume is not set");
    return;
  }
  GlobalVolume->profile(profile);
}

void CameraManager::CameraResetBack() {
  // Falls back to the singleton so that a scene event may call this before Init has filled
  // gameManager.
  GameManager* gm = gameManager ? gameManager.get() : GameManager::Instance();
  Animator* player = gm ? gm->Player.get() : nullptr;
  Transform* pivot = FollowTarget.get();
  if (!player || !pivot) {
    LogSetUpError(kComponent, "CameraResetBack",
                  player ? "FollowTarget is not set" : "no player to face along");
    return;
  }
  // Aimed from the pivot itself: the player may just have been moved far from it, and the
  // heading must not depend on where the pivot stood.
  _VantleMethods::LookAt(pivot->position() + player->transform().forward(), pivot);
}

void CameraManager::CameraRotateTo(float) {}

void CameraManager::CameraReset() {}

bool CameraManager::ControlBlocked() const {
  const ControllerInputManager* controller = Controller.get();
  // No controller means not blocked, so the camera still turns on a player without one.
  return controller && !controller->CanControl;
}

void CameraManager::CameraInputCheck() {
  // While blocked, the pivot is neither moved nor turned, and the axes are zeroed so that no old
  // drag stays in the public fields.
  if (ControlBlocked()) {
    x = 0.f;
    y = 0.f;
    return;
  }
  x = TouchInput::GetAxis("Mouse X");
  y = TouchInput::GetAxis("Mouse Y");

  Transform* pivot = FollowTarget.get();
  GameManager* gm = gameManager.get();
  Animator* player = gm ? gm->Player.get() : nullptr;
  if (!pivot || !player) return;  // reported by Init

  // The offset is added unrotated, so the player's turning does not swing the pivot: offset (0,
  // 1.5, 0) with the player at (10, 0, 4) gives (10, 1.5, 4).
  pivot->position(player->transform().position() + FollowTargetOffset);

  // The look pad gives this frame's finger movement, so no frame time here.
  m_LookAngle = x * m_TurnSpeed;
  // Negated because a smaller pitch looks up: at speed 1.5, an upward drag of 4 gives -6 degrees.
  m_TiltAngle = -(y * m_TurnSpeed);
  m_PivotTargetRot = Quaternion::Euler(m_TiltAngle, m_LookAngle, 0.f);
  // The turn is applied in the pivot's own axes, starting from where it now stands. With smoothing
  // 10 and a frame of 0.02 seconds, 0.2 of this frame's turn is made.
  const Quaternion current = pivot->rotation();
  const Quaternion goal = current * m_PivotTargetRot;
  pivot->rotation(
      m_TurnSmoothing > 0.f
          ? Quaternion::Slerp(current, goal, Mathf::Clamp01(m_TurnSmoothing * Time::deltaTime()))
          : goal);

  // Combined yaw and pitch in local axes build up roll, so z is set to 0 here. Clamping after the
  // turn catches a step over the limit: 38 plus 5 gives 43, held at 40.
  const Vector3 euler = pivot->localEulerAngles();
  pivot->localEulerAngles(Vector3(ClampPitch(euler.x), euler.y, 0.f));
}

float CameraManager::ClampPitch(float pitch) {
  // The nearer limit on each side wins: 300 becomes 340 and 60 becomes 40, while 350 and 20 pass
  // unchanged.
  if (pitch > kPitchFlip && pitch < kPitchUp) return kPitchUp;
  if (pitch > kPitchDown && pitch < kPitchFlip) return kPitchDown;
  return pitch;
}

// The explicit signature on BlendModeChange picks the asset overload; without it the name would be
// ambiguous.
void CameraManager::Describe(TypeInfo<CameraManager>& t) {
  t.field("InitFromGameManager", &CameraManager::InitFromGameManager)
      .field("CameraBrain", &CameraManager::CameraBrain)
      .field("FollowTarget", &CameraManager::FollowTarget)
      .field("FollowTargetOffset", &CameraManager::FollowTargetOffset)
      .field("DefaultCameraShaker", &CameraManager::DefaultCameraShaker)
      .field("GlobalVolume", &CameraManager::GlobalVolume)
      .field("m_TurnSpeed", &CameraManager::m_TurnSpeed)
      .field("m_TurnSmoothing", &CameraManager::m_TurnSmoothing)
      .field("MainCameraIndoor", &CameraManager::MainCameraIndoor)
      .field("MainCameraOutdoor", &CameraManager::MainCameraOutdoor)
      .method<void()>("Init", &CameraManager::Init)
      .method<void()>("ChangeSenstivity", &CameraManager::ChangeSenstivity)
      .method<void()>("Shake", &CameraManager::Shake)
      .method<void(::CameraBrain::UpdateMethod)>("ChangeCameraUpdateMode",
                                                 &CameraManager::ChangeCameraUpdateMode)
      .method<void(CameraBlendAsset*)>("BlendModeChange", &CameraManager::BlendModeChange)
      .method<void(VolumeProfile*)>("ChangeGlobalProfile", &CameraManager::ChangeGlobalProfile)
      .method<void()>("CameraResetBack", &CameraManager::CameraResetBack)
      .method<void(float)>("CameraRotateTo", &CameraManager::CameraRotateTo)
      .method<void()>("CameraReset", &CameraManager::CameraReset);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::CameraManager, CameraManager);
