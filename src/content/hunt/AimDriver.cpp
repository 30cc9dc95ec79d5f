#include "content/hunt/AimDriver.h"

#include "bulletcam/AS_ActionCamera.h"
#include "data/HitZones.h"
#include "player/MouseLooking.h"
#include "weapons/AS_BulletHiter.h"
#include "weapons/DamageZone.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/HuntBook.h"

#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/physics/Collider.h"

#include <cmath>
#include <limits>
#include <optional>

namespace content::hunt {

using namespace platform;

namespace {

constexpr double kAimSeconds = 3;
constexpr int kMinFrames = 180;
// Longest bullet-camera film an aim waits out, real seconds (the slowest style runs about 6 s).
constexpr double kFilmWaitSeconds = 20;

// Degrees from +z towards +x: {0,0,1} gives 0 and {1,0,0} gives 90.
float Yaw(Vec3 v) { return std::atan2(v.x, v.z) * kRad2Deg; }
// Expects a unit vector. The clamp stops rounding just past 1 from making asin return NaN.
float Pitch(Vec3 v) { return std::asin(std::clamp(v.y, -1.0f, 1.0f)) * kRad2Deg; }

Collider* ZoneCollider(GameObject& target, int suffix) {
    for (auto* zone : target.GetComponentsInChildren<game::weapons::DamageZone>())
        if (zone->Suffix == suffix)
            if (auto* c = zone->gameObject().GetComponent<Collider>()) return c;
    return nullptr;
}

}  // namespace

Vec3 AimDriver::AimPoint(GameObject& target, int zone) {
    Collider* c = ZoneCollider(target, zone);
    if (!c)
        for (auto* hiter : target.GetComponentsInChildren<game::weapons::AS_BulletHiter>())
            if ((c = hiter->gameObject().GetComponent<Collider>())) break;
    if (!c) c = target.GetComponentInChildren<Collider>();
    return c ? c->boundsCenter() : target.transform().position() + Vec3{0, 0.5f, 0};
}

// Returns null when no active object carries the tag. On equal distances the first one found wins.
GameObject* AimDriver::Nearest(Engine& engine, const std::string& tag, Vec3 from) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* o : engine.FindGameObjectsWithTag(tag)) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        float d = Distance(from, o->transform().position());
        if (d < bestDistance) bestDistance = d, best = o;
    }
    return best;
}

Vec3 AimDriver::Lead(Vec3 eye, Vec3 point) const {
    auto* holder = engine().FindObjectOfType<game::weapons::GunHanddle>();
    game::weapons::Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
    if (!gun) return point;
    auto* book = engine().FindObjectOfType<game::wildlife::HuntBook>();
    return gun->SightFor(eye, point, book ? book->wind().Velocity() : Vec3{0, 0, 0});
}

bool AimDriver::FilmPlaying(Engine& engine) {
    auto* film = engine.FindObjectOfType<game::bulletcam::AS_ActionCamera>();
    return film && film->holdsInput();
}

// On a 1000 by 500 screen the stroke area is x 100 to 700 and y 75 to 425.
bool AimDriver::InStroke(Vec2 p) const {
    const Screen& s = engine().screen();
    return p.x >= 0.1f * s.width && p.x <= 0.7f * s.width && p.y >= 0.15f * s.height && p.y <= 0.85f * s.height;
}

// Can be called repeatedly: the touch-up is queued only while the finger is down.
void AimDriver::Release() {
    if (finger_ == Finger::Down) engine().input().QueueTouchUp(kFinger, at_);
    finger_ = Finger::Up;
}

void AimDriver::Finish() {
    Release();
    engine().Destroy(&gameObject());
}

