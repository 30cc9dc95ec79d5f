// The six sceneries: textures on the six scene materials, skies, ambient light; season textures.
#include "WorldFixture.h"

#include "content/world/Sceneries.h"
#include "platform/Render.h"
#include "platform/Settings.h"

#include <cmath>

using namespace platform;
using namespace content;
using testing_support::EngineTest;

namespace {

// Slot names as material() takes them, in lower case. The matching textures spell the first two
// with a capital, as in "spring_Ground", so a texture name has to come from SeasonTextureName and
// can't be glued together from these.
const char* const kSlots[] = {"ground", "trees", "ground_rocks", "side_rocks", "water_rocks", "flowers"};

// Mean colour of the columns from x0 up to but not including x1, over the full height. The range
// must hold at least one pixel, or n stays 0 and the division yields NaN. The texture must be
// painted beforehand, which is why callers go through Painted.
Color Average(const Texture& t, int x0, int x1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = x0; x < x1; ++x) {
            Color c = t.GetPixel(x, y);
            // Sums are kept in double and narrowed only at the end, so rounding doesn't build up
            // over thousands of pixels.
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    return {float(r / n), float(g / n), float(b / n), 1};
}

}  // namespace

struct SceneryTest : EngineTest {
    // Members are initialised in order after the EngineTest base, so the landscape is built on a
    // ready engine before a test body runs.
    HuntingGround& ground = HuntingGround::Build(engine, testing_support::SmallLayout());
    // The same settings object that ApplyScenery writes the sky and ambient light into, so tests
    // read its effects here.
    RenderSettings& look = engine.Service<RenderSettings>();
    /// A season texture with its pixels, as the renderer has it painted before the upload.
    const Texture& Painted(const std::string& name) {
        // An unknown name gives a null pointer, so callers may pass only names that exist. The
        // returned reference outlives this local pointer because the ground keeps its textures.
        auto t = ground.texture(name);
        t->Realize();
        return *t;
    }
};

struct SceneryRow {
    const char* name;
    const char* season;
    float ambient;
};

TEST_F(SceneryTest, each_scenery_dresses_the_six_materials_sky_and_ambient_light) {
    // Daylight differs by season, with snow at 0.8 and the others at 1, while each dusk is at 0.5.
    const SceneryRow rows[] = {{"spring", "spring", 1.0f}, {"spring_dusk", "spring", 0.5f},
                               {"snow", "snow", 0.8f},     {"snow_dusk", "snow", 0.5f},
                               {"autumn", "autumn", 1.0f}, {"autumn_dusk", "autumn", 0.5f}};
    // Out of order, so each step must change what the last one left.
    for (int i : {2, 5, 0, 3, 1, 4}) {
        // The order runs snow, autumn_dusk, spring, snow_dusk, spring_dusk, autumn, so season and
        // sky change at each step. Ambient light goes 0.8, 0.5, 1, 0.5, 0.5, 1, so between the two
        // neighbouring dusks only textures and sky can show a missed update.
        const SceneryRow& row = rows[i];
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(ground.ApplyScenery(row.name));
        EXPECT_EQ(ground.scenery(), row.name);
        for (const char* slot : kSlots) {
            auto m = ground.material(slot);
            ASSERT_TRUE(m && m->texture) << slot;
            // Compares pointers, so the material must wear the ground's own texture object and not
            // a copy with equal pixels.
            EXPECT_EQ(m->texture, ground.texture(SeasonTextureName(FindScenery(row.name)->season, slot)));
            // rfind with position 0 is a starts-with test. It checks the season against the table
            // above, which catches a wrong season in FindScenery that the previous check would
            // share.
            EXPECT_EQ(m->texture->name.rfind(std::string(row.season) + "_", 0), 0u) << m->texture->name;
        }
        ASSERT_TRUE(look.skybox);
        EXPECT_EQ(look.skybox, ground.sky(row.name));
        EXPECT_EQ(look.skybox->name, row.name);
        EXPECT_FLOAT_EQ(look.ambientIntensity, row.ambient);
    }
}

