/*
 * Drives the HTTP client against a small server on this machine, plus one table of addresses
 * checked without any network. A coroutine on a behaviour awaits a request, and the fixture ticks
 * the World until the result has arrived, so answers travel the same path as in a running app. The
 * tests cover status and body, limits, refused addresses, redirects, mirrors, blocking mode and a
 * World that ends while a request is under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/http/http_address.h"
#include "platform/http/http_request.h"
#include "support/loopback_server.h"

namespace {

// Carries an answer out of the coroutine. An empty result means that the request has not come back
// yet, which is what the tests wait on.
class Fetcher : public Behaviour {
 public:
  std::optional<HttpResult> result;
  bool resumedOnMain = false;
  // The address is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference could outlive the caller's string.
  Routine Fetch(std::string url) {
    result = co_await HttpRequest::Get(std::move(url));
    resumedOnMain = MainThread::IsCurrent();
  }
};

struct HttpTest : ::testing::Test {
  // Declared before the fetcher, whose initializer needs a live World to create its object in.
  World world;
  LoopbackServer server;
  Fetcher* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();

  // Clears the last result, starts the coroutine and ticks until a new result is there. If that
  // never happens the check fails, and a default result is returned so that the caller does not
  // read an empty optional.
  HttpResult Fetch(const std::string& url) {
    fetcher->result.reset();
    fetcher->StartCoroutine(fetcher->Fetch(url));
    EXPECT_TRUE(TickUntil(world, [&] { return fetcher->result.has_value(); }));
    return fetcher->result.value_or(HttpResult{});
  }
};

TEST_F(HttpTest, AnswersArriveOnTheMainThreadWithStatusAndBody) {
  server.Serve("/ids.json", {200, R"({"Android": []})"});
  server.Serve("/gone", {404, "no such file"});

  HttpResult ok = Fetch(server.Url("/ids.json"));
  EXPECT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, R"({"Android": []})");
  EXPECT_TRUE(fetcher->resumedOnMain);

  // An error status is still an answer: the status is kept, but ok() is false and the error text
  // is made from the number.
  HttpResult missing = Fetch(server.Url("/gone"));
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error, "HTTP error 404");

  // The host name must be accepted for plain http just as the numeric address is.
  HttpResult byName = Fetch("http://localhost:" + std::to_string(server.port()) + "/ids.json");
  EXPECT_TRUE(byName.ok()) << byName.error;
}

TEST_F(HttpTest, BodyOverTheLimitAndSlowAnswersFail) {
  HttpClient::Current()->settings.maxBodyBytes = 16;
  HttpClient::Current()->settings.timeoutSeconds = 0.3;
  // The limit is inclusive: with 16 bytes allowed, 100 fail and exactly 16 pass. The oversized
  // body is dropped, not cut to length.
  server.Serve("/big", {200, std::string(100, 'x')});
  server.Serve("/exact", {200, std::string(16, 'x')});
  server.Serve("/slow", {200, "late", 5});

  HttpResult big = Fetch(server.Url("/big"));
  EXPECT_FALSE(big.ok());
  EXPECT_EQ(big.error, "body larger than 16 bytes");
  EXPECT_TRUE(big.body.empty());

  EXPECT_TRUE(Fetch(server.Url("/exact")).ok());

  HttpResult slow = Fetch(server.Url("/slow"));
  EXPECT_EQ(slow.error, "timed out");
  // A status of 0 tells a request that got no answer from one that was answered with an error.
  EXPECT_EQ(slow.status, 0);
}

TEST_F(HttpTest, RefusedAddressesFailAtOnceWithoutARequest) {
  const std::string port = std::to_string(server.port());
  for (const std::string& url : std::vector<std::string>{
           "http://example.com/ids.json", "http://127.0.0.2:" + port + "/x",
           "ftp://127.0.0.1:" + port + "/x", "file:///etc/passwd", "example.com/ids.json", ""}) {
    SCOPED_TRACE(url);
    HttpRequest request = HttpRequest::Get(url);
    ASSERT_TRUE(request.isDone());
    EXPECT_FALSE(request.result().ok());
    EXPECT_EQ(request.result().status, 0);
  }
  EXPECT_EQ(HttpClient::Current()->InFlight(), 0u);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToAllowedAddresses) {
  server.Serve("/new", {200, "moved here"});
  server.Redirect("/old", server.Url("/new"));
  server.Redirect("/plain", "http://example.com/ids.json");
  server.Redirect("/ftp", "ftp://127.0.0.1/ids.json");
  // Points at itself, so only the client's cap on redirects can end the request.
  server.Redirect("/loop", "/loop");

  HttpResult moved = Fetch(server.Url("/old"));
  EXPECT_TRUE(moved.ok()) << moved.error;
  EXPECT_EQ(moved.body, "moved here");

  for (const char* path : {"/plain", "/ftp"}) {
    SCOPED_TRACE(path);
    HttpResult refused = Fetch(server.Url(path));
    EXPECT_FALSE(refused.ok());
    // rfind with position 0 matches only at the start, so this tests a prefix; the reason after it
    // may vary.
    EXPECT_EQ(refused.error.rfind("redirect refused: ", 0), 0u) << refused.error;
  }
  EXPECT_EQ(Fetch(server.Url("/loop")).error, "too many redirects");
}

TEST_F(HttpTest, AMirrorServesItsAddressesAndStillFollowsTheRules) {
  server.Serve("/promo/apps.json", {200, "apps"});
  HttpSettings& settings = HttpClient::Current()->settings;
  settings.mirrors = {{"https://promo.example.invalid/", server.Url("/promo/")},
                      {"https://plain.example.invalid/", "http://example.invalid/"}};

  HttpResult mirrored = Fetch("https://promo.example.invalid/apps.json");
  EXPECT_TRUE(mirrored.ok()) << mirrored.error;
  EXPECT_EQ(mirrored.body, "apps");
  EXPECT_EQ(server.Requests("/promo/apps.json"), 1);

  HttpResult refused = Fetch("https://plain.example.invalid/apps.json");
  EXPECT_FALSE(refused.ok()) << "a mirror onto plain http elsewhere is refused like any address";
  // Still 1 from the first fetch, so the refused one did not reach the server.
  EXPECT_EQ(server.Requests("/promo/apps.json"), 1);
}

TEST_F(HttpTest, ABlockingClientAnswersInTheVeryNextFrame) {
  server.Serve("/ids.json", {200, "{}", 0.05});
  // In blocking mode the next frame waits for the answer, so one Tick is enough where the
  // fixture's Fetch may need many.
  HttpClient::Current()->settings.blocking = true;
  for (int run = 0; run < 3; ++run) {
    fetcher->result.reset();
    fetcher->StartCoroutine(fetcher->Fetch(server.Url("/ids.json")));
    EXPECT_FALSE(fetcher->result) << "never within the frame that asked";
    world.Tick(1.0f / 60);
    ASSERT_TRUE(fetcher->result) << "run " << run;
    EXPECT_TRUE(fetcher->result->ok()) << fetcher->result->error;
    EXPECT_TRUE(fetcher->resumedOnMain);
  }
}

TEST(HttpAddress, HttpsAnywherePlainHttpOnlyOnThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The host has to match as a whole: 127.0.0.1.example.com begins like the loopback address but
  // names another machine.
  for (const Case& c :
       {Case{"https://example.com/ids.json", true}, Case{"https://127.0.0.1/x", true},
        Case{"http://127.0.0.1:8080/x", true}, Case{"http://[::1]:8080/x", true},
        Case{"http://localhost/x", true}, Case{"http://example.com/x", false},
        Case{"http://127.0.0.1.example.com/x", false},
        Case{"http://localhost.example.com/x", false}, Case{"ftp://example.com/x", false},
        Case{"file:///etc/passwd", false}, Case{"not an address", false}}) {
    std::string why;
    EXPECT_EQ(HttpAddressAllowed(c.url, why), c.allowed) << c.url;
    // A reason is given exactly when the address is refused.
    EXPECT_EQ(why.empty(), c.allowed) << c.url;
  }
}

TEST(HttpWorld, ARequestOutlivedByItsWorldTouchesNothingOfIt) {
  LoopbackServer server;
  server.Serve("/slow", {200, "late", 5});
  // Held by pointer so that the World can be ended in the middle of the test.
  auto world = std::make_unique<World>();
  auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->StartCoroutine(fetcher->Fetch(server.Url("/slow")));
  // Waits until the server has seen the request, so the World ends with the request really under
  // way and not still queued.
  TickUntil(*world, [&] { return server.Requests("/slow") > 0; });
  world->Tick(1.0 / 60.0);
  world.reset();  // cancels the request and waits for its worker

  World next;
  // Five frames of the new World give anything left over from the old request time to show itself
  // as a log line.
  LogCapture log;
  next.RunFrames(5);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_EQ(HttpClient::Current()->InFlight(), 0u);
}

}  // namespace
