#pragma once
// A World with an ad manager and one cross-promotion placement whose promo window has an image,
// two texts and two buttons. The placement stays inactive until Enable, so a test sets it up
// first.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/core.h"
#include "platform/image/png_file.h"
#include "platform/math/random.h"
#include "platform/persistence/files.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/InHouseManager.h"
#include "support/recorder.h"

struct InHouseRig {
  World world;
  ScriptedRandom random{7};
  LogCapture log;
  InHouseManager* placement = nullptr;
  GameObject* window = nullptr;
  Image* image = nullptr;
  Text* title = nullptr;
  Text* description = nullptr;
  Button* play = nullptr;
  Button* ok = nullptr;
  std::vector<std::string> journal;

  InHouseRig() {
    Random::SetSource(&random);
    GameObject::Create("Ads")->AddComponent<AdsManager>();
    GameObject* root = GameObject::Create("Placement");
    root->SetActive(false);
    placement = root->AddComponent<InHouseManager>();
    placement->Debugging = true;
    window = GameObject::Create("PromoWindow", &root->transform());
    image = window->AddComponent<Image>();
    title = GameObject::Create("Title", &window->transform())->AddComponent<Text>();
    description = GameObject::Create("Description", &window->transform())->AddComponent<Text>();
    play = GameObject::Create("Play", &window->transform())->AddComponent<Button>();
    ok = GameObject::Create("Ok", &window->transform())->AddComponent<Button>();
    placement->PromoWindow = window;
    placement->PromoImage = image;
    placement->AppName = title;
    placement->AppDescription = description;
    placement->PlayBtn = play;
    placement->OkBtn = ok;
    Recorder* hooks = window->AddComponent<Recorder>();
    hooks->journal = &journal;
    hooks->label = "Window";
  }

  // How often the promo window was switched on.
  int Shows() const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), "Window.OnEnable"));
  }
  ~InHouseRig() { Random::SetSource(nullptr); }

  void Enable() { placement->gameObject().SetActive(true); }

  static std::filesystem::path DataFile(const std::string& name) {
    return World::Current().DataFolder() / name;
  }

  // The bytes of a small valid PNG.
  static std::string PngBytes(int width = 2, int height = 2) {
    const std::filesystem::path file = DataFile("made.png");
    std::string error;
    WritePng(file, RgbaImage(width, height, {10, 20, 30, 255}), error);
    std::string bytes = Files::ReadAll(file).value_or("");
    Files::Remove(file);
    return bytes;
  }

  // One app of the descriptor with `images` image addresses and a weight.
  static std::string Entry(const std::string& id, const std::vector<std::string>& images,
                           float weight = 1) {
    nlohmann::json entry = {{"AppTitle", "Title " + id},
                            {"AppDescription", "About " + id},
                            {"IconUrl", images},
                            {"Id", id},
                            {"m_Probability", {{"m_ChanceWeight", weight}}}};
    return entry.dump();
  }
  static std::string Descriptor(const std::vector<std::string>& entries) {
    std::string apps;
    for (const std::string& e : entries) apps += (apps.empty() ? "" : ",") + e;
    return R"({"AppsList-Android": [)" + apps + "]}";
  }

  // Lists apps directly, as a finished load would, with a cached image for each.
  void ListCached(const std::vector<std::pair<std::string, float>>& apps) {
    for (const auto& [id, weight] : apps) {
      auto item = std::make_shared<AppItem>();
      item->Id = id;
      item->AppTitle = "Title " + id;
      item->AppDescription = "About " + id;
      item->IconUrl = {"https://example.invalid/" + id + ".png"};
      item->m_Probability = AdWeight{weight};
      Files::WriteAtomic(Utils::GetImagePath(placement->ImageType, id, 0), PngBytes());
      placement->Apps.push_back(item);
    }
  }
};
