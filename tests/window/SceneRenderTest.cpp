// The world as drawn: winding and handedness, cameras (depth order, layers, clears), sky, light, fog,
// and re-upload of meshes and textures when their version changes.
#include "WindowFixture.h"
#include "platform/Render.h"
#include "platform/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

using namespace platform;
using testing_support::Frame;
using testing_support::Near;

namespace {

// Builds small scenes in the window fixture's engine. Both helpers return a reference to the
// component they add, so a test can go on changing layers, depth, material or position between
// captures. Setting the transform first means the component is there to be drawn from its final
// place.
struct SceneRenderTest : testing_support::WindowTest {
    // Clears to solid black, so a pixel of 0, 0, 0 in a captured frame means that nothing was
    // drawn there. Many checks below rest on that, and a test that wants an overlay or a sky
    // changes clearFlags afterwards.
    Camera& MakeCamera(const std::string& name, Vec3 position, Quat rotation = Identity()) {
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = position;
        o.transform().localRotation = rotation;
        auto* c = o.AddComponent<Camera>();
        c->clearFlags = CameraClear::SolidColor;
        c->backgroundColor = Color::Black();
        return *c;
    }
    // Unlit by default, so a pixel shows material colour times vertex colour times texture and can
    // be compared with exact values; fog still applies. Each call makes a material of its own, so
    // two objects made here share a batch only after the test gives them the same material. The
    // mesh may be null and set later.
    MeshRenderer& MakeObject(const std::string& name, MeshPtr mesh, Vec3 position, Color color = Color::White(),
                             bool unlit = true) {
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = position;
        auto* r = o.AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::make_shared<Material>();
        r->material->color = color;
        r->material->unlit = unlit;
        return *r;
    }
};

/// A unit box whose face towards -z (the camera's side below) is green and every other face red.
MeshPtr FrontGreenBox() {
    // Colours are per vertex and each face has four vertices to itself, so vertices 4 to 7 can
    // turn one face green without the colour running into its neighbours.
    auto m = Mesh::Box({2, 2, 2}, {1, 0, 0, 1});
    for (int i = 4; i < 8; ++i) m->colors[size_t(i)] = {0, 1, 0, 1};  // the second face built is -z
    return m;
}

}  // namespace

// A mirroring scale turns the winding of every triangle round, so the renderer has to swap which
// side it culls. With x at -1 the green -z face is still the near one; if culling ignored the
// mirroring, the inside of the red far face would show instead. Mirroring x and z together is a
// half turn: the winding is right again and a red face is near.
TEST_F(SceneRenderTest, the_faces_towards_the_camera_are_drawn_also_under_a_mirroring_scale) {
    MakeCamera("cam", {0, 0, 0});
    struct Case {
        const char* what;
        Vec3 scale;
    } cases[] = {{"plain", {1, 1, 1}}, {"mirrored in x", {-1, 1, 1}}, {"mirrored in x and z", {-1, 1, -1}}};
    auto& box = MakeObject("box", FrontGreenBox(), {0, 0, 6});
    for (const auto& c : cases) {
        // The same object is rescaled between captures, so the culling side has to follow the
        // current transform and not the one the mesh was first drawn with.
        box.transform().localScale = c.scale;
        // Mirrored in z, the green face is the far one: the near face is red then.
        bool greenNear = c.scale.z > 0;
        Frame f = Capture();
        auto centre = f.AtFraction(0.5f, 0.5f);
        if (greenNear) {
            EXPECT_TRUE(Near(centre, 0, 255, 0)) << c.what << ": " << centre;
        } else {
            EXPECT_TRUE(Near(centre, 255, 0, 0)) << c.what << ": " << centre;
        }
    }
}

// Each object is checked at its own place and at the mirrored one, which must stay black, so a
// flipped axis fails twice.
TEST_F(SceneRenderTest, the_world_is_left_handed_right_is_on_the_right_and_up_is_up) {
    MakeCamera("cam", {0, 0, 0});
    MakeObject("right", Mesh::Box({1, 1, 1}), {3, 0, 8}, {1, 0, 0, 1});
    MakeObject("up", Mesh::Box({1, 1, 1}), {0, 2, 8}, {0, 0, 1, 1});
    // A ground plane seen from above is single-sided: it shows only if its winding is right.
    Camera& top = MakeCamera("top", {0, 20, 100}, Euler(90, 0, 0));
    // Drawn second, and clearing depth but not colour, so the plane seen from above is laid over
    // the first camera's picture and one frame serves all the checks.
    top.depth = 1;
    top.clearFlags = CameraClear::DepthOnly;
    MakeObject("ground", Mesh::Plane(4, 4), {0, 0, 100}, {0, 1, 0, 1});
    top.cullingMask = 1u << 3;
    engine.Find("ground")->layer = 3;
    // The two masks are complements: the ground is on layer 3, which the top camera alone sees,
    // and the cubes are left to the first camera.
    engine.Find("cam")->GetComponent<Camera>()->cullingMask = ~(1u << 3);

    Frame f = Capture();
    // At 8 m with a 60 degree field, 3 m right is at about 0.5 + 3 / (8 * 0.577 * 16/9) / 2 of the width.
    EXPECT_TRUE(Near(f.AtFraction(0.68f, 0.5f), 255, 0, 0)) << f.AtFraction(0.68f, 0.5f);
    EXPECT_TRUE(Near(f.AtFraction(0.32f, 0.5f), 0, 0, 0)) << f.AtFraction(0.32f, 0.5f);
    // Fractions run from the top of the frame. At 8 m half the height is 8 * 0.577 = 4.6 m, so 2 m
    // up is 2 / 4.6 / 2 = 0.22 above the middle, at 0.28.
    EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.28f), 0, 0, 255)) << f.AtFraction(0.5f, 0.28f);
    EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.72f), 0, 0, 0)) << f.AtFraction(0.5f, 0.72f);
    EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.5f), 0, 255, 0)) << "the plane seen from above " << f.AtFraction(0.5f, 0.5f);
}

