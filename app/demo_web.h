#pragma once
// The demo's stand-in for the game's web servers: the files of content/web/ over plain HTTP on
// 127.0.0.1, on a port of its own, for as long as the object lives.
#include <filesystem>
#include <memory>
#include <string>

class World;

class DemoWeb {
 public:
  // The address the content uses for its web files; the HTTP client mirrors it onto this server.
  static constexpr const char* kPublicBase = "https://promo.quorvelle.invalid/";

  // Serves nothing (and `Running` is false) when the folder is missing or no port can be had.
  explicit DemoWeb(const std::filesystem::path& folder);
  ~DemoWeb();
  DemoWeb(const DemoWeb&) = delete;
  DemoWeb& operator=(const DemoWeb&) = delete;

  bool Running() const;
  // "http://127.0.0.1:<port>/"
  std::string BaseUrl() const;
  // Points the World's HTTP client and the country lookup at this server; nothing when it is not
  // running.
  void Attach(World& world) const;

 private:
  struct Server;
  std::unique_ptr<Server> m_server;
};
