#pragma once
// The simulators' script as a file (content/assets/sim.json): what each ad network, the app
// services and the consent SDK answer. Tests build the same script in code.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/ad_script.h"
#include "platform/app_services/app_services.h"
#include "platform/consent/consent_script.h"

class World;

struct NetworkScript {
  double initializeDelay = 0.1;
  AdOutcome defaults;
  std::map<AdFormat, std::vector<AdOutcome>> formats;
  std::map<std::string, std::vector<AdOutcome>> units;
};

struct AppServicesScript {
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  double dependencyDelay = 0.1;
  RemoteConfigScript remoteConfig;
};

struct SimScript {
  NetworkScript admob;
  NetworkScript max;
  NetworkScript levelplay;
  AppServicesScript appServices;
  ConsentScript consent;

  // Nullopt with `error` naming the place and the problem when the text is not a script.
  static std::optional<SimScript> Parse(std::string_view text, std::string& error);
  // A missing file is the default script; one that cannot be read or parsed is nullopt with
  // `error` naming the file.
  static std::optional<SimScript> Load(const std::filesystem::path& file, std::string& error);

  // Hands the script to the live World's simulators.
  void Apply(World& world) const;
};
