/*
 * Paints the ground's textures pixel by pixel from seeded periodic noise. A season texture starts
 * as a deferred one that knows its name and size; when it is needed, its callback picks the pixel
 * function for the slot and runs it over the whole image. Water and wood take the same route
 * without a season. The colours depend on nothing but season, slot and seed, which is what lets a
 * freed texture be painted again. The pixel functions share atlas layouts with the models, so a
 * column moved here must move in the header's ranges too.
 */
#include "content/world/GroundTextures.h"

#include "content/world/Noise.h"
#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

using namespace platform;

namespace {

using Painter = std::function<Color(float u, float v)>;

// Calls the painter at pixel centres, so u and v stay strictly between 0 and 1: at 128 pixels u
// runs from 0.0039 to 0.9961. All calls finish before this returns, so a painter may capture the
// caller's locals by reference.
std::shared_ptr<Texture> Paint(const std::string& name, int w, int h, const Painter& paint) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->repeat = true;
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, paint((x + 0.5f) / float(w), (y + 0.5f) / float(h)));
    return t;
}

Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Turns signed noise into a blend weight: -0.4 becomes 0.3. The clamp catches noise beyond -1 or
// 1, which would otherwise push a blend past its end colours.
float Unit(float n) { return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f); }

// ------------------------------------------------------------------ ground

Color GroundPixel(Season s, const Noise2D& n, float u, float v) {
    // The period passed equals the factor on u and v, so the noise meets itself at the texture's
    // edges and the terrain shows no seams. Change one and the other must follow; the added
    // offsets merely shift the pattern.
    float broad = Unit(n.FbmPeriodic(u * 4, v * 4, 4, 4));
    float fine = Unit(n.FbmPeriodic(u * 32 + 3, v * 32, 32, 2));
    float speck = n.AtPeriodic(u * 64 + 11, v * 64 + 5, 64);
    switch (s) {
        case Season::Spring: {
            Color c = Mix({0.22f, 0.42f, 0.14f, 1}, {0.42f, 0.60f, 0.22f, 1}, broad);
            c = Scale(c, 0.8f + 0.35f * fine);
            // speck is raw signed noise, not passed through Unit, so a higher threshold means
            // rarer specks; the seasons below use 0.7 and 0.6.
            if (speck > 0.55f) c = Mix(c, {0.55f, 0.68f, 0.25f, 1}, 0.6f);  // sunlit blades
            return c;
        }
        case Season::Snow: {
            Color c = Mix({0.80f, 0.85f, 0.93f, 1}, {0.97f, 0.98f, 1.0f, 1}, broad);
            c = Scale(c, 0.93f + 0.08f * fine);
            if (speck > 0.7f) c = Mix(c, {0.45f, 0.42f, 0.36f, 1}, 0.5f);  // grass tips through the snow
            return c;
        }
        case Season::Autumn: {
            Color c = Mix({0.50f, 0.36f, 0.16f, 1}, {0.70f, 0.58f, 0.28f, 1}, broad);
            c = Mix(c, {0.40f, 0.42f, 0.18f, 1}, 0.35f * (1 - fine));
            if (speck > 0.6f) c = Mix(c, {0.78f, 0.30f, 0.08f, 1}, 0.7f);  // fallen leaves
            return Scale(c, 0.85f + 0.25f * fine);
        }
    }
    return Color::White();
}

// ------------------------------------------------------------------ trees

Color BarkPixel(Season s, const Noise2D& n, float u, float v) {
    // Sixteen noise cells across u but only two along v stretch the noise into long streaks up the
    // trunk.
    float streak = Unit(n.FbmPeriodic(u * 16, v * 2, 16, 3));
    Color c = Mix({0.20f, 0.14f, 0.09f, 1}, {0.42f, 0.31f, 0.20f, 1}, streak);
    if (s == Season::Snow) {
        c = Scale(c, 0.85f);
        if (n.AtPeriodic(u * 24, v * 6, 24) > 0.45f) c = Mix(c, {0.92f, 0.94f, 0.98f, 1}, 0.8f);
    }
    return c;
}

