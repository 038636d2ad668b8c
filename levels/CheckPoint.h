#pragma once
// A checkpoint volume: the player walking in stores the respawn pose and the checkpoint's taken
// flag in the save package, plays the celebration and closes it for good. A number once taken
// stays taken for every checkpoint with that number, in every scene and run.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class FeedbackPlayer;
class ParticleSystem;
class Transform;

class CheckPoint : public Behaviour {
 public:
  int checkpointNummber = 0;
  Ref<Transform> savePos;
  bool isCheck = false;
  Ref<ParticleSystem> glowZone;
  Ref<ParticleSystem> confetti_particles;
  Ref<FeedbackPlayer> checkPintsFeeds;
  Event<> onCheckPoint;
  int c = 0;

  // The save-package key of this checkpoint's taken flag: "isCheck" then the number.
  std::string TakenKey() const;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeInfo<CheckPoint>& t);

 private:
  void Take();
  void ShowPopup();
  // Glow off and the own collider off, so it cannot be taken again in this scene.
  void Close();
};