TEST_F(SceneryTest, dusk_wears_its_days_textures_under_a_darker_sky) {
    for (const char* day : {"spring", "snow", "autumn"}) {
        std::string dusk = std::string(day) + "_dusk";
        ground.ApplyScenery(day);
        // Holding shared pointers keeps the day's textures alive, so a new texture can't turn up
        // at an old address and pass as the same one.
        std::vector<std::shared_ptr<Texture>> worn;
        for (const char* slot : kSlots) worn.push_back(ground.material(slot)->texture);
        auto daySky = look.skybox;
        ground.ApplyScenery(dusk);
        for (size_t i = 0; i < worn.size(); ++i) EXPECT_EQ(ground.material(kSlots[i])->texture, worn[i]) << dusk;
        ASSERT_NE(look.skybox, daySky);
        // Weighted brightness whose weights add up to 1. Pure green counts 0.59 and pure blue
        // 0.11, so a sky that shifts towards blue counts as darker even at equal channel values.
        auto lum = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
        EXPECT_LT(lum(look.skybox->skyZenith), lum(daySky->skyZenith)) << dusk;
    }
}

TEST_F(SceneryTest, an_unknown_scenery_changes_nothing) {
    ASSERT_TRUE(ground.ApplyScenery("snow"));
    auto sky = look.skybox;
    auto tex = ground.material("ground")->texture;
    // Names match by exact case: "Snow" and "snow_Dusk" are refused although "snow" and
    // "snow_dusk" exist, and so is the empty string.
    for (const char* name : {"summer", "", "Snow", "snow_Dusk"}) {
        EXPECT_FALSE(ground.ApplyScenery(name)) << name;
        EXPECT_EQ(ground.scenery(), "snow");
        EXPECT_EQ(look.skybox, sky);
        EXPECT_FLOAT_EQ(look.ambientIntensity, 0.8f);
        EXPECT_EQ(ground.material("ground")->texture, tex);
    }
    EXPECT_TRUE(engine.log().Contains("summer", LogLevel::Warning));
}

TEST_F(SceneryTest, textures_and_materials_go_by_the_scenery_managers_names) {
    const char* const names[] = {"Ground", "Trees", "ground_rocks", "side_rocks", "water_rocks", "flowers"};
    for (const char* season : {"spring", "snow", "autumn"})
        for (const char* n : names) {
            std::string name = std::string(season) + "_" + n;
            auto t = ground.texture(name);
            ASSERT_TRUE(t) << name;
            EXPECT_EQ(t->name, name);
            // Four bytes per pixel. Painted fills the very object t points to, and the cast makes
            // the product a size_t before it can overflow an int.
            EXPECT_EQ(Painted(name).pixels.size(), static_cast<size_t>(t->width) * t->height * 4);
            EXPECT_TRUE(t->repeat);
            EXPECT_EQ(ground.texture(name), t) << "drawn once";
        }
    // In turn an unknown season, a slot in the wrong case, a season without a slot and a slot that
    // doesn't exist; each gives a null texture.
    for (const char* bad : {"summer_Ground", "spring_ground", "spring", "spring_sky"})
        EXPECT_FALSE(ground.texture(bad)) << bad;
    for (const char* slot : kSlots) EXPECT_EQ(ground.material(slot)->name, slot);
    EXPECT_FALSE(ground.material("water"));
    EXPECT_FALSE(ground.sky("night"));
}

TEST_F(SceneryTest, each_season_has_its_own_colours) {
    Color spring = Average(Painted("spring_Ground"), 0, 256);
    Color snow = Average(Painted("snow_Ground"), 0, 256);
    Color autumn = Average(Painted("autumn_Ground"), 0, 256);
    EXPECT_GT(spring.g, spring.r * 1.2f) << "green grass";
    EXPECT_GT(spring.g, spring.b * 1.5f);
    // Testing the weakest channel demands brightness and near neutrality at once: (0.9, 0.9, 0.5)
    // would fail on blue.
    EXPECT_GT(std::min({snow.r, snow.g, snow.b}), 0.75f) << "white snow";
    EXPECT_GT(autumn.r, autumn.g) << "brown and gold";
    EXPECT_GT(autumn.g, autumn.b * 1.5f);
    // Foliage is the right half of the trees atlas, bark the left.
    auto leaves = [&](const char* name) { return Average(Painted(name), 64, 128); };
    EXPECT_GT(leaves("spring_Trees").g, leaves("spring_Trees").r * 1.3f);
    EXPECT_GT(leaves("autumn_Trees").r, leaves("autumn_Trees").g * 1.3f);
    EXPECT_GT(leaves("snow_Trees").b, leaves("spring_Trees").b + 0.2f) << "snow on the branches";
    Color bark = Average(Painted("spring_Trees"), 0, 64);
    EXPECT_GT(bark.r, bark.b) << "brown bark";
    // Snow lies on top of the rocks (high v), not at their foot.
    const Texture& rock = Painted("snow_side_rocks");
    auto row = [&](int y) {
        float s = 0;
        for (int x = 0; x < rock.width; ++x) s += rock.GetPixel(x, y).b;
        return s / float(rock.width);
    };
    // Compares mean blue four rows in from each edge. With 0.4 at the foot, the top has to exceed
    // 0.65.
    EXPECT_GT(row(rock.height - 4), row(4) + 0.25f);
}

