#pragma once
// The road to another scene behind a loading overlay, shared by the menus and the gameplay UI:
// time runs again, the overlay shows, 2.5 s of real time pass, then the scene loads (replacing
// every loaded one) with the bar showing the load's progress / 0.9.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

class AsyncOperation;
class GameObject;
class Image;

namespace _Vantle {

// Held by the component that runs the road, so the routine never outlives what it refers to.
// (A member routine: the fuzzing compiler cannot build this body as a free coroutine.)
class SceneLoadingOverlay {
 public:
  enum class Bar { Expected, None };

  // `component` names the owner in set-up error lines; with `Bar::None` the overlay has no bar
  // and none is reported missing.
  SceneLoadingOverlay(std::string_view component, Bar bar) : component_(component), bar_(bar) {}

  // `operation` is the owner's field; it receives the load once it starts. A missing overlay or
  // bar is logged; the load still runs. A load that fails hides the overlay again.
  Routine Load(std::string scene, Ref<GameObject> loading, Ref<Image> slider,
               std::shared_ptr<AsyncOperation>& operation);

 private:
  std::string component_;
  Bar bar_;
};

}  // namespace _Vantle
