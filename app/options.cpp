/*
 * Turns the command line into ProgramOptions, or into an exit code when there is nothing to run.
 * ParseCommandLine settles the command first, then reads the options of play itself and leaves
 * those of tool to ParseTool. Help goes to the output stream with exit code 0; a mistake goes
 * through Wrong to the error stream with exit code 2. Parsing stops at the first mistake, and a
 * caller must look at exitCode before using the options.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

bool IsHelp(std::string_view a) {
  return a == "--help" || a == "-h" || a == "help";
}

bool ParseSeconds(std::string_view text, double& out) {
  // strtod needs a terminating zero, which a string_view does not promise. It also stops quietly
  // at text it cannot read, so the end pointer is checked below: "5s" and an empty text are both
  // refused.
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // NaN would stop the loop before the first frame; infinity would never stop it.
  return end != copy.c_str() && *end == '\0' && std::isfinite(out) && out >= 0;
}

// A whole number that fits the seed; anything else would be cut or wrap silently.
bool ParseSeed(std::string_view text, std::uint32_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // For an unsigned type from_chars takes no sign and no leading space, so "-1" fails instead of
  // wrapping. "12x" stops at the x and fails the end test, and 4294967296 is reported as out of
  // range.
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last;
}

ParsedCommandLine Wrong(std::ostream& err, const std::string& why) {
  err << "quorvelle: " << why << "\n" << Usage();
  // A fresh result is returned, so options read before the mistake are dropped.
  ParsedCommandLine parsed;
  parsed.exitCode = 2;
  return parsed;
}

// quorvelle tool NAME SCENE OBJECT [--remove] [--content DIR]
ParsedCommandLine ParseTool(int argc, const char* const* argv, ParsedCommandLine parsed,
                            std::ostream& out, std::ostream& err) {
  ProgramOptions& o = parsed.options;
  // Words without a leading "--" are collected in order, so options may stand before, between or
  // after them.
  std::vector<std::string> words;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      out << Usage();
      parsed.exitCode = 0;
      return parsed;
    }
    if (a == "--remove") {
      o.remove = true;
    } else if (a == "--content") {
      // Whatever follows is taken as the value, even if it looks like an option.
      if (i + 1 >= argc) return Wrong(err, a + " needs a value");
      o.contentFolder = argv[++i];
    } else if (a.starts_with("--")) {
      return Wrong(err, "unknown option " + a + " of tool");
    } else {
      words.push_back(a);
    }
  }
  if (words.empty()) return Wrong(err, "tool needs a tool name: convert or colliders");
  o.tool = words[0];
  if (o.tool != "convert" && o.tool != "colliders") return Wrong(err, "unknown tool " + o.tool);
  // The tool's name is one of the three words. The name is checked before the count, so a misspelt
  // tool is reported as such.
  if (words.size() != 3) return Wrong(err, "tool " + o.tool + " takes SCENE and OBJECT");
  // This has to wait until the loop is over, since --remove may come before the tool's name.
  if (o.remove && o.tool != "colliders") return Wrong(err, "--remove belongs to tool colliders");
  o.scene = words[1];
  o.object = words[2];
  return parsed;
}

}  // namespace

std::string Usage() {
  return "usage: quorvelle play [--seconds N] [--data DIR] [--content DIR] [--realtime] "
         "[--seed N] [--hash] [--map FILE.png]\n"
         "       quorvelle tool convert SCENE OBJECT [--content DIR]\n"
         "       quorvelle tool colliders SCENE OBJECT [--remove] [--content DIR]\n"
         "       quorvelle --help\n"
         "  --seconds N    stop after N seconds of game time (default: the script's end, or 10)\n"
         "  --data DIR     keep game data in DIR\n"
         "  --content DIR  read the game's content from DIR\n"
         "  --realtime     pace the frames to the clock\n"
         "  --seed N       seed of the random source (a whole number, default 1)\n"
         "  --hash         print a hash of the final state\n"
         "  --map FILE     write a top-down picture of the level to FILE (PNG) when the run ends\n"
         "  tool convert   bake OBJECT's skinned mesh into a new plain-mesh object of SCENE\n"
         "  tool colliders give OBJECT's meshes colliders (--remove: remove its colliders)\n"
         "                 and write SCENE back to its file\n";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::string defaultContent,
                                   std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed;
  ProgramOptions& o = parsed.options;
  // The default goes in first, so a later --content simply replaces it.
  o.contentFolder = std::move(defaultContent);
  auto help = [&] {
    out << Usage();
    parsed.exitCode = 0;
    return parsed;
  };
  if (argc < 2) return Wrong(err, "no command given");
  if (IsHelp(argv[1])) return help();
  if (std::string_view(argv[1]) == "tool") {
    o.command = argv[1];
    // `parsed` is moved from here, and `o` refers into it, so neither may be used afterwards.
    return ParseTool(argc, argv, std::move(parsed), out, err);
  }
  if (std::string_view(argv[1]) != "play")
    return Wrong(err, "unknown command " + std::string(argv[1]));
  o.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--realtime") {
      o.realtime = true;
      continue;
    }
    if (a == "--hash") {
      o.hash = true;
      continue;
    }
    if (a == "--help" || a == "-h") return help();
    // Unknown names are refused before the value is looked for, so a misspelt last option is not
    // reported as lacking a value. An option added to this list needs its own branch below as
    // well, or it falls into the final else and sets the content folder.
    if (a != "--seconds" && a != "--seed" && a != "--data" && a != "--content" && a != "--map")
      return Wrong(err, "unknown option " + a);
    if (i + 1 >= argc) return Wrong(err, a + " needs a value");
    // The view points into argv, so it stays valid after the loop moves on.
    const std::string_view value = argv[++i];
    if (a == "--seconds") {
      double seconds = 0;
      if (!ParseSeconds(value, seconds))
        return Wrong(err, "--seconds takes a non-negative number, not " + std::string(value));
      o.seconds = seconds;
    } else if (a == "--seed") {
      if (!ParseSeed(value, o.seed))
        return Wrong(err,
                     "--seed takes a whole number from 0 to 4294967295, not " + std::string(value));
    } else if (a == "--map") {
      // Refused now rather than after the whole run.
      if (value.empty()) return Wrong(err, "--map takes a file name");
      o.map = std::string(value);
    } else if (a == "--data") {
      o.dataFolder = std::string(value);
    } else {
      o.contentFolder = std::string(value);
    }
  }
  return parsed;
}
