/*
 * Draws the menu's pictures in code, composing distance functions (negative inside a shape) and
 * painting them back to front with a Painter. MenuArt gives out sprites at once, but their pixels
 * come later: Later makes a texture that knows its size and how to draw itself, and puts it in a
 * queue. PaintNext works through that queue one texture at a time, driven by MenuArtWarmUp from
 * its second update on. Guns, buttons and cards are cached, so equal requests share one texture.
 * DrawAppIcon stands outside this scheme and returns a finished texture directly.
 */
#include "content/menu/MenuArt.h"

#include "content/menu/Painter.h"
#include "content/world/Noise.h"
#include "data/GunKind.h"

#include <algorithm>
#include <cmath>

namespace content::menu {

using namespace platform;

namespace {

constexpr float kPi = 3.14159265f;

// The weather and icon drawings use fixed coordinates made for 128 and 96 pixels, so changing
// those two sizes crops or displaces the drawing instead of scaling it. The season and backdrop
// scenes take their base heights from their size, though trees and noise are in plain pixels.
constexpr glm::ivec2 kSeasonSize{384, 216}, kWeatherSize{128, 128}, kGunSize{320, 120}, kIconSize{96, 96},
    kBackdropSize{320, 180};

/// Button faces and cards are drawn at half their size on screen.
glm::ivec2 HalfSize(Vec2 size) {
    // A 280 x 80 button becomes 140 x 40. Fractions are dropped, and the floor of 8 keeps tiny or
    // zero sizes from giving an empty texture.
    return {std::max(8, static_cast<int>(size.x / 2)), std::max(8, static_cast<int>(size.y / 2))};
}

// Filled by position in PaletteOf, so a new colour must be added at the same place in all three
// lists. `sunHeight` is a fraction of the picture's height from the bottom: autumn's 0.42 puts the
// sun at about 91 of 216, low behind the hills.
struct SeasonPalette {
    Color skyLow, skyHigh, sun, far, farCap, hill, ground, pine, crownA, crownB;
    bool snowing;
    float sunHeight;
};

// A name other than "snow" or "autumn" gets the last palette, the spring one, so an unknown season
// still draws.
SeasonPalette PaletteOf(const std::string& season) {
    if (season == "snow")
        return {{0.86f, 0.9f, 0.96f, 1},
                {0.52f, 0.62f, 0.8f, 1},
                {1, 1, 0.95f, 0.9f},
                {0.66f, 0.72f, 0.84f, 1},
                {0.97f, 0.98f, 1, 1},
                {0.9f, 0.93f, 0.98f, 1},
                {0.95f, 0.97f, 1, 1},
                {0.1f, 0.26f, 0.24f, 1},
                {0.1f, 0.26f, 0.24f, 1},
                {0.14f, 0.3f, 0.27f, 1},
                true,
                0.78f};
    if (season == "autumn")
        return {{0.98f, 0.66f, 0.36f, 1},
                {0.34f, 0.28f, 0.52f, 1},
                {1, 0.84f, 0.45f, 1},
                {0.46f, 0.32f, 0.42f, 1},
                {0.46f, 0.32f, 0.42f, 1},
                {0.66f, 0.4f, 0.17f, 1},
                {0.5f, 0.3f, 0.12f, 1},
                {0.2f, 0.17f, 0.1f, 1},
                {0.88f, 0.46f, 0.1f, 1},
                {0.72f, 0.22f, 0.1f, 1},
                false,
                0.42f};
    return {{0.78f, 0.9f, 0.98f, 1},
            {0.32f, 0.58f, 0.9f, 1},
            {1, 0.97f, 0.7f, 1},
            {0.46f, 0.56f, 0.72f, 1},
            {0.46f, 0.56f, 0.72f, 1},
            {0.36f, 0.64f, 0.3f, 1},
            {0.28f, 0.55f, 0.2f, 1},
            {0.1f, 0.36f, 0.16f, 1},
            {0.22f, 0.56f, 0.2f, 1},
            {0.42f, 0.7f, 0.25f, 1},
            false,
            0.8f};
}

// `foot` is the bottom middle of the trunk. For h = 100 the three tiers start at 12, 38 and 64
// above it with half-widths of 42, 31.5 and 21; each is 42 tall, so it overlaps the next and no
// gap shows.
Sdf Pine(Vec2 foot, float h) {
    float w = h * 0.42f;
    Sdf shape = [foot, h](Vec2 p) { return RoundBox(p, foot + Vec2{0, h * 0.08f}, {h * 0.035f, h * 0.09f}, 0); };
    for (int i = 0; i < 3; ++i) {
        float base = foot.y + h * (0.12f + 0.26f * i);
        float half = w * (1 - 0.25f * i);
        float top = base + h * 0.42f;
        std::vector<Vec2> tri{{foot.x - half, base}, {foot.x + half, base}, {foot.x, top}};
        // The triangle is captured by value, since the returned shape is evaluated after this
        // loop's locals are gone.
        shape = Union(shape, [tri](Vec2 p) { return Polygon(p, tri); });
    }
    return shape;
}

// The trunk reaches 0.4h and the lower crown circles begin below that, so the two join. The
// smallest of several distances is the distance to their union, which is how the three circles
// form one crown.
Sdf Broadleaf(Vec2 foot, float h) {
    Sdf trunk = [foot, h](Vec2 p) { return RoundBox(p, foot + Vec2{0, h * 0.2f}, {h * 0.05f, h * 0.2f}, 1); };
    Sdf crown = [foot, h](Vec2 p) {
        float r = h * 0.3f;
        return std::min({Circle(p, foot + Vec2{0, h * 0.66f}, r),
                         Circle(p, foot + Vec2{-r * 0.7f, h * 0.52f}, r * 0.8f),
                         Circle(p, foot + Vec2{r * 0.7f, h * 0.54f}, r * 0.8f)});
    };
    return Union(trunk, crown);
}

// `at` is the ground point under the body and `s` the scale; the animal faces right. The legs end
// at height 0, so `at` can be set straight on a ground line. The antlers reach about 1.36s, which
// callers need to know when they confine the painting to a box.
Sdf Deer(Vec2 at, float s) {
    Sdf body = [at, s](Vec2 p) { return RoundBox(p, at + Vec2{0, 0.55f * s}, {0.42f * s, 0.16f * s}, 0.14f * s); };
    Sdf neck = [at, s](Vec2 p) {
        return Capsule(p, at + Vec2{0.32f * s, 0.62f * s}, at + Vec2{0.46f * s, 0.95f * s}, 0.07f * s);
    };
    Sdf head = [at, s](Vec2 p) {
        return Capsule(p, at + Vec2{0.46f * s, 0.97f * s}, at + Vec2{0.62f * s, 0.9f * s}, 0.07f * s);
    };
    Sdf shape = Union(Union(body, neck), head);
    for (float x : {-0.32f, -0.22f, 0.24f, 0.34f})
        shape = Union(shape, [at, s, x](Vec2 p) {
            return Capsule(p, at + Vec2{x * s, 0.5f * s}, at + Vec2{x * s, 0}, 0.035f * s);
        });
    // One beam with two side tines. `dx` shifts the whole antler, and the two calls below place a
    // pair 0.07s apart.
    auto antler = [at, s](float dx) -> Sdf {
        return [at, s, dx](Vec2 p) {
            Vec2 base = at + Vec2{(0.46f + dx) * s, 1.02f * s};
            return std::min(
                {Capsule(p, base, base + Vec2{-0.08f * s, 0.3f * s}, 0.018f * s),
                 Capsule(p, base + Vec2{-0.04f * s, 0.15f * s}, base + Vec2{0.08f * s, 0.26f * s}, 0.016f * s),
                 Capsule(p, base + Vec2{-0.07f * s, 0.25f * s}, base + Vec2{-0.18f * s, 0.34f * s}, 0.016f * s)});
        };
    };
    return Union(Union(shape, antler(-0.03f)), antler(0.04f));
}

}  // namespace

std::shared_ptr<Texture> DrawAppIcon(int size, bool maskable) {
    const float s = static_cast<float>(size);
    const Vec2 centre{s / 2, s / 2};
    Painter paint("appIcon", size, size);
    const Color skyLow{0.95f, 0.6f, 0.25f, 1}, skyHigh{0.16f, 0.24f, 0.3f, 1};
    // The maskable tile has half-extents of a full side, twice what is needed, so it covers the
    // canvas to its corners and leaves the cropping to the launcher. The other one is a square
    // with rounded corners and clear pixels outside them.
    const Sdf tile = [centre, s, maskable](Vec2 p) {
        return maskable ? RoundBox(p, centre, {s, s}, 0) : RoundBox(p, centre, {s * 0.5f, s * 0.5f}, s * 0.18f);
    };
    paint.Fill(tile, [s, skyLow, skyHigh](Vec2 p) { return Mix(skyLow, skyHigh, std::clamp(p.y / s, 0.0f, 1.0f)); });
    // The sight: a ring with a cross, scaled into the part of the tile every launcher shows.
    const float r = s * (maskable ? 0.34f : 0.4f), line = std::max(1.0f, s * 0.022f);
    const Color hills{0.1f, 0.16f, 0.12f, 1};
    Noise2D noise(7u);
    const Sdf inSight = [centre, r](Vec2 p) { return Circle(p, centre, r); };
    paint.Fill(
        [&](Vec2 p) {
            // The larger of two distances is their intersection, so the hills are the area below
            // the ridge line that also lies inside the ring. The deer is clipped by the ring in
            // the same way.
            float ground = centre.y - r * 0.45f + r * 0.12f * noise.Fbm(p.x / (s * 0.2f), 1.5f, 3);
            return std::max(inSight(p), p.y - ground);
        },
        hills);
    paint.Fill(
        [&](Vec2 p) {
            return std::max(inSight(p), Deer(centre + Vec2{-r * 0.28f, -r * 0.5f}, r * 0.95f)(p));
        },
        Color{0.05f, 0.07f, 0.06f, 1}, std::max(1.0f, s / 256));
    const Color reticle{0.96f, 0.94f, 0.88f, 1};
    paint.Stroke(inSight, reticle, line * 1.6f);
    // The arms start at 0.18r from the centre, leaving it open for the red dot, and stop just
    // short of the ring's middle line.
    for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
        paint.Fill([=](Vec2 p) { return Capsule(p, centre + d * (r * 0.18f), centre + d * (r * 0.98f), line * 0.5f); },
                   reticle);
    paint.Fill([&](Vec2 p) { return Circle(p, centre, line * 0.9f); }, Color{0.85f, 0.12f, 0.1f, 1});
    return paint.Finish();
}

// The switch has no default, so a compiler can warn when a new look lacks a case. Such a value
// would come out white.
Color LookColor(Look look) {
    switch (look) {
        case Look::Green: return {0.2f, 0.58f, 0.28f, 1};
        case Look::Blue: return {0.18f, 0.42f, 0.72f, 1};
        case Look::Orange: return {0.9f, 0.55f, 0.12f, 1};
        case Look::Grey: return {0.42f, 0.44f, 0.46f, 1};
        case Look::Red: return {0.74f, 0.2f, 0.16f, 1};
        case Look::Dark: return {0.12f, 0.15f, 0.13f, 0.92f};
        case Look::TabNormal: return {0.16f, 0.2f, 0.18f, 0.9f};
        case Look::TabPressed: return {0.86f, 0.52f, 0.12f, 1};
    }
    return Color::White();
}

// Paints one hunting scene from back to front: sky, sun, far range, hill, trees, ground, deer,
// then flowers, leaves or snowflakes. Each fill covers the ones before it, so the order is the
// depth. The seeds are fixed, and the same season therefore gives the same picture whenever it has
// to be drawn again.
SpritePtr DrawSeason(const std::string& season) {
    constexpr int w = kSeasonSize.x, h = kSeasonSize.y;
    SeasonPalette pal = PaletteOf(season);
    Painter paint(season + "Image", w, h);
    paint.VerticalGradient(pal.skyLow, pal.skyHigh);
    Vec2 sunAt{w * 0.72f, h * pal.sunHeight};
    // A wide, faint disc with a soft edge makes the glow; the solid sun goes on top of it.
    paint.Fill([sunAt](Vec2 p) { return Circle(p, sunAt, 46); }, pal.sun.WithAlpha(0.25f), 30);
    paint.Fill([sunAt](Vec2 p) { return Circle(p, sunAt, 20); }, pal.sun);

    Noise2D noise(season == "snow" ? 11u : season == "autumn" ? 23u : 5u);
    auto far = [&noise](float x) { return h * 0.5f + 34 * noise.Fbm(x / 90.0f, 0.5f, 3); };
    paint.FillBelow(far, pal.far);
    if (season == "snow") {
        // Snow caps: the top 14 pixels of the range, painted over the rock below the ridge.
        paint.FillBelow(far, pal.farCap);
        paint.FillBelow([far](float x) { return far(x) - 14; }, pal.far);
    }
    auto hill = [&noise](float x) { return h * 0.34f + 18 * noise.Fbm(x / 70.0f + 7, 2.5f, 3); };
    paint.FillBelow(hill, pal.hill);

    // The seed comes from the length of the name: 4 letters give 3908, and "spring" and "autumn"
    // both give 5862. Those two thus share tree positions and heights, and differ in hill line and
    // colours. Adding or removing a draw from the dice shifts everything drawn from it afterwards.
    Dice dice(season.size() * 977u);
    for (int i = 0; i < 16; ++i) {
        float x = dice.Range(0.0f, static_cast<float>(w));
        float th = dice.Range(40.0f, 70.0f);
        // The foot is sunk 6 pixels under the hill line so that a trunk on a slope does not float
        // on one side.
        Vec2 foot{x, hill(x) - 6};
        bool pine = season == "snow" || dice.Unit() < 0.45f;
        Color c = pine ? pal.pine : (dice.Unit() < 0.5f ? pal.crownA : pal.crownB);
        // Confines the fill to a box around the tree, so the distance function need not be
        // evaluated over the whole scene. The box must enclose the shape's width: a pine is 0.84
        // of its height across and the box is a full height wide. Everywhere lifts the limit
        // again.
        paint.Within(foot - Vec2{th * 0.5f, 2}, foot + Vec2{th * 0.5f, th + 2});
        paint.Fill(pine ? Pine(foot, th) : Broadleaf(foot, th), c);
        paint.Everywhere();
    }
    auto ground = [&noise](float x) { return h * 0.2f + 8 * noise.At(x / 60.0f, 9.5f); };
    paint.FillBelow(ground, pal.ground);
    // The hooves go 4 pixels below the ground line at that same x. At scale 62 the antlers end
    // about 84 above the feet, inside the box of 90 set on the next line.
    Vec2 deerAt{w * 0.26f, ground(w * 0.26f) - 4};
    paint.Within(deerAt - Vec2{40, 2}, deerAt + Vec2{50, 90});
    paint.Fill(Deer(deerAt, 62), Shade(pal.pine, 0.45f));
    paint.Everywhere();
    if (season == "spring")
        for (int i = 0; i < 40; ++i) {
            // The upper limit of 0.17h is about 37 pixels, under the ground's base line at 43,
            // which keeps the flowers on the foreground.
            Vec2 at{dice.Range(0.0f, static_cast<float>(w)), dice.Range(4.0f, h * 0.17f)};
            Color petal = i % 3 == 0   ? Color{0.98f, 0.9f, 0.3f, 1}
                          : i % 3 == 1 ? Color{0.95f, 0.5f, 0.6f, 1}
                                       : Color::White();
            paint.Within(at - Vec2{4, 4}, at + Vec2{4, 4});
            paint.Fill([at](Vec2 p) { return Circle(p, at, 2.2f); }, petal);
        }
    if (season == "autumn")
        for (int i = 0; i < 40; ++i) {
            Vec2 at{dice.Range(0.0f, static_cast<float>(w)), dice.Range(4.0f, h * 0.18f)};
            paint.Within(at - Vec2{4, 4}, at + Vec2{4, 4});
            paint.Fill([at](Vec2 p) { return Circle(p, at, 2.5f); }, i % 2 ? pal.crownA : pal.crownB);
        }
    if (pal.snowing)
        for (int i = 0; i < 90; ++i) {
            Vec2 at{dice.Range(0.0f, static_cast<float>(w)), dice.Range(0.0f, static_cast<float>(h))};
            float r = dice.Range(1.0f, 2.4f);
            paint.Within(at - Vec2{4, 4}, at + Vec2{4, 4});
            paint.Fill([at, r](Vec2 p) { return Circle(p, at, r); }, Color{1, 1, 1, 0.9f});
        }
    // The loops above leave the box of their last speck in force, so it is lifted before the
    // picture is finished.
    paint.Everywhere();
    return paint.Sprite();
}

SpritePtr DrawWeather(bool sunnyIcon) {
    Painter paint(sunnyIcon ? "sunny" : "cloudy", kWeatherSize.x, kWeatherSize.y);
    Color sun{1, 0.8f, 0.2f, 1};
    if (sunnyIcon) {
        for (int i = 0; i < 8; ++i) {
            // Eight rays, 45 degrees apart. They end 56 from the centre plus a radius of 5, so 61
            // of the 64 pixels available.
            float a = i * kPi / 4;
            Vec2 d{std::cos(a), std::sin(a)};
            Vec2 c{64, 64};
            paint.Fill([c, d](Vec2 p) { return Capsule(p, c + d * 38.0f, c + d * 56.0f, 5); }, sun);
        }
        paint.Fill([](Vec2 p) { return Circle(p, {64, 64}, 30); }, sun);
        paint.Fill([](Vec2 p) { return Circle(p, {58, 70}, 14); }, Color{1, 0.92f, 0.55f, 0.7f}, 12);
    } else {
        paint.Fill([](Vec2 p) { return Circle(p, {82, 82}, 24); }, sun);
        Sdf cloud = [](Vec2 p) {
            return std::min({Circle(p, {44, 52}, 22), Circle(p, {70, 62}, 28), Circle(p, {94, 50}, 20),
                             RoundBox(p, {68, 40}, {44, 12}, 12)});
        };
        // Sampling the cloud 3 higher draws it 3 lower: a soft shadow, painted first so the bright
        // cloud leaves just its lower edge visible.
        paint.Fill([cloud](Vec2 p) { return cloud(p - Vec2{0, -3}); }, Color{0.35f, 0.4f, 0.5f, 0.6f}, 3);
        paint.Fill(cloud, Color{0.93f, 0.95f, 0.98f, 1});
    }
    return paint.Sprite();
}

// Draws a gun from the side, muzzle to the right, out of the parts its GunLooks asks for.
// Positions hang on the receiver's ends `rx0` and `rx1` and on the height `axis`, so a shorter
// body moves grip, magazine, handle and scope along with it.
SpritePtr DrawGun(const std::string& name) {
    const int w = kGunSize.x, h = kGunSize.y;
    // A name no kind has (an old store entry) gets the plain defaults.
    const game::data::GunKind* kind = game::data::FindGunKind(name);
    const game::data::GunLooks g = kind ? kind->looks : game::data::GunLooks{};
    const Color metal = g.pictureMetal;
    Painter paint(name, w, h);
    Color wood{0.55f, 0.3f, 0.13f, 1};
    // Stock, grip and handguard share this colour: wood, or a lighter shade of the gun's own
    // metal.
    Color furniture = g.wood ? wood : Shade(metal, 1.25f);
    float left = g.shortBody ? 60 : 16;
    float rx0 = g.shortBody ? 110 : 96, rx1 = g.shortBody ? 200 : 196;
    float axis = 62;
    // Keeps the muzzle 8 pixels inside the picture. On a long body a barrel of 130 would end at
    // 326 and is cut to 312, which leaves room for the brake that sticks out 2 further.
    float muzzle = std::min(rx1 + g.pictureBarrel, static_cast<float>(w - 8));

    // Stock.
    std::vector<Vec2> stock{
        {rx0 + 4, axis + 10}, {left + 10, axis + 8}, {left, axis - 16}, {left + 8, axis - 20}, {rx0 + 4, axis - 8}};
    paint.Fill([stock](Vec2 p) { return Polygon(p, stock); }, furniture);
    // Barrel, handguard, muzzle.
    paint.Fill([rx1, muzzle, axis](Vec2 p) { return Capsule(p, {rx1, axis + 4}, {muzzle, axis + 4}, 3.5f); }, metal);
    float guard = g.shortBody ? 26 : 46;
    paint.Fill(
        [rx1, guard, axis](Vec2 p) {
            return RoundBox(p, {rx1 + guard / 2, axis + 2}, {guard / 2, 9}, 4);
        },
        furniture);
    if (g.brake)
        paint.Fill([muzzle, axis](Vec2 p) { return RoundBox(p, {muzzle - 6, axis + 4}, {8, 6.5f}, 2); }, metal);
    // Receiver, grip, trigger guard, magazine.
    paint.Fill(
        [rx0, rx1, axis](Vec2 p) {
            return RoundBox(p, {(rx0 + rx1) / 2, axis + 2}, {(rx1 - rx0) / 2, 12}, 4);
        },
        metal);
    std::vector<Vec2> grip{{rx0 + 18, axis - 8}, {rx0 + 32, axis - 8}, {rx0 + 26, axis - 38}, {rx0 + 12, axis - 38}};
    paint.Fill([grip](Vec2 p) { return Polygon(p, grip); }, furniture);
    paint.Stroke([rx0, axis](Vec2 p) { return Circle(p, {rx0 + 44, axis - 14}, 8); }, metal, 3);
    float magX = rx0 + 62;
    if (g.curvedMag) {
        std::vector<Vec2> mag;
        // Goes down one side of the magazine in nine points and back up the other in the loop
        // below, so the points form one closed outline. The squared term makes the curve: the
        // shift is 0 at the top, 3.5 halfway and 14 at the bottom.
        for (int i = 0; i <= 8; ++i) {
            float t = i / 8.0f;
            mag.push_back({magX - 8 + 14 * t * t, axis - 8 - g.pictureMagazine * t});
        }
        for (int i = 8; i >= 0; --i) {
            float t = i / 8.0f;
            mag.push_back({magX + 10 + 14 * t * t, axis - 8 - g.pictureMagazine * t});
        }
        paint.Fill([mag](Vec2 p) { return Polygon(p, mag); }, g.wood ? Shade(metal, 1.1f) : metal);
    } else {
        float len = g.pictureMagazine;
        paint.Fill(
            [magX, axis, len](Vec2 p) {
                // RoundBox takes a centre and half-extents, so the centre moves down by half the
                // length. The top edge then stays at axis - 8 for any magazine length.
                return RoundBox(p, {magX, axis - 8 - len / 2}, {8, len / 2}, 2);
            },
            metal);
    }
    if (g.carryHandle) {
        // Runs along the outside of the handle and back along the inside, in that order, leaving
        // an opening 8 pixels high between handle and receiver.
        std::vector<Vec2> handle{{rx0 + 16, axis + 12}, {rx0 + 22, axis + 26}, {rx1 - 26, axis + 26},
                                 {rx1 - 20, axis + 12}, {rx1 - 30, axis + 12}, {rx1 - 32, axis + 20},
                                 {rx0 + 30, axis + 20}, {rx0 + 28, axis + 12}};
        paint.Fill([handle](Vec2 p) { return Polygon(p, handle); }, metal);
        paint.Fill([rx1, axis](Vec2 p) { return RoundBox(p, {rx1 + 40, axis + 16}, {2.5f, 8}, 1); }, metal);
    }
    if (g.scope) {
        // On a long body the scope runs from 110 to 204 at height 92. The mounts are painted
        // first, their tops reaching a pixel into the tube, which then covers the joint.
        float s0 = rx0 + 14, s1 = rx1 + 8, sy = axis + 30;
        paint.Fill(
            [s0, s1, axis](Vec2 p) {
                return std::min(RoundBox(p, {s0 + 22, axis + 18}, {4, 6}, 1),
                                RoundBox(p, {s1 - 22, axis + 18}, {4, 6}, 1));
            },
            metal);
        paint.Fill(
            [s0, s1, sy](Vec2 p) {
                return std::min({Capsule(p, {s0 + 12, sy}, {s1 - 12, sy}, 7), RoundBox(p, {s0 + 6, sy}, {8, 10}, 3),
                                 RoundBox(p, {s1 - 6, sy}, {9, 11}, 3)});
            },
            Color{0.16f, 0.17f, 0.19f, 1});
        paint.Fill([s1, sy](Vec2 p) { return RoundBox(p, {s1 + 2, sy}, {1.5f, 8}, 1); }, Color{0.35f, 0.6f, 0.85f, 1});
    }
    if (g.bipod) {
        // The legs hang 0.55 of the barrel's length back from the muzzle: for a barrel of 100 on a
        // long body, at 296 - 55 = 241.
        float bx = muzzle - g.pictureBarrel * 0.55f;
        paint.Fill(
            [bx, axis](Vec2 p) {
                return std::min(Capsule(p, {bx, axis}, {bx - 14, axis - 40}, 2.5f),
                                Capsule(p, {bx, axis}, {bx + 10, axis - 40}, 2.5f));
            },
            metal);
    }
    // Top light.
    paint.Fill(
        [rx0, rx1, axis](Vec2 p) {
            // A faint white strip along the receiver, 6 pixels short of either end and painted
            // last so it lightens the metal beneath.
            return RoundBox(p, {(rx0 + rx1) / 2, axis + 10}, {(rx1 - rx0) / 2 - 6, 2}, 1);
        },
        Color{1, 1, 1, 0.18f});
    return paint.Sprite();
}

namespace {

// Two notes, the rear one darker and offset down and to the right. It is painted first so the
// front note covers most of it.
SpritePtr DrawCash() {
    Painter paint("cash", kIconSize.x, kIconSize.y);
    Color green{0.2f, 0.6f, 0.3f, 1};
    paint.Fill([](Vec2 p) { return RoundBox(p, {50, 42}, {40, 24}, 5); }, Shade(green, 0.6f));
    paint.Fill([](Vec2 p) { return RoundBox(p, {46, 50}, {40, 24}, 5); }, green);
    paint.Stroke([](Vec2 p) { return RoundBox(p, {46, 50}, {33, 17}, 3); }, Color{0.75f, 0.95f, 0.75f, 1}, 2.5f);
    paint.Fill([](Vec2 p) { return Circle(p, {46, 50}, 11); }, Color{0.75f, 0.95f, 0.75f, 1});
    paint.Fill([](Vec2 p) { return Circle(p, {46, 50}, 6); }, green);
    return paint.Sprite();
}

SpritePtr DrawGold() {
    Painter paint("gold", kIconSize.x, kIconSize.y);
    // The dark disc sits 4 pixels lower than the face painted over it, and what remains visible
    // reads as the coin's thickness.
    paint.Fill([](Vec2 p) { return Circle(p, {48, 46}, 38); }, Color{0.7f, 0.45f, 0.05f, 1});
    paint.Fill(
        [](Vec2 p) {
            return Circle(p, {48, 50}, 38);
        },
        [](Vec2 p) {
            // The face spans y = 12 to 88, so subtracting 12 and dividing by 76 runs the blend
            // from 0 at its bottom to 1 at its top.
            return Mix(Color{0.95f, 0.65f, 0.1f, 1}, Color{1, 0.9f, 0.4f, 1}, std::clamp((p.y - 12) / 76, 0.0f, 1.0f));
        });
    paint.Stroke([](Vec2 p) { return Circle(p, {48, 50}, 29); }, Color{0.8f, 0.5f, 0.05f, 1}, 3);
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up. Even ones lie on the outer radius and
        // odd ones on the inner, which makes five tips with one on top.
        float a = kPi / 2 + i * kPi / 5;
        float r = i % 2 ? 8.0f : 19.0f;
        star.push_back({48 + r * std::cos(a), 50 + r * std::sin(a)});
    }
    paint.Fill([star](Vec2 p) { return Polygon(p, star); }, Color{1, 0.95f, 0.65f, 1});
    return paint.Sprite();
}

SpritePtr DrawStar() {
    Painter paint("star", kIconSize.x, kIconSize.y);
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + i * kPi / 5;
        float r = i % 2 ? 19.0f : 44.0f;
        star.push_back({48 + r * std::cos(a), 46 + r * std::sin(a)});
    }
    // Subtracting from a distance grows a shape and adding shrinks it. The same outline grown by 2
    // and then shrunk by 3 gives a darker rim about 5 pixels wide.
    paint.Fill([star](Vec2 p) { return Polygon(p, star) - 2; }, Color{0.95f, 0.7f, 0.1f, 1});
    paint.Fill([star](Vec2 p) { return Polygon(p, star) + 3; }, Color{1, 0.85f, 0.3f, 1});
    return paint.Sprite();
}

