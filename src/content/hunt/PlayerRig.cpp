/*
 * Builds the player of a hunt and the on-screen controls that drive it. BuildPlayerRig makes the
 * scope overlay, the player with its two cameras, and a gun for each entry of GunKinds; the guns
 * share one overlay and one set of sounds. BuildPlayerControls then looks that player up in the
 * scene and ties buttons and slider to it, so the rig has to exist first. The rest supplies the
 * parts: meshes put together from boxes and tubes, animation clips, painted textures, and
 * templates for bullets, shells and impacts. The clips find the gun's parts by name, so "Model",
 * "Magazine" and "Bolt" must read the same in GunClips and MakeGun.
 */
#include "content/hunt/PlayerRig.h"

#include "content/hunt/HudArt.h"
#include "content/menu/MenuWidgets.h"

#include "content/world/WorldLayers.h"
#include "data/GunKind.h"
#include "hunt/AmmoCounter.h"
#include "hunt/ScopedBanner.h"
#include "player/ControlLayout.h"
#include "player/FPSCanvasControls.h"
#include "player/FPSInputController.h"
#include "player/FPSInputControllerMobile.h"
#include "player/HoldButton.h"
#include "player/MouseLooking.h"
#include "player/ScopeSway.h"
#include "weapons/AS_Bullet.h"
#include "weapons/AS_SoundOnHit.h"
#include "weapons/CharacterMotor.h"
#include "weapons/FPSController.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "weapons/ShellDrop.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Texture.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundSynth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <array>
#include <cmath>