Color FoliagePixel(Season s, const Noise2D& n, float u, float v) {
    float clump = Unit(n.FbmPeriodic(u * 8, v * 8, 8, 3));
    float leaf = Unit(n.FbmPeriodic(u * 32 + 1, v * 32 + 2, 32, 2));
    switch (s) {
        case Season::Spring: {
            Color c = Mix({0.16f, 0.38f, 0.12f, 1}, {0.38f, 0.64f, 0.20f, 1}, clump);
            return Scale(c, 0.75f + 0.4f * leaf);
        }
        case Season::Snow: {
            Color c = Scale(Mix({0.08f, 0.20f, 0.12f, 1}, {0.16f, 0.30f, 0.18f, 1}, leaf), 0.9f + 0.2f * clump);
            // Snow gathers on whole clumps more than on single leaves, and v shifts the balance by
            // up to 0.12 either way. With clump and leaf both 0.5 the sum is 0.62 at v = 1, full
            // snow, and 0.38 at v = 0, none.
            float snow = SmoothStep(0.45f, 0.6f, clump * 0.7f + leaf * 0.3f + 0.12f * (v * 2 - 1));
            return Mix(c, {0.93f, 0.95f, 1.0f, 1}, snow);
        }
        case Season::Autumn: {
            Color c = Mix({0.78f, 0.20f, 0.06f, 1}, {0.95f, 0.55f, 0.10f, 1}, clump);
            c = Mix(c, {0.92f, 0.78f, 0.22f, 1}, SmoothStep(0.6f, 0.85f, leaf));
            return Scale(c, 0.8f + 0.3f * leaf);
        }
    }
    return Color::White();
}

Color TreePixel(Season s, const Noise2D& n, float u, float v) {
    // Each half is drawn from its own periodic noise so both halves tile on their own.
    if (u < 0.5f) return BarkPixel(s, n, u * 2, v);
    // Stretches the right half back to 0..1, so u = 0.75 samples foliage at 0.5.
    return FoliagePixel(s, n, (u - 0.5f) * 2, v);
}

// ------------------------------------------------------------------ rocks

enum class RockKind { Ground, Side, Water };

// Layers the colour in a fixed order: stone, blotchy shading, moss, then snow. Snow comes last so
// that it covers what lies under it.
Color RockPixel(Season s, RockKind k, const Noise2D& n, float u, float v) {
    float grain = Unit(n.FbmPeriodic(u * 16, v * 16, 16, 3));
    float blotch = Unit(n.FbmPeriodic(u * 4 + 2, v * 4, 4, 3));
    Color c;
    switch (k) {
        case RockKind::Ground: c = Mix({0.36f, 0.35f, 0.33f, 1}, {0.62f, 0.61f, 0.58f, 1}, grain); break;
        case RockKind::Side: {
            // Layered stone: bands along the height.
            float band = 0.5f + 0.5f * std::sin(v * 38.0f + 3.0f * n.AtPeriodic(u * 6, v * 6, 6));
            // The sine makes about six bands from foot to top (38 / 6.28), and the noise added to
            // its angle bends them so they don't run as straight rings.
            c = Mix({0.46f, 0.40f, 0.34f, 1}, {0.68f, 0.62f, 0.54f, 1}, 0.55f * grain + 0.45f * band);
            break;
        }
        case RockKind::Water: c = Mix({0.22f, 0.24f, 0.24f, 1}, {0.42f, 0.44f, 0.43f, 1}, grain); break;
    }
    c = Scale(c, 0.85f + 0.3f * blotch);
    // Moss or lichen low on the rock (water rocks: at the waterline), the season's own.
    float low = k == RockKind::Water ? 1 - SmoothStep(0.25f, 0.55f, v) : (1 - SmoothStep(0.0f, 0.3f, v)) * 0.6f;
    // On water rocks the low weight is full up to v = 0.25 and gone by 0.55; on the others it
    // starts at 0.6 and is gone by 0.3. Multiplying by the blotch breaks the moss into patches.
    float mossy = low * SmoothStep(0.35f, 0.65f, blotch);
    if (s == Season::Spring) c = Mix(c, {0.22f, 0.40f, 0.12f, 1}, mossy);
    if (s == Season::Autumn) c = Mix(c, {0.50f, 0.42f, 0.14f, 1}, mossy);
    if (s == Season::Snow) {
        // Snow caps the upper part, with a ragged edge; ice rims the water rocks.
        float cap = SmoothStep(0.55f, 0.7f, v + 0.15f * (blotch - 0.5f));
        // The blotch moves the snow line by up to 0.075: the cap starts at v = 0.475 where the
        // blotch is 1 and at 0.625 where it is 0.
        c = Mix(c, {0.93f, 0.95f, 1.0f, 1}, cap);
        if (k == RockKind::Water) c = Mix(c, {0.72f, 0.82f, 0.90f, 1}, 0.6f * low);
    }
    return c;
}