SpritePtr DrawScore() {
    Painter paint("score", kIconSize.x, kIconSize.y);
    Color red{0.8f, 0.2f, 0.15f, 1};
    // Radii 42, 32, 22 and 12, red and white in turn. The largest must come first, or it would
    // cover the smaller rings.
    for (int i = 0; i < 4; ++i) {
        float r = 42.0f - i * 10;
        paint.Fill([r](Vec2 p) { return Circle(p, {48, 48}, r); }, i % 2 ? Color::White() : red);
    }
    paint.Fill(
        [](Vec2 p) {
            return std::min(Capsule(p, {48, 2}, {48, 94}, 1.5f), Capsule(p, {2, 48}, {94, 48}, 1.5f));
        },
        Color{0.1f, 0.1f, 0.1f, 0.8f});
    return paint.Sprite();
}

SpritePtr DrawLock() {
    Painter paint("lock", kIconSize.x, kIconSize.y);
    Color metal{0.85f, 0.85f, 0.88f, 1};
    // Intersecting the circle with y above 40 leaves the arch of the shackle. The stroke also
    // follows the flat cut at 40, but the body, painted next from 12 to 60, hides it.
    paint.Stroke([](Vec2 p) { return std::max(Circle(p, {48, 56}, 20), 40 - p.y); }, metal, 9);
    paint.Fill([](Vec2 p) { return RoundBox(p, {48, 36}, {30, 24}, 6); }, Color{0.95f, 0.7f, 0.15f, 1});
    paint.Fill(
        [](Vec2 p) {
            return std::min(Circle(p, {48, 40}, 6), RoundBox(p, {48, 30}, {2.5f, 8}, 1));
        },
        Color{0.35f, 0.22f, 0.05f, 1});
    return paint.Sprite();
}

