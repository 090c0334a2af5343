// Music: two loops drawn on a circular buffer of exactly eight bars, so every note tail that
// runs past the end sounds again at the start and the loop has no seam; and two short jingles.
#include <cmath>

#include "clips.hpp"

namespace audiogen {

namespace {

Buffer kick() {
    Buffer b = tone(
        0.4f, [](float t) { return 45.0f + 90.0f * std::exp(-t / 0.03f); }, sine);
    decay(b, 0.12f);
    return b;
}

Buffer snare(std::uint32_t seed) {
    Buffer b = noise(0.3f, seed);
    Biquad::bandPass(1900.0f, 0.8f).apply(b);
    decay(b, 0.07f);
    Buffer body = tone(
        0.3f, [](float) { return 190.0f; }, sine);
    decay(body, 0.05f);
    mixInto(b, body, 0.0f, 0.6f);
    return b;
}

Buffer hat(std::uint32_t seed, float tau) {
    Buffer b = noise(0.15f, seed);
    Biquad::highPass(7000.0f).apply(b);
    decay(b, tau);
    return b;
}

Buffer note(float hz, float length, float tau, float cutoff, const std::function<float(float)>& shape) {
    Buffer b = tone(
        length, [hz](float) { return hz; }, shape);
    Buffer detuned = tone(
        length, [hz](float) { return hz * 1.006f; }, shape);
    mixInto(b, detuned, 0.0f, 0.6f);
    Biquad::lowPass(cutoff, 0.8f).apply(b);
    decay(b, tau);
    fade(b, 0.004f, std::min(0.05f, length / 4.0f));
    return b;
}

struct Song {
    float bpm;
    std::vector<std::vector<int>> chords;  // one chord per bar (MIDI notes), eight bars
    std::vector<int> arpeggio;             // steps into the chord, one per eighth
    bool sixteenthHats;
    float leadGain;
};

Buffer loop(const Song& s) {
    const float beat = 60.0f / s.bpm;
    const int bars = 8;
    Buffer b(samples(beat * 4.0f * static_cast<float>(bars)), 0.0f);
    const Buffer k = kick();
    const Buffer sn = snare(200);
    const Buffer closed = hat(201, 0.02f);
    const Buffer open = hat(202, 0.12f);
    for (int bar = 0; bar < bars; ++bar) {
        const float t0 = beat * 4.0f * static_cast<float>(bar);
        const std::vector<int>& chord = s.chords[static_cast<size_t>(bar) % s.chords.size()];
        // Drums: kick on 1 and 3 (and the "and" of 3 every other bar), snare on 2 and 4.
        for (int q = 0; q < 4; ++q) {
            const float t = t0 + beat * static_cast<float>(q);
            if (q % 2 == 0) mixInto(b, k, t, 0.9f, true);
            if (q % 2 == 1) mixInto(b, sn, t, 0.45f, true);
            const int hats = s.sixteenthHats ? 4 : 2;
            for (int h = 0; h < hats; ++h) {
                const float th = t + beat * static_cast<float>(h) / static_cast<float>(hats);
                mixInto(b, (h == hats / 2 && q == 3) ? open : closed, th, h % 2 == 0 ? 0.16f : 0.1f, true);
            }
        }
        if (bar % 2 == 1) mixInto(b, k, t0 + beat * 2.5f, 0.7f, true);
        // Bass: the chord's root, an octave down, on the eighths.
        const float root = noteHz(chord[0] - 24);
        for (int e = 0; e < 8; ++e) {
            const float hz = e == 7 ? root * 1.5f : root;
            mixInto(b, note(hz, beat * 0.5f, beat * 0.4f, 700.0f, saw),
                    t0 + beat * 0.5f * static_cast<float>(e), 0.3f, true);
        }
        // Pad: the chord held over the bar.
        for (int n : chord) {
            Buffer pad = note(noteHz(n), beat * 4.0f, beat * 6.0f, 1500.0f, saw);
            fade(pad, 0.08f, 0.15f);
            mixInto(b, pad, t0, 0.07f, true);
        }
        // Lead: an arpeggio over the chord, an octave up.
        for (size_t e = 0; e < s.arpeggio.size(); ++e) {
            const int step = s.arpeggio[e];
            if (step < 0) continue;
            const int n = chord[static_cast<size_t>(step) % chord.size()] + 12 * (1 + step / 3);
            mixInto(b, note(noteHz(n), beat * 0.5f, beat * 0.3f, 3000.0f, square),
                    t0 + beat * 0.5f * static_cast<float>(e), s.leadGain, true);
        }
    }
    saturate(b, 1.2f);
    return b;
}

Buffer jingle(const std::vector<int>& notes, float each, float hold, float cutoff) {
    Buffer b(samples(each * static_cast<float>(notes.size()) + hold), 0.0f);
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const float length = last ? hold : each * 1.5f;
        mixInto(b, note(noteHz(notes[i]), length, length / 2.5f, cutoff, square),
                each * static_cast<float>(i), 0.4f);
        mixInto(b, note(noteHz(notes[i] - 12), length, length / 2.5f, cutoff, saw),
                each * static_cast<float>(i), 0.3f);
    }
    fade(b, 0.0f, 0.3f);
    return b;
}

}  // namespace

std::vector<Clip> musicClips() {
    // Menu: 110 BPM, A minor, relaxed. Gameplay: 124 BPM, E minor, driving sixteenth hats.
    const Song menu{110.0f,
                    {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}},
                    {0, 1, 2, 1, 0, 2, 1, -1},
                    false,
                    0.09f};
    const Song gameplay{124.0f,
                        {{52, 55, 59}, {48, 52, 55}, {55, 59, 62}, {50, 54, 57}},
                        {0, 2, 1, 2, 3, 2, 1, 2},
                        true,
                        0.1f};
    std::vector<Clip> c;
    c.push_back({"music/menu_loop.ogg", loop(menu)});
    c.push_back({"music/gameplay_loop.ogg", loop(gameplay)});
    c.push_back({"music/level_complete.ogg", jingle({72, 76, 79, 84}, 0.16f, 1.6f, 4000.0f)});
    c.push_back({"music/level_failed.ogg", jingle({67, 63, 60, 55}, 0.28f, 1.2f, 2000.0f)});
    return c;
}

}  // namespace audiogen
