/*
 * Fires one weapon and drives its loading cycle, scope, sway and sight overlay. Shoot and Reload
 * set gunState, and Update steps it once a frame from game time and clip progress, so a shot, a
 * bolt stroke or a reload spans many frames. Rounds pass from AmmoPack to Clip to the chamber,
 * AmmoIn. Fired bullets and predicted paths both take their direction from LaunchDirection, so
 * they agree on the zero. Awake has to record the rest pose before SetActive or FixedUpdate
 * measures from it.
 */
#include "weapons/Gun.h"

#include "data/GameConstants.h"
#include "weapons/AS_Bullet.h"
#include "weapons/Blend.h"
#include "weapons/CharacterMotor.h"
#include "weapons/FPSController.h"
#include "wildlife/HuntBook.h"
#include "wildlife/Senses.h"

#include "platform/Engine.h"
#include "platform/Gui.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace game::weapons {

using namespace game::data;

using namespace platform;

namespace {

constexpr float kCrossFade = 0.5f;
constexpr float kCrosshairAlpha = 0.8f;
constexpr float kScopeSide = 0.8f;  // of the screen height
/// Holdover marks are drawn within this share of the scope circle's radius.
constexpr float kHoldoverReach = 0.9f;
/// Sizes of the holdover marks' labels and least gap between two marks, as shares of the screen's
/// height (14 and 5 pixels at 720), so they read the same on every phone.
constexpr float kHoldoverFont = 14.0f / 720, kHoldoverGap = 5.0f / 720;
// Floor for the audio pitch, which otherwise follows the time scale: at a scale of 0.2 shots play
// at 0.5, and stopped time does not bring the pitch to 0.
constexpr float kMinPitch = 0.5f;

/// Sway of the gun model: amplitude and frequency by the player's speed.
struct Sway {
    float frequency;
    float amplitude;
};

// FixedUpdate passes half the motor's speed, so the limits 1 and 2 stand for 2 and 4 units a
// second. Exactly 1 or 2 gets the middle sway. Frequency 0 freezes the wave, so a nearly still
// player's gun does not bob.
Sway GunSway(float speed) {
    if (speed > 2) return {1.4f, 0.2f};
    if (speed < 1) return {0, 0.05f};
    return {1, 0.1f};
}

}  // namespace

// ------------------------------------------------------------------------------------ lifecycle

void Gun::Awake() {
    // The rest pose must be taken before the gun is lowered below, because the sway and SetActive
    // both measure from it.
    rotationTemp = transform().localRotation;
    positionTemp = transform().localPosition;
    // Lowered: the sway lifts it into place whenever it is shown.
    transform().localPosition = positionTemp - Vec3{0, 1, 0};
}

void Gun::Start() {
    if (auto* a = gameObject().GetComponent<Animation>()) {
        anim = a;
        // StepBolt and StepReloading wait on clip progress, so the clips have to advance even
        // while the model is out of view.
        a->SetPlayWhenOffscreen(true);
    }
    FPSmotor = transform().root().gameObject().GetComponentInChildren<FPSController>();
    Zooming = false;
    audiosource = gameObject().GetComponent<AudioSource>();
    if (auto* cam = NormalCamera.get()) fovTemp = cam->fieldOfView;
    // The chamber holds one round at most; a larger starting value is cut, not moved to the
    // magazine.
    if (AmmoIn > 1) AmmoIn = 1;
    gpc = engine().FindObjectOfType<HuntBook>();
    if (zoomScope) FadeScope(0, 0.01f);
}

// Zoom and height are reset both when equipping and when putting away, while gunState and the
// round counts stay as they were.
void Gun::SetActive(bool active) {
    Active = active;
    gameObject().SetActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform().localPosition = positionTemp - Vec3{0, 1, 0};
    if (auto* cam = NormalCamera.get()) cam->fieldOfView = fovTemp;
}

// ------------------------------------------------------------------------------------ firing

