/*
 * Checks in what order Event calls its listeners, with which arguments, and what happens when they
 * change during a call. Persistent entries pair a target object with a method found in the type
 * registry by name and argument kind, while run-time listeners are lambdas or member pointers.
 * Target records each call as text, so a test invokes the event and compares the list. The last
 * test covers how the registry treats a subclass that was never registered.
 */
#include <gtest/gtest.h>

#include "platform/core.h"

namespace {

class Target : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Plain() { calls.push_back("none"); }
  void WithBool(bool v) { calls.push_back(std::string("bool ") + (v ? "true" : "false")); }
  void WithInt(int v) { calls.push_back("int " + std::to_string(v)); }
  void WithFloat(float v) { calls.push_back("float " + std::to_string(v)); }
  void WithString(std::string v) { calls.push_back("string " + v); }
  void WithObject(GameObject* go) {
    // A null object is recorded as "null" instead of being dereferenced.
    calls.push_back("object " + (go ? go->name : std::string("null")));
  }
  void Overloaded() { calls.push_back("overload none"); }
  void Overloaded(float v) {
    // The cast drops the decimals, so 2.0f is recorded as "2", where WithFloat would give
    // "2.000000".
    calls.push_back("overload float " + std::to_string(static_cast<int>(v)));
  }
  void Overloaded(std::string v) { calls.push_back("overload string " + v); }
  // Left out of Describe, so the tests reach it through a member pointer and not by name.
  void OnRaised() { calls.push_back("member"); }

  static void Describe(TypeInfo<Target>& t) {
    // The signature in angle brackets picks the overload, since &Target::Overloaded alone would be
    // ambiguous. Its three entries share one name and are told apart by argument kind.
    t.method<void()>("Plain", &Target::Plain)
        .method<void(bool)>("WithBool", &Target::WithBool)
        .method<void(int)>("WithInt", &Target::WithInt)
        .method<void(float)>("WithFloat", &Target::WithFloat)
        .method<void(std::string)>("WithString", &Target::WithString)
        .method<void(GameObject*)>("WithObject", &Target::WithObject)
        .method<void()>("Overloaded", &Target::Overloaded)
        .method<void(float)>("Overloaded", &Target::Overloaded)
        .method<void(std::string)>("Overloaded", &Target::Overloaded);
  }
};
REGISTER_TYPE(Target);

struct EventFixture : ::testing::Test {
  // Members are initialised in order of declaration, so the world has to come before the Target
  // that is created in it.
  World world;
  Target* target = GameObject::Create("Target")->AddComponent<Target>();
  const TypeDescriptor& type = *TypeRegistry::Get().Find("Target");
};

TEST_F(EventFixture, SnapshotSemanticsDuringInvoke) {
  Event<> e;
  std::vector<std::string> order;
  ListenerHandle second;
  // The lambda captures the handle by reference, so it sees the value assigned after this call,
  // once the second listener has been added.
  e.AddListener([&] {
    order.push_back("first");
    e.RemoveListener(second);
    e.AddListener([&] { order.push_back("added"); });
  });
  second = e.AddListener([&] { order.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  order.clear();
  e.Invoke();
  // The removal and the addition made during the first call show up now. This call adds yet
  // another "added" listener, but that one has to wait for a third call, so the text appears once.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventFixture, SceneEntriesRunBeforeRunTimeOnesAndSurviveRemoveAll) {
  Event<> e;
  e.AddListener([&] { target->calls.push_back("runtime"); });
  // Added after the run-time listener and still called before it: the kind of entry decides the
  // order here, not the time of adding.
  e.AddPersistent(Ref<Object>(target), type.FindMethod("Plain", ArgKind::None), Arg());
  e.Invoke();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"none", "runtime"}));
  e.RemoveAllListeners();
  target->calls.clear();
  e.Invoke();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"none"}));
  EXPECT_EQ(e.GetPersistentEventCount(), 1);
}

// A scene-wired target that edits the run-time listeners of the event calling it.
class ListenerEditor : public Behaviour {
 public:
  // These pointers refer to locals of the test's loop body, so each case must set them again
  // before it invokes the event.
  Event<>* event = nullptr;
  std::vector<std::string>* order = nullptr;
  ListenerHandle victim;
  void AddOne() {
    // Copies the pointer to the list and not the editor's this, so the listener doesn't depend on
    // the order field afterwards.
    event->AddListener([o = order] { o->push_back("added"); });
  }
  void RemoveOne() { event->RemoveListener(victim); }
  static void Describe(TypeInfo<ListenerEditor>& t) {
    t.method<void()>("AddOne", &ListenerEditor::AddOne)
        .method<void()>("RemoveOne", &ListenerEditor::RemoveOne);
  }
};
REGISTER_TYPE(ListenerEditor);

