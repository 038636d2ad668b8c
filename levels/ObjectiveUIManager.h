#pragma once
// The objectives panel of the gameplay UI: on each new set of objectives it shows a banner for a
// while, then lists the objectives as rows; it fades out while the UI has focus.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class CanvasGroup;
class GameObject;
class Transform;

namespace _Vantle {

class ObjectiveUI;
struct ObjectiveStatus;

class ObjectiveUIManager : public Behaviour {
 public:
  // Where a rebuild finds its records when it builds the rows; null once their owner is gone.
  using RecordSource = std::function<std::vector<ObjectiveStatus>*()>;

  float ObjectiveUpdateTime = 5;  // seconds of game time the banner shows
  Ref<ObjectiveUI> m_ObjectiUIPrefab;
  Ref<Transform> ObjectiveContainer;
  Ref<CanvasGroup> ObjectGroup;  // optional
  Ref<GameObject> ObjectiveUpdatedObject;

  // Run-time state.
  bool isUpdating = false;
  std::vector<Ref<ObjectiveUI>> CurrentObjective;

  // Searches the loaded scenes when the stored instance is gone.
  static ObjectiveUIManager* Instance();

  void Awake() override;
  void Start() override;
  // The panel fade.
  void Update() override;

  // Rebuilds the panel from records the caller shares with it: completion marks written into
  // them later show on the rows. `OnObjectiveUpdate` may be null.
  void SetObjectives(std::shared_ptr<std::vector<ObjectiveStatus>> objectives,
                     Event<>* OnObjectiveUpdate);
  // The same, for records another component owns.
  void SetObjectives(RecordSource objectives, Event<>* OnObjectiveUpdate);

  static void Describe(TypeInfo<ObjectiveUIManager>& t);

 private:
  Routine Rebuild(RecordSource objectives);
  void ClearRows();
  void ShowBanner(bool shown);
  void BuildRows(std::vector<ObjectiveStatus>& objectives);

  Coroutine m_rebuild;
  bool m_missingFocusLogged = false;

  static Ref<ObjectiveUIManager> _Instance;
};

}  // namespace _Vantle
