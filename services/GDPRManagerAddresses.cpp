/*
 * Keeps three policy links in one service object and hands them out by value. The public getters
 * and setters name a field by member pointer and pass it to Read or Write, which look the service
 * up on every call, so no pointer is held between calls.
 */
#include "services/GDPRManagerAddresses.h"

#include <utility>

#include "platform/core/world.h"

namespace {

struct Addresses : WorldServiceOf<Addresses> {
  explicit Addresses(World&) {}
  std::string adNetwork;
  std::string publisher;
  std::string developer;
};

// With no current service the result is an empty string, just like a link that was never set.
std::string Read(std::string Addresses::*field) {
  Addresses* a = Addresses::Current();
  return a ? a->*field : std::string();
}

void Write(std::string Addresses::*field, std::string value) {
  if (Addresses* a = Addresses::Current()) a->*field = std::move(value);
}

}  // namespace

std::string GDPRManagerAddresses::adNetworkPrivacyPolicy() {
  return Read(&Addresses::adNetwork);
}
void GDPRManagerAddresses::adNetworkPrivacyPolicy(std::string value) {
  Write(&Addresses::adNetwork, std::move(value));
}
std::string GDPRManagerAddresses::publisherPrivacyPolicy() {
  return Read(&Addresses::publisher);
}
void GDPRManagerAddresses::publisherPrivacyPolicy(std::string value) {
  Write(&Addresses::publisher, std::move(value));
}
std::string GDPRManagerAddresses::developerPrivacyPolicy() {
  return Read(&Addresses::developer);
}
void GDPRManagerAddresses::developerPrivacyPolicy(std::string value) {
  Write(&Addresses::developer, std::move(value));
}
