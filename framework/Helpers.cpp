#include "framework/Helpers.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/rendering/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

std::map<float, std::unique_ptr<Seconds>> Helpers::s_waitDictionary;
std::optional<PointerEventData> Helpers::_eventDataCurrentPosition;
std::vector<RaycastResult> Helpers::_results;

const Seconds& Helpers::GetWait(float time) {
  // NaN compares false with every key, which breaks the map's ordering for every later lookup.
  if (std::isnan(time)) {
    Log::Error("Helpers.GetWait: a wait of NaN seconds is refused; waiting one frame instead");
    time = 0.f;
  }
  auto it = s_waitDictionary.find(time);
  if (it == s_waitDictionary.end())
    it = s_waitDictionary.emplace(time, std::make_unique<Seconds>(time)).first;
  return *it->second;
}

bool Helpers::isOverUI() {
  EventSystem* events = EventSystem::current();
  if (!events) return false;  // no event system: nothing of the UI can be under the pointer
  Vector3 pointer = Input::mousePosition();
  _eventDataCurrentPosition.emplace(events);
  _eventDataCurrentPosition->position = Vector2(pointer.x, pointer.y);
  _results.clear();
  events->RaycastAll(*_eventDataCurrentPosition, _results);
  return !_results.empty();
}

Vector2 Helpers::GetWorldPositionOfCanvasElement(const RectTransform* element,
                                                 const Camera* camera) {
  if (!element || !camera) {
    Log::Error("Helpers.GetWorldPositionOfCanvasElement: an element and a camera are needed");
    return {};
  }
  // The element's position read as a screen point, carried along the camera's ray through it onto
  // the element's own plane.
  Vector3 point = element->position();
  Ray ray = camera->ScreenPointToRay(Vector2(point.x, point.y));
  Vector3 normal = element->forward();
  float facing = Vector3::Dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-6f) return Vector2(point.x, point.y);  // the ray runs along the plane
  float distance = Vector3::Dot(point - ray.origin, normal) / facing;
  Vector3 world = ray.GetPoint(distance);
  return Vector2(world.x, world.y);
}

Vector2 Helpers::GetCanvasPositionOfWorldElement(const Camera* camera, const Vector3& element) {
  if (!camera) {
    Log::Error("Helpers.GetCanvasPositionOfWorldElement: no camera");
    return {};
  }
  Vector3 screen = camera->WorldToScreenPoint(element);
  return Vector2(screen.x, screen.y);
}