namespace content::hunt {

using namespace platform;

namespace {

// ------------------------------------------------------------------------------------ tuning

constexpr float kWideFov = game::player::FPSInputControllerMobile::kWideFov;
constexpr float kGunViewFov = 55;
/// The gun model's place in the view: right of and below the eye, in front of it.
const Vec3 kGunPlace{0.2f, -0.21f, 0.46f};
/// Where the scope's eyepiece sits when the scope is raised.
const Vec3 kAimPlace{-0.16f, 0.1f, -0.12f};
// Clip lengths in seconds. The last key of each of these clips uses the same constant, so the end
// pose moves along when a length changes. The kick of "Shoot" is keyed at 0.04, so kShootClip has
// to stay above that.
constexpr float kZoomClip = 0.3f;
constexpr float kZoomOutClip = 0.2f;
constexpr float kShootClip = 0.25f;
/// Slider range of the rifle scope, as true magnifications over the wide view (20.6 down to 5.2 degrees).
constexpr float kZoomMin = 2, kZoomMax = 8;
/// Ranges the scope marks for holdover, metres: past every gun's zero.
constexpr std::array<float, 3> kHoldoverRanges{200, 300, 400};
/// Spare magazines each gun carries into a hunt.
constexpr int kSpareMagazines = 5;

// A factor above 1 lightens and one below 1 darkens. Each channel stops at 1: a red of 0.8 shaded
// by 1.4 would be 1.12 and becomes 1. Alpha is left alone.
Color Shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// ------------------------------------------------------------------------------------ meshes

void AddBox(Mesh& m, Vec3 centre, Vec3 size, Color c, Quat r = Identity()) {
    // The turn is applied before the move, so `r` tilts the box about its own centre and not about
    // the gun's origin.
    m.Append(*Mesh::Box(size, c), TRS(centre, r, Vec3(1)));
}

/// A tube along +z starting at `start`.
void AddTube(Mesh& m, Vec3 start, float length, float radius, Color c) {
    // The cylinder stands on its base along y; the quarter turn about x lays it along +z, with the
    // base staying at `start`.
    m.Append(*Mesh::Cylinder(radius, length, 8, c), TRS(start, Euler(90, 0, 0), Vec3(1)));
}

// Puts the parts of the gun that never move against each other into one mesh. The magazine and the
// bolt are left out, because the clips move them as objects of their own.
MeshPtr BodyMesh(const std::string& name, const game::data::GunLooks& a) {
    auto m = std::make_shared<Mesh>();
    m->name = name + " body";
    Color furniture = a.wood ? Color{0.5f, 0.28f, 0.12f, 1} : Shade(a.modelMetal, 1.3f);
    float receiver = a.shortBody ? 0.2f : 0.3f;
    AddBox(*m, {0, 0, 0.05f}, {0.05f, 0.07f, receiver}, a.modelMetal);
    // The receiver is centred at z 0.05, so its front is half its length further on: 0.2 for a
    // long body, 0.15 for a short one. Barrel, guard, brake, front sight and bipod are all
    // measured from this point and follow when the receiver changes.
    float muzzleStart = 0.05f + receiver / 2;
    AddTube(*m, {0, 0.01f, muzzleStart}, a.modelBarrel, 0.012f, Shade(a.modelMetal, 0.8f));
    float guard = a.shortBody ? 0.1f : 0.22f;
    AddBox(*m, {0, 0, muzzleStart + guard / 2}, {0.045f, 0.05f, guard}, furniture);
    // Centred on the barrel's end, so half of its 0.07 sticks out past the muzzle.
    if (a.brake) AddBox(*m, {0, 0.01f, muzzleStart + a.modelBarrel}, {0.035f, 0.03f, 0.07f}, a.modelMetal);
    // Stock and grip.
    AddBox(*m, {0, -0.025f, -0.22f}, {0.04f, 0.08f, a.shortBody ? 0.16f : 0.26f}, furniture);
    AddBox(*m, {0, -0.07f, -0.03f}, {0.032f, 0.09f, 0.04f}, furniture, Euler(-15, 0, 0));
    AddBox(*m, {0, -0.05f, 0.02f}, {0.01f, 0.03f, 0.05f}, a.modelMetal);  // trigger guard
    // The three tubes share the axis at y 0.075 and overlap lengthwise: eyepiece from -0.13 to
    // -0.09, main tube from -0.1 to 0.22, bell from 0.18 to 0.23. The two mounts start at the
    // receiver's top, y 0.035, and end inside the tube.
    if (a.scope) {
        AddTube(*m, {0, 0.075f, -0.1f}, 0.32f, 0.022f, Shade(a.modelMetal, 0.5f));
        AddTube(*m, {0, 0.075f, 0.18f}, 0.05f, 0.03f, Shade(a.modelMetal, 0.5f));    // objective bell
        AddTube(*m, {0, 0.075f, -0.13f}, 0.04f, 0.026f, Shade(a.modelMetal, 0.5f));  // eyepiece
        AddBox(*m, {0, 0.05f, -0.02f}, {0.02f, 0.03f, 0.02f}, a.modelMetal);
        AddBox(*m, {0, 0.05f, 0.12f}, {0.02f, 0.03f, 0.02f}, a.modelMetal);
    }
    // The front sight is for guns with neither a carry handle nor a scope; either of those leaves
    // it out.
    if (a.carryHandle) {
        AddBox(*m, {0, 0.07f, 0.05f}, {0.02f, 0.015f, 0.18f}, a.modelMetal);
        AddBox(*m, {0, 0.05f, -0.03f}, {0.02f, 0.04f, 0.02f}, a.modelMetal);
        AddBox(*m, {0, 0.05f, 0.13f}, {0.02f, 0.04f, 0.02f}, a.modelMetal);
    } else if (!a.scope) {
        AddBox(*m, {0, 0.05f, muzzleStart + a.modelBarrel - 0.04f}, {0.008f, 0.03f, 0.01f},
               a.modelMetal);  // front sight
    }
    if (a.bipod) {
        // The bipod hangs 55% of the way along the barrel: with a long body and a barrel of 0.5
        // that is 0.2 + 0.275 = 0.475. The legs turn 12 degrees in opposite directions about their
        // own centres, so they nearly meet at the top and spread to about 0.03 each side at the
        // feet.
        Vec3 foot{0, -0.02f, muzzleStart + a.modelBarrel * 0.55f};
        AddBox(*m, foot + Vec3{0.02f, -0.06f, 0}, {0.008f, 0.12f, 0.008f}, a.modelMetal, Euler(0, 0, 12));
        AddBox(*m, foot + Vec3{-0.02f, -0.06f, 0}, {0.008f, 0.12f, 0.008f}, a.modelMetal, Euler(0, 0, -12));
    }
    return m;
}

// The mesh hangs down from its origin, so the object holding it is placed where the magazine meets
// the gun.
MeshPtr MagazineMesh(const game::data::GunLooks& a) {
    auto m = std::make_shared<Mesh>();
    m->name = "magazine";
    if (a.curvedMag) {
        // Four boxes make the curve. They step down by 0.03 but are 0.034 high, so neighbours
        // overlap. The forward shift grows with the square of the index, 0, 0.006, 0.024 and
        // 0.054, while the tilt grows by 8 degrees a box.
        for (int i = 0; i < 4; ++i)
            AddBox(*m, {0, -0.02f - 0.03f * float(i), 0.012f * float(i * i) * 0.5f}, {0.028f, 0.034f, 0.05f},
                   a.modelMetal, Euler(-8.0f * float(i), 0, 0));
    } else {
        AddBox(*m, {0, -0.035f, 0}, {0.028f, 0.07f, 0.06f}, a.modelMetal);
    }
    return m;
}

// The handle reaches out to the right, with a knob at its end. Its origin is on the gun's middle
// line, so the "Bolt" track can slide it along z without any sideways correction.
MeshPtr BoltMesh(const game::data::GunLooks& a) {
    auto m = std::make_shared<Mesh>();
    m->name = "bolt";
    AddBox(*m, {0.03f, 0, 0}, {0.04f, 0.012f, 0.012f}, Shade(a.modelMetal, 1.4f));
    AddBox(*m, {0.055f, 0, 0}, {0.018f, 0.018f, 0.018f}, Shade(a.modelMetal, 1.4f));
    return m;
}

// Only the name is set: the gun's colours are given to the boxes and tubes when the meshes are
// made, which lets body, magazine and bolt share one material.
MaterialPtr GunMaterial(const std::string& name) {
    auto mat = std::make_shared<Material>();
    mat->name = name;
    return mat;
}

// ------------------------------------------------------------------------------------ clips

template <class T>
void Keys(std::vector<Keyframe<T>>& track, std::initializer_list<std::pair<float, T>> keys) {
    // Appends the keys in the order given and does not sort them, so callers list them by rising
    // time.
    for (auto& [t, v] : keys) track.push_back({t, v});
}

// The length is stated apart from the keys, and tracks may end before it: the bolt's last key is
// at 0.85 of its clip.
AnimationClipPtr MakeClip(const std::string& name, float length, WrapMode wrap,
                          const std::function<void(AnimationClip&)>& fill) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    fill(*c);
    return c;
}

const Vec3 kOrigin{0, 0, 0};

// Makes the six clips of one gun. Firing, aiming and idling are the same for every gun; "Bolt" and
// "Reload" are stretched to the lengths in the gun's rig. The Model's keys are offsets from the
// gun object, which itself stays at kGunPlace.
std::vector<AnimationClipPtr> GunClips(const game::data::GunRig& g) {
    std::vector<AnimationClipPtr> clips;
    clips.push_back(MakeClip("Idle", 2, WrapMode::Loop, [](AnimationClip& c) {
        Keys<Vec3>(c.Track("Model").position, {{0, kOrigin}, {1, {0, 0.003f, 0}}, {2, kOrigin}});
        Keys<Quat>(c.Track("Model").rotation, {{0, Identity()}, {2, Identity()}});
    }));
    clips.push_back(MakeClip("Shoot", kShootClip, WrapMode::Once, [](AnimationClip& c) {
        // The kick peaks after 0.04 seconds, 0.06 back with the muzzle 6 degrees up, and takes the
        // remaining 0.21 to settle. The quick rise and slow return give the recoil its snap.
        Keys<Vec3>(c.Track("Model").position, {{0, kOrigin}, {0.04f, {0, 0.01f, -0.06f}}, {kShootClip, kOrigin}});
        Keys<Quat>(c.Track("Model").rotation, {{0, Identity()}, {0.04f, Euler(-6, 0, 0)}, {kShootClip, Identity()}});
    }));
    float b = g.boltLength;
    clips.push_back(MakeClip("Bolt", b, WrapMode::Once, [b](AnimationClip& c) {
        // Times are fractions of the bolt's length. With b of 1 second the handle lifts by 0.2, is
        // pulled 0.08 back by 0.45, is forward again by 0.7 and down by 0.85. First and last keys
        // are the rest place that MakeGun gives the bolt, so the two have to change together.
        Keys<Vec3>(c.Track("Bolt").position, {{0, {0, 0, -0.04f}},
                                              {0.2f * b, {0, 0.015f, -0.04f}},
                                              {0.45f * b, {0, 0.015f, -0.12f}},
                                              {0.7f * b, {0, 0.015f, -0.04f}},
                                              {0.85f * b, {0, 0, -0.04f}}});
        Keys<Quat>(c.Track("Model").rotation, {{0, Identity()}, {0.3f * b, Euler(0, 0, 12)}, {0.9f * b, Identity()}});
        Keys<Vec3>(c.Track("Model").position, {{0, kOrigin}, {0.3f * b, {0.02f, -0.02f, 0}}, {0.9f * b, kOrigin}});
    }));
    float r = g.reloadLength;
    clips.push_back(MakeClip("Reload", r, WrapMode::Once, [r](AnimationClip& c) {
        // With r of 2 seconds the gun is tilted by 0.4, the magazine leaves between 0.5 and 0.8,
        // stays below until 1.1 and is back at 1.4. The gun starts to level only at 1.5, so the
        // magazine is seated before the tilt ends.
        Quat tilted = Euler(10, 0, 25);
        Keys<Quat>(c.Track("Model").rotation,
                   {{0, Identity()}, {0.2f * r, tilted}, {0.75f * r, tilted}, {r, Identity()}});
        Keys<Vec3>(c.Track("Model").position,
                   {{0, kOrigin}, {0.2f * r, {0, -0.04f, 0}}, {0.75f * r, {0, -0.04f, 0}}, {r, kOrigin}});
        // Starts and ends at the rest place MakeGun gives the magazine; a change to one needs the
        // same change in the other, or the magazine jumps when the clip starts.
        Keys<Vec3>(c.Track("Magazine").position, {{0, {0, -0.04f, 0.08f}},
                                                  {0.25f * r, {0, -0.04f, 0.08f}},
                                                  {0.4f * r, {0, -0.3f, 0.08f}},
                                                  {0.55f * r, {0, -0.3f, 0.08f}},
                                                  {0.7f * r, {0, -0.04f, 0.08f}}});
    }));
    clips.push_back(MakeClip("Zoom", kZoomClip, WrapMode::Once, [](AnimationClip& c) {
        Keys<Vec3>(c.Track("Model").position, {{0, kOrigin}, {kZoomClip, kAimPlace}});
        Keys<Quat>(c.Track("Model").rotation, {{0, Identity()}, {kZoomClip, Identity()}});
    }));
    clips.push_back(MakeClip("ZoomOut", kZoomOutClip, WrapMode::Once, [](AnimationClip& c) {
        // Begins exactly where "Zoom" ends, so lowering the scope does not jump after it was fully
        // raised.
        Keys<Vec3>(c.Track("Model").position, {{0, kAimPlace}, {kZoomOutClip, kOrigin}});
        Keys<Quat>(c.Track("Model").rotation, {{0, Identity()}, {kZoomOutClip, Identity()}});
    }));
    return clips;
}

// ------------------------------------------------------------------------------------ textures

// The scope's pictures are painted when first drawn (a hunt may never look through it), at these sizes.
constexpr int kLensSide = 128, kReticleSide = 512;

// Four zero bytes a texel, so the picture starts fully transparent and the painters need to touch
// only what they draw. The cast comes before the multiplication so that the byte count is worked
// out in size_t and not in int.
std::shared_ptr<Texture> BlankTexture(const std::string& name, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    return t;
}

/// Black outside a circle of `radius` texels around the centre, clear inside, with a soft edge.
std::shared_ptr<Texture> HoleTexture(const std::string& name, int w, int h, float radius) {
    auto t = BlankTexture(name, w, h);
    Vec2 centre{w * 0.5f, h * 0.5f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half texel measures from the texel's centre, which keeps the circle even on all
            // sides.
            float d = glm::length(Vec2{x + 0.5f, y + 0.5f} - centre);
            // The edge is one texel wide and lies just inside the radius: for a radius of 72, a
            // distance of 71 is clear, 71.5 is half black and 72 is fully black.
            t->SetPixel(x, y, Color::Black().WithAlpha(std::clamp(d - radius + 1, 0.0f, 1.0f)));
        }
    return t;
}

std::shared_ptr<Texture> LensTexture() {
    const int n = kLensSide;
    auto t = BlankTexture("scope_lens", n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance as a share of the half side: 0 at the centre, 1 on the circle that touches
            // the picture's edges. The corners lie beyond 1 and stay transparent.
            float d = glm::length(Vec2{x + 0.5f, y + 0.5f} - Vec2{n * 0.5f, n * 0.5f}) / (n * 0.5f);
            if (d > 1) continue;
            // A faint blue cast, darkening toward the rim.
            float rim = std::clamp((d - 0.8f) / 0.2f, 0.0f, 1.0f);
            // Squaring keeps the darkening close to the rim. At 0.9 of the way out `rim` is 0.5
            // and alpha 0.08 + 0.6 * 0.25 = 0.23; at the very edge the colour is black and alpha
            // 0.68.
            t->SetPixel(x, y, Color{0.1f * (1 - rim), 0.15f * (1 - rim), 0.25f * (1 - rim), 0.08f + 0.6f * rim * rim});
        }
    return t;
}

std::shared_ptr<Texture> PaintCrosshair() {
    const int n = 48, c = n / 2, gap = 5, arm = 14;
    auto t = BlankTexture("crosshair", n, n);
    auto plot = [&](int x, int y, Color col) {
        if (x >= 0 && y >= 0 && x < n && y < n) t->SetPixel(x, y, col);
    };
    // The outline goes first so that the white pass can overwrite its middle. The range runs from
    // -width up to but not including width, giving 4 dark texels across and then 2 white ones.
    for (int pass = 0; pass < 2; ++pass) {
        int width = pass == 0 ? 2 : 1;  // a dark outline under white lines
        Color col = pass == 0 ? Color{0, 0, 0, 0.7f} : Color::White();
        for (int i = gap; i < gap + arm; ++i)
            for (int w = -width; w < width; ++w) {
                plot(c + i, c + w, col);
                // An even side has no middle texel, so the arms mirror about the line between
                // texels 23 and 24. The extra 1 does that: the right arm starts at 29 and the left
                // one at 18, each five texels clear of that line.
                plot(c - i - 1, c + w, col);
                plot(c + w, c + i, col);
                plot(c + w, c - i - 1, col);
            }
    }
    plot(c, c, Color::White());
    return t;
}

std::shared_ptr<Texture> PaintHitMarker() {
    // Four short diagonal strokes around an open centre, white on a dark outline.
    const int n = 64;
    auto t = BlankTexture("hit_marker", n, n);
    for (int pass = 0; pass < 2; ++pass) {
        // Both ends of the range count here, so the strokes are 7 texels across in the dark pass
        // and 3 in the white one. Only x takes the offset, as the strokes run diagonally. Starting
        // at 10 leaves the centre open.
        int width = pass == 0 ? 3 : 1;
        Color col = pass == 0 ? Color{0, 0, 0, 0.6f} : Color::White();
        for (int i = 10; i < 26; ++i)
            for (int w = -width; w <= width; ++w)
                for (int sx : {-1, 1})
                    for (int sy : {-1, 1}) {
                        int x = n / 2 + sx * i + w, y = n / 2 + sy * i;
                        if (x >= 0 && x < n && y >= 0 && y < n) t->SetPixel(x, y, col);
                    }
    }
    return t;
}

std::shared_ptr<Texture> PaintScopeReticle() {
    // Drawn over everything, so only the reticle and the lens rim: the dark surround is the scope
    // canvas's, under the head-up display.
    const int n = kReticleSide;
    // Two texels short of the half side, 254 of 256, so the rim's soft band fits inside the
    // picture.
    const float r = n * 0.5f - 2;
    auto t = BlankTexture("scope_reticle", n, n);
    Color ink = Color::Black();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float d = glm::length(Vec2{x + 0.5f, y + 0.5f} - Vec2{n * 0.5f, n * 0.5f});
            // The rim fades in over 8 texels: nothing at 246, half black at 250, full black from
            // 254, and it is cut off past 255.
            if (d > r - 8 && d <= r + 1) t->SetPixel(x, y, ink.WithAlpha(std::clamp((d - (r - 8)) / 8, 0.0f, 1.0f)));
        }
    for (int i = 0; i < n; ++i) {
        // Thin cross hairs, thick posts toward the rim.
        int half = std::abs(i - n / 2) > n / 5 ? 4 : 1;
        for (int k = -half; k < half; ++k) {
            // Ends the posts at the circle, so they do not run on into the corners of the square
            // picture.
            if (glm::length(Vec2{float(i - n / 2), float(k)}) >= r) continue;
            t->SetPixel(i, n / 2 + k, ink);
            t->SetPixel(n / 2 + k, i, ink);
        }
    }
    // Dots along the horizontal hair, to hold into the wind; the vertical hair's holdover marks are
    // the gun's, drawn for its zero and the magnification.
    for (int dot = 1; dot <= 4; ++dot)
        for (int s : {-1, 1}) {
            // n / 22 is 23, so the dots sit 23, 46, 69 and 92 texels to each side, all on the thin
            // part of the hair where they can be told from it.
            int at = n / 2 + s * dot * (n / 22);
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (dx * dx + dy * dy <= 9) t->SetPixel(at + dx, n / 2 + dy, ink);
        }
    return t;
}

