#pragma once
// The soft currency "Cash" and the cash displays of the scene. Assigning to Cash adds.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Text;

class SaveManager : public Behaviour {
 public:
  std::vector<Ref<Text>> CashText;

  static SaveManager* Instance();

  // The stored total.
  int Cash() const;
  // Adds `v` to the stored total (saturating at the int range) and refreshes the displays.
  void Cash(int v);
  void AddCash(int cash);
  bool HaveCash(int cost) const;
  void Init();

  void Awake() override;

  static void Describe(TypeInfo<SaveManager>& t);

 private:
  void UpdateCashText();

  static Ref<SaveManager> _Instance;
  bool m_reportedMissingText = false;
};
