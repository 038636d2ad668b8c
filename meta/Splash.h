#pragma once
// The first scene's loading bar: it fills over loadTime with a counting text, then raises
// onLoadingComplete (wired to LoadMainMenu) every frame while full. Nothing loads meanwhile.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Image;
class Text;

class Splash : public Behaviour {
 public:
  Ref<Image> loadingBar;
  float loadTime = 10;  // seconds to fill
  float Load = 0;       // the number shown
  Ref<Text> LoadPercentage;
  float timer = 0;  // game time since the start
  Event<> onLoadingComplete;

  void Start() override;
  void Update() override;
  // Replaces every loaded scene by the one at build position 1.
  void LoadMainMenu();

  static void Describe(TypeInfo<Splash>& t);

 private:
  bool m_missingLogged = false;
};