// Takes one pair of cameras through overlay, layers, and switching off by component and by object.
// The expected colour at each step depends on the changes made before it, so the steps can't be
// reordered.
TEST_F(SceneRenderTest, cameras_draw_in_depth_order_each_with_its_layers_and_clear) {
    // Created first but deeper: the gun view is drawn over the world camera, its depth cleared.
    Camera& gunView = MakeCamera("gun view", {0, 0, 0});
    gunView.depth = 1;
    gunView.clearFlags = CameraClear::DepthOnly;
    gunView.cullingMask = 1u << 8;
    Camera& world = MakeCamera("world", {0, 0, 0});
    world.cullingMask = ~(1u << 8);
    // The wall's near face is at 4.5 m and the gun stands at 8 m. In a shared depth buffer the gun
    // would be hidden, so red in the middle proves that depth was cleared between the cameras.
    MakeObject("wall", Mesh::Box({20, 20, 1}), {0, 0, 5}, {1, 1, 1, 1});
    auto& gun = MakeObject("gun", Mesh::Box({1, 1, 1}), {0, 0, 8}, {1, 0, 0, 1});
    gun.gameObject().layer = 8;

    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0)) << "the gun behind the wall shows";
    gunView.SetEnabled(false);
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 255, 255));
    gun.transform().localPosition = {0, 0, 3};  // in front of the wall, but not on the world camera's layers
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 255, 255));
    // With the world camera's object inactive, the gun camera is the only one left and must clear
    // the colour itself. The sample is taken near a corner, away from the gun in the middle.
    world.gameObject().SetActive(false);
    gunView.SetEnabled(true);
    gunView.clearFlags = CameraClear::SolidColor;
    gunView.backgroundColor = {0, 0, 1, 1};
    EXPECT_TRUE(Near(Capture().AtFraction(0.1f, 0.1f), 0, 0, 255));
}

TEST_F(SceneRenderTest, the_sky_runs_from_the_horizon_colour_to_the_zenith_colour) {
    Camera& cam = MakeCamera("cam", {0, 0, 0});
    cam.clearFlags = CameraClear::Skybox;
    auto& rs = engine.Service<RenderSettings>();
    rs.skybox = std::make_shared<Material>();
    rs.skybox->skyHorizon = {1, 0, 0, 1};
    rs.skybox->skyZenith = {0, 0, 1, 1};
    Frame level = Capture();
    auto horizon = level.AtFraction(0.5f, 0.5f), top = level.AtFraction(0.5f, 0.01f);
    EXPECT_TRUE(Near(horizon, 255, 0, 0, 20)) << horizon;
    EXPECT_GT(top.b, top.r) << top;
    cam.transform().localRotation = Euler(-89, 0, 0);  // looking straight up
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 255, 20));
    // A sky material with a picture shows the picture round the view, tinted by its colour.
    rs.skybox->texture = Texture::Solid("panorama", {1, 1, 0, 1});
    rs.skybox->color = {1, 0.5f, 1, 1};
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 128, 0, 20));
    cam.transform().localRotation = Euler(0, 135, 0);
    EXPECT_TRUE(Near(Capture().AtFraction(0.2f, 0.8f), 255, 128, 0, 20));
    rs.skybox->texture.reset();
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0, 20)) << "the gradient again";
    rs.skybox.reset();  // no sky material: the background colour
    cam.backgroundColor = {0, 1, 0, 1};
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 255, 0));
}

// Expected values are the sum of the lights times white: ambient alone is 0.25 * 255 = 64, and a
// light of 0.5 falling straight on the face makes 0.75 * 255 = 191.
TEST_F(SceneRenderTest, a_directional_light_adds_to_the_ambient_light) {
    MakeCamera("cam", {0, 0, 0});
    MakeObject("box", Mesh::Box({4, 4, 1}), {0, 0, 5}, {1, 1, 1, 1}, /*unlit=*/false);
    auto& rs = engine.Service<RenderSettings>();
    rs.ambientLight = {0.25f, 0.25f, 0.25f, 1};
    rs.ambientIntensity = 1;
    auto ambientOnly = Capture().AtFraction(0.5f, 0.5f);
    EXPECT_TRUE(Near(ambientOnly, 64, 64, 64, 4)) << ambientOnly;

    GameObject& sun = engine.CreateObject("sun");
    auto* light = sun.AddComponent<Light>();
    light->color = {1, 1, 1, 1};
    light->intensity = 0.5f;
    sun.transform().localRotation = Identity();  // shining along +z, onto the face towards the camera
    auto lit = Capture().AtFraction(0.5f, 0.5f);
    EXPECT_TRUE(Near(lit, 191, 191, 191, 4)) << lit;
    // The light now meets the back of the near face. Its share has to stop at zero: a negative one
    // would pull the pixel below the ambient 64.
    sun.transform().localRotation = Euler(0, 180, 0);  // from behind the box: only ambient
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 64, 64, 64, 4));
}