SpritePtr DrawKnob() {
    // A light disc with a dark rim and a soft highlight toward the top: the handle of a slider.
    Painter paint("knob", kIconSize.x, kIconSize.y);
    paint.Fill([](Vec2 p) { return Circle(p, {48, 46}, 42); }, Color{0, 0, 0, 0.35f}, 4);
    paint.Fill(
        [](Vec2 p) {
            return Circle(p, {48, 48}, 38);
        },
        [](Vec2 p) {
            // No clamp is needed: the disc spans y = 10 to 86, so the blend stays between about
            // 0.10 and 0.90.
            return Mix(Color{0.78f, 0.78f, 0.74f, 1}, Color{1, 0.99f, 0.95f, 1}, p.y / 96);
        });
    paint.Stroke([](Vec2 p) { return Circle(p, {48, 48}, 38); }, Color{0.55f, 0.42f, 0.12f, 1}, 4);
    paint.Fill([](Vec2 p) { return Circle(p, {48, 48}, 12); }, Color{1, 0.8f, 0.35f, 1});
    return paint.Sprite();
}

SpritePtr DrawClock() {
    Painter paint("clock", kIconSize.x, kIconSize.y);
    paint.Fill([](Vec2 p) { return Circle(p, {48, 48}, 40); }, Color{0.95f, 0.95f, 0.92f, 1});
    paint.Stroke([](Vec2 p) { return Circle(p, {48, 48}, 40); }, Color{0.2f, 0.3f, 0.25f, 1}, 6);
    paint.Fill(
        [](Vec2 p) {
            return std::min(Capsule(p, {48, 48}, {48, 76}, 3), Capsule(p, {48, 48}, {68, 40}, 3));
        },
        Color{0.2f, 0.3f, 0.25f, 1});
    return paint.Sprite();
}

