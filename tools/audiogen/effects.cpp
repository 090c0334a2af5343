// Sound effects. Loops are built from whole cycles of their own length (or folded with a
// crossfade where noise is involved) so they repeat without a click.
#include <cmath>

#include "clips.hpp"

namespace audiogen {

namespace {

// An engine: a sawtooth at the firing frequency, shaped by a pulse per cylinder stroke, with a
// few harmonics and some roughness, low-passed. `hz` is a whole number of cycles per loop.
Buffer engine(float loop, float hz, float roughness, float brightness, std::uint32_t seed) {
    Buffer b = tone(
        loop, [hz](float) { return hz; },
        [](float p) { return 0.6f * saw(p) + 0.4f * std::pow(std::sin(kPi * p), 8.0f); });
    Buffer sub = tone(
        loop, [hz](float) { return hz * 0.5f; }, sine);
    mixInto(b, sub, 0.0f, 0.5f);
    Buffer grit = noise(loop + 0.1f, seed);
    Biquad::bandPass(hz * 4.0f, 1.5f).apply(grit);
    foldLoop(grit, 0.1f);
    // The roughness follows the firing pulse, as exhaust noise does.
    for (std::size_t i = 0; i < b.size() && i < grit.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        const float pulse = 0.5f + 0.5f * std::sin(2.0f * kPi * hz * 0.5f * t);
        b[i] += roughness * grit[i] * pulse;
    }
    // Filter twice round the loop, so the filter's state at the seam is the settled one.
    Buffer twice = b;
    twice.insert(twice.end(), b.begin(), b.end());
    Biquad lp = Biquad::lowPass(brightness, 0.9f);
    lp.apply(twice);
    return Buffer(twice.begin() + static_cast<std::ptrdiff_t>(b.size()), twice.end());
}

Buffer hiss(float seconds, float low, float high, std::uint32_t seed) {
    Buffer n = noise(seconds, seed);
    Biquad::highPass(low).apply(n);
    Biquad::lowPass(high).apply(n);
    return n;
}

Buffer boatEngine() {
    const float loop = 2.0f;
    Buffer b = engine(loop + 0.0f, 70.0f, 0.3f, 900.0f, 31);
    // Water rushing past the hull: band-limited noise, swelling twice a loop.
    Buffer water = hiss(loop + 0.25f, 400.0f, 3500.0f, 32);
    foldLoop(water, 0.25f);
    for (std::size_t i = 0; i < b.size() && i < water.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        b[i] = 0.7f * b[i] + 0.55f * water[i] * (0.75f + 0.25f * std::sin(2.0f * kPi * t / 1.0f));
    }
    return b;
}

Buffer heliEngine() {
    const float loop = 1.0f;
    // Blade slap four times a second over a turbine whine.
    Buffer b(samples(loop), 0.0f);
    Buffer whine = tone(
        loop, [](float) { return 1320.0f; }, sine);
    mixInto(b, whine, 0.0f, 0.08f);
    for (int k = 0; k < 4; ++k) {
        Buffer slap = hiss(0.2f, 60.0f, 500.0f, 40u + static_cast<std::uint32_t>(k));
        decay(slap, 0.05f);
        Buffer thump = tone(
            0.2f, [](float) { return 45.0f; }, sine);
        decay(thump, 0.06f);
        mixInto(b, slap, 0.25f * static_cast<float>(k), 1.0f, true);
        mixInto(b, thump, 0.25f * static_cast<float>(k), 0.8f, true);
    }
    return b;
}

// The drone's four rotors: a thin buzz at whole-number frequencies over the one-second loop,
// so it comes round cleanly, beating a little against itself, with an airy hiss.
Buffer droneEngine() {
    const float loop = 1.0f;
    Buffer b(samples(loop), 0.0f);
    for (const float hz : {220.0f, 223.0f, 440.0f, 661.0f}) {
        Buffer buzz = tone(
            loop, [hz](float) { return hz; }, [](float p) { return 0.6f * triangle(p) + 0.4f * sine(p); });
        mixInto(b, buzz, 0.0f, hz < 300.0f ? 0.3f : 0.12f);
    }
    Buffer air = hiss(loop, 1500.0f, 6000.0f, 148);
    mixInto(b, air, 0.0f, 0.05f);
    return b;
}

// The wail: the pitch sweeps up and down between 650 and 1550 Hz once per cycle. Over one
// cycle the mean frequency times the length is a whole number of cycles, so it loops cleanly.
Buffer siren() {
    const float cycle = 2.5f;
    Buffer b = tone(
        cycle, [cycle](float t) { return 1100.0f - 450.0f * std::cos(2.0f * kPi * t / cycle); },
        [](float p) { return 0.75f * sine(p) + 0.25f * triangle(std::fmod(p * 3.0f, 1.0f)); });
    saturate(b, 1.5f);
    return b;
}

// A shot: a crack of bright noise, a body of mid noise and a low thump, each with its decay.
Buffer shot(float length, float crackTau, float bodyTau, float thumpHz, float thumpGain, float tail,
            std::uint32_t seed) {
    Buffer b(samples(length), 0.0f);
    Buffer crack = hiss(length, 2500.0f, 9000.0f, seed);
    decay(crack, crackTau);
    Buffer body = hiss(length, 200.0f, 3000.0f, seed + 1);
    decay(body, bodyTau);
    Buffer thump = tone(
        length, [thumpHz](float t) { return thumpHz * (1.0f + 1.5f * std::exp(-t / 0.02f)); }, sine);
    decay(thump, bodyTau * 1.5f);
    mixInto(b, crack, 0.0f, 0.8f);
    mixInto(b, body, 0.0f, 1.0f);
    mixInto(b, thump, 0.0f, thumpGain);
    if (tail > 0.0f) {  // the street answering back
        Buffer echo = hiss(length, 150.0f, 1500.0f, seed + 2);
        decay(echo, tail);
        mixInto(b, echo, 0.06f, 0.25f);
    }
    saturate(b, 2.0f);
    fade(b, 0.0f, 0.05f);
    return b;
}

// A metallic click: a very short tick and a ring at `hz`.
Buffer click(float hz, float ring, std::uint32_t seed) {
    Buffer b = hiss(0.12f, 1500.0f, 8000.0f, seed);
    decay(b, 0.004f);
    Buffer r = tone(
        0.12f, [hz](float) { return hz; }, sine);
    decay(r, ring);
    mixInto(b, r, 0.0f, 0.35f);
    return b;
}

Buffer sequence(float length, const std::vector<std::pair<float, Buffer>>& parts) {
    Buffer b(samples(length), 0.0f);
    for (const auto& [at, part] : parts) mixInto(b, part, at);
    return b;
}

Buffer explosion() {
    const float length = 3.0f;
    Buffer b(samples(length), 0.0f);
    Buffer boom = tone(
        length, [](float t) { return 28.0f + 50.0f * std::exp(-t / 0.25f); }, sine);
    decay(boom, 0.7f);
    Buffer crack = hiss(length, 800.0f, 8000.0f, 70);
    decay(crack, 0.05f);
    Buffer rumble = hiss(length, 30.0f, 600.0f, 71);
    decay(rumble, 0.9f);
    Buffer debris = hiss(length, 1500.0f, 6000.0f, 72);
    decay(debris, 0.6f);
    for (std::size_t i = 0; i < debris.size(); ++i) {  // crackling bits falling back
        debris[i] *= (static_cast<int>(i / 600u) * 7919 % 5 == 0) ? 1.0f : 0.15f;
    }
    mixInto(b, boom, 0.0f, 1.0f);
    mixInto(b, crack, 0.0f, 0.6f);
    mixInto(b, rumble, 0.0f, 1.2f);
    mixInto(b, debris, 0.35f, 0.2f);
    saturate(b, 1.8f);
    fade(b, 0.0f, 0.4f);
    return b;
}

Buffer impactMetal(std::uint32_t seed) {
    const float length = 0.6f;
    Buffer b = hiss(length, 2000.0f, 9000.0f, seed);
    decay(b, 0.006f);
    for (float hz : {1240.0f, 2870.0f, 4130.0f, 5530.0f}) {  // inharmonic, as struck sheet metal rings
        Buffer ring = tone(
            length, [hz](float) { return hz; }, sine);
        decay(ring, 0.12f * 1000.0f / hz * 2.0f);
        mixInto(b, ring, 0.0f, 0.3f);
    }
    fade(b, 0.0f, 0.05f);
    return b;
}

Buffer impactConcrete(std::uint32_t seed) {
    const float length = 0.35f;
    Buffer b = hiss(length, 300.0f, 4000.0f, seed);
    decay(b, 0.025f);
    Buffer thud = tone(
        length, [](float) { return 110.0f; }, sine);
    decay(thud, 0.03f);
    mixInto(b, thud, 0.0f, 0.7f);
    Buffer grit = hiss(length, 3000.0f, 8000.0f, seed + 5);
    decay(grit, 0.08f);
    mixInto(b, grit, 0.01f, 0.15f);
    fade(b, 0.0f, 0.05f);
    return b;
}

Buffer step(float weight, std::uint32_t seed) {
    Buffer heel = hiss(0.25f, 80.0f, 900.0f, seed);
    decay(heel, 0.025f * weight);
    Buffer scuff = hiss(0.25f, 1500.0f, 6000.0f, seed + 1);
    decay(scuff, 0.04f);
    Buffer b(samples(0.25f), 0.0f);
    mixInto(b, heel, 0.0f, 1.0f);
    mixInto(b, scuff, 0.03f, 0.15f);
    return b;
}

Buffer steps(float loop, float weight, float gain, std::uint32_t seed) {
    Buffer b(samples(loop), 0.0f);
    mixInto(b, step(weight, seed), 0.0f, gain, true);
    mixInto(b, step(weight, seed + 10), loop / 2.0f, gain * 0.9f, true);
    return b;
}

Buffer ladder() {
    const float loop = 1.0f;
    Buffer b(samples(loop), 0.0f);
    mixInto(b, impactMetal(90), 0.0f, 0.5f, true);
    mixInto(b, impactMetal(91), 0.5f, 0.45f, true);
    return b;
}

// A voice-like grunt: a falling buzz through the formants of "uh".
Buffer grunt(float length, float startHz, float endHz, std::uint32_t seed) {
    Buffer src = tone(
        length, [=](float t) { return startHz + (endHz - startHz) * t / length; }, saw);
    Buffer breath = hiss(length, 500.0f, 5000.0f, seed);
    mixInto(src, breath, 0.0f, 0.15f);
    Buffer b(src.size(), 0.0f);
    for (auto [hz, q, gain] :
         {std::tuple{640.0f, 6.0f, 1.0f}, {1190.0f, 8.0f, 0.6f}, {2390.0f, 10.0f, 0.3f}}) {
        Buffer f = src;
        Biquad::bandPass(hz, q).apply(f);
        mixInto(b, f, 0.0f, gain);
    }
    for (std::size_t i = 0; i < b.size(); ++i) {  // a quick attack, a fall
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        b[i] *= std::min(1.0f, t / 0.02f) * std::exp(-t / (length * 0.45f));
    }
    return b;
}

Buffer splash() {
    const float length = 1.4f;
    Buffer b = hiss(length, 300.0f, 6000.0f, 120);
    decay(b, 0.25f);
    Buffer slap = hiss(length, 100.0f, 1200.0f, 121);
    decay(slap, 0.04f);
    mixInto(b, slap, 0.0f, 1.2f);
    Noise n(122);
    for (int k = 0; k < 18; ++k) {  // bubbles: short rising chirps
        const float at = 0.1f + 0.06f * static_cast<float>(k) + 0.03f * n.next();
        const float hz = 500.0f + 400.0f * (0.5f + 0.5f * n.next());
        Buffer bubble = tone(
            0.05f, [hz](float t) { return hz * (1.0f + 8.0f * t); }, sine);
        decay(bubble, 0.015f);
        mixInto(b, bubble, at, 0.25f * std::exp(-at / 0.6f));
    }
    fade(b, 0.0f, 0.2f);
    return b;
}

Buffer chime(const std::vector<int>& notes, float each, float ring) {
    Buffer b(samples(each * static_cast<float>(notes.size()) + ring), 0.0f);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float hz = noteHz(notes[i]);
        Buffer n = tone(
            ring, [hz](float) { return hz; },
            [](float p) { return sine(p) + 0.3f * sine(std::fmod(2 * p, 1.0f)); });
        decay(n, ring / 4.0f);
        fade(n, 0.003f, 0.02f);
        mixInto(b, n, each * static_cast<float>(i));
    }
    return b;
}

Buffer countdown() {
    Buffer b(samples(15.0f), 0.0f);
    for (int s = 0; s < 15; ++s) {
        const float hz = s >= 10 ? 1320.0f : 990.0f;  // the last five seconds sound more urgent
        Buffer tick = tone(
            0.12f, [hz](float) { return hz; }, sine);
        decay(tick, 0.03f);
        fade(tick, 0.002f, 0.01f);
        mixInto(b, tick, static_cast<float>(s));
    }
    return b;
}

// Swapping guns: cloth and a strap, then the new gun's catch.
Buffer weaponSwitch() {
    Buffer b(samples(0.4f), 0.0f);
    Buffer cloth = hiss(0.18f, 600.0f, 4000.0f, 140);
    fade(cloth, 0.06f, 0.1f);
    mixInto(b, cloth, 0.0f, 0.5f);
    mixInto(b, click(2400.0f, 0.025f, 141), 0.2f, 1.0f);
    mixInto(b, click(3600.0f, 0.015f, 142), 0.27f, 0.7f);
    return b;
}

// A gun taken off the ground: a heavy clack, the slide racked and a short rising chime.
Buffer gunPickup() {
    Buffer b(samples(0.7f), 0.0f);
    mixInto(b, impactMetal(143), 0.0f, 0.35f);
    mixInto(b, click(2200.0f, 0.03f, 144), 0.12f, 1.0f);
    mixInto(b, click(3000.0f, 0.02f, 145), 0.2f, 0.9f);
    mixInto(b, chime({79, 86}, 0.07f, 0.3f), 0.3f, 0.35f);
    return b;
}

// First aid: a soft rising arpeggio with a breath of air under it.
Buffer healthPickup() {
    Buffer b = chime({72, 76, 79, 84}, 0.07f, 0.45f);
    Buffer air = hiss(0.5f, 2000.0f, 7000.0f, 146);
    fade(air, 0.15f, 0.3f);
    mixInto(b, air, 0.0f, 0.08f);
    return b;
}

// The magnet switching on: a hum sweeping up, as if it drew things in, and a bright ping.
Buffer magnetPickup() {
    Buffer b(samples(0.8f), 0.0f);
    Buffer hum = tone(
        0.55f, [](float t) { return 180.0f + 900.0f * t; },
        [](float p) { return sine(p) + 0.35f * sine(std::fmod(3 * p, 1.0f)); });
    fade(hum, 0.02f, 0.15f);
    mixInto(b, hum, 0.0f, 0.5f);
    mixInto(b, chime({84, 91}, 0.06f, 0.3f), 0.45f, 0.6f);
    return b;
}

// The shield coming up round the officer: a shimmering chord swelling in, with air over it.
Buffer shieldPickup() {
    Buffer b = chime({67, 71, 74, 79, 83}, 0.04f, 0.7f);
    Buffer air = hiss(0.7f, 3000.0f, 9000.0f, 147);
    fade(air, 0.2f, 0.4f);
    mixInto(b, air, 0.0f, 0.1f);
    return b;
}

// A coin shower for the daily reward: a run of bright pings, each with a metallic overtone.
Buffer rewardCollect() {
    Buffer b(samples(1.2f), 0.0f);
    const int notes[] = {84, 88, 91, 96, 91, 96, 100};
    for (int i = 0; i < 7; ++i) {
        const float hz = noteHz(notes[i]);
        Buffer ping = tone(
            0.5f, [hz](float) { return hz; },
            [](float p) { return sine(p) + 0.4f * sine(std::fmod(2.76f * p, 1.0f)); });
        decay(ping, 0.09f);
        fade(ping, 0.002f, 0.05f);
        mixInto(b, ping, 0.075f * static_cast<float>(i), 0.8f - 0.06f * static_cast<float>(i));
    }
    fade(b, 0.0f, 0.2f);
    return b;
}

// A barrier gate swinging up: a motor hum, a creaking hinge and the clank at the top.
Buffer gateOpen() {
    const float length = 1.0f;
    Buffer b(samples(length), 0.0f);
    Buffer hum = tone(
        0.8f, [](float t) { return 95.0f + 20.0f * t; }, saw);
    Biquad::lowPass(600.0f).apply(hum);
    fade(hum, 0.05f, 0.2f);
    mixInto(b, hum, 0.0f, 0.4f);
    Buffer creak = tone(
        0.7f, [](float t) { return 420.0f + 160.0f * std::sin(7.0f * t); },
        [](float p) { return p < 0.15f ? 1.0f : -0.2f; });  // a stick-slip buzz
    Biquad::bandPass(900.0f, 3.0f).apply(creak);
    fade(creak, 0.1f, 0.2f);
    mixInto(b, creak, 0.05f, 0.5f);
    mixInto(b, impactMetal(147), 0.78f, 0.6f);
    return b;
}

}  // namespace

