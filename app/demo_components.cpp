// Stand-ins that show the game manager's lists working in the demo until the game's own
// managers take their places in the controller scene.
#include "framework/GameManager.h"
#include "framework/IUpdateOptimizer.h"
#include "platform/core.h"

namespace {

// The tick list is joined while the component is enabled and left when it is disabled, so both
// calls must stay paired.
class DemoTicker : public Behaviour, public IUpdateOptimizer {
 public:
  int ReportEvery = 60;
  void OnEnable() override { AddUpdate(); }
  void OnDisable() override { RemoveUpdate(); }
  void AddUpdate() override { JoinTickList(*this); }
  void RemoveUpdate() override { LeaveTickList(*this); }
  void TickUpdate() override {
    // The test for a positive ReportEvery comes first: it keeps zero out of the modulo, and a
    // value of zero or less also halts the count. With 60, lines appear at ticks 60, 120 and 180.
    if (ReportEvery > 0 && ++m_ticks % ReportEvery == 0)
      Debug::Log("Demo: " + gameObject().name + " ticked " + std::to_string(m_ticks) + " times");
  }
  static void Describe(TypeInfo<DemoTicker>& t) {
    t.field("ReportEvery", &DemoTicker::ReportEvery);
  }

 private:
  int m_ticks = 0;
};

class DemoInitManager : public Behaviour {
 public:
  bool InitFromGameManager = true;
  void Awake() override {
    // With the flag set, Init runs only through the manager's m_InitAllBehavior; with it clear,
    // Start calls Init itself.
    if (!InitFromGameManager) return;
    if (auto* gm = _Vantle::GameManager::Instance())
      gm->m_InitAllBehavior.Add(this, &DemoInitManager::Init);
  }
  void Start() override {
    if (!InitFromGameManager) Init();
  }
  void Init() { Debug::Log("Demo: " + gameObject().name + " initialised"); }
  static void Describe(TypeInfo<DemoInitManager>& t) {
    t.field("InitFromGameManager", &DemoInitManager::InitFromGameManager);
  }
};

}  // namespace

REGISTER_TYPE(DemoTicker);
REGISTER_TYPE(DemoInitManager);
