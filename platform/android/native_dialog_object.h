#pragma once
// The bridge object of one open native dialog: the device's answer arrives here as a message,
// raises the kind's completion event and removes the object.
#include <optional>

#include "platform/android/native_dialog.h"
#include "platform/core/behaviour.h"

class NativeDialogObject : public Behaviour {
 public:
  NativeDialog dialog;

  // `button` is 0-based in the dialog's order; none is the back key. A button the dialog does not
  // have is logged and ignored.
  void Answer(std::optional<int> button);
};
