// The wind indicator as the hunt scene builds it: its painted arrows turn clockwise from up.
#include "EngineFixture.h"

#include "content/hunt/ShotReadouts.h"
#include "hunt/WindIndicator.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

struct ShotReadoutsTest : testing_support::EngineTest {};

TEST_F(ShotReadoutsTest, each_wind_arrow_points_its_own_way_clockwise_from_up) {
    GameObject& root = ui::MakeCanvas(engine, "Canvas").gameObject();
    auto* w = content::hunt::BuildWindIndicator(root).GetComponent<game::hunt::WindIndicator>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(static_cast<int>(w->arrows.size()), content::hunt::kWindArrows);
    const int quarter = content::hunt::kWindArrows / 4;
    struct Case {
        int index;
        int dx, dy;  ///< the way it points, in texels (y down)
    };
    for (Case c : {Case{0, 0, -1}, Case{quarter, 1, 0}, Case{2 * quarter, 0, 1}, Case{3 * quarter, -1, 0}}) {
        SCOPED_TRACE(c.index);
        auto texture = w->arrows[static_cast<size_t>(c.index)]->texture;
        texture->Realize();
        // Beside the shaft, 10 texels toward the tip the head is wide; as far toward the tail, clear.
        int sideX = -c.dy * 8, sideY = c.dx * 8;
        EXPECT_GT(texture->GetPixel(32 + c.dx * 10 + sideX, 32 + c.dy * 10 + sideY).a, 0.9f) << "the head";
        EXPECT_EQ(texture->GetPixel(32 - c.dx * 10 + sideX, 32 - c.dy * 10 + sideY).a, 0) << "the tail";
    }
}
