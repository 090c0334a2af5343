/*
 * Mirrors the world's audio state into OpenAL, either on the speakers or on a loopback device that
 * renders into memory. Each mix() places the listener, brings one Voice per AudioSource and one
 * voice per loose shot in line with the game's state, and then, in loopback only, renders the
 * elapsed time and passes the samples to the tap. OpenAL sources are pooled in Impl::spare and
 * decoded files are cached in Impl::buffers for the device's lifetime. OpenAL calls act on the
 * current context, so mix(), forget() and the destructor select theirs first.
 */
#include "platform/audio/audio_device.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
// Emscripten's OpenAL (Web Audio) has no extension header and no loopback device: there
// openLoopback says so and the speakers are the only output.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
// Set only where the extension header exists; it guards the uses of the loopback functions, which
// would not compile without it.
#define PC_AL_LOOPBACK 1
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/detail/wav_recorder.hpp"
#include "platform/audio/sound_file.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"

namespace engine {

namespace {

// OpenAL wants a pitch above zero, so this is the floor in shape(); a pitch of exactly 0 is
// handled as a pause instead.
constexpr float kMinPitch = 0.05f;
constexpr std::size_t kRenderBlock = 2048;  // frames per alcRenderSamplesSOFT call
// Every clip peaks near full scale on its own, so the mix keeps some headroom for several at
// once; OpenAL's limiter catches what is left.
constexpr float kMixHeadroom = 0.7f;

// Our +Z is forward and OpenAL's listener looks down -Z: flipping Z keeps left and right.
void alVector(ALuint source, ALenum what, const Vector3& v) {
    alSource3f(source, what, v.x, v.y, -v.z);
}

}  // namespace

// Owns the device, the context and the OpenAL names made in it. An OpenAL source is in one place
// at a time: a Voice's main, its shots, loose, or spare. Voices are keyed by the AudioSource's
// address, so an entry left after its source is gone would be taken over by a new source at the
// same address; forget() removes it.
struct AudioDevice::Impl {
    // What was last applied for one AudioSource. sync() compares playCount, buffer and started
    // with the present state to decide whether the clip must start again; shots maps a one-shot's
    // id to its OpenAL source.
    struct Voice {
        ALuint main = 0;
        ALuint buffer = 0;
        std::uint64_t playCount = 0;
        bool started = false;
        std::map<std::uint64_t, ALuint> shots;
    };

    Kind kind = Kind::Speakers;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int rate = 0;
    // Fraction of a frame left over from the last render(), carried so that the recording does not
    // drift from the game's time.
    double pendingFrames = 0.0;
    Tap tap;
    std::vector<std::int16_t> block;
    std::unordered_map<const AudioSource*, Voice> voices;
    std::map<std::uint64_t, ALuint> loose;               // loose shot id -> voice
    std::map<std::string, ALuint, std::less<>> buffers;  // file -> buffer (0: unreadable)
    std::set<std::string, std::less<>> silentNames;      // clips already reported silent
    std::vector<ALuint> spare;                           // stopped sources for reuse
    bool outOfVoicesReported = false;

    // The order matters: OpenAL refuses to delete a buffer that a source still holds, so all
    // voices are first stopped and detached into spare, then the sources go, then the buffers. The
    // context is destroyed when it is no longer current, and before its device is closed. After an
    // open that failed halfway only the parts that exist are released.
    ~Impl() {
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            for (auto& [source, v] : voices) release(v);
            voices.clear();
            for (auto& [id, s] : loose) giveBack(s);
            loose.clear();
            for (ALuint s : spare) alDeleteSources(1, &s);
            for (auto& [file, b] : buffers)
                if (b != 0) alDeleteBuffers(1, &b);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }

    void current() const { alcMakeContextCurrent(context); }