// Compares curved shapes with a box under the same light, which catches normals that point
// inwards: those would be bright in the shade and dark in the sun.
TEST_F(SceneRenderTest, round_shapes_show_the_side_the_sun_shines_on_as_a_box_does) {
    auto recalculated = Mesh::Sphere(1.5f, 24, {1, 1, 1, 1});
    // Done before the first capture, so the mesh is uploaded with these normals and needs no
    // version change.
    recalculated->RecalculateNormals();  // as models built from primitives get theirs
    struct {
        const char* what;
        MeshPtr mesh;
        // The cylinder and the cone stand on their origin, so they are lowered by half their
        // height of 3 to bring their middle onto the view axis.
        float y;
    } cases[] = {{"box", Mesh::Box({3, 3, 3}), 0},
                 {"sphere", Mesh::Sphere(1.5f, 24), 0},
                 {"sphere with recalculated normals", recalculated, 0},
                 {"cylinder", Mesh::Cylinder(1.5f, 3, 24), -1.5f},
                 {"cone", Mesh::Cone(1.5f, 3, 24), -1.5f}};
    auto& rs = engine.Service<RenderSettings>();
    rs.ambientLight = {0.25f, 0.25f, 0.25f, 1};
    rs.ambientIntensity = 1;
    GameObject& sun = engine.CreateObject("sun");
    auto* light = sun.AddComponent<Light>();
    light->intensity = 0.5f;
    MakeCamera("cam", {0, 0, 0});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& shape = MakeObject(c.what, c.mesh, {0, c.y, 5}, {1, 1, 1, 1}, /*unlit=*/false);
        sun.transform().localRotation = Identity();  // from behind the camera onto the near side
        auto lit = Capture().AtFraction(0.5f, 0.52f);
        // A bound rather than an exact value, since a sloping side gets less light than the box's
        // 191. The cone's side leans by 1.5 in 3, which gives a factor of about 0.89 and 255 *
        // (0.25 + 0.5 * 0.89) = 178.
        EXPECT_GT(lit.r, 150) << lit;
        sun.transform().localRotation = Euler(0, 180, 0);  // from beyond it: the near side in shade
        auto shaded = Capture().AtFraction(0.5f, 0.52f);
        EXPECT_TRUE(Near(shaded, 64, 64, 64, 6)) << shaded;
        // Taken out of the scene so that it doesn't stand in front of the next shape, which is put
        // in the same place.
        shape.gameObject().SetActive(false);
    }
}

// The near box's front is at 4.5 m, before the fog starts at 10, and keeps its white. The wall's
// front is at 99.5 m, past the end at 50, and turns wholly into the fog's colour. Both are unlit,
// so fog can't depend on lighting.
TEST_F(SceneRenderTest, distance_fog_blends_far_objects_into_the_fog_colour) {
    MakeCamera("cam", {0, 0, 0});
    MakeObject("near", Mesh::Box({1, 1, 1}), {-1.5f, 0, 5}, {1, 1, 1, 1});
    MakeObject("far", Mesh::Box({200, 200, 1}), {0, 0, 100}, {1, 1, 1, 1});
    auto& rs = engine.Service<RenderSettings>();
    rs.fog = true;
    rs.fogColor = {0, 0, 1, 1};
    rs.fogStart = 10;
    rs.fogEnd = 50;
    Frame f = Capture();
    EXPECT_TRUE(Near(f.AtFraction(0.62f, 0.5f), 0, 0, 255)) << f.AtFraction(0.62f, 0.5f);
    // At 4.5 m half the width is about 4.6 m, so the box from x = -2 to -1 covers roughly 0.28 to
    // 0.39 of the screen and this sample falls on it.
    EXPECT_TRUE(Near(f.AtFraction(0.354f, 0.5f), 255, 255, 255)) << f.AtFraction(0.354f, 0.5f);
    rs.fog = false;
    EXPECT_TRUE(Near(Capture().AtFraction(0.62f, 0.5f), 255, 255, 255));
}

// The version is the renderer's only sign that contents changed. Each half edits the data, checks
// that the picture stays as it was, then raises the version and checks that it changes.
TEST_F(SceneRenderTest, meshes_and_textures_upload_again_only_when_their_version_changes) {
    MakeCamera("cam", {0, 0, 0});
    auto& quad = MakeObject("quad", Mesh::Box({4, 4, 1}), {0, 0, 5});
    auto texture = Texture::Solid("tex", {1, 0, 0, 1});
    quad.material->texture = texture;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0));

    for (int y = 0; y < texture->height; ++y)
        for (int x = 0; x < texture->width; ++x) texture->SetPixel(x, y, {0, 0, 1, 1});
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0)) << "uploaded once";
    ++texture->version;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 255));

    auto& mesh = *quad.mesh;
    // One colour for each vertex, as the mesh needs. Black vertices multiply the blue texture to
    // black, so the new upload can't be mistaken for the old picture.
    mesh.colors.assign(mesh.positions.size(), {0, 0, 0, 1});
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 255));
    ++mesh.version;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 0));
}

// Fifty boxes in ten columns and five rows go out as a single draw call, which needs both the mesh
// and the material to be the same shared object.
TEST_F(SceneRenderTest, renderers_sharing_a_mesh_and_material_are_drawn_in_one_batch) {
    MakeCamera("cam", {0, 0, 0});
    auto mesh = Mesh::Box({0.5f, 0.5f, 0.5f});
    auto material = std::make_shared<Material>();
    material->unlit = true;
    for (int i = 0; i < 50; ++i) {
        auto& r = MakeObject("tree" + std::to_string(i), mesh, {float(i % 10) - 4.5f, float(i / 10) - 2, 12});
        // Replaces the material MakeObject has just made; with fifty separate materials the boxes
        // couldn't be drawn together.
        r.material = material;
    }
    Frame f = Capture();
    EXPECT_EQ(backend->drawCalls(), 1);
    EXPECT_GT(f.CountBright(0, 0, f.width, f.height), 50 * 150);  // every box, about 13 px square
    // The first and last boxes are also looked up by position, at their near faces (12 - 0.25 =
    // 11.75), to show that each instance gets its own transform. Screen points count y from the
    // bottom and frame rows from the top, hence the flip.
    Vec3 first = engine.Find("cam")->GetComponent<Camera>()->WorldToScreenPoint({-4.5f, -2, 11.75f});
    Vec3 last = engine.Find("cam")->GetComponent<Camera>()->WorldToScreenPoint({4.5f, 2, 11.75f});
    EXPECT_GT(Frame::Brightness(f.At(int(first.x), f.height - 1 - int(first.y))), 200);
    EXPECT_GT(Frame::Brightness(f.At(int(last.x), f.height - 1 - int(last.y))), 200);
}

// Half of blue over half of red gives 0.5 * 255 = 128 in each. That needs the red box to be in the
// frame before the glass is blended over it.
TEST_F(SceneRenderTest, transparent_materials_blend_over_what_is_behind) {
    MakeCamera("cam", {0, 0, 0});
    MakeObject("back", Mesh::Box({10, 10, 1}), {0, 0, 10}, {1, 0, 0, 1});
    auto& glass = MakeObject("glass", Mesh::Box({10, 10, 1}), {0, 0, 5}, {0, 0, 1, 0.5f});
    // The alpha of 0.5 is in the material's colour already; this flag is what asks for blending.
    glass.material->transparent = true;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 128, 0, 128, 3));
}

