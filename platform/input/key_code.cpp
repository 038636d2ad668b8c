/*
 * Looks up a KeyCode by its registered name with a linear, case-sensitive search.
 */
#include "platform/input/key_code.h"

#include "platform/content/content_enums.h"

REGISTER_ENUM_NAMES(KeyCode);

KeyCode KeyCodeFromName(std::string_view name) {
  for (const auto& [key, keyName] : EnumNames<KeyCode>::values)
    if (name == keyName) return key;
  return KeyCode::None;
}
