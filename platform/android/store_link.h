#pragma once
// Links to the platform store's app-details page, built only for well-formed package ids.
#include <optional>
#include <string>
#include <string_view>

struct StoreLink {
  // The store's host, "play.google.com" in a new World.
  static std::string host();
  static void host(std::string value);

  // Dot-separated segments, each a letter followed by letters, digits or underscores
  // ("com.vantle.quorvelle"). Anything else could smuggle a path or a query into the link.
  static bool IsPackageName(std::string_view id);
  // "https://HOST/store/apps/details?id=ID" with the id percent-encoded; none for an id that is
  // not a package name.
  static std::optional<std::string> AppDetails(std::string_view id);
};
