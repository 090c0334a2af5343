#pragma once

namespace patrol {
/// The executable's entry: parses the command line, starts the world and runs it.
int appMain(int argc, char** argv);
}  // namespace patrol