    // Prefers a pooled source over a new one and returns 0 when OpenAL has none left. A pooled
    // source keeps its old gain, pitch, looping and position, so the caller must set them again.
    ALuint takeSource() {
        if (!spare.empty()) {
            const ALuint s = spare.back();
            spare.pop_back();
            return s;
        }
        // Clears an older error, which would otherwise be taken for a failure of alGenSources.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            if (!outOfVoicesReported) Log::warning("OpenAL has no more voices; some sounds stay silent");
            outOfVoicesReported = true;
            return 0;
        }
        return s;
    }

    // Stops before detaching, because OpenAL rejects a buffer change on a playing or paused
    // source. Detaching also frees the buffer for deletion. 0, meaning no voice, is accepted and
    // ignored.
    void giveBack(ALuint s) {
        if (s == 0) return;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        spare.push_back(s);
    }

    void release(Voice& v) {
        giveBack(v.main);
        v.main = 0;
        for (auto& [id, s] : v.shots) giveBack(s);
        v.shots.clear();
    }

    // Finds the OpenAL buffer for a clip, decoding its file on first use; 0 means the clip is
    // silent. The cache key is the file, so clips that share a file share one buffer. A clip
    // without its own file is resolved through the ClipLibrary by name on each call.
    ALuint bufferOf(World& world, const AudioClip& clip) {
        if (!clip.file().empty()) {  // every frame for every source: no copy on this path
            if (auto it = buffers.find(clip.file()); it != buffers.end()) return it->second;
        }
        std::string file = clip.file();
        if (file.empty()) {
            if (const ClipLibrary* library = world.findService<ClipLibrary>())
                file = library->fileOf(clip.name());
        }
        if (file.empty()) {
            // insert() reports true only for a new name, so the warning appears once although this
            // runs every frame. Nothing is cached as a buffer, so a library that learns the name
            // later is still picked up.
            if (silentNames.insert(clip.name()).second)
                Log::warning("Audio clip '" + clip.name() + "' has no sound file; it plays silent");
            return 0;
        }
        if (auto it = buffers.find(file); it != buffers.end()) return it->second;
        ALuint buffer = 0;
        SoundFileResult read = readSoundFile(file);
        if (!read.data) {
            Log::error(read.error + "; the clip '" + clip.name() + "' plays silent");
        } else if (!read.data->samples.empty()) {
            alGetError();
            alGenBuffers(1, &buffer);
            const SoundData& d = *read.data;
            alBufferData(buffer, d.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.samples.data(),
                         static_cast<ALsizei>(d.samples.size() * sizeof(std::int16_t)), d.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                Log::error(file + ": OpenAL refused the samples; the clip '" + clip.name() +
                           "' plays silent");
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
        // Failures are stored as 0 as well; otherwise an unreadable file would be read again, and
        // its error logged, on every mix.
        buffers.emplace(file, buffer);
        return buffer;
    }

    // The ears are an enabled AudioListener, else the main camera, else the origin facing forward.
    // A disabled listener counts as none. Z is flipped here just as in alVector, since both must
    // use the same handedness.
    void placeListener(World& world) {
        const Transform* ears = nullptr;
        if (const AudioListener* l = world.findObjectOfType<AudioListener>(); l != nullptr && l->enabled()) {
            ears = &l->transform();
        } else if (const Camera* cam = Camera::main()) {
            ears = &cam->transform();
        }
        const Vector3 p = ears ? ears->position() : Vector3{};
        const Vector3 f = ears ? ears->forward() : Vector3::forward();
        const Vector3 u = ears ? ears->up() : Vector3::up();
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    // Where and how loud a voice plays: from a live source or from a loose shot.
    struct Placement {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool spatial = false;
        Vector3 position;
        float minDistance = 5.0f;
        float maxDistance = 80.0f;
    };

    static Placement placementOf(const AudioSource& src, float gain) {
        return {gain,
                src.pitch(),
                src.spatial,
                src.spatial ? src.transform().position() : Vector3{},
                src.minDistance,
                src.maxDistance};
    }

    // Sets every placement property on both branches, because a pooled source may have been
    // spatial before and flat now, or the reverse.
    static void shape(ALuint s, const Placement& p) {
        alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
        // A negative pitch plays forwards at its absolute speed: -1.5 becomes 1.5. Values above 3
        // are held at 3.
        alSourcef(s, AL_PITCH, std::clamp(std::fabs(p.pitch), kMinPitch, 3.0f));
        if (p.spatial) {
            const float near = std::max(p.minDistance, 0.01f);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            alVector(s, AL_POSITION, p.position);
            alSourcef(s, AL_REFERENCE_DISTANCE, near);
            // Keeps the maximum beyond the reference distance, so the linear falloff never divides
            // by zero. With 5 and 80, a voice 42.5 away has (42.5 - 5) / 75 = 0.5 of its gain
            // taken off.
            alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, near + 0.01f));
            alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // A position of zero relative to the listener keeps the sound centred wherever the
            // ears are.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }

    // Starts, holds or resumes one OpenAL source to match `held`.
    static void follow(ALuint s, bool held, bool restart) {
        ALint state = AL_INITIAL;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (restart) {
            alSourcePlay(s);
            // Playing first and pausing at once leaves the source in AL_PAUSED, which is the state
            // the resume branch looks for. A source that has run out is AL_STOPPED, matches
            // neither branch, and so is not started again by accident.
            if (held) alSourcePause(s);
        } else if (held && state == AL_PLAYING) {
            alSourcePause(s);
        } else if (!held && state == AL_PAUSED) {
            alSourcePlay(s);
        }
    }

    void sync(World& world, const AudioSystem& system, const AudioSource& src, Voice& v) {
        const bool live = src.isActiveAndEnabled();
        // Pitch 0 has to be a hold, since shape() would raise it to kMinPitch and the sound would
        // creep on. Muting, by contrast, only sets the gain to 0 and playback goes on.
        const bool held =
            src.isPaused() || (system.paused() && !src.ignoreListenerPause) || src.pitch() == 0.0f;
        const float gain = src.mute ? 0.0f : src.volume() * system.busVolume(src.bus);

        // The clip.
        const bool wanted = live && src.clipActive() && src.clip() != nullptr;
        if (!wanted) {
            // The OpenAL source stays with this Voice for the next play; clearing started makes
            // that play a restart.
            if (v.main != 0 && v.started) alSourceStop(v.main);
            v.started = false;
        } else {
            const ALuint buffer = bufferOf(world, *src.clip());
            // A restart is due on the first wanted frame, when playCount shows a new play, or when
            // the clip now resolves to another buffer. Otherwise the running voice is only
            // adjusted.
            const bool restart = !v.started || src.playCount() != v.playCount || buffer != v.buffer;
            if (v.main == 0 && buffer != 0) v.main = takeSource();
            if (v.main != 0) {
                if (restart) {
                    alSourceStop(v.main);
                    alSourcei(v.main, AL_BUFFER, static_cast<ALint>(buffer));
                }
                alSourcei(v.main, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);
                shape(v.main, placementOf(src, gain));
                // The offset needs the buffer attached and must be set before follow() plays, so
                // that a clip begun partway through starts at the source's own time.
                if (restart && buffer != 0) alSourcef(v.main, AL_SEC_OFFSET, src.time());
                if (buffer != 0) follow(v.main, held, restart);
            }
            v.buffer = buffer;
            v.playCount = src.playCount();
            v.started = true;
        }

        // One-shots: a voice each while the source still counts it as playing.
        std::set<std::uint64_t> present;
        // When the source is not live, present stays empty and the sweep below gives back all its
        // one-shot voices.
        if (live) {
            for (const AudioSource::OneShot& shot : src.oneShots()) {
                present.insert(shot.id);
                auto it = v.shots.find(shot.id);
                bool fresh = false;
                if (it == v.shots.end()) {
                    const ALuint s = startShot(world, *shot.clip, shot.time);
                    // With no entry stored, the shot is tried again on the next mix, from whatever
                    // time it has reached by then.
                    if (s == 0) continue;
                    it = v.shots.emplace(shot.id, s).first;
                    fresh = true;
                }
                shape(it->second, placementOf(src, gain * shot.volumeScale));
                follow(it->second, held, fresh);
            }
        }
        for (auto it = v.shots.begin(); it != v.shots.end();) {
            if (present.count(it->first) == 0) {
                giveBack(it->second);
                it = v.shots.erase(it);
            } else {
                ++it;
            }
        }
    }

    // A new voice for a one-shot, `time` seconds in; 0 when it has no samples or no voice is free.
    ALuint startShot(World& world, const AudioClip& clip, float time) {
        const ALuint buffer = bufferOf(world, clip);
        // Checked before taking a voice, so that a silent clip does not use one up.
        if (buffer == 0) return 0;
        const ALuint s = takeSource();
        if (s == 0) return 0;
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(s, AL_LOOPING, AL_FALSE);
        alSourcef(s, AL_SEC_OFFSET, time);
        return s;
    }

    // The one-shots of destroyed sources, where their objects were.
    void syncLoose(World& world, const AudioSystem& system) {
        // Works like the one-shot part of sync(), but takes position, gain and pitch from the
        // LooseShot, since there is no AudioSource to ask. Voices whose id is no longer listed are
        // given back.
        std::set<std::uint64_t> present;
        for (const LooseShot& l : system.looseShots()) {
            present.insert(l.id);
            auto it = loose.find(l.id);
            bool fresh = false;
            if (it == loose.end()) {
                const ALuint s = startShot(world, *l.clip, l.time);
                if (s == 0) continue;
                it = loose.emplace(l.id, s).first;
                fresh = true;
            }
            const float gain = l.mute ? 0.0f : l.gain * system.busVolume(l.bus);
            shape(it->second, {gain, l.pitch, l.spatial, l.position, l.minDistance, l.maxDistance});
            follow(it->second, (system.paused() && !l.ignoreListenerPause) || l.pitch == 0.0f, fresh);
        }
        for (auto it = loose.begin(); it != loose.end();) {
            if (present.count(it->first) == 0) {
                giveBack(it->second);
                it = loose.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Renders as many frames as dt covers, and does nothing for speakers, which OpenAL feeds by
    // itself. The negated comparison also turns away a NaN dt.
    void render(float dt) {
        if (kind != Kind::Loopback || !(dt > 0.0f)) return;
        pendingFrames += static_cast<double>(dt) * rate;
        // At 44100 Hz a dt of 0.016 s is 705.6 frames: 705 are rendered and 0.6 is kept, so the
        // next such step has 706.2 and renders 706.
        auto frames = static_cast<std::size_t>(pendingFrames);
        pendingFrames -= static_cast<double>(frames);
        while (frames > 0) {
            const std::size_t n = std::min(frames, kRenderBlock);
            // Two interleaved samples per frame. The block is reused on the next pass, so the tap
            // must consume or copy its span before returning.
            block.resize(n * 2);
#ifdef PC_AL_LOOPBACK
            alcRenderSamplesSOFT(device, block.data(), static_cast<ALCsizei>(n));
#endif
            if (tap) tap(std::span<const std::int16_t>(block.data(), block.size()));
            frames -= n;
        }
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr can destroy Impl only where its type is complete.
AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::openSpeakers(std::string& why) {
    auto impl = std::make_unique<Impl>();
    impl->kind = Kind::Speakers;
    impl->device = alcOpenDevice(nullptr);
    if (impl->device == nullptr) {
        why = "no audio output device opens";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (impl->context == nullptr || alcMakeContextCurrent(impl->context) == ALC_FALSE) {
        why = "the audio output device refused a context";
        // Dropping impl on this path runs its destructor, which closes the device and destroys the
        // context if there is one.
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
    impl->rate = rate;
    // The distance model belongs to the context, so it is set once the context is current; the
    // distances set in shape() rely on this linear falloff.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int sampleRate, std::string& why) {
#ifndef PC_AL_LOOPBACK
    (void)sampleRate;
    why = "this OpenAL has no loopback rendering (ALC_SOFT_loopback)";
    return nullptr;
#else
    // The extension's functions may be called only when the library reports it at run time; having
    // the header at build time is not enough.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        why = "this OpenAL has no loopback rendering (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->kind = Kind::Loopback;
    impl->rate = sampleRate;
    impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (impl->device == nullptr) {
        why = "the loopback audio device does not open";
        return nullptr;
    }
    if (alcIsRenderFormatSupportedSOFT(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) ==
        ALC_FALSE) {
        why = "the loopback device cannot render 16-bit stereo at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Plain stereo panning, no HRTF: the same mix on every machine.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (impl->context == nullptr || alcMakeContextCurrent(impl->context) == ALC_FALSE) {
        why = "the loopback audio device refused a context";
        return nullptr;
    }
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
#endif
}

AudioDevice::Kind AudioDevice::kind() const {
    return impl_->kind;
}

int AudioDevice::sampleRate() const {
    return impl_->rate;
}

void AudioDevice::setTap(Tap tap) {
    impl_->tap = std::move(tap);
}

// Counts main voices that are stopped but still held by their source, as well as one-shots and
// loose shots; pooled sources in spare are left out.
int AudioDevice::voiceCount() const {
    int n = 0;
    for (const auto& [source, v] : impl_->voices)
        n += (v.main != 0 ? 1 : 0) + static_cast<int>(v.shots.size());
    return n + static_cast<int>(impl_->loose.size());
}

// Rendering comes last so that the samples reflect the state just applied. At a system volume of 1
// the listener's gain is 0.7. Indexing voices creates an empty Voice the first time a source is
// seen.
void AudioDevice::mix(World& world, float realDeltaTime) {
    Impl& d = *impl_;
    d.current();
    const AudioSystem& system = world.service<AudioSystem>();
    alListenerf(AL_GAIN, system.volume() * kMixHeadroom);
    d.placeListener(world);
    for (const AudioSource* src : system.sources()) d.sync(world, system, *src, d.voices[src]);
    d.syncLoose(world, system);
    d.render(realDeltaTime);
}

// Uses the source's address only as a key and gives its voices back to the pool. A source that was
// never mixed has no entry, and nothing happens.
void AudioDevice::forget(const AudioSource& source) {
    Impl& d = *impl_;
    auto it = d.voices.find(&source);
    if (it == d.voices.end()) return;
    d.current();
    d.release(it->second);
    d.voices.erase(it);
}

// A machine without sound output is not an error: the warning is logged, no output is set and the
// game carries on.
void startSpeakerOutput(World& world) {
    std::string why;
    std::unique_ptr<AudioDevice> device = AudioDevice::openSpeakers(why);
    if (!device) {
        Log::warning("No sound (" + why + ")");
        return;
    }
    Log::info("Sound on the default output at " + std::to_string(device->sampleRate()) + " Hz");
    world.service<AudioSystem>().setOutput(std::move(device));
}

std::string startAudioRecording(World& world, const std::string& path) {
    // The file is written when the run ends; a folder that is not there is said at the start.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // An empty folder means a bare file name in the working directory and needs no check; an error
    // while checking counts as no folder.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "the sound cannot be recorded: there is no folder '" + folder.string() + "'";
    std::string why;
    std::unique_ptr<AudioDevice> device = AudioDevice::openLoopback(AudioDevice::kDefaultLoopbackRate, why);
    if (!device) return "the sound cannot be recorded: " + why;
    // Shared ownership lets the tap, a copyable function object, keep the recorder alive after
    // this function returns. The 2 channels match the stereo block that render() passes on.
    auto recorder = std::make_shared<WavRecorder>(path, device->sampleRate(), 2);
    device->setTap([recorder](std::span<const std::int16_t> samples) { recorder->append(samples); });
    Log::info("Recording the sound to " + path);
    world.service<AudioSystem>().setOutput(std::move(device));
    return {};
}

}  // namespace engine
