#pragma once
// The controller scene as the orbit camera sees it: game manager, gameplay UI with the
// sensitivity slider, the player (an animator, its input component and the camera pivot as a
// child) and the camera manager with its brain.
#include <string>

#include "characters/ControllerInputManager.h"
#include "framework/GameManager.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/input/input_injector.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "presentation/CameraManager.h"

namespace camera_test {

constexpr double kFrame = 1 / 60.0;

struct CameraRig {
  _Vantle::GameManager* gm = nullptr;
  _Vantle::UIManager* ui = nullptr;
  _Vantle::CameraManager* camera = nullptr;
  _Vantle::ControllerInputManager* input = nullptr;
  Animator* player = nullptr;
  Transform* pivot = nullptr;
  CameraBrain* brain = nullptr;

  // Builds the scene (replacing what was loaded) and runs its first frame, which runs Init.
  void Load(World& world, const Vector3& pivotLocal = Vector3(0, 1.5f, -2)) {
    world.LoadSceneNow(
        "Controller",
        [&] {
          gm = GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
          GameObject* canvas = GameObject::Create("GameplayUI");
          ui = canvas->AddComponent<_Vantle::UIManager>();
          GameObject* controls = GameObject::Create("Controls", &canvas->transform());
          ui->ControlsGroup = controls->AddComponent<CanvasGroup>();
          ui->ActionButton =
              GameObject::Create("ActionButton", &controls->transform())->AddComponent<Button>();
          Slider* slider =
              GameObject::Create("Sensitivity", &canvas->transform())->AddComponent<Slider>();
          slider->maxValue(10);
          slider->minValue(1);
          ui->CameraSenstivity = slider;

          GameObject* body = GameObject::Create("Player");
          body->tag = "Player";
          player = body->AddComponent<Animator>();
          input = body->AddComponent<_Vantle::ControllerInputManager>();
          input->enabled(false);  // only its CanControl matters here
          pivot = &GameObject::Create("CameraPivot", &body->transform())->transform();
          pivot->localPosition(pivotLocal);
          gm->Player = player;
          gm->Partner = GameObject::Create("Partner");

          GameObject* main = GameObject::Create("MainCamera");
          main->tag = "MainCamera";
          brain = main->AddComponent<CameraBrain>();
          camera = GameObject::Create("CameraManager")->AddComponent<_Vantle::CameraManager>();
          camera->CameraBrain = brain;
          camera->FollowTarget = pivot;
        },
        LoadSceneMode::Single);
    world.Tick(kFrame);
  }
};

inline float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  return d < 0 ? d + 360.f : d;
}

// Distance between two angles in degrees, across the 0/360 seam.
inline float AngleGap(float a, float b) {
  float d = std::fabs(Wrap360(a) - Wrap360(b));
  return d > 180.f ? 360.f - d : d;
}

}  // namespace camera_test