TEST_F(EventFixture, SceneEntriesEditingRunTimeListenersChangeOnlyLaterCalls) {
  auto* editor = GameObject::Create("Editor")->AddComponent<ListenerEditor>();
  const TypeDescriptor& editorType = *TypeRegistry::Get().Find("ListenerEditor");
  struct Case {
    std::string method;
    std::vector<std::string> first, second;
  };
  // The wired entry runs before the run-time listeners, yet its edit doesn't touch the call in
  // progress: with RemoveOne, "victim" still runs the first time and is missing from the second.
  // AddOne adds a listener on every call, but the one from the second call isn't run within it, so
  // "added" is listed once.
  const std::vector<Case> cases = {
      {"AddOne", {"kept", "victim"}, {"kept", "victim", "added"}},
      {"RemoveOne", {"kept", "victim"}, {"kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    Event<> e;
    std::vector<std::string> order;
    editor->event = &e;
    editor->order = &order;
    e.AddPersistent(Ref<Object>(editor), editorType.FindMethod(c.method, ArgKind::None), Arg());
    e.AddListener([&] { order.push_back("kept"); });
    editor->victim = e.AddListener([&] { order.push_back("victim"); });
    e.Invoke();
    EXPECT_EQ(order, c.first);
    order.clear();
    e.Invoke();
    EXPECT_EQ(order, c.second);
  }
}

TEST_F(EventFixture, OverloadChosenByConstantArgument) {
  struct Case {
    ArgKind kind;
    Arg arg;
    std::string expected;
  };
  std::vector<Case> cases = {
      {ArgKind::None, Arg(), "overload none"},
      {ArgKind::Float, Arg(2.0f), "overload float 2"},
      {ArgKind::String, Arg(std::string("hi")), "overload string hi"},
  };
  for (const Case& c : cases) {
    const MethodInfo* m = type.FindMethod("Overloaded", c.kind);
    ASSERT_NE(m, nullptr) << ArgKindName(c.kind);
    Event<> e;
    e.AddPersistent(Ref<Object>(target), m, c.arg);
    target->calls.clear();
    e.Invoke();
    EXPECT_EQ(target->calls, (std::vector<std::string>{c.expected}));
  }
  // The lookup doesn't convert between kinds: an Int request yields null although a float overload
  // exists.
  EXPECT_EQ(type.FindMethod("Overloaded", ArgKind::Int), nullptr);
}

// Covers Bool, Int, String and Object; None and Float are covered by the overload test above.
TEST_F(EventFixture, EveryConstantKindReachesItsParameter) {
  Event<> e;
  e.AddPersistent(Ref<Object>(target), type.FindMethod("WithBool", ArgKind::Bool), Arg(true));
  e.AddPersistent(Ref<Object>(target), type.FindMethod("WithInt", ArgKind::Int), Arg(7));
  e.AddPersistent(Ref<Object>(target), type.FindMethod("WithString", ArgKind::String),
                  Arg(std::string("s")));
  // The constant is stored as a Ref to the base Object and has to arrive as the GameObject pointer
  // that the method takes.
  e.AddPersistent(Ref<Object>(target), type.FindMethod("WithObject", ArgKind::Object),
                  Arg(Ref<Object>(&target->gameObject())));
  e.Invoke();
  EXPECT_EQ(target->calls,
            (std::vector<std::string>{"bool true", "int 7", "string s", "object Target"}));
}

TEST_F(EventFixture, DynamicEntriesTakeTheEventsArgument) {
  Event<float> e;
  // The final true makes the entry dynamic: its own Arg is empty and the method gets the 2.5
  // passed to Invoke, recorded with the six decimals of std::to_string.
  e.AddPersistent(Ref<Object>(target), type.FindMethod("WithFloat", ArgKind::Float), Arg(), true);
  e.Invoke(2.5f);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"float 2.500000"}));
}

TEST_F(EventFixture, DeadTargetsAreSkippedAndMemberListenersRemoveOnlyThemselves) {
  Event<> e;
  auto* other = GameObject::Create("Other")->AddComponent<Target>();
  e.AddListener(target, &Target::OnRaised);
  e.AddListener(other, &Target::OnRaised);
  e.AddPersistent(Ref<Object>(other), type.FindMethod("Plain", ArgKind::None), Arg());
  // Both listeners use the same method, so the removal has to match on the object as well, or
  // other would be lost too.
  e.RemoveListener(target, &Target::OnRaised);
  e.Invoke();
  EXPECT_TRUE(target->calls.empty());
  EXPECT_EQ(other->calls, (std::vector<std::string>{"none", "member"}));
  Destroy(&other->gameObject());
  // No frame is ticked after Destroy, yet both the wired entry and the member listener of the dead
  // object are skipped, so the count stays at the two calls from before.
  e.Invoke();
  EXPECT_EQ(other->calls.size(), 2u);
}

TEST_F(EventFixture, EmptyEventIsANoOp) {
  Event<int> e;
  e.Invoke(3);
  EXPECT_EQ(e.ListenerCount(), 0);
}

}  // namespace

namespace {
class DerivedTarget : public Target {};  // not registered itself

TEST(Registry, AnUnregisteredSubclassUsesItsNearestRegisteredType) {
  World world;
  auto* d = GameObject::Create("D")->AddComponent<DerivedTarget>();
  const TypeDescriptor* type = TypeRegistry::Get().Of(*d);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->name, "Target");
  // The method is looked up by name on an object whose own class has no registration, so it has to
  // be found through Target's.
  d->Invoke("Plain", 0);
  world.Tick(1 / 60.0);
  EXPECT_EQ(d->calls, (std::vector<std::string>{"none"}));
  class Unrelated : public Behaviour {};
  auto* u = GameObject::Create("U")->AddComponent<Unrelated>();
  // Unrelated derives straight from Behaviour, so the test accepts either no descriptor at all or
  // that of Behaviour itself.
  EXPECT_EQ(
      TypeRegistry::Get().Of(*u) == nullptr || TypeRegistry::Get().Of(*u)->name == "Behaviour",
      true);
}
}  // namespace
