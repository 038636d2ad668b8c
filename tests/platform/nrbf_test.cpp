/*
 * The tests turn graphs of objects, arrays and strings into NRBF bytes and back, against one small
 * schema of four classes. NrbfBytes spells streams by hand, both to pin down the writer's exact
 * output and to feed the reader input the writer would refuse to produce. Inside a Graph,
 * references are indices into its objects and arrays; in the stream they are ids, and library 2
 * takes one of those numbers. The id table and a schema with an unresolved class are tested on
 * their own at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/serialization/nrbf_id_table.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "support/gamedata_bytes.h"

namespace {

using Nrbf::MemberKind;

constexpr std::string_view kLibrary = "Boxes, Version=1.0.0.0";
// These are positions in the schema's class list below, so the order here must match the order
// there.
enum : std::size_t { kBox, kLid, kItem, kNode };

const Nrbf::Schema& TestSchema() {
  // The third field names the class of an object or of an array's elements, and is empty for plain
  // values. Names may point forward or back to the class itself, as Box does with Lid and with
  // Box.
  static const Nrbf::Schema schema({
      {"Box",
       {{"Size", MemberKind::Int32, ""},
        {"Open", MemberKind::Boolean, ""},
        {"Label", MemberKind::String, ""},
        {"Lid", MemberKind::Object, "Lid"},
        {"Items", MemberKind::Array, "Item"},
        {"Inner", MemberKind::Array, "Box"}}},
      {"Lid", {{"Label", MemberKind::String, ""}}},
      {"Item", {{"Weight", MemberKind::Int32, ""}}},
      {"Node", {{"Next", MemberKind::Object, "Node"}}},
  });
  return schema;
}

// The metadata of Box as the writer spells it, library 2.
NrbfBytes& BoxClass(NrbfBytes& b, std::int32_t id) {
  // Member names and their order must match the schema. The kind bytes for all six members come
  // first, then the details: the string needs none, so five entries follow. Only metadata is
  // written here; the caller appends the six values.
  b.u8(5).i32(id).str("Box").i32(6);
  for (const char* name : {"Size", "Open", "Label", "Lid", "Items", "Inner"}) b.str(name);
  b.u8(0).u8(0).u8(1).u8(4).u8(4).u8(4);
  b.u8(8).u8(1).str("Lid").i32(2).str("Item[]").i32(2).str("Box[]").i32(2);
  return b.i32(2);
}

NrbfBytes& NodeClass(NrbfBytes& b, std::int32_t id) {
  // Metadata only, as with BoxClass: the caller appends the single value of Next.
  return b.u8(5).i32(id).str("Node").i32(1).str("Next").u8(4).str("Node").i32(2).i32(2);
}

Nrbf::Graph BoxGraph(Nrbf::Value label, Nrbf::Value items, Nrbf::Value lid = Nrbf::Null{}) {
  // The box is object 0 with Size 7, Open true and no Inner. Objects that a caller adds therefore
  // start at index 1, which is why the tests pass ObjectRef{1} for the lid before pushing it.
  Nrbf::Graph g;
  g.objects.push_back(
      {kBox, {7, true, std::move(label), std::move(lid), std::move(items), Nrbf::Null{}}});
  return g;
}

std::string WriteOk(const Nrbf::Graph& g) {
  Nrbf::WriteResult w = Nrbf::Write(g, TestSchema(), kLibrary);
  // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot be used
  // in a function that returns one. After a failure the caller goes on with an empty string.
  EXPECT_TRUE(w.bytes) << w.error;
  return w.bytes.value_or("");
}

Nrbf::Graph ReadOk(const std::string& bytes) {
  Nrbf::ReadResult r = Nrbf::Read(bytes, TestSchema());
  EXPECT_TRUE(r.graph) << r.error;
  return r.graph.value_or(Nrbf::Graph{});
}

// Ids in reference order, strings at their first use, the first object of a class with its
// members and later ones pointing back, and one string object for one pointer.
TEST(NrbfWriter, WritesRecordsInTheStandardOrder) {
  // One pointer used for both labels, so the text should appear once and be referred to the second
  // time.
  const auto shared = std::make_shared<const std::string>("red");
  Nrbf::Graph g = BoxGraph(shared, Nrbf::ArrayRef{0}, Nrbf::ObjectRef{1});
  g.objects.push_back({kLid, {shared}});
  g.objects.push_back({kItem, {10}});
  g.objects.push_back({kItem, {20}});
  g.arrays.push_back({kItem, 3, {Nrbf::ObjectRef{2}, Nrbf::NullRun{1}, Nrbf::ObjectRef{3}}});

  NrbfBytes expected;
  // The ids run: box 1, library 2, label 3, lid 4, items array 5, then the two items 6 and 7 once
  // the array's slots are reached.
  expected.header().library(2, kLibrary);
  BoxClass(expected, 1).i32(7).u8(1).u8(6).i32(3).str("red").reference(4).reference(5).u8(10);
  // The lid's label is only a reference to string 3, already written inside the box.
  expected.u8(5).i32(4).str("Lid").i32(1).str("Label").u8(1).i32(2).reference(3);
  expected.u8(7).i32(5).u8(0).i32(1).i32(3).u8(4).str("Item").i32(2);
  expected.reference(6).u8(10).reference(7);
  // Item 6 is the first of its class and carries the metadata; item 7 names 6 as the source of its
  // metadata and adds just its weight, 20.
  expected.u8(5).i32(6).str("Item").i32(1).str("Weight").u8(0).u8(8).i32(2).i32(10);
  expected.u8(1).i32(7).i32(6).i32(20).end();
  EXPECT_EQ(WriteOk(g), expected.bytes);
}

TEST(NrbfWriter, EqualTextInTwoStringsIsWrittenTwice) {
  Nrbf::Graph g =
      BoxGraph(std::make_shared<const std::string>("red"), Nrbf::Null{}, Nrbf::ObjectRef{1});
  g.objects.push_back({kLid, {std::make_shared<const std::string>("red")}});
  const std::string bytes = WriteOk(g);
  // Box 1, library 2, label 3 and lid 4 leave id 5 for the second string. Strings are told apart
  // by pointer, not by text.
  EXPECT_NE(bytes.find(NrbfBytes().u8(6).i32(3).str("red").bytes), std::string::npos);
  EXPECT_NE(bytes.find(NrbfBytes().u8(6).i32(5).str("red").bytes), std::string::npos);
}

TEST(NrbfReader, ReadsBackWhatWasWritten) {
  const auto shared = std::make_shared<const std::string>("red");
  Nrbf::Graph g = BoxGraph(shared, Nrbf::ArrayRef{0}, Nrbf::ObjectRef{1});
  g.objects.push_back({kLid, {shared}});
  g.objects.push_back({kItem, {-5}});
  // The length counts elements, not slot entries: 2 nulls, 1 item and 1 null make 4 in three
  // entries.
  g.arrays.push_back({kItem, 4, {Nrbf::NullRun{2}, Nrbf::ObjectRef{2}, Nrbf::NullRun{1}}});
  const std::string bytes = WriteOk(g);

  const Nrbf::Graph back = ReadOk(bytes);
  // The test follows root and the references instead of fixed indices, so it does not depend on
  // the order in which the reader stores objects.
  const Nrbf::Object& box = back.objects[back.root];
  EXPECT_EQ(box.classIndex, kBox);
  EXPECT_EQ(std::get<std::int32_t>(box.members[0]), 7);
  EXPECT_TRUE(std::get<bool>(box.members[1]));
  const auto& label = std::get<Nrbf::SharedString>(box.members[2]);
  EXPECT_EQ(*label, "red");
  const Nrbf::Object& lid = back.objects[std::get<Nrbf::ObjectRef>(box.members[3]).index];
  // This compares shared pointers, so equal text in two separate strings would fail.
  EXPECT_EQ(std::get<Nrbf::SharedString>(lid.members[0]), label) << "one string per id";
  const Nrbf::Array& items = back.arrays[std::get<Nrbf::ArrayRef>(box.members[4]).index];
  ASSERT_EQ(items.slots.size(), 3u);
  EXPECT_EQ(std::get<Nrbf::NullRun>(items.slots[0]).count, 2);
  const auto& item = back.objects[std::get<Nrbf::ObjectRef>(items.slots[1]).index];
  EXPECT_EQ(std::get<std::int32_t>(item.members[0]), -5);
  EXPECT_EQ(std::get<Nrbf::NullRun>(items.slots[2]).count, 1);
  EXPECT_TRUE(std::holds_alternative<Nrbf::Null>(box.members[5]));
  // Writing the graph that was read gives the same bytes, so reading lost neither the sharing of
  // the label nor the order of the records.
  EXPECT_EQ(WriteOk(back), bytes);
}

struct NullRunCase {
  // The count is both the array's length and the number of nulls in it; record is the exact byte
  // sequence expected for them.
  std::int32_t count;
  std::string record;
};

class NrbfNullRuns : public ::testing::TestWithParam<NullRunCase> {};

TEST_P(NrbfNullRuns, BecomeOneRecordAndOneCount) {
  const NullRunCase& c = GetParam();
  Nrbf::Graph g = BoxGraph(Nrbf::Null{}, Nrbf::ArrayRef{0});
  // Given slot by slot: the writer joins them into one run.
  g.arrays.push_back({kItem, c.count, std::vector<Nrbf::Slot>(c.count, Nrbf::NullRun{1})});
  const std::string bytes = WriteOk(g);
  // The array is the last record, so comparing the end of the stream is enough. Starting at the
  // element's class name proves that nothing stands between the array's header and the one null
  // record.
  const std::string tail = NrbfBytes().str("Item").i32(2).raw(c.record).end();
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

  const Nrbf::Graph back = ReadOk(bytes);
  ASSERT_EQ(back.arrays.size(), 1u);
  // The reader keeps the run folded: even 65,536 nulls come back as one slot entry.
  ASSERT_EQ(back.arrays[0].slots.size(), 1u);
  EXPECT_EQ(std::get<Nrbf::NullRun>(back.arrays[0].slots[0]).count, c.count);
}

// The values sit where the spelling changes: one null has a record of its own, 2 to 255 fit a
// one-byte count, and from 256 on the count takes four bytes. 65,536 is also the longest array
// allowed.
INSTANTIATE_TEST_SUITE_P(Runs, NrbfNullRuns,
                         ::testing::Values(NullRunCase{1, NrbfBytes().u8(10)},
                                           NullRunCase{2, NrbfBytes().u8(13).u8(2)},
                                           NullRunCase{255, NrbfBytes().u8(13).u8(255)},
                                           NullRunCase{256, NrbfBytes().u8(14).i32(256)},
                                           NullRunCase{65536, NrbfBytes().u8(14).i32(65536)}));

// A Box whose Items array has `length` slots spelled by one null-multiple record of `run`.
std::string BoxWithNullItems(std::int32_t length, std::int32_t run) {
  // Spelled by hand because the writer itself refuses arrays over the limit. Label and Lid are
  // null and take no ids, so the array gets 3.
  NrbfBytes b;
  b.header().library(2, kLibrary);
  BoxClass(b, 1).i32(0).u8(0).u8(10).u8(10).reference(3).u8(10);
  b.u8(7).i32(3).u8(0).i32(1).i32(length).u8(4).str("Item").i32(2).u8(14).i32(run);
  return b.end();
}

TEST(NrbfReader, LimitsArrayLength) {
  // The last allowed length and the first refused one. The error text is checked as well, so that
  // a refusal for some other reason does not pass.
  EXPECT_TRUE(Nrbf::Read(BoxWithNullItems(65536, 65536), TestSchema()).graph);
  const Nrbf::ReadResult over = Nrbf::Read(BoxWithNullItems(65537, 65537), TestSchema());
  EXPECT_FALSE(over.graph);
  EXPECT_NE(over.error.find("over the limit"), std::string::npos) << over.error;
}

// 17 arrays of 65,536 empty slots: each is allowed, together they are too many.
TEST(NrbfReader, LimitsSlotsOfAllArrays) {
  constexpr int kBoxes = 16;
  NrbfBytes b;
  b.header().library(2, kLibrary);
  // The outer box has its own Items array, 3, and an Inner array, 4, that holds the 16 further
  // boxes.
  BoxClass(b, 1).i32(0).u8(0).u8(10).u8(10).reference(3).reference(4);
  b.u8(7).i32(3).u8(0).i32(1).i32(65536).u8(4).str("Item").i32(2).u8(14).i32(65536);
  b.u8(7).i32(4).u8(0).i32(1).i32(kBoxes).u8(4).str("Box").i32(2);
  // Boxes take ids 5 to 20 and their arrays 100 to 115, so the two ranges cannot meet. Each box
  // reuses the metadata of box 1.
  for (int i = 0; i < kBoxes; ++i) b.reference(5 + i);
  for (int i = 0; i < kBoxes; ++i)
    b.u8(1).i32(5 + i).i32(1).i32(0).u8(0).u8(10).u8(10).reference(100 + i).u8(10);
  // With the outer box's array this makes 17 × 65,536 = 1,114,112 item slots, though each null run
  // takes only a few bytes in the stream.
  for (int i = 0; i < kBoxes; ++i)
    b.u8(7).i32(100 + i).u8(0).i32(1).i32(65536).u8(4).str("Item").i32(2).u8(14).i32(65536);
  const Nrbf::ReadResult r = Nrbf::Read(b.end().bytes, TestSchema());
  EXPECT_FALSE(r.graph);
  EXPECT_NE(r.error.find("too many slots"), std::string::npos) << r.error;
}

TEST(NrbfReader, RefusesObjectsThatDoNotHangFromTheRoot) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // Nodes 3 and 4 point at each other while the root's Next is null, so nothing leads to them from
  // the root. The ids skip 2, which the library has.
  NrbfBytes loop;
  NodeClass(loop.header().library(2, kLibrary), 1).u8(10);
  loop.u8(1).i32(3).i32(1).reference(4).u8(1).i32(4).i32(1).reference(3).end();
  NrbfBytes rootLoop;
  NodeClass(rootLoop.header().library(2, kLibrary), 1).reference(1).end();
  NrbfBytes stray;
  NodeClass(stray.header().library(2, kLibrary), 1).u8(10).u8(1).i32(3).i32(1).u8(10).end();
  // The same pair of nodes, but now the root points at 3. The loop can be reached, so a different
  // error is expected than for the one off to the side.
  NrbfBytes belowRoot;
  NodeClass(belowRoot.header().library(2, kLibrary), 1).reference(3);
  belowRoot.u8(1).i32(3).i32(1).reference(4).u8(1).i32(4).i32(1).reference(3).end();
  NrbfBytes selfLoop;
  NodeClass(selfLoop.header().library(2, kLibrary), 1).reference(3);
  selfLoop.u8(1).i32(3).i32(1).reference(3).end();
  const Case cases[] = {
      {"a loop off to the side", loop, "do not hang from the root"},
      {"a loop through the root", rootLoop, "root object is referenced"},
      {"an object nobody refers to", stray, "do not hang from the root"},
      {"a loop below the root", belowRoot, "form a loop"},
      {"an object referring to itself", selfLoop, "form a loop"},
  };
  for (const Case& c : cases) {
    const Nrbf::ReadResult r = Nrbf::Read(c.bytes, TestSchema());
    EXPECT_FALSE(r.graph) << c.name;
    // Matching the message shows that each stream is refused for its own reason and not for a slip
    // in the hand-written bytes.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
  }
}

// The reader takes a shared object; the writer writes each object once, as a tree.
TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
  struct Case {
    const char* name;
    Nrbf::Graph graph;
  };
  // The array becomes array 0, the box's Items, and the extra objects follow the box, so the first
  // of them is ObjectRef{1}.
  auto withItems = [](Nrbf::Array array, std::vector<Nrbf::Object> extra = {}) {
    Nrbf::Graph g = BoxGraph(Nrbf::Null{}, Nrbf::ArrayRef{0});
    g.arrays.push_back(std::move(array));
    for (auto& o : extra) g.objects.push_back(std::move(o));
    return g;
  };
  Nrbf::Graph wrongKind = BoxGraph(Nrbf::Null{}, Nrbf::Null{});
  // The schema has Size as an Int32.
  wrongKind.objects[0].members[0] = true;
  Nrbf::Graph noRoot = BoxGraph(Nrbf::Null{}, Nrbf::Null{});
  // The graph has just one object, so index 3 is out of range.
  noRoot.root = 3;
  Nrbf::Graph tooMany = withItems({kItem, 65536, {Nrbf::NullRun{65536}}});
  tooMany.objects[0].members[5] = Nrbf::ArrayRef{1};
  tooMany.arrays.push_back({kBox, 16, {}});
  // Each round adds a box and an array of its own. The sizes are read before the push, so they are
  // the indices the new entries will get: in the first round the box becomes object 1 and its
  // array becomes array 2. With array 0 that again makes 17 full arrays, each within its own
  // limit.
  for (int i = 0; i < 16; ++i) {
    tooMany.arrays[1].slots.emplace_back(Nrbf::ObjectRef{tooMany.objects.size()});
    tooMany.objects.push_back({kBox,
                               {0, false, Nrbf::Null{}, Nrbf::Null{},
                                Nrbf::ArrayRef{tooMany.arrays.size()}, Nrbf::Null{}}});
    tooMany.arrays.push_back({kItem, 65536, {Nrbf::NullRun{65536}}});
  }
  // In the row with the empty run, the length of 0 agrees with the sum of the slots, so the run
  // itself has to be what is refused.
  const Case cases[] = {
      {"an object referenced twice",
       withItems({kItem, 2, {Nrbf::ObjectRef{1}, Nrbf::ObjectRef{1}}}, {{kItem, {1}}})},
      {"an element of another class",
       withItems({kItem, 1, {Nrbf::ObjectRef{1}}}, {{kLid, {Nrbf::Null{}}}})},
      {"slots short of the length", withItems({kItem, 3, {Nrbf::NullRun{2}}})},
      {"slots past the length", withItems({kItem, 1, {Nrbf::NullRun{2}}})},
      {"an empty null run", withItems({kItem, 0, {Nrbf::NullRun{0}}})},
      {"an array over the limit", withItems({kItem, 65537, {Nrbf::NullRun{65537}}})},
      {"too many slots in all", tooMany},
      {"a member of the wrong kind", wrongKind},
      {"no root", noRoot},
  };
  for (const Case& c : cases) {
    const Nrbf::WriteResult w = Nrbf::Write(c.graph, TestSchema(), kLibrary);
    EXPECT_FALSE(w.bytes) << c.name;
    EXPECT_FALSE(w.error.empty()) << c.name;
  }
}

// The standard serializer writes a shared object once and refers to it from each place.
TEST(NrbfReader, ObjectReferencedFromTwoPlacesIsOneObject) {
  NrbfBytes b;
  b.header().library(2, kLibrary);
  // Items is array 3 and Inner is array 4. Array 3 names item 5 twice, and the inner box, 6, names
  // array 3 again, so both an object and an array are shared.
  BoxClass(b, 1).i32(0).u8(0).u8(10).u8(10).reference(3).reference(4);
  b.u8(7).i32(3).u8(0).i32(1).i32(2).u8(4).str("Item").i32(2).reference(5).reference(5);
  b.u8(7).i32(4).u8(0).i32(1).i32(1).u8(4).str("Box").i32(2).reference(6);
  b.u8(5).i32(5).str("Item").i32(1).str("Weight").u8(0).u8(8).i32(2).i32(9);
  b.u8(1).i32(6).i32(1).i32(1).u8(0).u8(10).u8(10).reference(3).u8(10).end();
  const Nrbf::Graph g = ReadOk(b.bytes);
  const Nrbf::Object& box = g.objects[g.root];
  const Nrbf::Array& items = g.arrays[std::get<Nrbf::ArrayRef>(box.members[4]).index];
  ASSERT_EQ(items.slots.size(), 2u);
  // Equal indices mean one object in the graph, not two with the same weight. Sharing like this is
  // accepted; only loops are refused.
  EXPECT_EQ(std::get<Nrbf::ObjectRef>(items.slots[0]).index,
            std::get<Nrbf::ObjectRef>(items.slots[1]).index);
  const Nrbf::Array& inner = g.arrays[std::get<Nrbf::ArrayRef>(box.members[5]).index];
  const Nrbf::Object& innerBox = g.objects[std::get<Nrbf::ObjectRef>(inner.slots[0]).index];
  EXPECT_EQ(std::get<Nrbf::ArrayRef>(innerBox.members[4]).index,
            std::get<Nrbf::ArrayRef>(box.members[4]).index)
      << "one array for both boxes";
}

// Entries of one message never show through in the next, for small and large keys alike, and
// growing keeps what is there.
TEST(NrbfIdTable, ClearingForgetsAndGrowingKeeps) {
  // The keys run from 1 to well past 32 bits, with some close together and others far apart.
  const std::uint64_t keys[] = {1, 2, 3, 70000, 1u << 20, 0x7fff'ffff, 0xdead'beef'0000};
  Nrbf::IdTable<int> table;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // From the second round on, this is the check that Clear forgot the keys of the round before.
    for (std::uint64_t k : keys) EXPECT_EQ(table.Find(k), nullptr) << k;
    // More large keys each round, so the hashed part grows after a clear too.
    const int large = 200 << round;
    // Inserts 200, 400 and then 800 keys from 2^32 upward in steps of 977, so none of them equals
    // a key in the list above.
    for (int i = 0; i < large; ++i) table.Insert(0x1'0000'0000ull + 977u * i, i);
    for (std::size_t i = 0; i < std::size(keys); ++i) {
      // The value includes the round, so a leftover shows: the third key holds 2 in the first
      // round and 102 in the second.
      EXPECT_TRUE(table.Insert(keys[i], round * 100 + static_cast<int>(i)).second);
      // The refused insert must not overwrite either; the loop further down would find -1 if it
      // did.
      EXPECT_FALSE(table.Insert(keys[i], -1).second) << "a key is stored once";
    }
    // Every 37th key is looked up, a sample across the whole range, including keys stored before
    // the table grew.
    for (int i = 0; i < large; i += 37) {
      const int* value = table.Find(0x1'0000'0000ull + 977u * i);
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(*value, i);
    }
    for (std::size_t i = 0; i < std::size(keys); ++i) {
      const int* value = table.Find(keys[i]);
      ASSERT_NE(value, nullptr) << keys[i];
      EXPECT_EQ(*value, round * 100 + static_cast<int>(i));
    }
    table.Clear();
  }
}

TEST(NrbfSchema, ClassNamingAnUnknownClassIsRefused) {
  LogCapture log;
  // Handle is never declared. The constructor only logs this; the refusal comes later, when the
  // schema is used.
  const Nrbf::Schema schema({{"Lid", {{"Handle", MemberKind::Object, "Handle"}}}});
  EXPECT_TRUE(log.Contains("unknown class Handle"));
  NrbfBytes b;
  // The bytes match the schema's own description of Lid and the member is null, yet the read must
  // fail because its class cannot be resolved.
  b.header().library(2, kLibrary).u8(5).i32(1).str("Lid").i32(1).str("Handle").u8(4);
  b.str("Handle").i32(2).i32(2).u8(10).end();
  EXPECT_FALSE(Nrbf::Read(b.bytes, schema).graph);
  Nrbf::Graph g;
  // Class 0 is Lid in this local schema, not the Box of TestSchema.
  g.objects.push_back({0, {Nrbf::Null{}}});
  EXPECT_FALSE(Nrbf::Write(g, schema, kLibrary).bytes);
}

}  // namespace
