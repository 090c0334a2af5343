#pragma once
// Reads one MS-NRBF stream into a Graph. Every record kind of the format is understood except
// the remoting method-call records, which are refused. Objects may come in any order and refer
// forwards; the graph is resolved and checked once the message end is reached.
//
// Hostile input is the normal case here: the reader never recurses on the stream's nesting (it
// keeps an explicit stack of objects whose slots are being filled), never reserves memory for
// more elements than the remaining bytes could describe, and stops at the first fault with an
// error that says what was wrong and at which byte offset.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/nrbf/graph.hpp"

namespace engine::nrbf {

/// What went wrong and where.
struct Error {
    std::size_t offset = 0;
    std::string message;
    /// "at byte N: message".
    std::string describe() const;
};

struct ReadOptions {
    /// Streams larger than this are refused before any parsing.
    std::size_t maxBytes = 1u << 20;
    /// Runs of nulls are the only way a few bytes can stand for many slots; the graph may hold
    /// at most this many slots per input byte (plus a small allowance).
    std::size_t maxSlotsPerByte = 4;
    /// Bytes after the message end are refused unless this is set.
    bool allowTrailingBytes = false;
};

/// The graph, or the error that stopped the reader.
struct ReadResult {
    std::optional<Graph> graph;
    Error error;
    explicit operator bool() const { return graph.has_value(); }
};

ReadResult read(std::string_view bytes, const ReadOptions& options = {});

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace engine::nrbf
