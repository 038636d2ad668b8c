#pragma once
// The player's coins in the game-data file.

class PlayerData {
 public:
  explicit PlayerData(int Coins);

  int PlayerCoins = 0;

  bool operator==(const PlayerData&) const = default;
};
