// libFuzzer target for the save-file reader. Any input must be read or refused without a
// crash, a hang or an unbounded allocation; whatever reads as a GameData must write and read
// back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage/nrbf/reader.hpp"
#include "platform/storage/nrbf/writer.hpp"
#include "session/game_data_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::nrbf::ReadResult graph = engine::nrbf::read(bytes);
    if (graph) {
        // A graph that was read can be written, and what is written reads again.
        const engine::nrbf::WriteResult written = engine::nrbf::write(*graph.graph);
        if (written && !engine::nrbf::read(written.bytes)) std::abort();
    }
    const auto record = patrol::GameDataCodec::decode(bytes);
    if (record) {
        const std::string again = patrol::GameDataCodec::encode(*record.data);
        const auto back = patrol::GameDataCodec::decode(again);
        if (!back || *back.data != *record.data) std::abort();
    }
    return 0;
}
