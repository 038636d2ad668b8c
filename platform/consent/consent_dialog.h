#pragma once
// The game's own consent dialog: sections with a toggle each and privacy-policy links, built as
// UI objects (so a player, a test or the autoplay clicks them), closed by its close button.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Toggle;

// A section's answer, kept as the integer preference "GDPR_<identifier>".
enum class ConsentSectionState { Unanswered = 0, No = 1, Yes = 2 };

struct ConsentSection {
  std::string identifier;
  std::string title;
  std::string description;
  bool toggleOn = true;  // the toggle's state when the dialog opens
};

// Object names and content ids of the controls, for clicks by the autoplay:
//   toggle of section "Ads"   name "ConsentToggle_Ads", id "#consent-Ads-toggle"
//   privacy-policy link n     name "ConsentLink_<n>",   id "#consent-link-<n>" (from 0)
//   close button              name "ConsentClose",      id "#consent-close"
class ConsentDialog : public Behaviour {
 public:
  // A section without identifier is refused with a log line.
  ConsentDialog& AddSection(ConsentSection section);
  ConsentDialog& AddPrivacyPolicy(std::string address);

  // Builds the dialog's objects and shows them; ends once the player closed the dialog, or its
  // object is gone.
  Routine ShowDialogAndWait();
  bool isOpen() const { return m_open; }
  // The close button: writes each section's answer, then takes the dialog's object down.
  void Close();

  static ConsentSectionState GetConsentState(std::string_view identifier);
  static std::string PreferenceKey(std::string_view identifier);

  static void Describe(TypeInfo<ConsentDialog>& t);

 private:
  void Build();

  std::vector<ConsentSection> m_sections;
  std::vector<std::string> m_links;
  std::vector<Ref<Toggle>> m_toggles;  // one per section, in order
  bool m_built = false;
  bool m_open = false;
};
