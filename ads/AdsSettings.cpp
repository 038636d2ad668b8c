/*
 * Registers AdsSettings as a component type with nothing to describe.
 */
#include "ads/AdsSettings.h"

void AdsSettings::Describe(TypeInfo<AdsSettings>&) {}
REGISTER_TYPE(AdsSettings);