// ------------------------------------------------------------------ flowers

Color FlowerPixel(Season s, const Noise2D& n, float u, float v) {
    float grain = Unit(n.FbmPeriodic(u * 16, v * 16, 16, 2));
    if (u < 0.25f) {
        Color stem = s == Season::Spring ? Color{0.22f, 0.50f, 0.16f, 1}
                     : s == Season::Snow ? Color{0.62f, 0.70f, 0.64f, 1}
                                         : Color{0.55f, 0.48f, 0.22f, 1};
        return Scale(stem, 0.85f + 0.3f * grain);
    }
    // Rows are indexed by the Season value, so they must stay in the enum's order: spring, snow,
    // autumn.
    static constexpr Color kPetals[3][4] = {
        {{0.92f, 0.16f, 0.20f, 1}, {0.98f, 0.86f, 0.16f, 1}, {0.58f, 0.30f, 0.86f, 1}, {0.96f, 0.96f, 0.92f, 1}},
        {{0.97f, 0.98f, 1.00f, 1}, {0.74f, 0.84f, 1.00f, 1}, {0.86f, 0.78f, 0.95f, 1}, {0.90f, 0.93f, 0.97f, 1}},
        {{0.95f, 0.52f, 0.10f, 1}, {0.62f, 0.12f, 0.10f, 1}, {0.88f, 0.70f, 0.18f, 1}, {0.52f, 0.32f, 0.14f, 1}},
    };
    // The three quarters right of the stems split into four columns of 0.1875, the same widths
    // PetalRange uses. For u = 0.7, 0.45 / 0.1875 = 2.4 gives column 2.
    int column = std::clamp(static_cast<int>((u - 0.25f) / 0.1875f), 0, 3);
    Color c = kPetals[static_cast<int>(s)][column];
    return Scale(c, 0.85f + 0.25f * grain);
}

// Gives each season and slot its own noise seed from the one ground seed. Unsigned arithmetic
// wraps by definition, and the cast to unsigned char keeps the result independent of whether char
// is signed.
std::uint32_t SlotSeed(std::uint32_t seed, Season s, std::string_view slot) {
    std::uint32_t h = seed * 31u + static_cast<std::uint32_t>(s) * 7919u;
    for (char ch : slot) h = h * 131u + static_cast<unsigned char>(ch);
    return h;
}

}  // namespace

std::string_view SeasonName(Season season) {
    switch (season) {
        case Season::Spring: return "spring";
        case Season::Snow: return "snow";
        case Season::Autumn: return "autumn";
    }
    return "";
}

// The slot isn't checked here: an unknown one still yields a name. HuntingGround keys its textures
// by this string, so a changed spelling changes what it finds.
std::string SeasonTextureName(Season season, std::string_view slot) {
    // The ground and trees textures are capitalised, the rest keep the slot's own spelling.
    std::string tail(slot);
    if (slot == "ground") tail = "Ground";
    if (slot == "trees") tail = "Trees";
    return std::string(SeasonName(season)) + "_" + tail;
}

