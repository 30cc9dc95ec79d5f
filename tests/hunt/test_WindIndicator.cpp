// The HUD's wind: the arrow turns with the view, the speed reads in whole metres a second, and still
// air shows no arrow.
#include "WeaponsFixture.h"

#include "hunt/WindIndicator.h"

#include "platform/Render.h"
#include "platform/ui/Graphic.h"

using namespace game::hunt;
using namespace platform;

// The arrow's angle is the wind's heading less the view's, brought into 0 to 360. Headings run
// clockwise from +z, so +x is 90.
TEST(WindArrow, points_where_the_air_moves_as_seen_along_the_view) {
    struct Case {
        const char* what;
        // Heading the air moves towards, in degrees, not the one it comes from.
        float toward;
        Vec3 view;
        float degrees;
    };
    // Facing east, 0 - 90 = -90 becomes 270. In the last case the view's heading is -10, so 10 -
    // (-10) = 20.
    const Case cases[] = {
        {"away from a hunter facing north", 0, Forward(), 0},
        {"across, to the right", 90, Forward(), 90},
        {"into the hunter's face", 180, Forward(), 180},
        {"a north wind seen facing east blows to the left", 0, Right(), 270},
        {"across the wrap of the compass", 10, AngleAxis(-10, Up()) * Forward(), 20},
    };
    for (const Case& c : cases) EXPECT_NEAR(WindIndicator::ArrowDegrees(c.toward, c.view), c.degrees, 1e-3f) << c.what;
}

// With 24 pictures each covers 15 degrees. 14 / 15 rounds to 1, while 353 / 15 is about 23.5 and
// rounds to 24, which must wrap to 0 to stay inside the list.
TEST(WindArrow, takes_the_nearest_painted_direction_and_reads_whole_metres_a_second) {
    EXPECT_EQ(WindIndicator::ArrowIndex(0, 24), 0);
    EXPECT_EQ(WindIndicator::ArrowIndex(14, 24), 1);
    EXPECT_EQ(WindIndicator::ArrowIndex(353, 24), 0) << "nearer 360 than 345";
    EXPECT_EQ(WindIndicator::ArrowIndex(180, 24), 12);
    EXPECT_EQ(WindIndicator::SpeedLabel(3.6f), "4 m/s");
    EXPECT_EQ(WindIndicator::SpeedLabel(0), "0 m/s");
}

struct WindIndicatorTest : weapons_test::WeaponsTest {};

TEST_F(WindIndicatorTest, the_widget_shows_the_hunts_wind_turned_for_the_view_and_hides_the_arrow_in_still_air) {
    weapons_test::RecordedHunt& hunt = Recorded("rifle");
    // Heading 90, towards +x, at 5.2 m/s, which the label rounds to 5. The widget follows later
    // changes to this same object on the next frame.
    hunt.air = {90, 5.2f};
    GameObject& eye = engine.CreateObject("Eye");
    auto* cam = eye.AddComponent<Camera>();
    GameObject& hud = engine.CreateObject("Wind");
    auto* w = hud.AddComponent<WindIndicator>();
    // Four pictures stand 90 degrees apart, so the index is the quarter turn: 0 ahead, 1 to the
    // right.
    for (int i = 0; i < 4; ++i)
        w->arrows.push_back(MakeSprite(Texture::Solid("arrow" + std::to_string(i), Color::White())));
    w->arrow = hud.AddComponent<Image>();
    w->speedTxt = engine.CreateObject("Speed").AddComponent<Text>();
    w->view = cam;
    Step(1);
    EXPECT_EQ(w->arrow->sprite, w->arrows[1]) << "blowing to the right of a view along +z";
    EXPECT_EQ(w->speedTxt->text, "5 m/s");
    // The view now heads 90 as the wind does, so 90 - 90 = 0 picks the first picture.
    eye.transform().SetRotation(LookRotation(Right()));
    Step(1);
    EXPECT_EQ(w->arrow->sprite, w->arrows[0]) << "turned to face along it: away from the hunter";
    EXPECT_TRUE(w->arrow->enabled());
    // Only the arrow goes in still air; the label stays and must still be updated to zero.
    hunt.air.speed = 0;
    Step(1);
    EXPECT_FALSE(w->arrow->enabled());
    EXPECT_EQ(w->speedTxt->text, "0 m/s");
}

// The camera is looked up by its tag once and then kept, so the test takes the tag away after the
// first frame and turns the camera: a fresh search would find nothing, and the arrow could not
// follow.
TEST_F(WindIndicatorTest, without_a_view_it_keeps_following_the_main_camera_it_found_once) {
    // Searching the scene for the main camera each frame allocated every frame of the hunt.
    weapons_test::RecordedHunt& hunt = Recorded("rifle");
    hunt.air = {90, 5.2f};
    GameObject& eye = engine.CreateObject("Eye");
    // The tag has to be in place before the first Step, since w->view is left unset and the widget
    // must find this camera itself.
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    GameObject& hud = engine.CreateObject("Wind");
    auto* w = hud.AddComponent<WindIndicator>();
    for (int i = 0; i < 4; ++i)
        w->arrows.push_back(MakeSprite(Texture::Solid("arrow" + std::to_string(i), Color::White())));
    // No speedTxt is given here; the arrow works without the label.
    w->arrow = hud.AddComponent<Image>();
    Step(1);
    EXPECT_EQ(w->arrow->sprite, w->arrows[1]);
    eye.tag = "Untagged";  // no longer found by a search, still the view the arrow was given
    // Turning the camera tells a kept view from a lost one: a widget that had stopped following
    // would still show arrows[1].
    eye.transform().SetRotation(LookRotation(Right()));
    Step(1);
    EXPECT_EQ(w->arrow->sprite, w->arrows[0]) << "the arrow still turns with the camera it found";
}
