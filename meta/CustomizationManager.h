#pragma once
// The customization shop: an intro, the category menu, one item panel and camera per category, a
// selection frame, the price bar with buy and wear, purchase dialogs, the preview character's
// idle loop, and the way on to level selection.
#include <memory>
#include <string>
#include <vector>

#include "framework/SceneLoadingOverlay.h"
#include "meta/Item.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Animator;
class AsyncOperation;
class AudioClip;
class Collider;
class Image;
class SceneDataHandler;
class Sprite;
class Text;
class Transform;
class VirtualCamera;

class CustomizationManager : public Behaviour {
 public:
  using Items = std::vector<Ref<Item>>;

  static CustomizationManager* Instance();

  Ref<Animator> Player;
  Ref<Collider> BoxCollider;
  Ref<GameObject> LayoutPanel;
  std::vector<Ref<GameObject>> Layouts;
  Items TopWear, Hair, EyeWear, Earrings, Necklace, Rings, Watches, Shirts, Trousers, Shoes;
  Ref<Transform> TopWearContent, HairContent, EyeWearContent, EarringsContent, NecklaceContent,
      RingsContent, WatchesContent, ShirtsContent, TrousersContent, ShoesContent;
  // Camera i frames category i; the last is the category menu's overview.
  std::vector<Ref<VirtualCamera>> Vcams;
  Ref<GameObject> UI;
  Ref<GameObject> BuyButton, SelectButton, PlayButton, BackLayoutButton, BackSceneButton;
  Ref<GameObject> PriceBar;
  Ref<Text> PriceText;
  Ref<Image> PriceImage;
  Ref<Image> SelectionImage;
  Ref<GameObject> BuyPanel, NoCashPanel;
  Ref<Sprite> CashImage, StarImage, TickImage;
  Ref<GameObject> Loading;
  Ref<AudioClip> ButtonSound;

  void Awake() override;
  void Start() override;

  // ---- Scene-wired
  void SelectLayout(int index);
  void BackButton();
  void SelectItem();
  void Buy();
  // Pays (once: a second press finds it owned), marks it owned and wears it.
  void ConfirmBuy();
  void Select();
  void GiveReward();
  void StartGameplay();
  void LoadScene(std::string scene);
  void PressButton();
  void ResetPreloader() {}
  void InitUI();

  // ---- The rest
  void SetCamera(int index);
  int GetSelectedItem(const Items& arr);
  void LockStateCheck();
  void UnequipAllItems(const Items& items);
  void ResetItems(const Items& arr);
  // The items and the button parent of a category; empty and null for an index outside 0..9.
  const Items& ItemsOf(Item::ItemType type) const;
  Transform* ContentOf(int category) const;
  Item* selectedItem() const { return SelectedItem.get(); }

  static void Describe(TypeInfo<CustomizationManager>& t);

 private:
  void InitItems();
  void ShowCategoryBar(bool category);
  void FaceTheCamera();
  Routine ShowItem();
  Routine AnimateCharacter();
  Routine LoadingScene(std::string scene);
  _Vantle::SceneLoadingOverlay loadingOverlay_{"CustomizationManager",
                                               _Vantle::SceneLoadingOverlay::Bar::None};

  static Ref<CustomizationManager> _Instance;
  Ref<Item> SelectedItem;
  int SelectedItemNumber = 0;
  std::shared_ptr<AsyncOperation> operation;
  Ref<SceneDataHandler> DataHandler;
};
