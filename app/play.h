#pragma once
// Plays the demo game headless: the World, the content, the autoplay script, the frame loop.
#include <cstdint>
#include <functional>

#include "app/options.h"

class World;

// Called after every frame (once the script took its step) with the hash of the world's state.
using FrameCallback = std::function<void(World& world, std::uint64_t stateHash)>;

// The program's exit code: 0 when the script ran to its end, 1 when a step or the content failed,
// 2 when the script or the build list could not be read. With `options.hash`, prints the final
// state's hash to stdout.
int Play(const ProgramOptions& options, const FrameCallback& onFrame = {});
