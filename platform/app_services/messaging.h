#pragma once
// The app-services push-messaging stand-in: the registration token and incoming messages,
// raised on the service's own thread.
#include <string>

#include "platform/ads_sdk/sdk_event.h"

class SdkDispatcher;

struct TokenReceivedEventArgs {
  std::string Token;
};

struct RemoteMessage {
  std::string From;
  std::string MessageId;
};

struct MessageReceivedEventArgs {
  RemoteMessage Message;
};

class Messaging {
 public:
  explicit Messaging(SdkDispatcher& worker) : m_worker(worker) {}

  // The sender is the messaging service itself.
  SdkEvent<const void*, const TokenReceivedEventArgs&> TokenReceived;
  SdkEvent<const void*, const MessageReceivedEventArgs&> MessageReceived;

  // ---- Simulation: the service hands out a token or a message arrives.
  void DeliverToken(std::string token);
  void DeliverMessage(RemoteMessage message);

 private:
  SdkDispatcher& m_worker;
};
