/*
 * Hands JSON text straight to the static parser, with no world, server or file, and checks the
 * descriptor that comes back. Bad structure gives no descriptor and a reason, while missing or
 * mistyped details inside an accepted text turn into empty, zero or absent values. A caller can
 * thus tell a list with no apps from a text that could not be used.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "services/InHouseManager.h"

namespace {

std::optional<CrossPromoDescriptor> Parse(const std::string& json) {
  return InHouseManager::ParseResponse(json);
}

TEST(InHouseDescriptor, FullEntryBecomesOneItem) {
  LogCapture log;
  const auto d = Parse(R"({"AppsList-Android": [{"AppTitle": "Rooftops", "AppDescription": "Run",
      "IconUrl": ["https://cdn.example/a0.png", "https://cdn.example/a1.png"],
      "Id": "com.vantle.rooftops", "m_Probability": {"m_ChanceWeight": 2.5}, "Other": 1}]})");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->AppsCount, 1);
  ASSERT_EQ(d->Items.size(), 1u);
  const AppItem& app = *d->Items[0];
  EXPECT_EQ(app.AppTitle, "Rooftops");
  EXPECT_EQ(app.AppDescription, "Run");
  EXPECT_EQ(app.IconUrl,
            (std::vector<std::string>{"https://cdn.example/a0.png", "https://cdn.example/a1.png"}));
  EXPECT_EQ(app.Id, "com.vantle.rooftops");
  ASSERT_TRUE(app.m_Probability);
  EXPECT_FLOAT_EQ(app.m_Probability->m_ChanceWeight, 2.5f);
  // Parsing reads the weight alone; the range bounds stay 0 until a pick works them out.
  EXPECT_EQ(app.m_Probability->m_ChanceRangeFrom, 0);
  EXPECT_EQ(app.m_Probability->m_ChanceRangeTo, 0);
  EXPECT_EQ(log.Count("Null"), 0u);
}

// The key has to match exactly, including case and the platform suffix, and an explicit null
// counts as a missing list.
TEST(InHouseDescriptor, MissingOrMisspelledArrayReadsAsEmpty) {
  for (const char* json : {R"({})", R"({"appslist-android": [{"Id": "a.b"}]})",
                           R"({"AppsList": [{"Id": "a.b"}]})", R"({"AppsList-Android": null})"}) {
    SCOPED_TRACE(json);
    const auto d = Parse(json);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->AppsCount, 0);
    EXPECT_TRUE(d->Items.empty());
  }
}

TEST(InHouseDescriptor, EntryWithoutWeightLogsNullAndKeepsItAbsent) {
  for (const char* entry : {R"({"Id": "a.b"})", R"({"Id": "a.b", "m_Probability": null})"}) {
    SCOPED_TRACE(entry);
    LogCapture log;
    const auto d = Parse(std::string(R"({"AppsList-Android": [)") + entry + "]}");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->Items.size(), 1u);
    // Absent stays distinct from a holder whose weight is 0.
    EXPECT_FALSE(d->Items[0]->m_Probability);
    EXPECT_EQ(log.Count("Null"), 1u);
  }
}

// Nothing is converted: the string "3" does not become 3 and true does not become 1. 1e300 is a
// number but lies beyond the range of a float, and 7 is not an object at all. In each case the
// holder exists and only its weight falls back to 0.
TEST(InHouseDescriptor, NonNumericWeightReadsAsZero) {
  for (const char* holder : {R"({"m_ChanceWeight": "3"})", R"({})", R"({"m_ChanceWeight": true})",
                             R"({"m_ChanceWeight": 1e300})", R"(7)"}) {
    SCOPED_TRACE(holder);
    const auto d = Parse(std::string(R"({"AppsList-Android": [{"Id": "a.b", "m_Probability": )") +
                         holder + "}]}");
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->Items[0]->m_Probability);
    EXPECT_EQ(d->Items[0]->m_Probability->m_ChanceWeight, 0);
  }
}

TEST(InHouseDescriptor, MissingStringsAndImagesReadAsAbsent) {
  // The first entry has a string where an array of images belongs, and the second is not an
  // object. Both keep their slot, so the count is still 2.
  const auto d = Parse(R"({"AppsList-Android": [{"IconUrl": "x"}, 5]})");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->AppsCount, 2);
  for (const auto& app : d->Items) {
    EXPECT_TRUE(app->AppTitle.empty());
    EXPECT_TRUE(app->Id.empty());
    EXPECT_TRUE(app->IconUrl.empty());
  }
}

// Covers cut-off and empty text, roots that are not objects, and a list that is present but
// neither an array nor null.
TEST(InHouseDescriptor, RejectedTextGivesNoDescriptor) {
  for (const char* json :
       {R"({"AppsList-Android": [)", "", R"([{"Id": "a.b"}])", R"("text")",
        R"({"AppsList-Android": {"Id": "a.b"}})", R"({"AppsList-Android": "none"})"}) {
    SCOPED_TRACE(json);
    std::string why;
    EXPECT_FALSE(InHouseManager::ParseResponse(json, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(InHouseDescriptor, TextPastTheSizeLimitIsRejectedUnread) {
  std::string json = R"({"AppsList-Android": [], "pad": ")";
  // The padding alone is as long as the limit, so the text around it pushes the total over. The
  // JSON is well formed, which leaves its size as the only ground for rejection.
  json += std::string(InHouseManager::kMaxDescriptorBytes, 'x') + "\"}";
  EXPECT_FALSE(Parse(json));
}

}  // namespace
