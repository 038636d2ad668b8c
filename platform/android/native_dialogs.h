#pragma once
// The Android native dialog bridge: message boxes, two-button dialogs and the rating pop-up.
// Nothing is drawn; every open dialog is recorded for tests and the program to read, and a
// script answers it by pressing a button. As on the device, each open dialog has its own bridge
// object (kept across scene loads), the answer reaches it as a message on the main thread at the
// next frame, and the object is removed once the dialog's completion event has run.
#include <string>
#include <vector>

#include "platform/android/native_dialog.h"
#include "platform/core/event.h"

struct NativeDialogs {
  // Each returns the new dialog's id (from 1), or 0 when no World is live.
  static int ShowMessageBox(std::string title, std::string message, std::string button);
  static int ShowDialog(std::string title, std::string message, std::string yesButton,
                        std::string noButton, std::string link);
  static int ShowRatePopUp(std::string title, std::string message, std::string rateButton,
                           std::string remindButton, std::string declineButton, std::string link);

  // Completion of each kind. Null when no World is live.
  static Event<MessageState>* MessageBoxCompleted();
  static Event<MessageState>* DialogCompleted();
  static Event<MessageState>* RatePopUpCompleted();

  // The dialogs still open, oldest first.
  static std::vector<NativeDialog> Open();
  // Every show, press and completion, one line each, in order.
  static std::vector<std::string> Journal();

  // The player presses button `button` (0-based) of dialog `id`, or leaves it with the back key
  // (a message box then completes with OK, the others with CLOSED). Safe from any thread: the
  // answer is posted to the main thread and handled there; an unknown dialog or button is logged.
  static void Press(int id, int button);
  static void Dismiss(int id);
};
