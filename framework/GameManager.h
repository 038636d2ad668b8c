#pragma once
// The running level's hub: player references, init list and tick lists.
#include <string>

#include "framework/BoundActionList.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"

class Animator;
class Transform;

namespace _Vantle {

class ControllerInputManager;

// The hub of a running level: the init list, the tick lists, the player references.
class GameManager : public Behaviour {
 public:
  class m_InitAll : public BoundActionList {};
  class TickUpdate : public BoundActionList {};
  class FixedTickUpdate : public BoundActionList {};

  m_InitAll m_InitAllBehavior;
  TickUpdate m_TickUpdate;
  FixedTickUpdate m_FixedTickUpdate;
  Ref<Animator> Player;
  Ref<GameObject> PlayerBody;
  Ref<GameObject> Partner;
  Ref<Transform> PlayerLookAtTarget;
  Ref<GameObject> runingPopup;

  static GameManager* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void SetPlayerPosition(Transform* t);
  void TimeScale(float time);
  void SetControlls(bool value);
  void Analytics(std::string str);
  // Guarded entries into the ads layer: nothing that happens there reaches the caller.
  void ShowAdds();
  void RewardedAds();

  static void Describe(TypeInfo<GameManager>& t);

 private:
  void InitAllBehavior();
  void SetPartnerPosition(bool status);

  static Ref<GameManager> _Instance;
  Ref<ControllerInputManager> Controller;
};

// The init-list contract of the controller scene's managers: when created, a manager whose
// InitFromGameManager is true adds (itself, Init) to the init list of the game manager reached
// through Instance; without a game manager that is a set-up error.
template <class T>
void JoinInitList(T& manager, const char* typeName) {
  if (!manager.InitFromGameManager) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    Log::Error(std::string(typeName) + ".Awake: no GameManager to run Init");
    return;
  }
  gm->m_InitAllBehavior.Add(&manager, &T::Init);
}

}  // namespace _Vantle