void Gun::Shoot() {
    // A shot needs an active gun, more than FireRate seconds since the last one, and the ready
    // state. A call that fails any of these is dropped, not queued.
    if (!Active) return;
    double now = engine().time().time;
    if (!(now > timefire + FireRate)) return;
    if (gunState != kReady) return;
    if (AmmoIn >= 1) {
        if (auto* motor = FPSmotor.get()) motor->Stun(KickPower);
        PlaySound(SoundGunFire);
        Senses::ShotFired(engine(), transform().position(), HearingRadius);
        // Only the bullets depend on a camera and a template. Without them the kick, the noise for
        // the animals and the spent round still happen.
        if (auto* cam = NormalCamera.get(); cam && Bullets)
            for (int i = 0; i < BulletNum; ++i) FireBullet(*cam);
        // Lets the next bolt stroke throw this shot's case.
        boltout = false;
        PlayOnly(Zooming ? Z_ShootPose : ShootPose);
        timefire = cooldowntime = now;
        if (SemiAuto) {
            ThrowShell();
            if (Clip <= 0) {
                gunState = kReloadRequested;
            } else {
                // The next round is chambered in the same call, so no bolt stroke follows: Clip 5
                // becomes 4 and AmmoIn stays 1.
                AmmoIn = 1;
                --Clip;
            }
        } else {
            // After the cooldown StepReady finds the chamber empty and starts the bolt stroke.
            gunState = kCooldown;
            --AmmoIn;
        }
    }
    // Comes last so that an empty magazine overrides the cooldown set above: the reload starts
    // without waiting for it. It also catches a trigger pull on an empty chamber.
    if (Clip <= 0) gunState = kReloadRequested;
}

void Gun::FireBullet(Camera& camera) {
    const Screen& screen = engine().screen();
    Vec3 start = camera.ScreenToWorldPoint({float(screen.width / 2), float(screen.height / 2), 0});
    GameObject& bullet = engine().Instantiate(Bullets, start, camera.transform().rotation());
    if (auto* b = bullet.GetComponent<AS_Bullet>(); b && MuzzleVelocity > 0) b->MuzzleVelocity = MuzzleVelocity;
    Random& random = engine().random();
    // Each axis gets its own draw, and a gun without spread takes none from the random sequence.
    int rx = Spread > 0 ? random.Range(-Spread, Spread) : 0;
    int ry = Spread > 0 ? random.Range(-Spread, Spread) : 0;
    int rz = Spread > 0 ? random.Range(-Spread, Spread) : 0;
    Vec3 launch = LaunchDirection(camera.transform().forward(), camera.transform().right());
    // Offset and scatter are thousandths added to a direction of length one: an Offset.x of 5 and
    // an rx of 10 shift dir.x by 0.015, less than one degree.
    Vec3 dir = launch + Vec3{Offset.x + rx, Offset.y + ry, float(rz)} * 0.001f;
    bullet.transform().localRotation = LookRotation(dir, camera.transform().up());
    engine().Destroy(&bullet, LifeTimeBullet);
}

float Gun::ZeroElevation() const {
    if (MuzzleVelocity <= 0 || ZeroRange <= 0) return 0;
    // Gravity's y is negative for a downward pull, and the sign is turned because the formula
    // takes the pull as a positive number.
    return BulletPath::ZeroElevation(MuzzleVelocity, -Physics::gravity(engine()).y, ZeroRange);
}

Vec3 Gun::LaunchDirection(Vec3 forward, Vec3 right) const {
    float up = ZeroElevation();
    // A negative angle about the right-hand axis lifts the direction. An unzeroed gun returns
    // exactly 0 above, so its forward passes through unchanged.
    return up == 0 ? forward : AngleAxis(-up, right) * forward;
}

// With a muzzle speed of 0 the path has no launch speed at all, so check that first, as SightFor
// does.
BulletPath Gun::PathFor(Vec3 start, Vec3 forward, Vec3 right, Vec3 wind) const {
    BulletPath path;
    path.origin = start;
    path.velocity = LaunchDirection(forward, right) * MuzzleVelocity;
    path.gravity = Physics::gravity(engine());
    path.wind = wind;
    return path;
}

