#pragma once
// A focus shot: the camera goes to a placed virtual camera for a while with the HUD hidden.
#include "platform/camera/blend_definition.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class VirtualCamera;

namespace _Vantle {

// Runs one focus shot through the virtual cameras' priority: while its camera is on above the
// player's camera the brain blends to it, and when it goes off at priority 0 the brain blends
// back. Scene events call Focus, and FocusEnd for a shot that waits for the game.
class CameraFocus : public Behaviour {
 public:
  // Seconds the shot holds after its start event.
  float FocusTimer = 5.f;
  int Priority = 11;
  CameraBlendDefinition BlendModeStart;
  CameraBlendDefinition BlendModeEnd;
  // The UI focus set when the shot starts (true hides the HUD controls).
  bool OffControls = true;
  // True: the UI focus is cleared when the shot ends.
  bool OnControls = true;
  float StartDelay = 0.f;
  float StartEventDelay = 0.f;
  float EndEventDelay = 0.f;
  // True: the shot stays on until FocusEnd.
  bool EndManually = false;
  Ref<VirtualCamera> VirtualCameraFocus;
  bool FollowPlayer = false;
  bool LookAtPlayer = false;
  // FocusEnd switches this object off at its end (and on when false).
  bool DisableAtEnd = true;
  Event<> On_VirtualCameraFocus_Start;
  Event<> On_VirtualCameraFocus_End;

  void Start() override;

  // Each call starts a routine of its own; running ones are neither stopped nor joined.
  void Focus();
  void FocusEnd();

  static void Describe(TypeInfo<CameraFocus>& t);

 private:
  Routine FocusNumerator();
  Routine EndManulayNumerator();

  // The shot's camera, or null with one log line in the component's life.
  VirtualCamera* ShotCamera(const char* operation);
  void SetBrainBlend(const CameraBlendDefinition& blend, const char* operation);
  void SetUIFocus(bool focus, const char* operation);
  void AimAtPlayer(VirtualCamera& camera);
  // Off at priority 0: the brain goes back to the player's camera.
  static void SwitchOff(VirtualCamera& camera);

  bool m_reportedNoCamera = false;
};

}  // namespace _Vantle
