// The shapes models are built from.
#include "platform/Render.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(MeshShapes, a_frustum_narrows_from_its_bottom_radius_to_its_top_one_with_outward_normals) {
    auto m = Mesh::Frustum(0.3f, 0.1f, 2, 8);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    float widestBottom = 0, widestTop = 0;
    for (size_t i = 0; i < m->positions.size(); ++i) {
        Vec3 p = m->positions[i];
        float r = std::hypot(p.x, p.z);
        EXPECT_TRUE(p.y == 0 || p.y == 2) << "only two rings and their caps";
        (p.y == 0 ? widestBottom : widestTop) = std::max(r, p.y == 0 ? widestBottom : widestTop);
        Vec3 n = m->normals[i];
        // Vertices on the axis have no outward direction and cap normals are vertical, so both are
        // left out of the slope checks.
        if (r > 1e-4f && std::abs(n.y) < 0.99f) {
            EXPECT_GT(n.x * p.x + n.z * p.z, 0) << "a side normal points away from the axis";
            // The radius shrinks by 0.2 over a height of 2, so the side normal rises about 0.1 per
            // unit outward.
            EXPECT_GT(n.y, 0) << "and up, as the side leans in toward the top";
        }
    }
    EXPECT_NEAR(widestBottom, 0.3f, 1e-5f);
    EXPECT_NEAR(widestTop, 0.1f, 1e-5f);
    EXPECT_EQ(m->indices.size() % 3, 0u);

    auto point = Mesh::Frustum(0.2f, 0, 1, 6);
    auto cone = Mesh::Cone(0.2f, 1, 6);
    // Vectors compare element by element, so both builders must emit the same vertices in the same
    // order.
    EXPECT_EQ(point->positions, cone->positions) << "a zero top radius is a cone, with no cap there";
    EXPECT_EQ(point->indices, cone->indices);
}