std::shared_ptr<Texture> PaintHoldoverMark() {
    const int w = 28, h = 4;
    auto t = BlankTexture("holdover_mark", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color::Black());
    return t;
}

}  // namespace

// The HUD's marks are only drawn: the renderer keeps the only copy of their pixels.
std::shared_ptr<Texture> CrosshairTexture() { return Texture::DrawnOnly(PaintCrosshair); }
// A deferred texture states its size before it is painted. Both this call and the painter take it
// from kReticleSide, so the two cannot drift apart.
std::shared_ptr<Texture> ScopeTexture() {
    return Texture::Deferred("scope_reticle", kReticleSide, kReticleSide, PaintScopeReticle);
}
std::shared_ptr<Texture> HitMarkerTexture() { return Texture::DrawnOnly(PaintHitMarker); }
std::shared_ptr<Texture> HoldoverMarkTexture() { return Texture::DrawnOnly(PaintHoldoverMark); }

// ------------------------------------------------------------------------------------ templates

namespace {

/// The rig's sounds, made once and shared by every gun and by every bullet and shell they spawn.
struct RigSounds {
    AudioClipPtr shot = SynthesizeClip("shot"), bolt = SynthesizeClip("bolt"), click = SynthesizeClip("click"),
                 reload = SynthesizeClip("reload"), impact = SynthesizeClip("impact");
};

}  // namespace

