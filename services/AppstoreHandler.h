#pragma once
// The store overlay hook: the store overlay exists only on another platform, so it does nothing
// here.
#include <string>

#include "platform/core/registry.h"
#include "services/Singleton.h"

class AppstoreHandler : public Singleton<AppstoreHandler> {
 public:
  void openAppInStore(std::string appID);
  void appstoreClosed();
  void ShowOverlay(std::string appID);
  void CloseOverlay();

  static void Describe(TypeInfo<AppstoreHandler>& t);
};
