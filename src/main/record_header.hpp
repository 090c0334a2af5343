#pragma once
// The first line of a record: the seed, the flags that shaped the run, the build that made it
// and the hash of its content, as a comment any script parser skips. `--script` reads it back
// to start the run as the recorded one started.
#include <optional>
#include <string>

namespace patrol {

struct RecordHeader {
    unsigned long long seed = 1;
    std::string flags;  // "--mode 1 --level 3 --scene 2 --clock 2027-01-04T16:20:00"
    std::string build;
    std::string content;  // 16 hex digits

    /// "# record: seed=1 flags="..." build=... content=...".
    std::string line() const;
};

struct RecordHeaderRead {
    std::optional<RecordHeader> header;  // none: the script is no record
    std::string error;                   // the record line is there but malformed
};

/// The record line among the comments that open `text`.
RecordHeaderRead findRecordHeader(const std::string& text);

}  // namespace patrol