// Kept apart from SceneryTest, which builds a ground on construction; here each row must choose
// its setting before building.
struct GroundWorldScaleTest : EngineTest {};

TEST_F(GroundWorldScaleTest, the_world_scale_setting_sets_the_resolution_the_landscape_is_drawn_at_within_bounds) {
    engine.settings().SetDefaults(GroundDefaultSettings());
    // Numbers are clamped to 0.25 through 1, so "3" becomes 1 while "0" and "-1" become 0.25. Text
    // that is no number, such as "half", selects the automatic scale just as "auto" does.
    struct Row {
        const char* value;  // null: not set, the game's default
        float scale;
    } rows[] = {{nullptr, RenderSettings::kAutomaticScale},
                {"0.75", 0.75f},
                {"0.5", 0.5f},
                {"3", 1},
                {"0", 0.25f},
                {"-1", 0.25f},
                {"auto", RenderSettings::kAutomaticScale},
                {"half", RenderSettings::kAutomaticScale}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value ? row.value : "(default)");
        // Nothing takes a value back out of the settings, so the row that relies on the default
        // has to come first.
        if (row.value) engine.settings().Set("render.world_scale", row.value);
        // The setting takes effect during Build, so it must be set before this call.
        HuntingGround::Build(engine, testing_support::SmallLayout());
        EXPECT_FLOAT_EQ(engine.Service<RenderSettings>().resolutionScale, row.scale);
    }
}

TEST_F(SceneryTest, a_season_texture_is_painted_when_first_drawn_at_its_size_and_the_same_every_time) {
    // The ground wears spring, and the scenery manager holds every season's textures from the start.
    for (const char* season : {"spring", "snow", "autumn"})
        for (const char* slot : kSlots) {
            Season s = FindScenery(season)->season;
            std::string name = SeasonTextureName(s, slot);
            SCOPED_TRACE(name);
            // Looked up directly and not through Painted, which would paint the texture and spoil
            // the checks that it is still waiting.
            auto t = ground.texture(name);
            ASSERT_TRUE(t && t->paint) << "not painted before it is drawn";
            EXPECT_TRUE(t->pixels.empty());
            EXPECT_GT(t->width, 0);
            EXPECT_EQ(t->width, t->height);
            int w = t->width;
            t->Realize();
            // Painting uses up the paint function, so its presence marks a texture that is still
            // unpainted.
            EXPECT_FALSE(t->paint);
            EXPECT_EQ(t->width, w);
            ASSERT_EQ(t->pixels.size(), static_cast<size_t>(w) * w * 4);
            // A separate texture made from the same season, slot and seed, outside the ground, so
            // equal pixels can't come from sharing one object.
            auto again = MakeSeasonTexture(s, slot, ground.layout().seed);
            again->Realize();
            EXPECT_EQ(again->pixels, t->pixels) << "the same seed paints the same pixels";
            // Freed after upload, it is painted the same again.
            EXPECT_FALSE(t->readable);
            // The pixels may go only because the texture isn't marked readable. Regenerate has to
            // bring them back, and the result is compared with the untouched second texture.
            t->FreePixelsIfUnread();
            ASSERT_TRUE(t->Regenerate());
            EXPECT_EQ(t->pixels, again->pixels);
        }
}