// Solves by repeated correction: aim, see where the path passes the target, shift the aim by the
// miss. If the first path passes 0.3 m low, the sight rises 0.3 m, and the next pass removes what
// error is left. It stops after four passes.
Vec3 Gun::SightFor(Vec3 eye, Vec3 target, Vec3 wind) const {
    constexpr int kSteps = 4;
    constexpr float kLongestFlight = 10;
    if (MuzzleVelocity <= 0) return target;
    // Move the sight by what the bullet misses by, abreast of the target, until it no longer does.
    Vec3 sight = target;
    for (int i = 0; i < kSteps; ++i) {
        Vec3 along = sight - eye;
        // A sight point on the eye gives no direction to normalize.
        if (glm::length(along) < 1e-3f) break;
        Vec3 forward = glm::normalize(along);
        Vec3 side = glm::cross(Up(), forward);
        // Looking straight up or down makes the cross product vanish, so a fixed right-hand axis
        // stands in.
        Vec3 right = glm::length(side) > 1e-4f ? glm::normalize(side) : Right();
        BulletPath path = PathFor(eye, forward, right, wind);
        float t = path.TimeAbreast(target, kLongestFlight);
        // A negative time means the path gives no usable crossing within kLongestFlight; the best
        // sight so far is returned.
        if (t < 0) break;
        sight += target - path.At(t);
    }
    return sight;
}

float Gun::HoldUnder(float range) const {
    if (MuzzleVelocity <= 0) return 0;
    return BulletPath::DropBelowSight(MuzzleVelocity, -Physics::gravity(engine()).y, ZeroRange, range);
}

// Called by Shoot for semi-automatic guns and by StepBolt for the others. The spawn point's
// right-hand axis sets the side the case flies to.
void Gun::ThrowShell() {
    auto* spawn = ShellSpawn.get();
    if (!Shell || !spawn) return;
    Transform& at = spawn->transform();
    GameObject& shell = engine().Instantiate(Shell, at.position(), at.rotation());
    if (auto* body = shell.GetComponent<Rigidbody>()) {
        body->AddForce(at.right() * 2.0f);
        body->AddTorque(EulerAngles(engine().random().rotation()) * 10.0f);
    }
    engine().Destroy(&shell, 5);
}

void Gun::Reload() {
    if (gunState != kReady) return;
    // The rounds in the gun stay there: the magazine is topped up, so a reload never loses any.
    bool full = Clip >= ClipSize && AmmoIn >= 1;
    if (full || (!InfinityAmmo && AmmoPack <= 0)) return;
    gunState = kReloadRequested;
}

// ------------------------------------------------------------------------------------ scope

void Gun::Zoom() {
    // IndexZoom is not touched, so raising the scope again returns to the step last used.
    Zooming = !Zooming;
    if (!Zooming) {
        isScope = false;
        if (zoomScope && !SemiAuto) FadeScope(0, 0.2f);
        PlayOnly(ZoomOutPose);
        // HideGun gets true when the scope comes down and false while its picture is drawn. Keep
        // to that sense in new calls, whatever the name suggests.
        if (auto* motor = FPSmotor.get()) motor->HideGun(true);
    } else {
        RaiseScope();
    }
}

// Only the sign of `plus` counts: 5 moves one step, and 0 counts as down. Lowering at either end
// leaves IndexZoom where it was.
void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus <= 0) {
        if (IndexZoom <= 0) return LowerScope();
        --IndexZoom;
    } else {
        if (IndexZoom == last) return LowerScope();
        ++IndexZoom;
    }
    Zooming = true;
    RaiseScope();
}

// With three steps, presses from index 0 give 1, then 2, then a lowered scope with the index back
// at 0.
void Gun::ZoomToggle() {
    Zooming = true;
    // Converted to int so that an empty list gives -1 and falls through to lowering; an unsigned
    // size would wrap to a huge number.
    int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (IndexZoom < last) {
        ++IndexZoom;
        RaiseScope();
        return;
    }
    Zooming = false;
    IndexZoom = 0;
    isScope = false;
    if (auto* motor = FPSmotor.get()) motor->HideGun(true);
    PlayOnly(ZoomOutPose);
}

