#pragma once
// The UI facility of a World: its canvases and event systems, the pointer hit test, and the
// re-layout of every canvas when the screen size changes (checked each frame at the input step
// and before each hit test).
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

class Canvas;
class EventSystem;

class UiSystem : public WorldServiceOf<UiSystem> {
 public:
  explicit UiSystem(World& world);

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddEventSystem(EventSystem& eventSystem);
  void RemoveEventSystem(EventSystem& eventSystem);
  EventSystem* CurrentEventSystem() const;

  // See EventSystem::RaycastAll.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  void SyncScreen();

 private:
  std::vector<Ref<Canvas>> m_canvases;
  std::vector<Ref<EventSystem>> m_eventSystems;
  int m_screenWidth = -1;
  int m_screenHeight = -1;
};