TEST_F(SceneRenderTest, a_mesh_with_an_index_past_its_vertices_is_skipped_and_logged) {
    MakeCamera("cam", {0, 0, 0});
    auto bad = Mesh::Box({4, 4, 1});
    bad->name = "broken";
    // Three indices are added, so the count still makes whole triangles and 9999 is the one thing
    // wrong. The box's own triangles are valid, yet the whole mesh is left out and the middle
    // stays black.
    bad->indices.push_back(9999);
    bad->indices.push_back(0);
    bad->indices.push_back(1);
    MakeObject("bad", bad, {0, 0, 5});
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 0));
    EXPECT_TRUE(engine.log().Contains("broken", LogLevel::Error));
}

// The distance of 10 lies between the two positions tried, 6 and 14. The models differ in vertex
// colour alone, so the colour of the pixel tells which one was drawn.
TEST_F(SceneRenderTest, a_renderer_draws_its_simpler_model_beyond_its_lod_distance) {
    MakeCamera("cam", {0, 0, 0});
    auto& r = MakeObject("tree", Mesh::Box({2, 2, 2}, {0, 1, 0, 1}), {0, 0, 6});
    r.lodMesh = Mesh::Box({2, 2, 2}, {1, 0, 0, 1});
    r.lodDistance = 10;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 255, 0)) << "near: the full model";
    r.transform().localPosition = {0, 0, 14};
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0)) << "far: the simpler one";
    r.lodDistance = 0;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 255, 0)) << "no distance: always the full model";
}

// The middle brick stands straight behind the near box. Whatever order the batches go in, the
// depth test has to keep the blue box in front, and the nine bricks have to remain one batch: two
// calls in all.
TEST_F(SceneRenderTest, batches_drawn_nearest_first_still_show_the_nearest_surface) {
    MakeCamera("cam", {0, 0, 0});
    // A far wall made of many small boxes in one batch, and a near box of another batch in front.
    auto brick = Mesh::Box({0.5f, 0.5f, 0.5f});
    auto red = std::make_shared<Material>();
    red->unlit = true;
    red->color = {1, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        MakeObject("brick" + std::to_string(i), brick, {float(i % 3) - 1, float(i / 3) - 1, 20}).material = red;
    MakeObject("near", Mesh::Box({1, 1, 1}), {0, 0, 5}, {0, 0, 1, 1});
    Frame f = Capture();
    EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.5f), 0, 0, 255)) << "the near box covers the wall's middle";
    EXPECT_EQ(backend->drawCalls(), 2);
}

// From 60 m the box is about 5 pixels across, so each pixel spans some 12 of the 64 stripes.
// Averaged, they come to half of white, 128; without smaller levels a pixel would take its colour
// from one or two texels.
TEST_F(SceneRenderTest, a_smooth_texture_seen_from_far_off_averages_its_fine_detail) {
    MakeCamera("cam", {0, 0, 0});
    // Stripes one texel wide, on a box a few pixels across: the smaller mipmap levels are grey.
    auto stripes = std::make_shared<Texture>();
    stripes->name = "stripes";
    stripes->width = stripes->height = 64;
    stripes->pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) stripes->SetPixel(x, y, x % 2 ? Color::White() : Color::Black());
    auto& box = MakeObject("far", Mesh::Box({1, 1, 1}), {0, 0, 60});
    box.material->texture = stripes;
    auto c = Capture().AtFraction(0.5f, 0.5f);
    EXPECT_TRUE(Near(c, 128, 128, 128, 40)) << c;
    stripes->smooth = false;
    // The filtering setting goes to the driver with the texture, so it too is announced by a
    // version change.
    ++stripes->version;
    auto sharp = Capture().AtFraction(0.5f, 0.5f);
    // Which texel the middle pixel hits depends on rounding, so black and white are both accepted;
    // only a blend fails.
    EXPECT_TRUE(Frame::Brightness(sharp) < 30 || Frame::Brightness(sharp) > 225) << "unfiltered: a texel " << sharp;
}

// Checks culling within a single mesh: the whole ground is one object in view, so leaving
// triangles out means splitting it into parts with bounds of their own.
TEST_F(SceneRenderTest, a_large_ground_is_drawn_only_in_the_parts_the_camera_sees) {
    // A 200 m x 200 m grid of 2 x 100 x 100 triangles, seen from its middle looking one way.
    auto ground = std::make_shared<Mesh>();
    for (int z = 0; z <= 100; ++z)
        for (int x = 0; x <= 100; ++x) ground->positions.push_back({float(x) * 2 - 100, 0, float(z) * 2 - 100});
    for (int z = 0; z < 100; ++z)
        for (int x = 0; x < 100; ++x) {
            // Each row has 101 vertices for its 100 cells, so i + 101 is the vertex one row
            // further in z. Both triangles wind so that they face up; the other way round the
            // ground couldn't be seen from above.
            auto i = std::uint32_t(z * 101 + x);
            ground->indices.insert(ground->indices.end(), {i, i + 101, i + 1, i + 1, i + 101, i + 102});
        }
    ground->RecalculateNormals();
    MakeCamera("cam", {0, 2, 0}, Euler(20, 0, 0));
    MakeObject("ground", ground, {0, 0, 0}, {0, 1, 0, 1});
    Frame f = Capture();
    EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.9f), 0, 255, 0)) << "the ground in front is drawn";
    EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.05f), 0, 0, 0)) << "the sky above it is not";
    // The upper bound, 13,333 of 20,000 triangles, shows that parts were left out; the lower one
    // guards against passing with next to nothing drawn.
    EXPECT_LT(backend->lastFrame().triangles, 20000 * 2 / 3) << "the parts behind the camera are left out";
    EXPECT_GT(backend->lastFrame().triangles, 1000);
}

