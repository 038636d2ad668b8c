#pragma once
// The player's saved coins.

class PlayerData {
 public:
  explicit PlayerData(int Coins);

  int PlayerCoins = 0;

  bool operator==(const PlayerData&) const = default;
};
