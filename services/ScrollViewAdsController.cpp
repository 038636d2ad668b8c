#include "services/ScrollViewAdsController.h"

void ScrollViewAdsController::Describe(TypeInfo<ScrollViewAdsController>&) {}
REGISTER_TYPE(ScrollViewAdsController);