namespace {

/// A slot's texture is square, this many pixels a side; 0 for an unknown slot.
int SeasonTextureSide(std::string_view slot) {
    // MakeSeasonTexture takes a 0 as its sign to return null, so a new slot needs a size here as
    // well as a branch in PaintSeasonTexture.
    if (slot == "ground") return 256;
    if (slot == "flowers") return 64;
    if (slot == "trees" || slot == "ground_rocks" || slot == "side_rocks" || slot == "water_rocks") return 128;
    return 0;
}

std::shared_ptr<Texture> PaintSeasonTexture(Season season, std::string_view slot, std::uint32_t seed) {
    const Noise2D n(SlotSeed(seed, season, slot));
    std::string name = SeasonTextureName(season, slot);
    int side = SeasonTextureSide(slot);
    if (slot == "ground")
        return Paint(name, side, side, [&](float u, float v) { return GroundPixel(season, n, u, v); });
    if (slot == "trees") return Paint(name, side, side, [&](float u, float v) { return TreePixel(season, n, u, v); });
    if (slot == "flowers")
        return Paint(name, side, side, [&](float u, float v) { return FlowerPixel(season, n, u, v); });
    RockKind kind;
    if (slot == "ground_rocks") kind = RockKind::Ground;
    else if (slot == "side_rocks") kind = RockKind::Side;
    else if (slot == "water_rocks") kind = RockKind::Water;
    else return nullptr;
    return Paint(name, side, side, [&](float u, float v) { return RockPixel(season, kind, n, u, v); });
}

std::shared_ptr<Texture> PaintWaterTexture(std::uint32_t seed) {
    // Water and wood mix different constants into the seed, so the two don't draw on the same
    // noise.
    Noise2D n(seed ^ 0xA7E4u);
    return Paint("water", 128, 128, [&](float u, float v) {
        // Pure grey between 0.82 and 1.12: the hue is left to the water material's colour, which
        // changes with the scenery.
        float ripple = Unit(n.FbmPeriodic(u * 8, v * 3, 8, 3));
        float k = 0.82f + 0.3f * ripple;
        return Color{k, k, k, 1};
    });
}

std::shared_ptr<Texture> PaintWoodTexture(std::uint32_t seed) {
    Noise2D n(seed ^ 0x3D00u);
    return Paint("stand_wood", 128, 128, [&](float u, float v) {
        // Planks across u, grain along v.
        float plank = std::floor(u * 8);
        // Shifting v by three units per plank gives neighbours different grain, so it doesn't run
        // on across a seam.
        float grain = Unit(n.FbmPeriodic(u * 32, v * 4 + plank * 3, 32, 3));
        float seam = std::min(1.0f, std::abs(u * 8 - plank - 0.5f) * 2);
        // Seam is 0 in a plank's middle and 1 at its edge. A plank is 16 pixels wide and only its
        // outermost column on each side passes 0.92, so two planks meet in a dark line two pixels
        // wide. The last factor gives four plank tones, 0.90 to 0.99.
        float shade = (0.8f + 0.25f * grain) * (seam > 0.92f ? 0.6f : 1.0f) * (0.9f + 0.03f * float(int(plank) % 4));
        return Color{0.52f * shade, 0.38f * shade, 0.24f * shade, 1};
    });
}

}  // namespace

// Painted when first drawn (a hunt shows one season, the others only if its scenery changes) and
// only drawn: the renderer keeps the only copy, and the same seed paints the same pixels again.
std::shared_ptr<Texture> MakeSeasonTexture(Season season, std::string_view slot, std::uint32_t seed) {
    int side = SeasonTextureSide(slot);
    if (side == 0) return nullptr;
    // The slot is copied into a std::string because the callback can run long after the caller's
    // string_view has lost its characters.
    auto t = Texture::Deferred(SeasonTextureName(season, slot), side, side, [season, slot = std::string(slot), seed] {
        return PaintSeasonTexture(season, slot, seed);
    });
    t->repeat = true;
    return t;
}

std::shared_ptr<Texture> MakeWaterTexture(std::uint32_t seed) {
    return Texture::DrawnOnly([seed] { return PaintWaterTexture(seed); });
}

std::shared_ptr<Texture> MakeWoodTexture(std::uint32_t seed) {
    return Texture::DrawnOnly([seed] { return PaintWoodTexture(seed); });
}

}  // namespace content