SpritePtr DrawBackdrop() {
    // Small: it sits behind everything, stretched, so detail would be lost anyway.
    const int w = kBackdropSize.x, h = kBackdropSize.y;
    Painter paint("backdrop", w, h);
    paint.VerticalGradient({0.2f, 0.26f, 0.2f, 1}, {0.06f, 0.12f, 0.1f, 1});
    Noise2D noise(31);
    Color layers[3] = {{0.12f, 0.2f, 0.16f, 1}, {0.08f, 0.15f, 0.11f, 1}, {0.05f, 0.1f, 0.07f, 1}};
    // Far to near: the ridges start from 81, 57.6 and 34.2 of 180, each darker than the last, with
    // 14, 11 and 8 trees that grow by a factor of 1, 1.35 and 1.7. Trees take their layer's colour
    // and merge with it into one silhouette.
    for (int layer = 0; layer < 3; ++layer) {
        float base = h * (0.45f - 0.13f * layer);
        auto ridge = [&noise, base, layer](float x) { return base + 14 * noise.Fbm(x / 60.0f + layer * 5, 1.5f, 3); };
        paint.FillBelow(ridge, layers[layer]);
        Dice dice(static_cast<std::uint32_t>(layer * 31 + 7));
        for (int i = 0; i < 14 - layer * 3; ++i) {
            float x = dice.Range(0.0f, static_cast<float>(w));
            float th = dice.Range(25.0f, 45.0f) * (1 + 0.35f * layer);
            Vec2 foot{x, ridge(x) - 2};
            paint.Within(foot - Vec2{th * 0.5f, 2}, foot + Vec2{th * 0.5f, th + 2});
            paint.Fill(Pine(foot, th), layers[layer]);
            paint.Everywhere();
        }
    }
    return paint.Sprite();
}