// Follows the life of data given up after upload: the arrays are emptied, drawing goes on from the
// driver's copy, and a later version change needs `regenerate` to fill them again.
TEST_F(SceneRenderTest, a_mesh_and_a_texture_freed_after_upload_still_draw_and_come_back_when_changed) {
    MakeCamera("cam", {0, 0, 0});
    auto& quad = MakeObject("quad", Mesh::Box({4, 4, 1}), {0, 0, 5});
    auto texture = Texture::Solid("tex", {1, 0, 0, 1}, 8, 8);
    texture->readable = false;
    texture->mipmaps = false;  // smooth, one level: must still be a complete texture
    quad.material->texture = texture;
    Mesh& mesh = *quad.mesh;
    mesh.readable = false;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0));
    EXPECT_TRUE(mesh.freed && mesh.positions.empty() && mesh.colors.empty());
    EXPECT_TRUE(texture->freed && texture->pixels.empty());
    // The size outlives the pixels, since the painter set below reads it to make a picture that
    // fits.
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(texture->height, 8);
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0)) << "drawn from the renderer's copies";

    // Changed: a texture that can paint itself again is uploaded anew and freed again.
    int painted = 0;
    // Runs inside Capture, when the renderer finds a new version and no pixels. It captures the
    // counter by reference, so the counter has to outlive the texture's last frame here.
    texture->regenerate = [&painted](Texture& t) {
        ++painted;
        t.pixels = Texture::Solid("again", {0, 0, 1, 1}, t.width, t.height)->pixels;
    };
    ++texture->version;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 255));
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(texture->pixels.empty());

    // A mesh that cannot be made again is reported, not drawn from nothing.
    mesh.name = "gone";
    // No `regenerate` is set on the mesh yet. The old copy no longer matches the version, so
    // nothing is drawn from it and an error names the mesh.
    ++mesh.version;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 0));
    EXPECT_TRUE(engine.log().Contains("gone", LogLevel::Error));
    // Given something to remake it from, it draws again.
    mesh.regenerate = [](Mesh& m) { m.TakeArrays(*Mesh::Box({4, 4, 1})); };
    // Raised once more, so the next frame asks for the arrays again and this time finds a way to
    // make them. The box comes out blue because the repainted texture is still on it.
    ++mesh.version;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 0, 255));
}

// The painter must not run when the texture is made or assigned, must run at the first draw, and
// must not run again on the second.
TEST_F(SceneRenderTest, a_deferred_texture_is_painted_once_when_first_drawn_and_only_at_its_size) {
    MakeCamera("cam", {0, 0, 0});
    int painted = 0;
    auto green = Texture::Deferred("later", 8, 8, [&painted] {
        ++painted;
        return Texture::Solid("later", {0, 1, 0, 1}, 8, 8);
    });
    auto& quad = MakeObject("quad", Mesh::Box({4, 4, 1}), {0, 0, 5});
    quad.material->texture = green;
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(green->pixels.empty());
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 255, 0));
    Capture();
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(green->pixels.empty()) << "freed again once uploaded";

    // A painter that makes another size is reported, not read past its end.
    auto wrong = Texture::Deferred("wrong", 8, 8, [] { return Texture::Solid("wrong", {1, 0, 0, 1}, 4, 4); });
    // The texture promises 8 x 8 texels, 256 bytes in colour and alpha, but the painter returns 4
    // x 4, which is 64. Uploading at the promised size would read past the end, so the texture is
    // dropped and the plain white box remains.
    quad.material->texture = wrong;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 255, 255)) << "drawn white";
    EXPECT_TRUE(engine.log().Contains("wrong", LogLevel::Error));
}

// If rows were taken to start on four-byte words, the second row would be read from byte 8 instead
// of 6 and its columns would shift. That is why the texture has two rows and both are sampled.
TEST_F(SceneRenderTest, a_grey_texture_of_an_odd_width_is_drawn_from_grey_and_alpha_as_painted) {
    MakeCamera("cam", {0, 0, 0});
    // Three texels wide: a grey-and-alpha row is six bytes, not a whole number of words.
    auto stripe = Texture::Solid("stripe", Color::Black(), 3, 2);
    stripe->SetPixel(1, 0, Color::White());
    stripe->SetPixel(1, 1, Color::White());
    stripe->smooth = false;
    stripe->storage = Texture::Storage::GreyAlpha;
    auto& quad = MakeObject("quad", Mesh::Box({3, 3, 1}), {0, 0, 4});
    quad.material->texture = stripe;
    Frame f = Capture();
    for (float y : {0.35f, 0.65f}) {
        EXPECT_TRUE(Near(f.AtFraction(0.5f, y), 255, 255, 255)) << "middle column at " << y;
        // The box's front is 3.5 m away, where half the width is about 3.6 m, so 0.12 to the left
        // is some 0.86 m: inside the left column, which runs from 0.5 to 1.5 m.
        EXPECT_TRUE(Near(f.AtFraction(0.5f - 0.12f, y), 0, 0, 0)) << "left column at " << y;
    }
}

