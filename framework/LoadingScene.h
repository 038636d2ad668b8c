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

// `operation` receives the load once it starts; it must outlive the routine (a member of the
// component that runs it). A missing overlay or bar is logged under `component`; the load still
// runs. A load that fails hides the overlay again.
Routine LoadSceneBehindOverlay(std::string scene, Ref<GameObject> loading, Ref<Image> slider,
                               std::shared_ptr<AsyncOperation>& operation,
                               std::string_view component);
// The same road behind an overlay that has no progress bar to report missing.
Routine LoadSceneBehindOverlay(std::string scene, Ref<GameObject> loading,
                               std::shared_ptr<AsyncOperation>& operation,
                               std::string_view component);

}  // namespace _Vantle
