/*
 * Queues tokens and messages on the worker dispatcher without delay; tasks hold a plain `this`, so
 * the object must outlive them.
 */
#include "platform/app_services/messaging.h"

#include <utility>

#include "platform/ads_sdk/sdk_dispatcher.h"

void Messaging::DeliverToken(std::string token) {
  m_worker.Schedule(0, [this, args = TokenReceivedEventArgs{std::move(token)}] {
    TokenReceived.Raise(this, args);
  });
}

void Messaging::DeliverMessage(RemoteMessage message) {
  m_worker.Schedule(0, [this, args = MessageReceivedEventArgs{std::move(message)}] {
    MessageReceived.Raise(this, args);
  });
}
