// The save file in memory and on disk: writing and parsing the default record, and LoadData.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/nrbf/reader.hpp"
#include "session/game_data_codec.hpp"
#include "session/save_load_manager.hpp"

namespace {

using patrol::GameData;
using patrol::GameDataCodec;

// The record is built before the loop, so only the encoding is timed.
void BM_WriteDefaultRecord(benchmark::State& state) {
    const GameData d = GameData::defaultRecord();
    for (auto _ : state) benchmark::DoNotOptimize(GameDataCodec::encode(d));
    // Throughput needs the size of one encoding; this extra encode runs after the loop and stays
    // out of the timing.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(GameDataCodec::encode(d).size()));
}
BENCHMARK(BM_WriteDefaultRecord);

// Measures the nrbf reader alone, on bytes encoded once beforehand; BM_ParseDefaultRecord takes
// the same bytes through the codec, so the two figures can be compared.
void BM_ParseDefaultRecordGraph(benchmark::State& state) {
    const std::string bytes = GameDataCodec::encode(GameData::defaultRecord());
    for (auto _ : state) benchmark::DoNotOptimize(engine::nrbf::read(bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseDefaultRecordGraph);

void BM_ParseDefaultRecord(benchmark::State& state) {
    const std::string bytes = GameDataCodec::encode(GameData::defaultRecord());
    for (auto _ : state) benchmark::DoNotOptimize(GameDataCodec::decode(bytes));
}
BENCHMARK(BM_ParseDefaultRecord);

void BM_LoadDataFromFile(benchmark::State& state) {
    engine::Log::setConsole(false);
    engine::World world;
    const auto dir = std::filesystem::temp_directory_path() / "pc_save_bench";
    // Clears what an interrupted run may have left, so the load reads the record saved below.
    std::filesystem::remove_all(dir);
    world.service<engine::DataDirectory>().setPath(dir.string());
    // Comes after setPath and before the loop: LoadData is then timed with a record already saved.
    patrol::SaveLoadManager::SaveDefualtData(GameData::defaultRecord());
    for (auto _ : state) benchmark::DoNotOptimize(patrol::SaveLoadManager::LoadData());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadDataFromFile);

}  // namespace
