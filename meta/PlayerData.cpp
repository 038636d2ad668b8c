/*
 * Builds the coin record; the amount is kept as given.
 */
#include "meta/PlayerData.h"

PlayerData::PlayerData(int Coins) : PlayerCoins(Coins) {}