// Puts the four pairings of lit and textured side by side in one frame, so a value set for one
// shader but not for another shows as a wrong colour. Lit boxes expect 0.75 * 255 = 191, unlit
// ones the full 255.
TEST_F(SceneRenderTest, lit_unlit_textured_and_plain_materials_each_shade_as_their_own_in_one_frame) {
    // Each kind of material has its own shader; every one must get the camera, the light and the fog.
    Camera& cam = MakeCamera("cam", {0, 0, 0});
    cam.cullingMask = ~(1u << 5);
    auto& rs = engine.Service<RenderSettings>();
    rs.ambientLight = {0.25f, 0.25f, 0.25f, 1};
    rs.ambientIntensity = 1;
    rs.fog = true;
    rs.fogColor = {0, 0, 1, 1};
    rs.fogStart = 40;
    rs.fogEnd = 60;
    auto* sun = engine.CreateObject("sun").AddComponent<Light>();  // along +z, onto the faces seen
    sun->color = {1, 1, 1, 1};
    sun->intensity = 0.5f;
    auto red = Texture::Solid("red", {1, 0, 0, 1});
    struct Case {
        const char* what;
        bool textured, unlit;
        float x;
        int r, g, b;
    } cases[] = {{"lit, textured", true, false, -3, 191, 0, 0},
                 {"lit, plain", false, false, -1, 191, 191, 191},
                 {"unlit, textured", true, true, 1, 255, 0, 0},
                 {"unlit, plain", false, true, 3, 255, 255, 255}};
    for (const auto& c : cases) {
        auto& box = MakeObject(c.what, Mesh::Box({1.5f, 1.5f, 1}), {c.x, 0, 8}, {1, 1, 1, 1}, c.unlit);
        if (c.textured) box.material->texture = red;
    }
    // Its front at 79.5 m is past the fog's end at 60. The check looks at it along x = 0, through
    // the half-metre gap between the two middle boxes.
    MakeObject("fogged", Mesh::Box({40, 4, 1}), {0, 4, 80}, {1, 1, 1, 1}, /*unlit=*/false);
    // A second camera drawn over the first: the same shader must take its view and eye, not the first's.
    Camera& second = MakeCamera("second", {0, 0, 100});
    second.depth = 1;
    second.clearFlags = CameraClear::DepthOnly;
    second.cullingMask = 1u << 5;
    // Stands 7.5 m from the second camera, before the fog starts, but 107.5 m from the first. If
    // the shader kept the first camera's eye, the marker would come out in the fog's blue. On
    // screen it lies below the row of boxes.
    auto& marker = MakeObject("marker", Mesh::Box({1, 1, 1}), {0, -1.5f, 108}, {1, 1, 1, 1});
    marker.material->texture = red;  // textured and unlit, as one seen by the first camera
    marker.gameObject().layer = 5;

    Frame f = Capture();
    // Finds the pixel that shows a world point through the given camera, turning y round because
    // frame rows count from the top.
    auto at = [&](Camera& c, Vec3 p) {
        Vec3 s = c.WorldToScreenPoint(p);
        return f.At(int(s.x), f.height - 1 - int(s.y));
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(at(cam, {c.x, 0, 7.5f}), c.r, c.g, c.b, 6)) << c.what;
    EXPECT_TRUE(Near(at(cam, {0, 4, 79.5f}), 0, 0, 255)) << "past the fog's end";
    EXPECT_TRUE(Near(at(second, {0, -1.5f, 107.5f}), 255, 0, 0, 6)) << "the second camera's own view and eye";
}

// Where a ring shrinks to a point, one triangle of each side has no area. With 8 sides and two
// poles that makes 16 triangles, which the renderer must leave out without opening holes.
TEST_F(SceneRenderTest, a_sphere_is_drawn_whole_without_the_empty_triangles_where_its_rings_meet_at_the_poles) {
    MakeCamera("cam", {0, 0, 0});
    auto sphere = Mesh::Sphere(1, 8, {1, 1, 1, 1});
    size_t all = sphere->indices.size() / 3;
    MakeObject("ball", sphere, {0, 0, 4});
    Frame f = Capture();
    EXPECT_EQ(backend->lastFrame().triangles, long(all - 2 * 8)) << "one empty triangle a side at each pole";
    // The upper and lower samples are within the ball's outline, towards the poles where triangles
    // were dropped.
    for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.5f, 0.35f}, {0.5f, 0.65f}})
        EXPECT_TRUE(Near(f.AtFraction(fx, fy), 255, 255, 255)) << fx << ", " << fy;
}

TEST_F(SceneRenderTest, a_world_drawn_at_a_lower_resolution_fills_the_screen_under_a_sharp_ui) {
    MakeCamera("cam", {0, 0, 0});
    MakeObject("wall", Mesh::Box({200, 200, 1}), {0, 0, 50}, {1, 0, 0, 1});
    MakeObject("near", Mesh::Box({2, 2, 1}), {0, 0, 5}, {0, 1, 0, 1});
    // A bar 5 pixels wide (canvas units are twice the window's pixels here) across the box's edge.
    GameObject& canvas = ui::MakeCanvas(engine, "hud").gameObject();
    ui::MakeImage(canvas, "bar", {0.5f, 0.5f}, {-200, 0}, {10, 200}, {1, 1, 1, 1});
    auto& rs = engine.Service<RenderSettings>();
    auto mixed = [](const Frame& f, int y) {  // pixels neither the wall's red nor the box's green
        int n = 0;
        for (int x = 0; x < f.width; ++x)
            if (auto c = f.At(x, y); c.r > 40 && c.r < 215 && c.g > 40 && c.g < 215) ++n;
        return n;
    };
    Frame full = Capture();
    rs.resolutionScale = 0.5f;
    rs.upscale = RenderSettings::Upscale::Smooth;
    Frame half = Capture();
    ASSERT_EQ(half.width, full.width);
    ASSERT_EQ(half.height, full.height);
    int row = half.height / 2 + 30;  // below the bar
    EXPECT_EQ(mixed(full, row), 0);
    EXPECT_GT(mixed(half, row), 0) << "the box's edges are scaled up from fewer pixels";
    for (auto [fx, fy, r, g] : {std::tuple{0.5f, 0.5f, 0, 255}, {0.05f, 0.05f, 255, 0}, {0.95f, 0.95f, 255, 0}})
        EXPECT_TRUE(Near(half.AtFraction(fx, fy), r, g, 0)) << fx << ", " << fy << ": the nearest surface, screen-wide";
    // The bar is drawn at the screen's own pixels: five white columns, no blend at its sides.
    int y = half.height / 2, white = 0;
    for (int x = half.width / 2 - 130; x < half.width / 2 - 80; ++x) {  // the bar at 215 to 220, the box from 250
        auto c = half.At(x, y);
        if (Near(c, 255, 255, 255, 8)) ++white;
        else EXPECT_TRUE(Near(c, 255, 0, 0, 8)) << "x " << x << ": " << c;
    }
    EXPECT_EQ(white, 5);
}