SpritePtr DrawButton(Look look, Vec2 size) {
    // Half size: a smooth gradient face scales up without loss.
    glm::ivec2 px = HalfSize(size);
    int w = px.x, h = px.y;
    Color base = LookColor(look);
    Painter paint("button", w, h);
    // The corner radius is capped at 9 and shrinks with low buttons: a face 40 pixels high gets 9,
    // one 28 high gets 8.4.
    float r = std::min(9.0f, h * 0.3f);
    Vec2 c{w / 2.0f, h / 2.0f}, half{w / 2.0f - 1, h / 2.0f - 1};
    // The full shape in a dark shade comes first; the lighter face, inset by 1.5, leaves it
    // showing as a border.
    paint.Fill([c, half, r](Vec2 p) { return RoundBox(p, c, half, r); }, Shade(base, 0.55f));
    Vec2 inner = half - Vec2{1.5f, 1.5f};
    float fh = static_cast<float>(h);
    paint.Fill(
        [c, inner, r](Vec2 p) {
            return RoundBox(p, c + Vec2{0, 0.5f}, inner, std::max(r - 1.5f, 1.0f));
        },
        [base, fh](Vec2 p) { return Mix(Shade(base, 0.85f), Shade(base, 1.22f), std::clamp(p.y / fh, 0.0f, 1.0f)); });
    paint.Fill(
        [c, inner, r, fh](Vec2 p) {
            // The gloss is the face cut off below 0.72 of the height: on a face 40 high it starts
            // at 28.8 and runs to the top.
            return std::max(RoundBox(p, c + Vec2{0, 0.5f}, inner - Vec2{2, 0}, std::max(r - 1.5f, 1.0f)),
                            fh * 0.72f - p.y);
        },
        Color{1, 1, 1, 0.14f});
    return paint.Sprite();
}

