/*
 * Keeps the native dialogs of the live World as data and turns a press or the back key into a
 * completion event. Showing a dialog numbers it, writes a journal line and puts it on its own
 * object, and the bridge state holds a reference to that object. An answer travels by id: it is
 * posted to the main thread, matched there to the object still open, and checked by the object
 * itself. The object then picks the completion state, opens the link if there is one, raises the
 * event of its kind and destroys itself.
 */
#include "platform/android/native_dialogs.h"

#include <algorithm>
#include <span>

#include "platform/android/native_dialog_object.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/world.h"
#include "platform/device/app_info.h"

namespace {

// Ids start at 1 because the show functions return 0 for "no World".
struct BridgeState : WorldServiceOf<BridgeState> {
  explicit BridgeState(World&) {}
  int nextId = 1;
  std::vector<Ref<NativeDialogObject>> open;
  std::vector<std::string> journal;
  Event<MessageState> messageBox;
  Event<MessageState> dialog;
  Event<MessageState> ratePopUp;

  // One event per kind, so a listener for rating answers doesn't hear message boxes. MessageBox
  // shares the return after the switch, which also gives the function a result for a value outside
  // the enum.
  Event<MessageState>& CompletionOf(NativeDialogKind kind) {
    switch (kind) {
      case NativeDialogKind::Dialog:
        return dialog;
      case NativeDialogKind::RatePopUp:
        return ratePopUp;
      case NativeDialogKind::MessageBox:
        break;
    }
    return messageBox;
  }
  // Drops references whose object has gone before searching, so the loop can dereference what is
  // left. Null means the id was never given out or its dialog has already closed.
  NativeDialogObject* Find(int id) {
    std::erase_if(open, [](const Ref<NativeDialogObject>& d) { return !d; });
    for (const Ref<NativeDialogObject>& d : open)
      if (d->dialog.id == id) return d.get();
    return nullptr;
  }
};

// The state each button gives, in button order.
std::span<const MessageState> ButtonStates(NativeDialogKind kind) {
  // The position in each array is the button index, so the order must match the one in which the
  // show functions list their buttons: button 1 of the rating pop-up gives REMIND. The arrays are
  // static because the returned span points into them.
  static constexpr MessageState kMessageBox[] = {MessageState::OK};
  static constexpr MessageState kDialog[] = {MessageState::YES, MessageState::NO};
  static constexpr MessageState kRatePopUp[] = {MessageState::RATED, MessageState::REMIND,
                                                MessageState::DECLINED};
  switch (kind) {
    case NativeDialogKind::Dialog:
      return kDialog;
    case NativeDialogKind::RatePopUp:
      return kRatePopUp;
    case NativeDialogKind::MessageBox:
      break;
  }
  return kMessageBox;
}

// The journal gets the bare line; the prefix goes to the log alone.
void Note(BridgeState& s, const std::string& line) {
  s.journal.push_back(line);
  Log::Info("NativeDialogs: " + line);
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Common end of the three show functions. Whatever id the caller put in the dialog is overwritten
// here.
int Show(NativeDialog dialog) {
  BridgeState* s = BridgeState::Current();
  if (!s) return 0;
  // The number is taken before the line is built, since the line prints it: show dialog #2 "Title"
  // "Text" [Yes] [No].
  dialog.id = s->nextId++;
  std::string line = std::string("show ") + KindName(dialog.kind) + " #" +
                     std::to_string(dialog.id) + " " + Quoted(dialog.title) + " " +
                     Quoted(dialog.message);
  for (const std::string& b : dialog.buttons) line += " [" + b + "]";
  if (!dialog.link.empty()) line += " link " + dialog.link;
  Note(*s, line);

  // The native dialog outlives the scene that asked for it.
  GameObject* go = GameObject::Create(std::string("Native ") + KindName(dialog.kind));
  auto* object = go->AddComponent<NativeDialogObject>();
  // The local dialog is moved from here on, so the id to return is read from the object.
  object->dialog = std::move(dialog);
  DontDestroyOnLoad(go);
  // Appending keeps the list in order of opening, which Open() relies on.
  s->open.emplace_back(object);
  return object->dialog.id;
}

// On the main thread: the answer the device sent to the dialog's bridge object.
void Deliver(int id, std::optional<int> button) {
  // Time passes between the press and this call, so both the bridge state and the dialog are
  // looked up again and either may be gone.
  BridgeState* s = BridgeState::Existing();
  if (!s) return;
  NativeDialogObject* object = s->Find(id);
  if (!object) {
    Log::Error("NativeDialogs: no open dialog #" + std::to_string(id) + "; the answer is ignored");
    return;
  }
  object->Answer(button);
}

void Post(int id, std::optional<int> button) {
  // Captures plain values and no pointer to the dialog, so the task stays valid if the object is
  // destroyed before it runs.
  MainThread::Post([id, button] { Deliver(id, button); });
}

}  // namespace

// The text appears both in the journal and in the name of the bridge object, such as "Native rate
// pop-up".
const char* KindName(NativeDialogKind kind) {
  switch (kind) {
    case NativeDialogKind::Dialog:
      return "dialog";
    case NativeDialogKind::RatePopUp:
      return "rate pop-up";
    case NativeDialogKind::MessageBox:
      break;
  }
  return "message box";
}

const char* StateName(MessageState state) {
  for (const auto& [value, name] : EnumNames<MessageState>::values)
    if (value == state) return name;
  return "?";
}

// The braces fill NativeDialog by position, so the values must follow the order of its fields. The
// leading 0 is a placeholder for the id.
int NativeDialogs::ShowMessageBox(std::string title, std::string message, std::string button) {
  return Show({0,
               NativeDialogKind::MessageBox,
               std::move(title),
               std::move(message),
               {std::move(button)},
               {}});
}

// The yes button comes first because index 0 is the one that gives YES and opens the link.
int NativeDialogs::ShowDialog(std::string title, std::string message, std::string yesButton,
                              std::string noButton, std::string link) {
  return Show({0,
               NativeDialogKind::Dialog,
               std::move(title),
               std::move(message),
               {std::move(yesButton), std::move(noButton)},
               std::move(link)});
}

int NativeDialogs::ShowRatePopUp(std::string title, std::string message, std::string rateButton,
                                 std::string remindButton, std::string declineButton,
                                 std::string link) {
  return Show({0,
               NativeDialogKind::RatePopUp,
               std::move(title),
               std::move(message),
               {std::move(rateButton), std::move(remindButton), std::move(declineButton)},
               std::move(link)});
}

// The pointer leads into the bridge state, so fetch it again for a new World instead of keeping
// it.
Event<MessageState>* NativeDialogs::MessageBoxCompleted() {
  BridgeState* s = BridgeState::Current();
  return s ? &s->messageBox : nullptr;
}
Event<MessageState>* NativeDialogs::DialogCompleted() {
  BridgeState* s = BridgeState::Current();
  return s ? &s->dialog : nullptr;
}
Event<MessageState>* NativeDialogs::RatePopUpCompleted() {
  BridgeState* s = BridgeState::Current();
  return s ? &s->ratePopUp : nullptr;
}

// Returns copies, so the caller's list doesn't change when a dialog closes. Dead references are
// skipped here and left for Find to erase.
std::vector<NativeDialog> NativeDialogs::Open() {
  std::vector<NativeDialog> out;
  if (BridgeState* s = BridgeState::Existing())
    for (const Ref<NativeDialogObject>& d : s->open)
      if (d) out.push_back(d->dialog);
  return out;
}

std::vector<std::string> NativeDialogs::Journal() {
  BridgeState* s = BridgeState::Existing();
  return s ? s->journal : std::vector<std::string>{};
}

// Neither number is checked here; Deliver checks the id and Answer the button.
void NativeDialogs::Press(int id, int button) {
  Post(id, button);
}

void NativeDialogs::Dismiss(int id) {
  Post(id, std::nullopt);
}

void NativeDialogObject::Answer(std::optional<int> button) {
  BridgeState* s = BridgeState::Existing();
  if (!s || !IsAlive()) return;
  const std::string who = "#" + std::to_string(dialog.id);
  const std::span<const MessageState> states = ButtonStates(dialog.kind);
  // The smaller of the two counts keeps the index valid for both the states and the button texts.
  // With two of each, presses 0 and 1 pass and 2 is refused, which leaves the dialog open.
  const int buttons = static_cast<int>(std::min(states.size(), dialog.buttons.size()));
  if (button && (*button < 0 || *button >= buttons)) {
    Log::Error("NativeDialogs: dialog " + who + " has no button " + std::to_string(*button) +
               "; the press is ignored");
    return;
  }
  // Stays CLOSED for the back key on a two-button dialog or the rating pop-up.
  MessageState state = MessageState::CLOSED;
  if (button)
    state = states[*button];
  else if (dialog.kind == NativeDialogKind::MessageBox)
    state = MessageState::OK;  // the back key leaves a message box as its button does
  // The first button of a dialog and the rate button lead to the link.
  const bool opensLink = dialog.kind != NativeDialogKind::MessageBox && button == 0;
  Note(*s, button ? "press " + who + " [" + dialog.buttons[*button] + "]" : "back key on " + who);
  // An empty optional doesn't equal 0, so the back key never opens the link.
  if (opensLink && !dialog.link.empty()) AppInfo::OpenURL(dialog.link);
  // Written before the event is raised, so lines caused by a handler, such as showing the next
  // dialog, come after this one.
  Note(*s, "complete " + who + " " + StateName(state));
  // The handlers see the dialog's object still there; it goes once they have run.
  s->CompletionOf(dialog.kind).Invoke(state);
  Destroy(&gameObject());
}
