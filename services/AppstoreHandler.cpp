#include "services/AppstoreHandler.h"

#include "platform/core/log.h"

// The only words it has are for the development editor, which this engine does not have.
void AppstoreHandler::openAppInStore(std::string) {}

void AppstoreHandler::appstoreClosed() {
  Debug::Log("AppstoreHandler:: Appstore closed.");
}

void AppstoreHandler::ShowOverlay(std::string) {}

void AppstoreHandler::CloseOverlay() {}

void AppstoreHandler::Describe(TypeInfo<AppstoreHandler>& t) {
  t.method<void(std::string)>("openAppInStore", &AppstoreHandler::openAppInStore)
      .method<void()>("appstoreClosed", &AppstoreHandler::appstoreClosed)
      .method<void(std::string)>("ShowOverlay", &AppstoreHandler::ShowOverlay)
      .method<void()>("CloseOverlay", &AppstoreHandler::CloseOverlay);
}
REGISTER_TYPE(AppstoreHandler);