SpritePtr DrawCard(Vec2 size, Color fill) {
    // Drawn at half size: the face is flat, and the soft corners survive the scaling.
    glm::ivec2 px = HalfSize(size);
    int w = px.x, h = px.y;
    Painter paint("card", w, h);
    // The half-pixel inset keeps the rounded edge inside the texture.
    Vec2 c{w / 2.0f, h / 2.0f}, half{w / 2.0f - 0.5f, h / 2.0f - 0.5f};
    paint.Fill([c, half](Vec2 p) { return RoundBox(p, c, half, 8); }, fill);
    paint.Stroke([c, half](Vec2 p) { return RoundBox(p, c, half - Vec2{0.5f, 0.5f}, 7.5f); }, Color{1, 1, 1, 0.12f}, 1);
    return paint.Sprite();
}

}  // namespace

// Returns a sprite before anything is drawn. `size` must be the size `draw` will produce, because
// it is what the texture reports until then. `draw` may run much later and more than once, so it
// has to own what it uses and give the same picture each time.
SpritePtr MenuArt::Later(const std::string& name, glm::ivec2 size, std::function<SpritePtr()> draw) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = size.x;
    t->height = size.y;
    // Draws into a temporary sprite and moves its pixels into the waiting texture, which keeps its
    // identity: sprites already handed out show the picture without being replaced.
    auto fill = [draw = std::move(draw)](Texture& texture) {
        SpritePtr made = draw();
        texture.width = made->texture->width;
        texture.height = made->texture->height;
        texture.pixels = std::move(made->texture->pixels);
    };
    // Only drawn: the renderer keeps the only copy, and the same drawing makes it again.
    t->readable = false;
    t->paint = fill;
    t->regenerate = fill;
    // The queue holds weak references, so it does not keep a texture alive that nobody uses. The
    // entry has to be made before `t` is moved into the sprite below.
    later_.push_back(t);
    return MakeSprite(std::move(t));
}