std::vector<Clip> effectClips() {
    std::vector<Clip> c;
    // Engines: pitch 1 is idle; the game raises pitch and volume with speed.
    c.push_back({"vehicles/engine_bike.ogg", engine(1.0f, 120.0f, 0.25f, 2600.0f, 11)});
    c.push_back({"vehicles/engine_jeep.ogg", engine(1.0f, 48.0f, 0.35f, 1100.0f, 21)});
    c.push_back({"vehicles/engine_car.ogg", engine(1.0f, 64.0f, 0.2f, 1400.0f, 25)});
    c.push_back({"vehicles/engine_boat.ogg", boatEngine()});
    c.push_back({"vehicles/engine_heli.ogg", heliEngine()});
    c.push_back({"vehicles/engine_drone.ogg", droneEngine()});
    c.push_back({"vehicles/siren.ogg", siren()});
    // Guns: the pistol short and light, the rifle fuller with a longer tail, the shotgun widest.
    c.push_back({"weapons/pistol_fire.ogg", shot(0.35f, 0.008f, 0.03f, 180.0f, 0.6f, 0.0f, 51)});
    c.push_back({"weapons/rifle_fire.ogg", shot(0.8f, 0.012f, 0.06f, 90.0f, 1.0f, 0.18f, 52)});
    c.push_back({"weapons/shotgun_fire.ogg", shot(0.9f, 0.015f, 0.09f, 70.0f, 1.2f, 0.22f, 53)});
    c.push_back({"weapons/reload.ogg", sequence(0.7f, {{0.05f, click(3100.0f, 0.02f, 60)},
                                                       {0.40f, click(2600.0f, 0.03f, 61)},
                                                       {0.47f, click(3400.0f, 0.02f, 62)}})});
    c.push_back({"weapons/ready.ogg",
                 sequence(0.4f, {{0.02f, click(2800.0f, 0.02f, 63)}, {0.15f, click(3300.0f, 0.03f, 64)}})});
    c.push_back({"weapons/empty.ogg", sequence(0.2f, {{0.0f, click(4200.0f, 0.01f, 65)}})});
    c.push_back({"weapons/explosion.ogg", explosion()});
    c.push_back({"weapons/switch.ogg", weaponSwitch()});
    c.push_back({"weapons/gun_pickup.ogg", gunPickup()});
    // The gang's guns, heard from the other side: the rifle's body with a shorter tail.
    c.push_back({"weapons/enemy_fire.ogg", shot(0.6f, 0.01f, 0.05f, 110.0f, 0.9f, 0.12f, 54)});
    c.push_back({"impacts/metal.ogg", impactMetal(80)});
    c.push_back({"impacts/concrete.ogg", impactConcrete(81)});
    // People.
    c.push_back({"people/walk_loop.ogg", steps(1.0f, 1.0f, 0.8f, 100)});
    c.push_back({"people/run_loop.ogg", steps(0.62f, 1.3f, 1.0f, 102)});
    c.push_back({"people/crouch_loop.ogg", steps(1.4f, 0.8f, 0.45f, 104)});
    c.push_back({"people/climb_loop.ogg", ladder()});
    c.push_back({"people/jump.ogg", grunt(0.25f, 190.0f, 230.0f, 106)});
    c.push_back({"people/land.ogg", step(2.0f, 107)});
    c.push_back({"people/hurt_1.ogg", grunt(0.35f, 170.0f, 120.0f, 108)});
    c.push_back({"people/hurt_2.ogg", grunt(0.3f, 210.0f, 150.0f, 109)});
    c.push_back({"people/hurt_3.ogg", grunt(0.4f, 150.0f, 100.0f, 110)});
    c.push_back({"people/hurt_4.ogg", grunt(0.3f, 240.0f, 170.0f, 112)});
    c.push_back({"people/death.ogg", grunt(1.1f, 160.0f, 70.0f, 111)});
    // A gang member going down: deeper and rougher than the officer.
    c.push_back({"people/enemy_death.ogg", grunt(0.9f, 130.0f, 60.0f, 113)});
    c.push_back({"water/splash.ogg", splash()});
    // The interface.
    c.push_back({"ui/click.ogg", sequence(0.08f, {{0.0f, click(1800.0f, 0.012f, 130)}})});
    c.push_back({"ui/next.ogg", chime({76, 83}, 0.09f, 0.35f)});
    c.push_back({"ui/countdown.ogg", countdown()});
    c.push_back({"ui/health_pickup.ogg", healthPickup()});
    c.push_back({"ui/reward_collect.ogg", rewardCollect()});
    c.push_back({"ui/magnet_pickup.ogg", magnetPickup()});
    c.push_back({"ui/shield_pickup.ogg", shieldPickup()});
    c.push_back({"props/gate_open.ogg", gateOpen()});
    return c;
}

}  // namespace audiogen
