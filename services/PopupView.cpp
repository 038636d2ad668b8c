/*
 * Shows native dialogs and turns a lost network into one notice instead of one per frame. Update
 * polls reachability and uses a flag kept per World as a latch: showing the notice clears it and
 * the closing of a message box sets it, so the notice comes back while the device is still
 * offline. Awake sets up that state first; the component's own listeners come and go with OnEnable
 * and OnDisable.
 */
#include "services/PopupView.h"

#include "framework/SingletonAccess.h"
#include "platform/android/native_dialogs.h"
#include "platform/android/store_link.h"
#include "platform/core/log.h"
#include "platform/device/app_info.h"

Ref<PopupView> PopupView::_Instance;

namespace {

// `internet` of the live World. Closing any message box of the bridge re-arms the offline
// notice, whether or not a PopupView is listening at the time.
struct PopupState : WorldServiceOf<PopupState> {
  explicit PopupState(World&) {
    if (Event<MessageState>* closed = NativeDialogs::MessageBoxCompleted())
      closed->AddListener([this](MessageState) { internet = true; });
  }
  bool internet = true;
};

// Both two-button dialogs lead to the game's own page in the store.
std::string OwnStoreLink() {
  // An identifier that is not a package name gives an empty link, and the caller still shows its
  // dialog with it.
  const std::string id = AppInfo::identifier();
  std::optional<std::string> link = StoreLink::AppDetails(id);
  if (!link) {
    Log::Error("PopupView: \"" + id + "\" is not a package name; the dialog opens no store page");
    return {};
  }
  return *link;
}

// Holds a function that fetches the event, not the event itself, because the bridge is asked again
// at each enable and disable and may answer null.
struct Subscription {
  Event<MessageState>* (*completion)();
  void (PopupView::*handler)(MessageState);
};
// OnEnable and OnDisable both walk this table, so what one adds the other removes. A further
// completion handler needs only a row here.
constexpr Subscription kSubscriptions[] = {
    {&NativeDialogs::RatePopUpCompleted, &PopupView::OnRateUSPopupComplete},
    {&NativeDialogs::DialogCompleted, &PopupView::OnDialogPopupComplete},
    {&NativeDialogs::MessageBoxCompleted, &PopupView::OnMessagePopupComplete}};

}  // namespace

PopupView* PopupView::Instance() {
  return InstanceWithSearch(_Instance);
}

bool PopupView::internet() {
  PopupState* s = PopupState::Current();
  // Without a World state nothing records a notice as being up, so this reads true, and the setter
  // drops its value.
  return !s || s->internet;
}

void PopupView::internet(bool value) {
  if (PopupState* s = PopupState::Current()) s->internet = value;
}

void PopupView::Awake() {
  ClaimInstance(_Instance, this);
  // Subscribes the re-arming before any dialog can close.
  PopupState::Current();
}

void PopupView::OnEnable() {
  for (const Subscription& sub : kSubscriptions)
    if (Event<MessageState>* completed = sub.completion())
      completed->AddListener(this, sub.handler);
}

void PopupView::OnDisable() {
  for (const Subscription& sub : kSubscriptions)
    if (Event<MessageState>* completed = sub.completion())
      completed->RemoveListener(this, sub.handler);
}

void PopupView::Update() {
  // A carrier or a local network both count as online.
  if (AppInfo::internetReachability() == NetworkReachability::NotReachable && internet()) {
    // The flag goes down in the same frame as the notice goes up. Offline for three frames with no
    // box closed, the device shows one notice, on the first of them.
    OnMessagePopUp();
    internet(false);
  }
}

void PopupView::OnMessagePopUp() {
  NativeDialogs::ShowMessageBox("Oops! No Internet Connection Found!",
                                "Please make sure you're connected to a network to play the game",
                                "Try Again");
}

void PopupView::OnMessagePopUp(std::string title, std::string message) {
  NativeDialogs::ShowMessageBox(std::move(title), std::move(message), "Ok");
}

void PopupView::OnRatePopUp() {
  NativeDialogs::ShowDialog(
      "Help Make Our Game More Fun!",
      "Can you give our game a rating? We want to know what you think. Your "
      "feedback helps us make it even more fun for you. Thanks for your help!",
      "Rate Now", "Later", OwnStoreLink());
}

void PopupView::OnUpdatePopUp() {
  NativeDialogs::ShowDialog(
      "New Update Available",
      "We've made some exciting improvements to our app and would love for you to experience "
      "them! By updating to the latest version, you'll enjoy new features, bug fixes, and overall "
      "enhanced performance.So, don't wait any longer, Click the 'Update Now' button to take "
      "advantage of all the new features and improvements. Thank you for your support!",
      "Update Now", "Later", OwnStoreLink());
}

// Message boxes share one completion event, so the offline notice's "Try Again" and the "Ok" of
// other messages both end here.
void PopupView::OnMessagePopupComplete(MessageState) {
  Debug::Log("Ok button Clicked");
}

// A state other than these two passes without a log line.
void PopupView::OnRateUSPopupComplete(MessageState state) {
  if (state == MessageState::RATED) Debug::Log("Rate Button pressed");
  if (state == MessageState::DECLINED) Debug::Log("Declined Button pressed");
}

void PopupView::OnDialogPopupComplete(MessageState) {}

void PopupView::Describe(TypeInfo<PopupView>& t) {
  // OnMessagePopUp is overloaded; the void() signature picks the offline notice, which takes no
  // arguments.
  t.method<void()>("OnMessagePopUp", &PopupView::OnMessagePopUp)
      .method<void()>("OnRatePopUp", &PopupView::OnRatePopUp)
      .method<void()>("OnUpdatePopUp", &PopupView::OnUpdatePopUp);
}
REGISTER_TYPE(PopupView);
