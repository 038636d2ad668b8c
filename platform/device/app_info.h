#pragma once
// The application as the device sees it, for the current World: its names, the network, links it
// was asked to open, quitting and focus. Nothing here launches or ends anything: requests are
// recorded and logged for tests and the program to read back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

template <>
struct EnumNames<NetworkReachability> {
  static constexpr std::pair<NetworkReachability, const char*> values[] = {
      {NetworkReachability::NotReachable, "NotReachable"},
      {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
      {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"}};
};

struct AppInfo {
  static std::string productName();
  static void productName(std::string value);
  // The package identifier, e.g. "com.vantle.quorvelle".
  static std::string identifier();
  static void identifier(std::string value);
  static std::string version();
  static void version(std::string value);
  // A new World is on a local network.
  static NetworkReachability internetReachability();
  static void internetReachability(NetworkReachability value);

  // Recorded and logged as "OpenURL: <url>". An empty address is logged and not recorded.
  static void OpenURL(std::string_view url);
  static std::vector<std::string> openedURLs();

  // Recorded and logged; preferences are saved. The program decides whether to stop.
  static void Quit();
  static int quitRequests();

  // Focus changes as the device reports them. Losing focus calls OnApplicationFocus(false) on
  // every behaviour of the live active objects, then (when `pauses`, the app going to the
  // background) OnApplicationPause(true), and saves the preferences; gaining it calls
  // OnApplicationPause(false) (when paused) and then OnApplicationFocus(true). A change to the
  // state already held does nothing.
  static void SetFocus(bool hasFocus, bool pauses = true);
  static bool isFocused();
  static bool isPaused();
};
