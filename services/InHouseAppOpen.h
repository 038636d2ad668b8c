#pragma once
// The in-house app-open cover: the game's own name and icon, and no banners while it is up.
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "services/InhouseAdBanners.h"

class Animator;
class RawImage;
class Text;

class InHouseAppOpen : public Behaviour {
 public:
  Ref<RawImage> AppIcon;
  Ref<Text> AppName;
  Ref<Animator> anim;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<InHouseAppOpen>& t);

 private:
  // Whether `present`; reports what is missing once.
  bool Wired(bool present, std::string_view what, bool& reported) const;

  InhouseAdBanners m_banners{"InHouseAppOpen"};
  bool m_reportedIcon = false;
  bool m_reportedName = false;
  bool m_reportedAnim = false;
  bool m_reportedGate = false;
};