void AimDriver::Update() {
    if (FilmPlaying(engine())) {  // the film holds the look: the aim starts once the player's view is back
        if (engine().time().unscaledTime < filmDeadline) return;
        if (automation) automation->Fail("aim: the bullet camera's film did not end");
        return Finish();
    }
    if (--framesLeft <= 0) return Finish();
    Camera* view = Camera::main(engine());
    auto* look = engine().FindObjectOfType<game::player::MouseLooking>();
    if (!view || !look) return;
    Vec3 eye = view->transform().position();
    if (!target_) target_ = Nearest(engine(), tag, eye);
    GameObject* target = target_.get();
    if (!target) return Release();

    const Screen& screen = engine().screen();
    if (finger_ == Finger::Up) {
        at_ = {0.4f * screen.width, 0.5f * screen.height};
        engine().input().QueueTouchDown(kFinger, at_);
        finger_ = Finger::Down;
        return;
    }
    Vec3 want = Lead(eye, AimPoint(*target, zone)) - eye;
    if (glm::length(want) < 1e-4f) return;
    want = glm::normalize(want);
    Vec3 facing = view->transform().forward();
    Vec2 error{DeltaAngle(Yaw(facing), Yaw(want)), Pitch(want) - Pitch(facing)};
    Vec2 perPixel = look->degreesPerPixel();
    if (perPixel.x <= 0 || perPixel.y <= 0) return;  // no sensitivity: nothing a drag can do
    settledFrames_ = glm::length(error) < kSettledDegrees ? settledFrames_ + 1 : 0;
    if (settledFrames_ >= kSettledFrames) return Finish();
    // The target's own turn since the last frame is followed in full, so a running animal is tracked
    // rather than trailed; the share of the error asked for each frame depends on real time, so the
    // aim closes as fast at 15 frames a second as at 60.
    Vec2 targetTurn{0, 0};
    if (lastWant_) targetTurn = {DeltaAngle(Yaw(*lastWant_), Yaw(want)), Pitch(want) - Pitch(*lastWant_)};
    lastWant_ = want;
    float dt = static_cast<float>(std::max(engine().time().unscaledDeltaTime, 1e-4));
    Vec2 turn = error * (1 - std::pow(1 - kGain, dt * 60)) + targetTurn;
    Vec2 move{turn.x / perPixel.x, turn.y / perPixel.y};
    float length = glm::length(move);
    if (length > kMaxMove) move *= kMaxMove / length;
    Vec2 next = at_ + move;
    if (!InStroke(next)) {  // out of room: lift and start a new stroke next frame
        Release();
        return;
    }
    at_ = next;
    engine().input().QueueTouchMove(kFinger, at_);
}

void RegisterAimCommand(Engine& engine, Automation& automation) {
    Engine* e = &engine;
    Automation* a = &automation;
    automation.AddCommand("aim", [e, a](const std::vector<std::string>& args) {
        std::optional<int> zone = args.size() == 2 ? game::data::ZoneOfName(args[1]) : game::data::kBodyHit;
        if (args.empty() || args.size() > 2 || !zone) {
            a->Fail("aim: expected 'aim TAG' or 'aim TAG ZONE' with a zone of head, heart, lungs or body");
            return -1;
        }
        Camera* view = Camera::main(*e);
        bool film = AimDriver::FilmPlaying(*e);
        if (!film && (!view || !e->FindObjectOfType<game::player::MouseLooking>())) {
            a->Fail("aim: no view to turn in this scene");
            return -1;
        }
        if (!AimDriver::Nearest(*e, args[0], view ? view->transform().position() : Vec3{0, 0, 0})) {
            a->Fail("aim: no live object tagged '" + args[0] + "'");
            return -1;
        }
        double dt = e->time().unscaledDeltaTime > 0 ? e->time().unscaledDeltaTime : 1.0 / 60.0;
        auto* driver = e->CreateObject("AimDriver").AddComponent<AimDriver>();
        driver->tag = args[0];
        driver->zone = *zone;
        // At least a headless run's worth of frames: slow first frames of a window would leave too few.
        driver->framesLeft = std::max(kMinFrames, static_cast<int>(std::ceil(kAimSeconds / dt)));
        driver->filmDeadline = e->time().unscaledTime + kFilmWaitSeconds;
        driver->automation = a;
        // The script goes on once the driver is done, however long a film made it wait.
        Ref<GameObject> held(&driver->gameObject());
        a->Hold([held] { return !held; }, [] { return std::string("aim: the aim did not end"); },
                kFilmWaitSeconds + 10 * kAimSeconds);
        return 0;
    });
}

}  // namespace content::hunt