void Gun::LowerScope() {
    Zooming = false;
    isScope = false;
    PlayOnly(ZoomOutPose);
    if (auto* motor = FPSmotor.get()) motor->HideGun(true);
}

// The scope picture waits for the raising clip to end; without an Animation the wait is 0.
void Gun::RaiseScope() {
    PlayOnly(ZoomPose);
    float length = anim ? anim->Length(ZoomPose) : 0;
    StartRoutine(pleaseWaitUnitlZoomAnim(length));
}

Routine Gun::pleaseWaitUnitlZoomAnim(float time) {
    co_await WaitSeconds(time);
    isScope = true;
    if (zoomScope && !SemiAuto) FadeScope(1, 0.2f);
}

void Gun::FadeScope(float alpha, float duration) {
    if (auto* img = zoomScope.get()) img->CrossFadeAlpha(alpha, duration, false);
    if (auto* img = zoomBg.get()) img->CrossFadeAlpha(alpha, duration, false);
}

// ------------------------------------------------------------------------------------ per frame

void Gun::Update() {
    auto* motor = FPSmotor.get();
    // Runs before the check below, so the gun's visibility follows the zoom even for a gun without
    // an Animation.
    if (HideGunWhileZooming && motor && CameraLive()) motor->HideGun(!Zooming);
    // The Step methods and CrossFadeDefault use anim unchecked and rely on this line. Without an
    // Animation the firing cycle does not advance here.
    if (!anim || !Active) return;
    StepState();
    if (motor) {
        float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
        // Written each frame, so after a switch the controller takes up the new gun's values.
        motor->sensitivityXMult = motor->sensitivityYMult = mult;
        motor->Noise = Zooming;
    }
    if (auto* source = audiosource.get())
        source->pitch = std::max(kMinPitch, static_cast<float>(engine().time().timeScale));
}

// Takes one step per call: a state set here is acted on in the next frame. SetState accepts any
// number, and an unknown one simply waits.
void Gun::StepState() {
    switch (gunState) {
        case kReady: StepReady(); break;
        case kCooldown:
            if (engine().time().time >= cooldowntime + CooldownTime) gunState = kReady;
            break;
        case kBolt: StepBolt(); break;
        case kReloadRequested: StepReloadRequested(); break;
        case kReloading: StepReloading(); break;
        default: break;
    }
}

void Gun::StepReady() {
    if (AmmoIn > 0) return;
    if (Clip <= 0) {
        gunState = kReloadRequested;
        return;
    }
    CrossFadeDefault(BoltPose);
    gunState = kBolt;
    if (auto* motor = FPSmotor.get(); motor && Zooming) {
        motor->CameraForceRotation({0, 0, 20});
        motor->Stun(0.2f);
    }
    PlaySound(SoundBoltStart);
    // The round leaves the magazine now but is chambered only when StepBolt finishes: Clip 5 and
    // AmmoIn 0 become 4 and 0, then 4 and 1.
    --Clip;
}

void Gun::StepBolt() {
    Animation& a = *anim;
    float at = a.NormalizedTime(BoltPose);
    // Tested before the end of the stroke, so a slow frame that jumps from 0.3 to 0.95 still
    // throws the case. boltout keeps it to one case per shot. Keep BoltTime below 0.9, or the
    // stroke may end first.
    if (at > BoltTime && Shell && ShellSpawn && !boltout) {
        ThrowShell();
        boltout = true;
        if (auto* motor = FPSmotor.get(); motor && Zooming) {
            motor->CameraForceRotation({0, 0, -5});
            motor->Stun(0.1f);
        }
    }
    if (at > 0.9f) {
        gunState = kReady;
        AmmoIn = 1;
        a.CrossFade(IdlePose, kCrossFade);
        PlaySound(SoundBoltEnd);
        return;
    }
    // Read before keeping it playing: a finished once-clip would start over.
    a.CrossFade(a.defaultClip(), kCrossFade);
}

