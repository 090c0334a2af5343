#pragma once
// Reading a file handed to the game from outside (a table, a model, a clip, a preference file):
// only a regular file is read, so a FIFO or a device in its place gives an error at once instead
// of blocking the game, and only up to a size that no real file of its kind reaches, so a huge
// file cannot take the machine's memory.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// The whole of the file at `path`, or nothing with `error` saying why: it is missing, it is not
/// a regular file, it is larger than `maxBytes`, or it could not be read.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& error);

}  // namespace engine
