// The CPU cost of the sound mix per frame: the OpenAL output brought up to date with every
// source (positions, volumes, pitches) and one frame (1/60 s at 44.1 kHz) rendered through the
// loopback device on the game's thread. With speakers the rendering runs on OpenAL's own thread;
// this measures both halves together on ours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"

using namespace engine;

namespace {

void BM_MixOneFrame(benchmark::State& state) {
    World world;
    if (!world.service<ClipLibrary>().load(PC_SOURCE_DIR "/content/audio/clips.json").empty()) {
        state.SkipWithError("no clip table");
        return;
    }
    std::string why;
    auto device = AudioDevice::openLoopback(44100, why);
    if (!device) {
        state.SkipWithError(why.c_str());
        return;
    }
    AudioDevice& mixer = *device;
    world.service<AudioSystem>().setOutput(std::move(device));
    auto& ears = world.createObject("Camera");
    ears.setTag(std::string(kMainCameraTag));
    ears.addComponent<Camera>();
    const char* clips[] = {"engine_bike", "engine_car", "siren", "walkloop", "engine_boat", "gameplay_music"};
    const int n = static_cast<int>(state.range(0));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < n; ++i) {
        auto& o = world.createObject("Source" + std::to_string(i));
        auto& s = o.addComponent<AudioSource>();
        s.setClip(loadClip(clips[i % 6]));
        s.loop = true;
        s.spatial = i % 6 != 5;
        s.play();
        sources.push_back(&s);
    }
    world.runFrames(2);  // clips decoded, voices started
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (int i = 0; i < n; ++i) {  // everything moves and changes, as vehicles do
            const float a = t + static_cast<float>(i);
            sources[static_cast<size_t>(i)]->transform().setPosition(
                {30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a)});
            sources[static_cast<size_t>(i)]->setPitch(1.0f + 0.5f * std::sin(a));
        }
        mixer.mix(world, 1.0f / 60.0f);
    }
    state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_MixOneFrame)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
