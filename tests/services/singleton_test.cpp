/*
 * Tests where Singleton's Instance() gets its object: the stored one, else one found in the loaded
 * scenes, else a new one that survives scene loads, and null once an instance has been destroyed
 * in this run. Returning the stored one logs nothing while the other paths log a line, so the
 * tests compare log texts as well as pointers. Where LogCapture is created after the handler is
 * placed, it holds the lookup's lines alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core.h"
#include "services/AppstoreHandler.h"
#include "services/Singleton.h"

namespace singleton_probe {

// Asks for the singleton again from its own Awake, as a T that looks itself up would.
class Reentrant : public Singleton<Reentrant> {
 public:
  Reentrant* seenInAwake = nullptr;
  // Runs while the outer Instance() is still creating the object, so this call re-enters it.
  void Awake() override { seenInAwake = Instance(); }
};

}  // namespace singleton_probe

namespace {

using singleton_probe::Reentrant;

const char* kDuplicate =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopenning the scene might fix it.";
const char* kQuitting =
    "[Singleton] Instance 'AppstoreHandler' already destroyed on application quit. Won't create "
    "again - returning null.";

// Placing the handler does not call Instance() here, so the test's first lookup still has to
// search the scenes.
AppstoreHandler* PlaceHandler(World& world, const char* name) {
  AppstoreHandler* handler = nullptr;
  world.LoadSceneNow("Store",
                     [&] { handler = GameObject::Create(name)->AddComponent<AppstoreHandler>(); });
  return handler;
}

TEST(Singleton, CreatesOneThatSurvivesSceneLoadsWhenNoneIsLoaded) {
  World world;
  LogCapture log;
  AppstoreHandler* handler = AppstoreHandler::Instance();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->gameObject().name, "~AppstoreHandler");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{
                             "[Singleton] An instance of AppstoreHandler is needed in the scene, "
                             "so '~AppstoreHandler' was created with DontDestroyOnLoad."});
  world.RegisterScene("Next", [] {});
  // The new scene is empty, so a handler bound to the old scene would be gone after these frames.
  SceneManager::LoadScene("Next");
  world.RunFrames(2);
  EXPECT_EQ(AppstoreHandler::Instance(), handler);
  EXPECT_EQ(log.Texts().size(), 1u) << "a stored instance is returned without a word";
}

TEST(Singleton, UsesTheOneInTheLoadedScenes) {
  World world;
  AppstoreHandler* placed = PlaceHandler(world, "Store");
  LogCapture log;
  EXPECT_EQ(AppstoreHandler::Instance(), placed);
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{"[Singleton] Using instance already created: Store"});
}

TEST(Singleton, TwoInTheLoadedScenesAreAnErrorAndOneOfThemIsKept) {
  World world;
  AppstoreHandler* first = PlaceHandler(world, "First");
  AppstoreHandler* second = GameObject::Create("Second")->AddComponent<AppstoreHandler>();
  LogCapture log;
  AppstoreHandler* found = AppstoreHandler::Instance();
  // Which of the two the search meets first is left open.
  EXPECT_TRUE(found == first || found == second);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, kDuplicate);
  EXPECT_EQ(GameObject::Find("~AppstoreHandler"), nullptr) << "no third one is made";
}

TEST(Singleton, OnceOneIsDestroyedInstanceAnswersNullWithAWarningUntilANewRun) {
  LogCapture log;
  {
    World world;
    AppstoreHandler* placed = PlaceHandler(world, "Store");
    EXPECT_EQ(AppstoreHandler::Instance(), placed);
    // Destroying the object is enough to set the quitting flag; the application need not be
    // closing.
    Destroy(&placed->gameObject());
    log.Clear();
    EXPECT_EQ(AppstoreHandler::Instance(), nullptr);
    EXPECT_TRUE(AppstoreHandler::applicationIsQuitting());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, kQuitting);
    EXPECT_EQ(GameObject::Find("~AppstoreHandler"), nullptr);
  }
  // A new World counts as a new run: the flag is false again, and the lookup creates a handler.
  World world;
  EXPECT_FALSE(AppstoreHandler::applicationIsQuitting());
  EXPECT_NE(AppstoreHandler::Instance(), nullptr);
}

TEST(Singleton, AnAwakeThatAsksAgainWhileItIsBeingCreatedDoesNotDeadlock) {
  World world;
  LogCapture log;
  Reentrant* made = Reentrant::Instance();
  ASSERT_NE(made, nullptr);
  // The object is already known to Instance() when its Awake runs, so the inner call returns it
  // and makes no second one.
  EXPECT_EQ(made->seenInAwake, made);
  EXPECT_EQ(Reentrant::Instance(), made);
  // The text contains the namespace, so the probe class has to stay in a named one.
  EXPECT_TRUE(log.Contains("[Singleton] An instance of singleton_probe::Reentrant is needed"));
}

TEST(AppstoreHandler, OnlyTheClosedNoticeSpeaksOnThisPlatform) {
  World world;
  AppstoreHandler* handler = PlaceHandler(world, "Store");
  LogCapture log;
  handler->openAppInStore("com.vantle.quorvelle");
  handler->ShowOverlay("com.vantle.quorvelle");
  handler->CloseOverlay();
  handler->appstoreClosed();
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"AppstoreHandler:: Appstore closed."});
}

}  // namespace