// Draws at most one waiting texture and tells whether it did. Entries that are gone or have
// nothing to paint are passed over within the same call. The position only moves forward, and
// textures queued later go at the end, so a call after a false result can find work again.
bool MenuArt::PaintNext() {
    while (nextLater_ < later_.size()) {
        std::shared_ptr<Texture> t = later_[nextLater_++].lock();
        if (t && t->paint) {
            t->Realize();
            return true;
        }
    }
    return false;
}

// Sits out its first update, then paints one texture per update, which spreads the drawing over
// many frames instead of stalling one. Without an `art` it does nothing.
void MenuArtWarmUp::Update() {
    if (firstFrame_) {
        firstFrame_ = false;
        return;
    }
    if (art) art->PaintNext();
}

// Queues the fixed pictures without drawing them. The order here is the order in which PaintNext
// reaches them, so the season scenes come first and the backdrop last.
MenuArt::MenuArt() {
    spring = Later("springImage", kSeasonSize, [] { return DrawSeason("spring"); });
    snow = Later("snowImage", kSeasonSize, [] { return DrawSeason("snow"); });
    autumn = Later("autumnImage", kSeasonSize, [] { return DrawSeason("autumn"); });
    sunny = Later("sunny", kWeatherSize, [] { return DrawWeather(true); });
    cloudy = Later("cloudy", kWeatherSize, [] { return DrawWeather(false); });
    cash = Later("cash", kIconSize, DrawCash);
    gold = Later("gold", kIconSize, DrawGold);
    star = Later("star", kIconSize, DrawStar);
    score = Later("score", kIconSize, DrawScore);
    lock = Later("lock", kIconSize, DrawLock);
    clock = Later("clock", kIconSize, DrawClock);
    knob = Later("knob", kIconSize, DrawKnob);
    backdrop = Later("backdrop", kBackdropSize, DrawBackdrop);
}

