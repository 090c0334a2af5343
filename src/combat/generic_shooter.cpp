/*
 * Runs one hand-held gun as a per-frame update plus timed routines that talk to each other through
 * shared flags. Drawing the gun pushes its settings to the ray firer, reports its rounds to the
 * inventory and either resumes a cut reload or plays the ready animation. Each update then reads
 * input, chooses a pose, rechecks the magazine and only then fires, so later steps can overrule
 * the flags set by earlier ones. Reload, grenade and melee routines take flags away and give them
 * back after a wait; since disabling the gun stops them midway, that path has to undo what they
 * left behind.
 */
#include "combat/generic_shooter.hpp"

#include <algorithm>

#include "combat/messages.hpp"
#include "combat/on_foot_controls.hpp"
#include "combat/playercontroller.hpp"
#include "combat/weaponselector.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/math/mathf.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "session/game_manager.hpp"
#include "vehicles/camera_manager.hpp"

namespace patrol {

namespace {
bool held(const engine::Input& input, const char* name) {
    // Accepts a digital button or an analogue trigger; the 0.1 threshold keeps a resting axis that
    // reads, say, 0.05 from counting as pressed.
    return input.getButton(name) || input.getAxis(name) > 0.1f;
}

// The trigger answers only while the level is being played on foot: not once it is won or
// lost, nor while a panel is up or the pointer is free for the interface, where a click is
// meant for a button and not for the gun.
bool triggerLive(engine::GameObject* player) {
    const OnFootControls* controls = player != nullptr ? player->getComponent<OnFootControls>() : nullptr;
    // A player object without on-foot controls, or no player at all, leaves the trigger live.
    return controls == nullptr || controls->wantsLock();
}
}  // namespace

// Looks up only the references that are still empty, so it can be called again at every draw and
// picks up parts that were not there at creation.
void genericShooter::findParts() {
    if (!firer_) {
        if (engine::GameObject* o = rayfirer.get()) firer_ = o->getComponent<engine::weaponkit::RayFirer>();
    }
    if (engine::GameObject* p = player.get()) {
        if (!controller_) controller_ = p->getComponent<playercontroller>();
    }
    if (!animation_) animation_ = gameObject().getComponent<engine::Animation>();
    // The clips are the gun's own: make sure its animation knows them by name.
    if (engine::Animation* a = animation_.get()) {
        // Empty clip slots are skipped, and a name the animation already knows is not added twice.
        for (const auto* clip : {&fireAnim, &reloadAnim, &readyAnim, &hideAnim}) {
            if (*clip && !a->getClip((*clip)->name)) a->addClip(*clip);
        }
    }
}

void genericShooter::onCreate() {
    findParts();
}

void genericShooter::onStart() {
    // The rounds loaded at start define a full magazine, overwriting the tuned clip size: a gun
    // starting with 30 rounds reloads to 30 even if clipSize said 20.
    clipSize = currentammo;
    mainFovTarget_ = normalFOV;
    weaponFovTarget_ = weaponnormalFOV;
    if (engine::Animation* a = animation_.get()) a->stop();
    drawSequence();
}

void genericShooter::doNormal() {
    drawSequence();
}

// Brings the gun into a known state whatever interrupted it last: sounds and animations are
// stopped first, because a reload is refused while any animation plays.
void genericShooter::drawSequence() {
    if (engine::AudioSource* s = myAudioSource.get()) s->stop();
    if (engine::AudioSource* s = fireAudioSource.get()) s->stop();
    findParts();
    if (engine::weaponkit::RayFirer* f = firer_.get()) {
        // Copied at every draw, so a firer used by several guns carries the values of the one in
        // hand.
        f->inaccuracy = inaccuracy_;
        f->damage = damage;
        f->range = range;
        f->force = force;
        f->projectilecount = projectilecount;
    }
    // The reserve is announced to the inventory once. The flag is set only when an inventory was
    // found, so a failed lookup is tried again at the next draw.
    if (!metInventory_) {
        if (engine::GameObject* p = player.get()) selector_ = p->getComponent<weaponselector>();
        if (weaponselector* inv = selector_.get()) {
            inv->InitCurrentWeaponAmmo(ammo);
            metInventory_ = true;
        }
    }
    weaponselector* inv = selector_.get();
    if (inv != nullptr) {
        inv->currentammo = currentammo;
        inv->showAIM(false);
    }
    if (engine::Animation* a = animation_.get()) a->stop();
    if (reloadPending_) {
        reloadPending_ = false;
        // Only a reload cut short before it loaded starts again: one cut after the rounds went
        // in would drop a full magazine.
        if (currentammo < clipSize && ammo > 0) {
            reload();
            // Leaves before the ready sound and animation, which would otherwise replace those of
            // the reload.
            return;
        }
    }
    engine::setActive(clipShell, true);
    if (engine::AudioSource* s = myAudioSource.get()) {
        s->loop = false;
        s->setVolume(1.0f);
        s->setClip(readySound);
        s->play();
    }
    play(readyAnim);
    // A throw, strike or reload stopped by putting the gun away may have left these false, so each
    // normal draw restores them.
    canaim_ = canfire_ = true;
    if (inv != nullptr) inv->showAIM(true);
}

void genericShooter::doRetract() {
    play(hideAnim);
}

void genericShooter::pickAmmo(int rounds) {
    ammo += rounds;
    // A gun that ran dry may load again: the empty check reloads it on its next frame.
    if (ammo > 0) canreload_ = true;
    if (weaponselector* inv = selector_.get()) inv->UpdateCurrentWeaponAmmo(ammo);
}

bool genericShooter::animationPlaying() const {
    const engine::Animation* a = animation_.get();
    return a != nullptr && a->isPlaying();
}

// A missing animation or clip is ignored. The speed is set on the clip's state after it starts,
// and only when the start succeeded.
void genericShooter::play(const engine::AnimationClipPtr& clip, float playbackSpeed) {
    engine::Animation* a = animation_.get();
    if (a == nullptr || !clip) return;
    if (a->play(clip->name)) {
        if (engine::AnimationState* st = a->state(clip->name)) st->speed = playbackSpeed;
    }
}

// Gives the throw and melee routines their waiting time: the length of the holder's default clip,
// or one second when there is no holder, animation or clip.
float genericShooter::clipLength(const engine::GameObject* holder) const {
    const engine::Animation* a = holder ? holder->getComponent<engine::Animation>() : nullptr;
    if (a != nullptr && a->clip) return a->clip->length;
    return 1.0f;
}

void genericShooter::onDisable() {
    // Put away, the gun no longer asks for a view: the rig's state decides again.
    if (CameraManager* rig = rig_.get()) rig->requestedFov = 0.0f;
    rig_ = {};
    // Timers and routines stop with the object. A reload cut short resumes at the next draw;
    // what it had taken away from the inventory and the player comes back now.
    if (isreloading_) {
        isreloading_ = false;
        // Set even when the rounds had already gone in; the next draw compares the magazine with
        // its full size to decide whether to load again.
        reloadPending_ = true;
        if (weaponselector* inv = selector_.get()) inv->canswitch = true;
        if (playercontroller* pc = controller_.get()) pc->canclimb = true;
    }
    // The routine that would have hidden the thrower or blade no longer runs, so both are hidden
    // here.
    if (retract_) {
        retract_ = false;
        engine::setActive(grenadethrower, false);
        engine::setActive(meleeweapon, false);
    }
    // The flash may have been cut during its 0.05 seconds and would otherwise still be lit at the
    // next draw.
    engine::setActive(muzzle, false);
}

void genericShooter::onUpdate() {
    const engine::Input& input = engine::Input::current();
    const float dt = engine::Time::deltaTime();
    weaponselector* inv = selector_.get();
    const playercontroller* pc = controller_.get();
    const bool running = pc != nullptr && pc->running;
    const bool fireHeld = held(input, "Fire1") && triggerLive(player.get());

    // 1. Reload on request.
    if (input.getButton("Reload") && currentammo != clipSize && ammo > 0) reload();
    // 2.
    if (engine::weaponkit::RayFirer* f = firer_.get()) f->inaccuracy = inaccuracy_;
    // 3. Fields of view ease towards their targets.
    // The player's camera rig writes its camera's field of view, so the gun asks it for its
    // own; a camera with no rig is eased here.
    if (engine::Camera* main = engine::Camera::main()) {
        CameraManager* rig = main->gameObject().getComponentInParent<CameraManager>();
        if (rig != nullptr) {
            rig->requestedFov = mainFovTarget_;
            rig_ = rig;
        } else {
            // Covers a fraction of the remaining gap each frame: at 0.02 s per frame the factor is
            // 0.04, so going from 65 to 45 the first step lands on 64.2.
            main->setFieldOfView(engine::mathf::lerp(main->fieldOfView(), mainFovTarget_, 2.0f * dt));
        }
    }
    if (engine::Camera* wc = weaponcamera.get()) {
        wc->setFieldOfView(engine::mathf::lerp(wc->fieldOfView(), weaponFovTarget_, 2.0f * dt));
    }
    // 4.
    if (inv != nullptr) inv->currentammo = currentammo;
    // 5. Grenade.
    if (input.getButton("ThrowGrenade") && !animationPlaying() && inv != nullptr && inv->grenade > 0 &&
        canfire_ && engine::Time::timeSinceLevelLoad() > inv->lastGrenade + 1.0f) {
        // The time is kept in the inventory, not in the gun, so switching guns does not shorten
        // the wait: after a throw at 12.0 the next is possible only after 13.0.
        inv->lastGrenade = engine::Time::timeSinceLevelLoad();
        startRoutine(ThrowSequence());
    }
    // 6. Melee.
    if (input.getButton("Melee") && !animationPlaying() && canfire_) startRoutine(MeleeSequence());

    // 7. Pose.
    const float step = speed * dt;
    engine::Transform& t = transform();
    if (retract_) {
        // Repeated every frame while a throw or strike runs; the routine that set the flag gives
        // both back when it ends.
        canaim_ = canfire_ = false;
        t.setLocalPosition(engine::Vector3::moveTowards(t.localPosition(), retractPos, 2.0f * step));
        mainFovTarget_ = normalFOV;
        weaponFovTarget_ = weaponnormalFOV;
    } else if (running) {
        canfire_ = false;
        t.setLocalPosition(engine::Vector3::moveTowards(t.localPosition(), runposition, step));
        wantedTilt_ = {runXrotation, runYrotation, 0.0f};
        mainFovTarget_ = normalFOV;
        weaponFovTarget_ = weaponnormalFOV;
    } else {
        // Granted anew each frame, which is why the empty-magazine check must come after the pose:
        // it withdraws the permission again for a dry gun.
        canfire_ = true;
        wantedTilt_ = {};
        if (held(input, "Aim") && canaim_) {
            inaccuracy_ = spreadAim;
            t.setLocalPosition(engine::Vector3::moveTowards(t.localPosition(), aimposition, step));
            mainFovTarget_ = aimFOV;
            weaponFovTarget_ = weaponaimFOV;
        } else {
            inaccuracy_ = spreadNormal;
            t.setLocalPosition(engine::Vector3::moveTowards(t.localPosition(), normalposition, step));
            mainFovTarget_ = normalFOV;
            weaponFovTarget_ = weaponnormalFOV;
        }
    }
    // 8. Tilt.
    t.setLocalRotation(
        engine::Quaternion::slerp(t.localRotation(), engine::Quaternion::euler(wantedTilt_), 3.0f * step));

    // 9. Empty magazine.
    if (currentammo <= 0) {
        if (ammo <= 0) {
            canfire_ = false;
            canreload_ = false;
            engine::AudioSource* s = myAudioSource.get();
            // The click starts only when the source is silent, so holding the trigger does not
            // restart it each frame.
            if (fireHeld && s != nullptr && !s->isPlaying()) s->playOneShot(emptySound, 1.0f);
        } else {
            reload();
        }
    }
    // 10. Fire.
    if (!isreloading_ && canfire_) {
        // The aiming mark is hidden while the gun is sighted, which is recognised by the weapon
        // camera's target being the aim value; the two values must therefore differ.
        if (inv != nullptr) inv->showAIM(weaponFovTarget_ != weaponaimFOV);
        // A held trigger asks for a shot every frame; the animation check in Fire sets the actual
        // rate.
        if (fireHeld || (GameManager::Instance().isFire && triggerLive(player.get()))) Fire();
    } else if (inv != nullptr) {
        inv->showAIM(false);
    }
}

void genericShooter::Fire() {
    if (engine::Time::timeScale() < 0.1f || animationPlaying()) return;
    // An empty magazine never fires, whatever the flags say.
    if (currentammo <= 0) return;
    engine::Transform& t = transform();
    engine::Vector3 p = t.localPosition();
    // A small random kick back along local z. The pose step pulls the gun home again: at speed 1 a
    // kick of 0.05 is gone in about 0.05 seconds.
    p.z += engine::Random::range(-0.05f, -0.01f);
    t.setLocalPosition(p);
    startRoutine(MuzzleFlash());
    if (engine::weaponkit::RayFirer* f = firer_.get()) {
        // The firer has to know this gun's muzzle before it shoots.
        f->currentmuzzle = muzzle;
        f->fire();
    }
    if (engine::AudioSource* s = fireAudioSource.get()) {
        s->setPitch(0.9f + 0.1f * engine::Random::value());
        s->setClip(fireSound);
        s->play();
    }
    // This animation blocks the next shot: a clip of 0.22 s at speed 1.1 lasts 0.2 s, giving at
    // most five shots a second.
    play(fireAnim, fireAnimSpeed);
    ++shots_;
    currentammo -= 1;
    startRoutine(ShellEjection(shellejectdelay));
    // Usually refused, because the fire animation has just started; the empty-magazine check in
    // the update then repeats the request until it ends. Without a fire clip the reload can begin
    // at once.
    if (currentammo <= 0) reload();
}

void genericShooter::reload() {
    if (animationPlaying() || !canreload_ || isreloading_) return;
    const float length = reloadAnim ? reloadAnim->length : 1.0f;
    startRoutine(ReloadTimer(length));
    // Half the clip's length, the same moment at which ReloadTimer loads the rounds, so the
    // magazine reappears as it becomes full.
    startRoutine(MagazineHiding(length * 0.5f));
    if (engine::AudioSource* s = myAudioSource.get()) {
        s->loop = false;
        s->setVolume(1.0f);
        s->setClip(reloadSound);
        s->play();
    }
    play(reloadAnim);
}

// Locks weapon switching and climbing for the whole reload, but loads at its midpoint: with a 2 s
// clip the rounds arrive after 1 s and the gun is usable after 2 s.
engine::Routine genericShooter::ReloadTimer(float length) {
    weaponselector* inv = selector_.get();
    if (inv != nullptr) inv->canswitch = false;
    if (playercontroller* pc = controller_.get()) pc->canclimb = false;
    isreloading_ = true;
    canaim_ = false;
    co_await wait(length * 0.5f);
    // The rounds left in the magazine are dropped, not returned to the reserve.
    const int loaded = std::min(clipSize, ammo);
    // With a clip size of 20 and 5 rounds left, a reserve of 200 gives 20 loaded and 180 kept; a
    // reserve of 12 gives 12 loaded and none kept.
    currentammo = loaded;
    ammo -= loaded;
    if (weaponselector* s = selector_.get()) {
        s->currentammo = currentammo;
        s->UpdateCurrentWeaponAmmo(ammo);
    }
    co_await wait(length * 0.5f);
    isreloading_ = false;
    canaim_ = true;
    // The inventory and player are fetched again after each wait, since they may have gone in the
    // meantime.
    if (weaponselector* s = selector_.get()) s->canswitch = true;
    if (playercontroller* pc = controller_.get()) pc->canclimb = true;
}

engine::Routine genericShooter::MagazineHiding(float seconds) {
    engine::setActive(clipShell, false);
    co_await wait(seconds);
    engine::setActive(clipShell, true);
}

engine::Routine genericShooter::MuzzleFlash() {
    if (engine::ParticleSystem* smoke = muzzlesmoke.get()) smoke->emit(1);
    if (engine::GameObject* m = muzzle.get()) {
        // Only the roll about z is random, so successive flashes look different while still
        // pointing the same way.
        m->transform().setLocalEulerAngles({m->transform().localEulerAngles().x,
                                            m->transform().localEulerAngles().y,
                                            engine::Random::range(0.0f, 359.999f)});
        m->setActive(true);
    }
    co_await wait(0.05f);
    engine::setActive(muzzle, false);
}

engine::Routine genericShooter::ShellEjection(float delay) {
    co_await wait(delay);
    const engine::Transform* at = shellPos.get();
    if (!shell || at == nullptr) co_return;
    // Held by reference across the frame wait: the shell may be destroyed before it gets its push,
    // and then nothing more is done.
    engine::Ref<engine::GameObject> made(&shell(world(), at->position(), at->rotation()));
    co_await nextFrame();
    engine::GameObject* s = made.get();
    if (s == nullptr) co_return;
    if (auto* body = s->getComponent<engine::Rigidbody>()) {
        body->addRelativeForce({60, 70, 0});
        body->addRelativeTorque({500, 20, 800});
    }
    s->transform().setLocalRotation(transform().localRotation() *
                                    engine::Quaternion::euler(0, engine::Random::range(-90.0f, 90.0f), 0));
}

engine::Routine genericShooter::ThrowSequence() {
    canfire_ = false;
    // The update moves the gun to its put-away pose for as long as this stays set.
    retract_ = true;
    engine::GameObject* thrower = grenadethrower.get();
    const float length = clipLength(thrower);
    if (thrower != nullptr) {
        thrower->setActive(true);
        thrower->transform().broadcastMessage(kThrowStuff);
    }
    co_await wait(length);
    retract_ = false;
    canaim_ = canfire_ = true;
    engine::setActive(grenadethrower, false);
}

engine::Routine genericShooter::MeleeSequence() {
    engine::GameObject* blade = meleeweapon.get();
    // A strike already under way is not started again.
    if (blade != nullptr && blade->activeSelf()) co_return;
    retract_ = true;
    canfire_ = false;
    const float length = clipLength(blade);
    if (blade != nullptr) {
        blade->setActive(true);
        blade->transform().broadcastMessage(kMelee);
    }
    co_await wait(length);
    retract_ = false;
    canaim_ = canfire_ = true;
    engine::setActive(meleeweapon, false);
}

const engine::MessageTable* genericShooter::messageTable() const {
    // Built once on first use and shared by all guns, since it holds methods and no state of a
    // single gun.
    static const engine::MessageTable table = engine::MessageTable::of<genericShooter>({
        {kDoNormal, &genericShooter::doNormal},
        {kDoRetract, &genericShooter::doRetract},
        {kPickAmmo, &genericShooter::pickAmmo},
    });
    return &table;
}

}  // namespace patrol
