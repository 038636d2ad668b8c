/*
 * Keeps the cash total in PlayerPrefs and shows it on the texts in CashText. This class holds no
 * copy of the total: Cash() reads the store at each call, and a change goes through the Cash
 * setter, which adds, stores and then refreshes the texts.
 */
#include "meta/SaveManager.h"

#include <string>

#include "framework/SingletonAccess.h"
#include "meta/SaturatingAdd.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/text.h"

namespace {

constexpr const char* kCashKey = "Cash";

}  // namespace

Ref<SaveManager> SaveManager::_Instance;

SaveManager* SaveManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void SaveManager::Awake() {
  ClaimInstance(_Instance, this);
  UpdateCashText();
}

int SaveManager::Cash() const {
  return PlayerPrefs::GetInt(kCashKey);
}

void SaveManager::Cash(int v) {
  // The argument is a change, not a new total: with 100 stored, 50 makes it 150 and -30 makes it
  // 70.
  PlayerPrefs::SetInt(kCashKey, SaturatingAdd(Cash(), v));
  UpdateCashText();
}

void SaveManager::AddCash(int cash) {
  Cash(cash);
}

bool SaveManager::HaveCash(int cost) const {
  return Cash() >= cost;
}

void SaveManager::Init() {
  UpdateCashText();
}

void SaveManager::UpdateCashText() {
  const std::string shown = "$" + std::to_string(Cash());
  for (const Ref<Text>& text : CashText) {
    if (text) {
      text->text(shown);
    } else if (!m_reportedMissingText) {
      // One log per component is enough, as this loop runs again at each cash change.
      m_reportedMissingText = true;
      Log::Error("SaveManager on " + gameObject().name + ": an entry of CashText is not set");
    }
  }
}

void SaveManager::Describe(TypeInfo<SaveManager>& t) {
  // The casts choose between the two Cash overloads, reader and adder.
  t.field("CashText", &SaveManager::CashText)
      .property("Cash", static_cast<int (SaveManager::*)() const>(&SaveManager::Cash),
                static_cast<void (SaveManager::*)(int)>(&SaveManager::Cash))
      .method<void(int)>("AddCash", &SaveManager::AddCash)
      .method<void()>("Init", &SaveManager::Init);
}

REGISTER_TYPE(SaveManager);
