// The menu's pictures are painted when first drawn or warmed up after the first frame: painted so, each
// is the picture painted at once, and its size is known before.
#include "content/menu/MenuArt.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace content::menu;

namespace {

/// Every kind of picture the menu makes.
std::vector<SpritePtr> AllKinds(MenuArt& art) {
    // The order matters: the warm-up test picks entries by index, 3 for the sunny weather and 15
    // for the green button. Add new kinds at the end, or change those indexes too.
    return {art.spring,
            art.snow,
            art.autumn,
            art.sunny,
            art.cloudy,
            art.cash,
            art.gold,
            art.star,
            art.score,
            art.lock,
            art.clock,
            art.knob,
            art.backdrop,
            art.Gun("MK 11"),
            art.Gun("no such gun"),
            art.Button(Look::Green, {300, 90}),
            art.Button(Look::TabPressed, {7, 5}),
            art.Card({620, 320}, {0.1f, 0.2f, 0.15f, 0.9f})};
}

}  // namespace

TEST(MenuArtTest, a_picture_painted_when_needed_is_the_picture_painted_at_once) {
    MenuArt art;
    // In each pair `later` comes from MenuArt and still waits for its paint, while `now` comes
    // from the matching Draw function with its pixels ready to compare.
    struct Case {
        SpritePtr later, now;
    } cases[] = {{art.spring, DrawSeason("spring")}, {art.snow, DrawSeason("snow")},
                 {art.autumn, DrawSeason("autumn")}, {art.sunny, DrawWeather(true)},
                 {art.cloudy, DrawWeather(false)},   {art.Gun("M 107"), DrawGun("M 107")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now->name);
        Texture& t = *c.later->texture;
        EXPECT_TRUE(t.pixels.empty()) << "not painted until needed";
        t.Realize();
        EXPECT_EQ(c.later->name, c.now->name);
        EXPECT_EQ(t.name, c.now->texture->name);
        EXPECT_EQ(t.width, c.now->texture->width);
        EXPECT_EQ(t.height, c.now->texture->height);
        EXPECT_TRUE(t.pixels == c.now->texture->pixels);
    }
}

TEST(MenuArtTest, every_picture_has_its_size_before_it_is_painted_and_keeps_it) {
    MenuArt art;
    for (const SpritePtr& s : AllKinds(art)) {
        SCOPED_TRACE(s->name);
        Texture& t = *s->texture;
        // Copied before Realize, because `t` refers to the live texture and would otherwise be
        // compared with itself.
        int w = t.width, h = t.height;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        t.Realize();
        EXPECT_EQ(t.width, w);
        EXPECT_EQ(t.height, h);
        // Four values a pixel: a texture of 7 by 5 holds 140.
        EXPECT_EQ(t.pixels.size(), static_cast<std::size_t>(w) * h * 4);
        EXPECT_FALSE(t.paint) << "painted once";
    }
}

TEST(MenuArtTest, the_warm_up_paints_each_picture_once_and_skips_those_already_drawn) {
    MenuArt art;
    std::vector<SpritePtr> all = AllKinds(art);
    all[3]->texture->Realize();  // drawn already
    int painted = 0;
    while (art.PaintNext()) ++painted;
    // AllKinds lists 18 pictures and one is painted already, so 17 are left. The count also fails
    // if MenuArt holds a picture that the list lacks, or if two entries share one.
    EXPECT_EQ(painted, static_cast<int>(all.size()) - 1);
    for (const SpritePtr& s : all) EXPECT_FALSE(s->texture->pixels.empty()) << s->name;
    EXPECT_EQ(art.Button(Look::Green, {300, 90}), all[15]) << "the same look and size is the same picture";
    art.Button(Look::Red, {200, 60});
    // The loop above ended on a false PaintNext, so this shows that the warm-up can resume. The
    // false that follows shows that the new button was the one picture waiting.
    EXPECT_TRUE(art.PaintNext()) << "one made afterwards is warmed up too";
    EXPECT_FALSE(art.PaintNext());
}