void Gun::StepReloadRequested() {
    // With no rounds anywhere the gun alternates between this state and kReady, and starts
    // reloading once AmmoPack rises above 0.
    if (!anim->HasClip(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
        gunState = kReady;
        return;
    }
    CrossFadeDefault(ReloadPose);
    gunState = kReloading;
    PlaySound(SoundReloadStart);
}

void Gun::StepReloading() {
    Animation& a = *anim;
    if (!a.HasClip(ReloadPose)) {
        gunState = kReady;
        return;
    }
    // Only the reload clip's progress ends this state, so the clip is started again if another has
    // become the default.
    if (a.defaultClip() != ReloadPose) CrossFadeDefault(ReloadPose);
    if (!(a.NormalizedTime(ReloadPose) > 0.8f)) return;
    gunState = kReady;
    // Rounds move only at this point, so a reload cut short by ChangeState moves none. With
    // ClipSize 30, Clip 12 and AmmoPack 10, room is 18 and taken 10, leaving 22 and 0. Negative
    // counts are treated as 0.
    int room = std::max(0, ClipSize - std::max(0, Clip));
    int taken = InfinityAmmo ? room : std::min(room, std::max(0, AmmoPack));
    Clip = std::max(0, Clip) + taken;
    if (!InfinityAmmo) AmmoPack -= taken;
    if (Clip >= 1) {
        a.CrossFade(Zooming ? ZoomPose : IdlePose, kCrossFade);
        PlaySound(SoundReloadEnd);
    }
}

void Gun::FixedUpdate() {
    auto* motor = FPSmotor.get();
    if (!motor || !Active) return;
    float step = static_cast<float>(engine().time().fixedDeltaTime);
    float speed = motor->motor ? std::clamp(glm::length(motor->motor->velocity()) * 0.5f, 0.0f, 10.0f) : 0;
    Sway sway = GunSway(speed);
    float t = static_cast<float>(engine().time().time);
    // The vertical wave runs at twice the sideways rate, so the gun swings along an arc that is
    // highest in the middle. At a fast walk it reaches 0.04 sideways and 0.06 vertically.
    Vec3 target = positionTemp + Vec3{sway.amplitude * 0.2f * std::sin(sway.frequency * t * 5),
                                      sway.amplitude * 0.3f * std::cos(sway.frequency * t * 10), 0};
    Transform& tr = transform();
    // Covers a share of the remaining distance per tick: with a step of 0.02 that is 8%, so a gun
    // lowered by 1 rises 0.08 first, then ever more slowly.
    tr.localPosition = Lerp(tr.localPosition, target, step * 4);
    Vec3 turn = EulerAngles(rotationTemp) + Vec3{motor->rotationDif.x, motor->rotationDif.y, 7 * motor->direction.x};
    tr.localRotation = Nlerp(tr.localRotation, Euler(turn), step * 3);
}

// ------------------------------------------------------------------------------------ overlay

void Gun::OnGUI() {
    if (!Active || !CameraLive()) return;
    Gui& gui = engine().gui();
    const Screen& screen = engine().screen();
    float w = float(screen.width), h = float(screen.height);
    if (Zooming) {
        // isScope turns true only after the raising clip, so in between neither the crosshair nor
        // the scope picture is drawn.
        if (!CrosshairZoom || !isScope || SemiAuto || HuntHalted()) return;
        if (auto* motor = FPSmotor.get()) motor->HideGun(false);
        // Sized by height alone, so the picture stays square on any screen: at 1280 by 720 it is
        // 576 pixels wide, from x 352 to 928.
        float side = kScopeSide * h;
        gui.DrawTexture({w * 0.5f - side * 0.5f, h * 0.5f - side * 0.5f, side, side}, CrosshairZoom);
        DrawHoldover(gui, w, h);
        return;
    }
    if (!CrosshairImg || HuntHalted()) return;
    float tw = float(CrosshairImg->width), th = float(CrosshairImg->height);
    gui.color = Color::White().WithAlpha(kCrosshairAlpha);
    gui.DrawTexture({w * 0.5f - tw * 0.5f, h * 0.5f - th * 0.5f, tw, th}, CrosshairImg);
    // The colour belongs to the shared Gui, so it is put back to keep later drawing untinted.
    gui.color = Color::White();
}

// Projects the drop as a slope onto the screen. At 720 pixels high, a 1 m drop at 100 m lies about
// 6 pixels down with a 60 degree view and about 41 with a 10 degree one.
float Gun::HoldoverPixels(float range) const {
    auto* cam = NormalCamera.get();
    if (!cam || range <= 0) return 0;
    float halfView = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
    return float(engine().screen().height) * 0.5f * (HoldUnder(range) / range) / halfView;
}

void Gun::DrawHoldover(Gui& gui, float w, float h) const {
    if (!HoldoverMark || MuzzleVelocity <= 0) return;
    float reach = kScopeSide * h * 0.5f * kHoldoverReach;
    float scale = h / 720;  // the mark is drawn at 720 pixels' size
    float mw = float(HoldoverMark->width) * scale, mh = float(HoldoverMark->height) * scale;
    const float font = std::max(1.0f, std::round(kHoldoverFont * h)), gap = kHoldoverGap * h;
    GuiStyle style;
    style.fontSize = static_cast<int>(font);
    style.alignment = TextAnchor::MiddleLeft;
    style.textColor = Color::Black();
    // At low magnification the marks crowd together: a tick closer than kHoldoverGap to the last
    // one, or a label closer than a line of text to the last label, is left out.
    float lastTick = 0, lastLabel = -0.5f * font;
    // Ranges should ascend, as each mark is measured against the last one drawn. At 720 pixels
    // high, marks at 3, 8, 12 and 25 keep only 8 and 25: 3 is too near the centre and 12 too near
    // 8. Marks above the centre drop out too.
    for (float range : HoldoverRanges) {
        float below = HoldoverPixels(range);
        if (below - lastTick < gap || below > reach) continue;
        lastTick = below;
        float y = h * 0.5f + below;
        gui.DrawTexture({w * 0.5f - mw * 0.5f, y - mh * 0.5f, mw, mh}, HoldoverMark);
        if (below - lastLabel < font) continue;
        lastLabel = below;
        // The box is two lines high and starts one line above the tick, which centres the text on
        // it.
        gui.Label({w * 0.5f + mw * 0.5f + 4 * scale, y - font, 6 * font, 2 * font},
                  std::to_string(static_cast<int>(range)), style);
    }
}

// Hides the crosshair and scope picture while the hunt is over, stopped or paused. Without a
// HuntBook object the hunt counts as not paused.
bool Gun::HuntHalted() const {
    if (HuntBook::isOver) return true;
    // Stopped time is the first run's tutorial: its panels lie over the view.
    if (engine().time().timeScale == 0) return true;
    auto* controller = gpc.get();
    return controller && controller->getPauseStatus();
}

bool Gun::CameraLive() const {
    auto* cam = NormalCamera.get();
    return cam && cam->enabled();
}

// ------------------------------------------------------------------------------------ helpers

void Gun::PlaySound(const AudioClipPtr& clip) {
    auto* source = audiosource.get();
    // The setting is read per sound, so a change applies from the next one.
    if (!clip || !source || !IsOn(engine().prefs(), keys::kSounds)) return;
    source->PlayOneShot(clip);
}

void Gun::PlayOnly(const std::string& clip) {
    if (auto* a = anim.get()) a->Play(clip);
}

// The default clip matters beyond this call: StepBolt keeps fading to it, and StepReloading checks
// it.
void Gun::CrossFadeDefault(const std::string& clip) {
    Animation& a = *anim;
    a.SetDefaultClip(clip);
    a.CrossFade(clip, kCrossFade);
}

}  // namespace game::weapons
