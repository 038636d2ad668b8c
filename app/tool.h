#pragma once
// The designer tools as program commands: `quorvelle tool convert SCENE OBJECT` and
// `quorvelle tool colliders SCENE OBJECT [--remove]` load a scene of the content folder, run the
// tool on one of its objects and write the scene back over its file.
#include <ostream>

#include "app/options.h"

// The exit code: 0 when the scene was written, 1 when the scene or object does not exist, the tool
// could not run or the scene could not be written (why, on `err`; the old file stays as it was).
int RunTool(const ProgramOptions& options, std::ostream& out, std::ostream& err);