TEST_F(SceneRenderTest, the_automatic_world_scale_draws_a_screen_within_1280_by_720_at_every_pixel) {
    MakeCamera("cam", {0, 0, 0});
    MakeObject("wall", Mesh::Box({200, 200, 1}), {0, 0, 50}, {1, 0, 0, 1});
    MakeObject("near", Mesh::Sphere(1.3f, 24, {0, 1, 0, 1}), {0, 0, 5});
    auto& rs = engine.Service<RenderSettings>();
    rs.resolutionScale = 1;
    Frame full = Capture();
    rs.resolutionScale = RenderSettings::kAutomaticScale;
    for (auto upscale : {RenderSettings::Upscale::Automatic, RenderSettings::Upscale::Smooth}) {
        SCOPED_TRACE(int(upscale));
        rs.upscale = upscale;
        Frame automatic = Capture();
        ASSERT_EQ(automatic.width, full.width);
        ASSERT_LE(std::max(full.width, full.height), RenderSettings::kAutomaticLongSide);
        EXPECT_TRUE(automatic.rgba == full.rgba) << "the screen fits in 1280 x 720: nothing to scale";
    }
}

namespace {
/// A window larger than the automatic world scale's 1280 x 720.
struct LargeWindowRenderTest : SceneRenderTest {
    static constexpr int kLargeWidth = 1600, kLargeHeight = 900;
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped()) return;
        backend.reset();
        backend = std::make_unique<SdlBackend>(kLargeWidth, kLargeHeight);
        ASSERT_TRUE(backend->Init(engine)) << "the window did not open; see the log";
    }
};
}  // namespace

TEST_F(LargeWindowRenderTest, a_screen_past_the_automatic_scale_has_no_depth_buffer_and_still_hides_what_is_behind) {
    EXPECT_FALSE(backend->windowHasDepth()) << "its world is drawn into a framebuffer of its own";
    MakeCamera("cam", {0, 0, 0});
    // Made far one first, so only the depth test keeps the near box in front.
    MakeObject("wall", Mesh::Box({200, 200, 1}), {0, 0, 50}, {1, 0, 0, 1});
    MakeObject("near", Mesh::Box({2, 2, 1}), {0, 0, 5}, {0, 1, 0, 1});
    Frame plain;  // a scene that made no render settings
    std::string error;
    ASSERT_TRUE(backend->CaptureWindowFrame(engine, plain.rgba, plain.width, plain.height, error)) << error;
    auto& rs = engine.Service<RenderSettings>();
    for (float scale : {RenderSettings::kAutomaticScale, 1.0f}) {  // 1: the world at every pixel of the window
        SCOPED_TRACE(scale);
        rs.resolutionScale = scale;
        Frame f;
        ASSERT_TRUE(backend->CaptureWindowFrame(engine, f.rgba, f.width, f.height, error)) << error;
        if (f.width != kLargeWidth) GTEST_SKIP() << "the display gave a window of " << f.width << " pixels";
        EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.5f), 0, 255, 0)) << "the near box in front of the wall";
        EXPECT_TRUE(Near(f.AtFraction(0.1f, 0.1f), 255, 0, 0)) << "the wall round it";
        if (scale == 1.0f) {
            EXPECT_TRUE(f.rgba == plain.rgba) << "the world at every pixel either way";
        }
    }
}

TEST_F(SceneRenderTest, a_screen_the_automatic_scale_draws_at_every_pixel_keeps_the_window_depth_buffer) {
    EXPECT_TRUE(backend->windowHasDepth());
    MakeCamera("cam", {0, 0, 0});
    MakeObject("wall", Mesh::Box({200, 200, 1}), {0, 0, 50}, {1, 0, 0, 1});
    MakeObject("near", Mesh::Box({2, 2, 1}), {0, 0, 5}, {0, 1, 0, 1});
    Frame f;
    std::string error;
    ASSERT_TRUE(backend->CaptureWindowFrame(engine, f.rgba, f.width, f.height, error)) << error;
    EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.5f), 0, 255, 0)) << "the near box in front of the wall";
}

TEST_F(SceneRenderTest, on_a_software_rasteriser_the_automatic_upscale_takes_the_nearest_pixel) {
    MakeCamera("cam", {0, 0, 0});
    MakeObject("wall", Mesh::Box({200, 200, 1}), {0, 0, 50}, {1, 0, 0, 1});
    MakeObject("near", Mesh::Box({2, 2, 1}), {0, 0, 5}, {0, 1, 0, 1});
    auto& rs = engine.Service<RenderSettings>();
    rs.resolutionScale = 0.5f;
    auto blends = [](const Frame& f) {  // pixels neither the wall's red nor the box's green
        int n = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (auto c = f.At(x, y); c.r > 40 && c.r < 215 && c.g > 40 && c.g < 215) ++n;
        return n;
    };
    struct Row {
        RenderSettings::Upscale upscale;
        bool blended;
    } rows[] = {{RenderSettings::Upscale::Automatic, false},  // llvmpipe under Xvfb
                {RenderSettings::Upscale::Sharp, false},
                {RenderSettings::Upscale::Smooth, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.upscale));
        rs.upscale = row.upscale;
        Frame f = Capture();
        EXPECT_EQ(blends(f) > 0, row.blended);
        EXPECT_TRUE(Near(f.AtFraction(0.5f, 0.5f), 0, 255, 0)) << "the box, scaled up";
    }
}

