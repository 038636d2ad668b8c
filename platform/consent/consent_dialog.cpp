/*
 * Builds a consent dialog out of UI objects and keeps each answer as an integer preference.
 * Sections and links are added first; ShowDialogAndWait then creates the objects and checks m_open
 * once a frame. The close button calls Close, which clears m_open, stores the toggle states and
 * posts the destruction of the dialog's object. GetConsentState reads the stored answers back
 * through the same key and needs no dialog instance.
 */
#include "platform/consent/consent_dialog.h"

#include <utility>

#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/core/main_thread.h"
#include "platform/device/app_info.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/ui.h"

namespace {

// Above the game's canvases, so nothing covers the dialog's controls.
constexpr int kSortingOrder = 1000;
constexpr float kRowHeight = 90;

// Reuses a RectTransform the object already has, so it can run after other components were added.
RectTransform& Place(GameObject& go, float y, Vector2 size) {
  RectTransform* rect = go.GetComponent<RectTransform>();
  if (!rect) rect = go.AddComponent<RectTransform>();
  rect->sizeDelta(size);
  rect->anchoredPosition({0, y});
  return *rect;
}

Text& Label(const std::string& name, Transform& parent, std::string text, float y) {
  GameObject* go = GameObject::Create(name, &parent);
  Text* label = go->AddComponent<Text>();
  label->text(std::move(text));
  // Labels let clicks through, so the text on a link or the close button doesn't block the control
  // beneath it.
  label->raycastTarget = false;
  Place(*go, y, {900, kRowHeight * 0.8f});
  return *label;
}

// A control the autoplay can name by object name and content id.
GameObject& Control(const std::string& name, const std::string& id, Transform& parent, float y) {
  GameObject* go = GameObject::Create(name, &parent);
  go->AddComponent<Image>();
  Place(*go, y, {300, kRowHeight * 0.8f});
  // The id is recorded without the leading "#" that references to it carry.
  World::Current().Service<ContentObjectIds>().Record(id, *go);
  return *go;
}

}  // namespace

ConsentDialog& ConsentDialog::AddSection(ConsentSection section) {
  // An empty identifier would store its answer under the bare key "GDPR_", shared by every such
  // section.
  if (section.identifier.empty()) {
    Debug::LogError("ConsentDialog: a section without identifier is left out");
    return *this;
  }
  m_sections.push_back(std::move(section));
  return *this;
}

ConsentDialog& ConsentDialog::AddPrivacyPolicy(std::string address) {
  m_links.push_back(std::move(address));
  return *this;
}

std::string ConsentDialog::PreferenceKey(std::string_view identifier) {
  return "GDPR_" + std::string(identifier);
}

ConsentSectionState ConsentDialog::GetConsentState(std::string_view identifier) {
  // A key that was never written reads as 0, so it lands in the default case together with any
  // unexpected number.
  switch (PlayerPrefs::GetInt(PreferenceKey(identifier), 0)) {
    case 1:
      return ConsentSectionState::No;
    case 2:
      return ConsentSectionState::Yes;
    default:
      return ConsentSectionState::Unanswered;
  }
}

void ConsentDialog::Build() {
  m_built = true;
  GameObject* root = GameObject::Create("ConsentDialog Canvas", &transform());
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  // A backdrop that takes the clicks meant for the game below.
  GameObject* panel = GameObject::Create("ConsentPanel", &root->transform());
  panel->AddComponent<Image>();
  // A zero size delta with anchors at opposite corners stretches the panel over its whole parent.
  RectTransform& panelRect = Place(*panel, 0, {0, 0});
  panelRect.anchorMin({0, 0});
  panelRect.anchorMax({1, 1});

  Transform& parent = panel->transform();
  // y is the next free row, going down. With one section and one link, the title is at 400, the
  // description at 310, the toggle at 220, the link at 130 and the close button at 40.
  float y = 400;
  for (const ConsentSection& section : m_sections) {
    Label("ConsentTitle_" + section.identifier, parent, section.title, y);
    y -= kRowHeight;
    Label("ConsentDescription_" + section.identifier, parent, section.description, y);
    y -= kRowHeight;
    GameObject& go = Control("ConsentToggle_" + section.identifier,
                             "consent-" + section.identifier + "-toggle", parent, y);
    Toggle* toggle = go.AddComponent<Toggle>();
    // The starting state comes from the section, not from an earlier stored answer, and listeners
    // aren't told of it.
    toggle->SetIsOnWithoutNotify(section.toggleOn);
    // Pushed once per section in the same order, because Close pairs toggle i with section i.
    m_toggles.emplace_back(*toggle);
    y -= kRowHeight;
  }
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    const std::string n = std::to_string(i);
    GameObject& go = Control("ConsentLink_" + n, "consent-link-" + n, parent, y);
    Label("ConsentLinkText_" + n, go.transform(), m_links[i], 0);
    // The listener keeps its own copy of the address, so it doesn't depend on m_links.
    go.AddComponent<Button>()->onClick.AddListener(
        [address = m_links[i]] { AppInfo::OpenURL(address); });
    y -= kRowHeight;
  }
  GameObject& close = Control("ConsentClose", "consent-close", parent, y);
  Label("ConsentCloseText", close.transform(), "Close", 0);
  // The listener holds a Ref instead of a plain pointer, so a click after the dialog is gone does
  // nothing.
  Ref<ConsentDialog> self(*this);
  close.AddComponent<Button>()->onClick.AddListener([self] {
    if (ConsentDialog* dialog = self.get()) dialog->Close();
  });
}

Routine ConsentDialog::ShowDialogAndWait() {
  if (!m_built) Build();
  m_open = true;
  // Frame by frame: g++ 12 released a capturing lambda passed as a co_await temporary twice.
  Ref<ConsentDialog> self(*this);
  while (self && self->m_open) co_await NextFrame();
}

void ConsentDialog::Close() {
  // A second click before the object is destroyed ends here, as does a call before the dialog was
  // shown, so neither writes answers.
  if (!m_open) return;
  m_open = false;
  // The second bound matters when a section was added after Build: it has no toggle, and its
  // preference stays untouched.
  for (std::size_t i = 0; i < m_sections.size() && i < m_toggles.size(); ++i) {
    const Toggle* toggle = m_toggles[i].get();
    if (!toggle) continue;
    // A toggle left on is stored as 2 and one turned off as 1. These are the numbers
    // GetConsentState decodes, so renumbering the enum would change the meaning of saved answers.
    const ConsentSectionState state =
        toggle->isOn() ? ConsentSectionState::Yes : ConsentSectionState::No;
    PlayerPrefs::SetInt(PreferenceKey(m_sections[i].identifier), static_cast<int>(state));
  }
  // The close button's own click is still running: hide now, free the dialog next frame.
  gameObject().SetActive(false);
  // The object may be destroyed by other means before the posted call runs, so that call checks
  // the Ref first.
  Ref<GameObject> host(gameObject());
  MainThread::Post([host] {
    if (GameObject* go = host.get()) Destroy(*go);
  });
}

void ConsentDialog::Describe(TypeInfo<ConsentDialog>& t) {
  t.method<void()>("Close", &ConsentDialog::Close);
}
REGISTER_TYPE(ConsentDialog);