Template ImpactTemplate(AudioClipPtr impact) {
    return {"Impact", [impact](GameObject& root) {
                root.layer = layers::kEffects;
                auto dust = std::make_shared<Material>();
                dust->name = "dust";
                dust->color = {0.55f, 0.5f, 0.42f, 0.8f};
                dust->transparent = true;
                // Three overlapping puffs with radii of 0.08, 0.11 and 0.14, set at x -0.06, 0 and
                // 0.06. They share one transparent material, so a change to the dust shows on all
                // of them.
                for (int i = 0; i < 3; ++i) {
                    GameObject& puff = root.AddChild("Puff" + std::to_string(i));
                    puff.layer = layers::kEffects;
                    puff.transform().localPosition = {0.06f * float(i - 1), 0.04f * float(i % 2), 0.05f * float(i)};
                    auto* mr = puff.AddComponent<MeshRenderer>();
                    mr->mesh = Mesh::Sphere(0.08f + 0.03f * float(i), 6);
                    mr->material = dust;
                }
                auto* source = root.AddComponent<AudioSource>();
                auto* sound = root.AddComponent<game::weapons::AS_SoundOnHit>();
                sound->audiosource = source;
                sound->Sounds = {impact};
            }};
}

Template BulletTemplate(int damage, AudioClipPtr impact) {
    return {"Bullet", [damage, impact](GameObject& root) {
                // Its own tag: a bullet skips colliders that share its tag.
                root.tag = "Bullet";
                root.layer = layers::kEffects;
                // It falls: the gun's zero and the scope's holdover marks allow for it.
                root.AddComponent<Rigidbody>()->useGravity = true;
                auto* mr = root.AddComponent<MeshRenderer>();
                mr->mesh = Mesh::Box({0.02f, 0.02f, 0.6f}, {1, 0.85f, 0.4f, 1});
                auto glow = std::make_shared<Material>();
                glow->name = "tracer";
                glow->unlit = true;
                mr->material = glow;
                // The tracer's mesh and unlit material are in place but not drawn at the start;
                // showing it takes no more than this flag.
                mr->visible = false;
                auto* bullet = root.AddComponent<game::weapons::AS_Bullet>();
                bullet->Damage = damage;
                // The bullet carries the impact as a template and not as an object, so building a
                // bullet builds no dust or sound.
                bullet->ParticleHit = ImpactTemplate(impact);
            }};
}

