#pragma once
// The chosen character in the game-data file.

class CharacterData {
 public:
  explicit CharacterData(int currentcharacter);

  int CurrentCharacter = 0;

  bool operator==(const CharacterData&) const = default;
};
