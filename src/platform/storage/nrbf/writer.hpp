#pragma once
// Writes a Graph as one MS-NRBF stream, the way the .NET binary formatter lays one out: the
// header, then the root, then every object the root reaches in breadth-first order. Object ids
// are given afresh in the order objects are met (the root is 1) and libraries take the next id
// when they are first needed. Class objects whose class was already written use ClassWithId;
// object members and array elements are always MemberReference or ObjectNull; single-dimension
// arrays of primitives, strings and objects use the compact ArraySingle* records, every other
// array a BinaryArray. Objects the root does not reach are not written.
#include <string>

#include "platform/storage/nrbf/graph.hpp"

namespace engine::nrbf {

struct WriteResult {
    std::string bytes;
    std::string error;  // empty on success
    explicit operator bool() const { return error.empty(); }
};

/// Serializes `graph`; fails (with the reason) when a value does not match its declared type or
/// a reference points outside the graph.
WriteResult write(const Graph& graph);

}  // namespace engine::nrbf