Template ShellTemplate(AudioClipPtr click) {
    return {"Shell", [click](GameObject& root) {
                root.layer = layers::kEffects;
                auto* mr = root.AddComponent<MeshRenderer>();
                mr->mesh = Mesh::Cylinder(0.006f, 0.05f, 6, {0.8f, 0.62f, 0.25f, 1});
                mr->material = GunMaterial("brass");
                auto* box = root.AddComponent<BoxCollider>();
                // Fits the cylinder: twice its radius of 0.006 across and 0.05 long. The cylinder
                // stands on its base, so the box's centre is raised by half the length; left at
                // zero, half the box would hang below the shell.
                box->size = {0.012f, 0.05f, 0.012f};
                box->center = {0, 0.025f, 0};
                auto* body = root.AddComponent<Rigidbody>();
                body->mass = 0.05f;
                body->angularDrag = 2;
                auto* source = root.AddComponent<AudioSource>();
                source->volume = 0.4f;
                auto* drop = root.AddComponent<game::weapons::ShellDrop>();
                drop->Sounds = {click};
            }};
}

namespace {

// What the guns share of the scope. The images belong to the scope canvas and are held here as
// plain pointers; the textures are shared, so one picture of each serves every gun.
struct ScopeOverlay {
    Image* scope = nullptr;
    Image* background = nullptr;
    std::shared_ptr<Texture> crosshair;
    std::shared_ptr<Texture> reticle;
    std::shared_ptr<Texture> holdover;
};

/// The scope's dark surround and lens, on a canvas under the HUD so the controls stay on top.
ScopeOverlay BuildScopeOverlay(Engine& engine) {
    Canvas& canvas = ui::MakeCanvas(engine, "ScopeCanvas", -1);
    canvas.coversInsets = true;  // the mask darkens the whole view, under a notch too
    GameObject& root = canvas.gameObject();
    const float side = 720 * 0.8f;  // the scope picture's square, in canvas units
    // Wide enough for any phone's aspect; the hole matches the scope picture's circle.
    Image& bg = ui::MakeImage(root, "zoomBg", {0.5f, 0.5f}, {0, 0}, {720 * 3.6f, 720}, Color::White(),
                              MakeSprite(Texture::Deferred("scope_surround", 648, 180, [side] {
                                  // The surround is 2592 by 720 canvas units and its texture 648
                                  // by 180, which is 4 units a texel. The scope picture's radius
                                  // is side / 2 = 288 units, hence 72 texels, or side / 8. A
                                  // different texture size needs a different divisor, or the hole
                                  // no longer meets the lens.
                                  return HoleTexture("scope_surround", 648, 180, side / 8);
                              })));
    Image& lens = ui::MakeImage(root, "zoomScope", {0.5f, 0.5f}, {0, 0}, {side, side}, Color::White(),
                                MakeSprite(Texture::Deferred("scope_lens", kLensSide, kLensSide, LensTexture)));
    // Both images start invisible and let touches through: the surround covers the whole screen
    // and would otherwise catch them.
    for (Image* img : {&bg, &lens}) {
        img->raycastTarget = false;
        img->SetFadeAlpha(0);
    }
    return {&lens, &bg, CrosshairTexture(), ScopeTexture(), HoldoverMarkTexture()};
}

// Three sources are tried in order and the first that yields a point is used alone: the transforms
// passed in, with nulls skipped, then objects named "StartPoint0" to "StartPoint9", inactive ones
// and gaps in the numbering included, then a stand made here. The result is therefore never empty.
std::vector<Ref<GameObject>> StartPoints(Engine& engine, const std::vector<Transform*>& given) {
    std::vector<Ref<GameObject>> points;
    for (Transform* t : given)
        if (t) points.emplace_back(&t->gameObject());
    if (!points.empty()) return points;
    for (int i = 0; i < 10; ++i)
        if (auto* o = engine.FindIncludingInactive("StartPoint" + std::to_string(i))) points.emplace_back(o);
    if (!points.empty()) return points;
    // No stand in the scene: four views from the middle of the field.
    GameObject& stand = engine.CreateObject("PlayerStand");
    stand.layer = layers::kMarkers;
    for (int i = 0; i < 4; ++i) {
        GameObject& p = stand.AddChild("StartPoint" + std::to_string(i));
        p.layer = layers::kMarkers;
        // Same spot, facing 0, 90, 180 and 270 degrees.
        p.transform().localRotation = Euler(0, 90.0f * float(i), 0);
        points.emplace_back(&p);
    }
    return points;
}

// A layer belongs to a single object and is not passed down, so the whole tree is walked. Children
// added afterwards are not covered.
void SetLayer(GameObject& o, int layer) {
    o.layer = layer;
    for (auto* child : o.transform().children()) SetLayer(child->gameObject(), layer);
}

// Builds one gun under `parent`: the gun object at kGunPlace, below it "Model", and below that the
// magazine, the bolt and the point where shells come out. Because the clips move the Model, those
// three follow every kick and tilt. The object stays owned by `parent`; the caller gets a
// reference to its Gun component.
game::weapons::Gun& MakeGun(GameObject& parent, const game::data::GunKind& g, const ScopeOverlay& overlay,
                            const RigSounds& sounds) {
    const game::data::GunLooks& art = g.looks;
    GameObject& obj = parent.AddChild(g.name);
    obj.transform().localPosition = kGunPlace;
    auto material = GunMaterial(g.name);

    GameObject& model = obj.AddChild("Model");
    auto* body = model.AddComponent<MeshRenderer>();
    body->mesh = BodyMesh(g.name, art);
    body->material = material;
    GameObject& mag = model.AddChild("Magazine");
    mag.transform().localPosition = {0, -0.04f, 0.08f};
    auto* magMesh = mag.AddComponent<MeshRenderer>();
    magMesh->mesh = MagazineMesh(art);
    magMesh->material = material;
    GameObject& bolt = model.AddChild("Bolt");
    bolt.transform().localPosition = {0, 0, -0.04f};
    auto* boltMesh = bolt.AddComponent<MeshRenderer>();
    boltMesh->mesh = BoltMesh(art);
    boltMesh->material = material;
    GameObject& port = model.AddChild("ShellSpawn");
    port.transform().localPosition = {0.03f, 0.02f, 0.02f};
    // Has to come after the last child is added. The main camera leaves this layer out and the gun
    // camera draws nothing else, so a part missed here would be drawn by the wrong camera.
    SetLayer(obj, kGunViewLayer);

    auto* anim = obj.AddComponent<Animation>();
    anim->clips = GunClips(g.rig);
    anim->clip = "Idle";
    auto* source = obj.AddComponent<AudioSource>();
    source->volume = 0.8f;

    auto* gun = obj.AddComponent<game::weapons::Gun>();
    gun->Bullets = BulletTemplate(g.rig.damage, sounds.impact);
    gun->Shell = ShellTemplate(sounds.click);
    gun->ShellSpawn = &port;
    gun->MuzzleVelocity = g.rig.muzzleSpeed;
    gun->ZeroRange = g.rig.zeroRange;
    gun->FireRate = g.rig.fireRate;
    gun->KickPower = g.rig.kick;
    // One field of view for each zoom step, 10 degrees apart: three steps give kWideFov less 10,
    // 20 and 30. The steps must not be negative, since the cast would turn that into a huge size,
    // and must be few enough to keep the angle above zero.
    gun->ZoomFOVLists.assign(static_cast<size_t>(g.rig.zoomSteps), 0);
    for (int i = 0; i < g.rig.zoomSteps; ++i)
        gun->ZoomFOVLists[static_cast<size_t>(i)] = kWideFov - 10.0f * float(i + 1);
    gun->CooldownTime = g.rig.cooldown;
    gun->CrosshairImg = overlay.crosshair;
    gun->CrosshairZoom = overlay.reticle;
    gun->HoldoverRanges = {kHoldoverRanges.begin(), kHoldoverRanges.end()};
    gun->HoldoverMark = overlay.holdover;
    gun->SoundGunFire = sounds.shot;
    gun->SoundBoltStart = sounds.bolt;
    gun->SoundBoltEnd = sounds.click;
    gun->SoundReloadStart = sounds.reload;
    gun->SoundReloadEnd = sounds.click;
    gun->SemiAuto = !g.rifle;
    gun->Spread = g.rig.spread;
    gun->HearingRadius = g.rig.hearing;
    // The gun starts with a full magazine.
    gun->Clip = gun->ClipSize = g.rig.clipSize;
    gun->AmmoIn = 1;
    // A counted reserve: the readout shows the spare magazines, and they can run out.
    gun->InfinityAmmo = false;
    // The reserve is counted in rounds, not in magazines: a clip size of 5 gives 25 spare rounds
    // besides those already in the gun.
    gun->AmmoPack = gun->AmmoPackMax = g.rig.clipSize * kSpareMagazines;
    gun->zoomScope = overlay.scope;
    gun->zoomBg = overlay.background;
    return *gun;
}

}  // namespace