// Both models start out empty, with the means to be made. The two counters show when that happens:
// not while the object is out of view, once for the model that is drawn, and not again while its
// copy is with the driver.
TEST_F(SceneRenderTest, a_mesh_freed_before_it_was_ever_drawn_is_made_again_only_once_in_view) {
    MakeCamera("cam", {0, 0, 0});
    int madeNear = 0, madeFar = 0;
    // The colour is captured by value because the mesh keeps the function after this call returns;
    // the counter is captured by reference and belongs to the test.
    auto madeOnDemand = [](Color c, int& made) {
        auto mesh = Mesh::Box({2, 2, 2}, c);
        mesh->readable = false;
        mesh->regenerate = [c, &made](Mesh& m) {
            ++made;
            m.TakeArrays(*Mesh::Box({2, 2, 2}, c));
        };
        // Gives up the arrays before any upload. The bounds have to survive this, since culling
        // needs them while there are no vertices to work them out from: half of 2 in each
        // direction gives a radius of sqrt(3).
        mesh->FreeArraysIfUnread();
        return mesh;
    };
    auto& r = MakeObject("patch", madeOnDemand({0, 1, 0, 1}, madeNear), {0, 0, -6});
    r.lodMesh = madeOnDemand({1, 0, 0, 1}, madeFar);
    r.lodDistance = 10;
    EXPECT_TRUE(r.mesh->freed && r.mesh->positions.empty());
    EXPECT_NEAR(r.mesh->boundsRadius, std::sqrt(3.0f), 1e-5f) << "its bounds are kept";

    Capture();
    EXPECT_EQ(madeNear, 0) << "behind the camera: culled by the bounds it was freed with, not made";
    EXPECT_EQ(madeFar, 0);
    r.transform().localPosition = {0, 0, 6};
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 255, 0));
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 255, 0)) << "drawn from the driver's copy";
    EXPECT_EQ(madeNear, 1);
    EXPECT_EQ(madeFar, 0) << "the simpler model is made only when it is drawn";
    EXPECT_TRUE(r.mesh->positions.empty()) << "freed again once uploaded";
    // At 14 m, past the distance of 10, the simpler model is needed for the first time and is made
    // now; the full one isn't made again.
    r.transform().localPosition = {0, 0, 14};
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0));
    EXPECT_EQ(madeFar, 1);
    EXPECT_EQ(madeNear, 1);
}

// Unlike the case above, the simpler model here still has its arrays at the first frame and no way
// to be remade. It must be uploaded before they are freed, even though the full model is the one
// drawn at 6 m.
TEST_F(SceneRenderTest, a_drawn_only_simpler_model_goes_to_the_driver_before_it_is_drawn_and_draws_from_there) {
    MakeCamera("cam", {0, 0, 0});
    auto& r = MakeObject("rock", Mesh::Box({2, 2, 2}, {0, 1, 0, 1}), {0, 0, 6});
    r.lodMesh = Mesh::Box({2, 2, 2}, {1, 0, 0, 1});
    r.lodMesh->readable = false;  // and nothing to make it again: the driver's copy is the only one
    r.lodDistance = 10;
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 0, 255, 0));
    EXPECT_TRUE(r.lodMesh->freed && r.lodMesh->positions.empty()) << "its arrays are given up though not drawn";
    r.transform().localPosition = {0, 0, 14};
    EXPECT_TRUE(Near(Capture().AtFraction(0.5f, 0.5f), 255, 0, 0));
    // A simpler model freed without an upload would be reported as an error on the second capture,
    // so the log is checked as well as the colour.
    EXPECT_FALSE(engine.log().Contains("not drawn", LogLevel::Error));
}

// Draws each mesh twice, first with few enough vertices for 16-bit indices and then padded to
// 70,000, more than the 65,536 they can address. The triangles are the same, so the frames have to
// match exactly.
TEST_F(SceneRenderTest, meshes_draw_the_same_with_16_bit_indices_as_with_32_bit_ones) {
    // Vertices nothing uses push a mesh past 16-bit indices without changing what it draws.
    auto padded = [](MeshPtr m) {
        // Works on a copy, so the narrow mesh stays as it was. The padding repeats the last
        // vertex, which leaves the bounds alone, and the three arrays grow together to keep one
        // entry per vertex.
        auto copy = std::make_shared<Mesh>(*m);
        copy->positions.resize(70000, copy->positions.back());
        copy->normals.resize(70000, copy->normals.back());
        copy->colors.resize(70000, copy->colors.back());
        return copy;
    };
    // A ground of more than 8,192 triangles is drawn in chunks, which start part way into the indices.
    auto ground = std::make_shared<Mesh>();
    for (int z = 0; z <= 100; ++z)
        for (int x = 0; x <= 100; ++x) {
            ground->positions.push_back({float(x) * 2 - 100, 0, float(z) * 2 - 100});
            // The colours repeat every 7 vertices one way and every 5 the other, so a chunk drawn
            // from the wrong place in the indices would change the picture. Index n begins at byte
            // 2n in the narrow form and 4n in the wide one.
            ground->colors.push_back({float(x % 7) / 6, float(z % 5) / 4, 0.5f, 1});
        }
    for (int z = 0; z < 100; ++z)
        for (int x = 0; x < 100; ++x) {
            auto i = std::uint32_t(z * 101 + x);
            ground->indices.insert(ground->indices.end(), {i, i + 101, i + 1, i + 1, i + 101, i + 102});
        }
    ground->RecalculateNormals();
    struct Case {
        const char* what;
        MeshPtr mesh;
        Vec3 at;
    } cases[] = {{"a sphere", Mesh::Sphere(2, 16, {0.2f, 0.6f, 1, 1}), {0, 0, 6}},
                 {"a chunked ground", ground, {0, -2, 0}}};
    MakeCamera("cam", {0, 0, 0}, Euler(15, 0, 0));
    auto& r = MakeObject("thing", nullptr, {0, 0, 0}, Color::White(), false);
    engine.CreateObject("sun").AddComponent<Light>();
    for (const auto& c : cases) {
        r.transform().localPosition = c.at;
        r.mesh = c.mesh;
        Frame narrow = Capture();
        r.mesh = padded(c.mesh);
        Frame wide = Capture();
        // Makes sure there is something in the picture; two empty frames would be equal too.
        EXPECT_GT(narrow.CountBright(0, 0, narrow.width, narrow.height, 20), 1000) << c.what;
        EXPECT_TRUE(narrow.rgba == wide.rgba) << c.what;
    }
}
