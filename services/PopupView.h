#pragma once
// The front for the device's native dialogs: message boxes for the rest of the game, the rating
// and update dialogs, and the offline notice whenever the device has no network.
#include <string>

#include "platform/android/native_dialog.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class PopupView : public Behaviour {
 public:
  static PopupView* Instance();

  // True while the offline notice may be shown: false once it is up, true again when any message
  // box of the bridge closes. Kept per World, so each run starts with true.
  static bool internet();
  static void internet(bool value);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The offline notice.
  void OnMessagePopUp();
  void OnMessagePopUp(std::string title, std::string message);
  void OnRatePopUp();
  void OnUpdatePopUp();

  void OnMessagePopupComplete(MessageState state);
  void OnRateUSPopupComplete(MessageState state);
  void OnDialogPopupComplete(MessageState state);

  static void Describe(TypeInfo<PopupView>& t);

 private:
  static Ref<PopupView> _Instance;
};