// The same name gives the same sprite, so a gun's thumbnail and its display model share one
// texture. The name is copied into the callback because the caller's string may be gone by the
// time it draws.
SpritePtr MenuArt::Gun(const std::string& name) {
    auto it = guns_.find(name);
    if (it != guns_.end()) return it->second;
    return guns_[name] = Later(name, kGunSize, [name] { return DrawGun(name); });
}

SpritePtr MenuArt::Button(Look look, Vec2 size) {
    // Sizes are compared as whole numbers: requests for 280 and 280.5 share whichever was made
    // first.
    auto key = std::make_tuple(static_cast<int>(look), static_cast<int>(size.x), static_cast<int>(size.y));
    auto it = buttons_.find(key);
    if (it != buttons_.end()) return it->second;
    // Announces the same HalfSize that DrawButton works out for itself, so the reported size does
    // not change once the face is painted.
    return buttons_[key] = Later("button", HalfSize(size), [look, size] { return DrawButton(look, size); });
}

SpritePtr MenuArt::Card(Vec2 size, Color fill) {
    // The colour's channels are compared exactly as floats, so even a slightly different alpha
    // creates and keeps another card texture.
    auto key = std::make_tuple(static_cast<int>(size.x), static_cast<int>(size.y), fill.r, fill.g, fill.b, fill.a);
    auto it = cards_.find(key);
    if (it != cards_.end()) return it->second;
    return cards_[key] = Later("card", HalfSize(size), [size, fill] { return DrawCard(size, fill); });
}

}  // namespace content::menu
