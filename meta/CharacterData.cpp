/*
 * A plain value holder; the constructor stores its argument as given.
 */
#include "meta/CharacterData.h"

CharacterData::CharacterData(int currentcharacter) : CurrentCharacter(currentcharacter) {}
