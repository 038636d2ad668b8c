#pragma once
// Shared static helpers of the game: waits by duration and UI and screen conversions.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/routine.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/pointer_event.h"

class Camera;
class RectTransform;

// Static helpers: a cache of game-time waits, and screen, canvas and world conversions.
class Helpers {
 public:
  // The cached wait of `time` seconds of game time: one object per exact duration, kept forever.
  // NaN is refused (logged) and gets the wait of 0 seconds, which ends on the next frame.
  static const Seconds& GetWait(float time);
  // Whether any UI element lies under the current pointer position.
  static bool isOverUI();
  static Vector2 GetWorldPositionOfCanvasElement(const RectTransform* element,
                                                 const Camera* camera);
  static Vector2 GetCanvasPositionOfWorldElement(const Camera* camera, const Vector3& element);

  static const std::map<float, std::unique_ptr<Seconds>>& WaitDictionary() {
    return s_waitDictionary;
  }

 private:
  static std::map<float, std::unique_ptr<Seconds>> s_waitDictionary;
  static std::optional<PointerEventData> _eventDataCurrentPosition;
  static std::vector<RaycastResult> _results;
};
