// The demo's web stand-in serves content/web/ and nothing outside it, and the program's HTTP
// client reaches it through the content's public addresses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/demo_web.h"
#include "platform/core.h"
#include "platform/http/http_client.h"
#include "platform/http/http_request.h"
#include "platform/persistence/files.h"
#include "support/loopback_server.h"

namespace fs = std::filesystem;

namespace {

class Fetcher : public Behaviour {
 public:
  std::optional<HttpResult> result;
  // Takes the address by value, so the coroutine keeps its own copy while it waits, after the
  // caller's string is gone.
  Routine Fetch(std::string url) { result = co_await HttpRequest::Get(std::move(url)); }
};

struct DemoWebTest : ::testing::Test {
  // The process id keeps test programs running at the same time out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("qv-demoweb-" + std::to_string(::getpid()));
  World world;
  Fetcher* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();

  DemoWebTest() {
    fs::create_directories(root / "web" / "promo");
    Files::WriteAtomic(root / "web" / "promo" / "apps.json", R"({"AppsList-Android": []})");
    Files::WriteAtomic(root / "secret.txt", "outside the web folder");
  }
  ~DemoWebTest() override { fs::remove_all(root); }

  // Clears the previous answer first, or the wait would end at once with the old one. If none
  // arrives, the expectation fails and an empty result is returned.
  HttpResult Fetch(const std::string& url) {
    fetcher->result.reset();
    fetcher->StartCoroutine(fetcher->Fetch(url));
    EXPECT_TRUE(TickUntil(world, [&] { return fetcher->result.has_value(); }));
    return fetcher->result.value_or(HttpResult{});
  }
};

TEST_F(DemoWebTest, ServesItsFolderUnderThePublicAddressAndNothingAboveIt) {
  DemoWeb web(root / "web");
  ASSERT_TRUE(web.Running());
  // Sends requests for the public address to the local server, so the first fetch tests the
  // mapping as well as the serving.
  HttpClient::Current()->settings.mirrors.push_back({DemoWeb::kPublicBase, web.BaseUrl()});

  HttpResult apps = Fetch(std::string(DemoWeb::kPublicBase) + "promo/apps.json");
  EXPECT_TRUE(apps.ok()) << apps.error;
  EXPECT_EQ(apps.body, R"({"AppsList-Android": []})");

  // The first two paths both lead to secret.txt beside the web folder, one with plain dots and one
  // with "%2e" for each dot, so a check made before decoding would miss the second. They go
  // straight to the server. The body is searched too: a refusal must not carry the file's text.
  for (const char* path : {"promo/../../secret.txt", "%2e%2e/secret.txt", "promo/missing.json"}) {
    HttpResult refused = Fetch(web.BaseUrl() + path);
    EXPECT_FALSE(refused.ok()) << path;
    EXPECT_EQ(refused.body.find("outside"), std::string::npos) << path;
  }
}

TEST_F(DemoWebTest, AMissingFolderServesNothing) {
  // Constructing it on a missing folder does not throw; Running() is how the caller learns that
  // nothing is served.
  DemoWeb web(root / "no-such-folder");
  EXPECT_FALSE(web.Running());
}

}  // namespace
