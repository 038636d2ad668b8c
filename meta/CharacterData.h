#pragma once
// The saved choice of playable character.

class CharacterData {
 public:
  explicit CharacterData(int currentcharacter);

  int CurrentCharacter = 0;

  bool operator==(const CharacterData&) const = default;
};