// The overlay comes first because the guns take pointers to its images. The player's components
// are added early but joined only at the end, once the cameras and guns they refer to exist.
// `startPoints` may be empty or hold nulls; StartPoints then finds or makes others.
GameObject& BuildPlayerRig(Engine& engine, const std::vector<Transform*>& startPoints) {
    ScopeOverlay overlay = BuildScopeOverlay(engine);

    GameObject& player = engine.CreateObject("Player");
    player.tag = "Player";
    player.AddComponent<game::weapons::CharacterMotor>();
    auto* fps = player.AddComponent<game::weapons::FPSController>();
    auto* holder = player.AddComponent<game::weapons::GunHanddle>();
    auto* touch = player.AddComponent<game::player::FPSInputControllerMobile>();
    // Keyboard and mouse: a click fires, a drag only looks.
    player.AddComponent<game::player::FPSInputController>();
    player.AddComponent<game::player::FPSCanvasControls>();
    player.AddComponent<game::hunt::ScopedBanner>();

    // The eye. Cameras and guns are children of it, so turning this one object turns the view and
    // the weapon together.
    GameObject& look = player.AddChild("Look");
    look.transform().localPosition = {0, kEyeHeight, 0};
    auto* mouse = look.AddComponent<game::player::MouseLooking>();
    auto* sway = look.AddComponent<game::player::ScopeSway>();

    GameObject& view = look.AddChild("Main Camera");
    view.tag = "MainCamera";
    auto* cam = view.AddComponent<Camera>();
    cam->fieldOfView = kWideFov;
    // Far models and billboards are for this view; a scope zoomed in sees them as nearer.
    cam->engine().Service<RenderSettings>().detailFieldOfView = kWideFov;
    cam->clearFlags = CameraClear::Skybox;
    // One bit stands for each layer. If the gun's layer were 3, the shift would give 8 and the
    // complement would clear just that bit, so this camera draws everything but the gun.
    cam->cullingMask = ~(1u << kGunViewLayer);

    GameObject& gunView = view.AddChild("GunView");
    gunView.layer = kGunViewLayer;
    auto* gunCam = gunView.AddComponent<Camera>();
    gunCam->fieldOfView = kGunViewFov;
    // Drawn after the main camera, clearing only depth: the world's picture stays, but its
    // distances are forgotten, so the gun is never hidden by a wall or a trunk closer than its
    // muzzle.
    gunCam->depth = 1;
    gunCam->clearFlags = CameraClear::DepthOnly;
    gunCam->cullingMask = 1u << kGunViewLayer;
    // The gun is very close to the eye: its origin is 0.46 ahead and a long stock reaches 0.35
    // back from there, leaving 0.11. A larger near plane would cut into it.
    gunCam->nearClipPlane = 0.01f;
    gunCam->farClipPlane = 5;

    GameObject& guns = view.AddChild("Guns");
    // This struct ends with the function, while the guns and templates keep the clips they were
    // given. Making it inside the loop would synthesise the sounds again for every gun.
    const RigSounds sounds;
    for (const game::data::GunKind& g : game::data::GunKinds())
        holder->Guns.emplace_back(&MakeGun(guns, g, overlay, sounds));

    sway->holder = holder;
    sway->look = mouse;
    sway->view = cam;
    sway->wideFov = kWideFov;
    fps->FPSCamera = cam;
    fps->GunView = gunCam;
    fps->FPSmain = &view;
    holder->FPScamera = cam;
    touch->randomPoints = StartPoints(engine, startPoints);
    return player;
}

