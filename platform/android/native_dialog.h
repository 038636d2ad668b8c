#pragma once
// What one native dialog of the Android bridge shows, and how it ended.
#include <string>
#include <vector>

#include "platform/core/field_codec.h"

// The state a dialog's completion carries.
enum class MessageState { OK, YES, NO, RATED, REMIND, DECLINED, CLOSED };

template <>
struct EnumNames<MessageState> {
  static constexpr std::pair<MessageState, const char*> values[] = {
      {MessageState::OK, "OK"},         {MessageState::YES, "YES"},
      {MessageState::NO, "NO"},         {MessageState::RATED, "RATED"},
      {MessageState::REMIND, "REMIND"}, {MessageState::DECLINED, "DECLINED"},
      {MessageState::CLOSED, "CLOSED"}};
};

enum class NativeDialogKind { MessageBox, Dialog, RatePopUp };

struct NativeDialog {
  int id = 0;
  NativeDialogKind kind = NativeDialogKind::MessageBox;
  std::string title;
  std::string message;
  // In press order: a message box has one, a two-button dialog two, the rating pop-up three
  // (rate, remind, decline).
  std::vector<std::string> buttons;
  // Opened by the first button of a two-button dialog or by the rate button; may be empty.
  std::string link;
};

const char* KindName(NativeDialogKind kind);
const char* StateName(MessageState state);
