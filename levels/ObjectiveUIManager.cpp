/*
 * Shows a set of objectives in two stages: a banner for a set time, then one row per record. Both
 * SetObjectives overloads end in a single Rebuild coroutine, which asks its source for the records
 * only after the banner. Each row is linked back into its record, so the owner can repaint it
 * without going through the panel. Apart from this, Update fades the panel according to the UI
 * focus.
 */
#include "levels/ObjectiveUIManager.h"

#include <string>
#include <utility>

#include "framework/AlphaStep.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "framework/VantleMethods.h"
#include "levels/ObjectiveStatus.h"
#include "levels/ObjectiveUI.h"
#include "levels/UIManager.h"
#include "platform/core.h"
#include "platform/ui/canvas_group.h"

namespace _Vantle {

namespace {
constexpr const char* kComponent = "ObjectiveUIManager";
// Alpha per second of game time: a full fade takes half a second.
constexpr float kFadeSpeed = 2.f;
}  // namespace

Ref<ObjectiveUIManager> ObjectiveUIManager::_Instance;

ObjectiveUIManager* ObjectiveUIManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void ObjectiveUIManager::Awake() {
  ClaimInstance(_Instance, this);
}

void ObjectiveUIManager::Start() {
  // A set shown before the panel's first frame keeps its banner.
  if (!isUpdating) ShowBanner(false);
}

void ObjectiveUIManager::Update() {
  if (!ObjectGroup) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    if (!m_missingFocusLogged) {
      m_missingFocusLogged = true;
      LogSetUpError(kComponent, "Update", "no UIManager to read the UI focus from; no fade");
    }
    return;
  }
  // Focus on the UI fades the panel to 0, its absence brings it back to 1.
  const float target = _VantleMethods::BoolCondition(ui->isFocus, 0.f, 1.f);
  // The step is scaled by frame time, so the fade takes as long at any frame rate: a 0.02 s frame
  // moves alpha by 0.04.
  StepAlphaToward(*ObjectGroup, target, kFadeSpeed * Time::deltaTime());
}

void ObjectiveUIManager::SetObjectives(std::shared_ptr<std::vector<ObjectiveStatus>> objectives,
                                       Event<>* OnObjectiveUpdate) {
  if (!objectives) {
    LogSetUpError(kComponent, "SetObjectives", "no objectives given; the panel is left as it is");
    return;
  }
  // The lambda holds a shared pointer, which keeps the records alive through the banner even if
  // the caller lets go of them.
  SetObjectives([objectives] { return objectives.get(); }, OnObjectiveUpdate);
}

void ObjectiveUIManager::SetObjectives(RecordSource objectives, Event<>* OnObjectiveUpdate) {
  // The rebuild is a coroutine of this object and needs it active. Leaving here also means the
  // update event is not raised.
  if (!gameObject().activeInHierarchy()) {
    LogSetUpError(kComponent, "SetObjectives", "the panel is inactive; objectives not shown");
    return;
  }
  // Invoked before this call returns and not kept, so the caller's event need not outlive the
  // call.
  if (OnObjectiveUpdate) OnObjectiveUpdate->Invoke();
  // A newer set replaces one whose banner is still up, so the rows of two sets never mix.
  StopCoroutine(m_rebuild);
  // The banner time starts over: with 5 s, a second set arriving at 3 s keeps the banner up until
  // 8 s, and only its rows are built.
  m_rebuild = StartCoroutine(Rebuild(std::move(objectives)));
}

Routine ObjectiveUIManager::Rebuild(RecordSource objectives) {
  ClearRows();
  ShowBanner(true);
  // Tells Start to leave the banner alone when the set arrived before the first frame.
  isUpdating = true;
  co_await Seconds(ObjectiveUpdateTime);
  ShowBanner(false);
  isUpdating = false;
  // The routine is past its last wait, so the handle is dropped and a later SetObjectives has
  // nothing to stop.
  m_rebuild = {};
  // Asked for only now and used before any further wait, so no raw pointer to the records is held
  // while their owner could disappear.
  std::vector<ObjectiveStatus>* records = objectives ? objectives() : nullptr;
  if (!records) {
    Log::Warning("ObjectiveUIManager: the objectives were destroyed during the banner; no rows");
    co_return;
  }
  BuildRows(*records);
}

void ObjectiveUIManager::ClearRows() {
  // A row may already have been destroyed elsewhere, which leaves an empty reference in the list.
  for (const Ref<ObjectiveUI>& row : CurrentObjective)
    if (row) Destroy(row->gameObject());
  CurrentObjective.clear();
}

void ObjectiveUIManager::ShowBanner(bool shown) {
  if (ObjectiveUpdatedObject)
    ObjectiveUpdatedObject->SetActive(shown);
  else if (shown)
    LogSetUpError(kComponent, "ShowBanner", "no ObjectiveUpdatedObject; no banner");
}

void ObjectiveUIManager::BuildRows(std::vector<ObjectiveStatus>& objectives) {
  // An empty set is valid: the panel stays blank and nothing is logged, even without a template.
  if (objectives.empty()) return;
  if (!m_ObjectiUIPrefab || !ObjectiveContainer) {
    LogSetUpError(kComponent, "BuildRows",
                  std::string("no ") +
                      (m_ObjectiUIPrefab ? "ObjectiveContainer" : "m_ObjectiUIPrefab") +
                      "; no rows built");
    return;
  }
  // Taken by reference because the row link must land in the owner's record, not in a copy.
  for (ObjectiveStatus& record : objectives) {
    ObjectiveUI* row = Instantiate(*m_ObjectiUIPrefab, ObjectiveContainer.get());
    if (!row) {
      LogSetUpError(kComponent, "BuildRows", "the row template could not be copied; no rows built");
      return;
    }
    row->Init(record);
    // This link is what ObjectiveUISet follows to repaint the row on completion.
    record.m_ObjectiveUI = row;
    CurrentObjective.emplace_back(row);
  }
}

void ObjectiveUIManager::Describe(TypeInfo<ObjectiveUIManager>& t) {
  t.field("ObjectiveUpdateTime", &ObjectiveUIManager::ObjectiveUpdateTime)
      .field("m_ObjectiUIPrefab", &ObjectiveUIManager::m_ObjectiUIPrefab)
      .field("ObjectiveContainer", &ObjectiveUIManager::ObjectiveContainer)
      .field("ObjectGroup", &ObjectiveUIManager::ObjectGroup)
      .field("ObjectiveUpdatedObject", &ObjectiveUIManager::ObjectiveUpdatedObject)
      .field("isUpdating", &ObjectiveUIManager::isUpdating);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ObjectiveUIManager, ObjectiveUIManager);