// Needs a player in the scene, active or not; without one it logs an error and leaves `controls`
// and the slider untouched. The listeners hold plain pointers to the player's components, so the
// player has to live as long as the controls can be pressed.
void BuildPlayerControls(Engine& engine, GameObject& controls, Slider& zoomSlider, HudArt& art) {
    auto* touch = engine.FindObjectOfType<game::player::FPSInputControllerMobile>(true);
    if (!touch) {
        engine.log().Error("player controls: the scene has no player");
        return;
    }
    // Every control sits in the right fifth of the screen, where touches never turn the view, in one
    // column under the pause button (top right): scope, reload, switch, hold breath (while scoped),
    // then fire at the bottom, the zoom slider at the edge. Positions are of the corner at the anchor.
    // Each is a menu button with its icon; the captions stay, as scripts and players know them.
    using menu::Look;
    Image& fireImg = ui::MakeImage(controls, "Fire", {1, 0}, {-80, 20}, {170, 170});
    // A hold control, not a plain button: firing needs to know when the finger goes down, when it
    // lifts, and whether it was still inside at that moment.
    auto* fire = fireImg.gameObject().AddComponent<game::player::HoldButton>();
    fire->targetGraphic = &fireImg;
    // The label has to exist before DressControl, which looks for a child called "FireLabel" to
    // turn into the caption. The name must keep that form.
    ui::MakeText(fireImg.gameObject(), "FireLabel", "FIRE", {0.5f, 0.5f}, {0, 0}, {160, 60}, 36);
    DressControl(art, fireImg.gameObject(), Look::Red, HudIcon::Fire);
    // Set after dressing, so that the tint goes on top of the red look.
    fireImg.color = {1, 0.62f, 0.6f, 1};  // a deeper red than the menus': the one control that shoots
    fire->onHold.AddListener([touch](bool held) { touch->fireHeld(held); });
    fire->onRelease.AddListener([touch](bool inside) { touch->fireReleased(inside); });

    // Offsets count down from the top right corner with 15 between neighbours: scope from -95 to
    // -205, reload from -220 to -290, switch from -305 to -375, hold breath from -390 to -500. A
    // change in one height means moving those below it.
    Button& scope = ui::MakeButton(controls, "Scope", "SCOPE", {1, 1}, {-100, -95}, {130, 110});
    scope.onClick.AddListener([touch] { touch->zoomToggle(); });
    DressControl(art, scope.gameObject(), Look::Blue, HudIcon::Scope);

    game::weapons::GunHanddle* holder = touch->gameObject().GetComponent<game::weapons::GunHanddle>();
    Button& reload = ui::MakeButton(controls, "Reload", "RELOAD", {1, 1}, {-100, -220}, {130, 70});
    reload.onClick.AddListener([holder] {
        if (holder) holder->Reload();
    });
    DressControl(art, reload.gameObject(), Look::Orange, HudIcon::Reload);

    Button& change = ui::MakeButton(controls, "SwitchGun", "SWITCH", {1, 1}, {-100, -305}, {130, 70});
    change.onClick.AddListener([touch] { touch->weaponChange(); });
    DressControl(art, change.gameObject(), Look::Grey, HudIcon::Switch);
    touch->SwitchButton = &change.gameObject();

    // Hold to steady the scope; shown only while scoped.
    Image& breathImg = ui::MakeImage(controls, "HoldBreath", {1, 1}, {-100, -390}, {130, 110});
    auto* breath = breathImg.gameObject().AddComponent<game::player::HoldButton>();
    breath->targetGraphic = &breathImg;
    Text& breathLabel =
        ui::MakeText(breathImg.gameObject(), "HoldBreathLabel", "HOLD\nBREATH", {0.5f, 0.5f}, {0, 0}, {126, 100}, 24);
    DressControl(art, breathImg.gameObject(), Look::Green, HudIcon::Breath);
    // Without a ScopeSway the control is still made, but it has no listener and nothing here is
    // given the means to show it. With one, the sway receives the control and its label.
    if (auto* sway = engine.FindObjectOfType<game::player::ScopeSway>(true)) {
        breath->onHold.AddListener([sway](bool held) { sway->HoldBreath(held); });
        sway->breathControl = &breathImg.gameObject();
        sway->breathLabel = &breathLabel;
    }
    breathImg.gameObject().SetActive(false);

    // The ammunition readout beside the fire button: gun, rounds left, spare magazines.
    GameObject& ammo =
        menu::Card(*art.menu, controls, "Ammo", {1, 0}, {-270, 24}, {200, 110}, Color{0.05f, 0.09f, 0.07f, 0.8f});
    // The card ends 270 from the right edge and the fire button begins at 250, so 20 is left
    // between them. The three labels start empty, and the counter gets pointers to them.
    auto* counter = ammo.AddComponent<game::hunt::AmmoCounter>();
    counter->holder = holder;
    counter->gunNameTxt =
        &menu::Label(ammo, "gunNameTxt", "", {1, 1}, {-14, -6}, {180, 30}, 22, TextAnchor::MiddleRight, menu::kDim);
    counter->ammoTxt =
        &menu::Label(ammo, "ammoTxt", "", {1, 0}, {-80, 4}, {110, 76}, 56, TextAnchor::MiddleRight, menu::kInk, true);
    counter->magazinesTxt = &menu::Label(ammo, "magazinesTxt", "", {1, 0}, {-6, 14}, {72, 40}, 26,
                                         TextAnchor::MiddleLeft, menu::kInk, true);
    // Runs after the labels are made, as it reaches only the graphics present now. The readout
    // then takes no touches meant for what lies beneath it.
    for (Graphic* g : ammo.GetComponentsInChildren<Graphic>()) g->raycastTarget = false;

    // The HUD's slider: under the controls so it hides with them when the hunt ends.
    zoomSlider.transform().SetParent(&controls.transform(), false);
    // Placed after the move to its new parent, since the anchor refers to the parent's rectangle.
    // It spans 30 to 70 from the right edge, which leaves 30 to the column of buttons at 100.
    ui::RectOf(zoomSlider.gameObject()).Place({1, 0.5f}, {-30, -25}, {40, 270});
    // The range is set before the value, so that kZoomMin is not held to the limits the slider had
    // before.
    zoomSlider.minValue = kZoomMin;
    zoomSlider.maxValue = kZoomMax;
    zoomSlider.SetValueWithoutNotify(kZoomMin);
    // The magnification label rides on the slider, shown and hidden with it.
    Text& label =
        ui::MakeText(zoomSlider.gameObject(), "zoomValueTxt",
                     game::player::FPSInputControllerMobile::ZoomLabel(kZoomMin), {0.5f, 1}, {0, 36}, {110, 30}, 24);
    touch->zoomValueTxt = &label;
    touch->ZoomerSlider = &zoomSlider;
    touch->zoomSliderObj = &zoomSlider.gameObject();
    // The value was set silently and the listener is not attached yet, so the starting zoom is
    // passed on by hand. It comes after the label and slider have been handed over, so the
    // controller already has them during this call.
    touch->zooming(kZoomMin);
    zoomSlider.onValueChanged.AddListener([touch](float v) { touch->zooming(v); });
    DressSlider(art, zoomSlider);
    label.bold = true;

    // The player's options lay out every control of the layer when the hunt starts, whoever added it.
    controls.AddComponent<game::player::ControlLayout>()->controls = &controls;
}

}  // namespace content::hunt
