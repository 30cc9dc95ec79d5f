// Far objects drawn as billboards: the renderer's picture of a mesh shows that mesh (silhouette,
// colours, light from the sun where it stands), it is used only beyond the distance and only as far
// as a zoomed view makes things look, and it is drawn again when the material's texture changes.
#include "WindowFixture.h"
#include "platform/Render.h"

using namespace platform;
using testing_support::Frame;
using testing_support::Near;

namespace {

struct BillboardRenderTest : testing_support::WindowTest {
    Camera* camera = nullptr;
    GameObject* sun = nullptr;
    MeshRenderer* object = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        GameObject& cam = engine.CreateObject("cam");
        camera = cam.AddComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = Color::Black();
        camera->fieldOfView = 20;
        sun = &engine.CreateObject("sun");
        sun->AddComponent<Light>()->color = Color::White();
        auto& rs = engine.Service<RenderSettings>();
        rs.ambientLight = {0.3f, 0.3f, 0.3f, 1};
        rs.detailFieldOfView = 20;
        GameObject& o = engine.CreateObject("tree");
        o.transform().localPosition = {0, -3, 40};
        object = o.AddComponent<MeshRenderer>();
        object->mesh = Tree();
        object->material = std::make_shared<Material>();
        RunFrames(1);  // the light is found from the first full frame on
    }

    /// An upright shape that is not the same mirrored: a grey trunk, a wide green crown to its -x
    /// side, a small red one on top to the +x side, and a blue arm sticking out to +x.
    static MeshPtr Tree() {
        auto m = std::make_shared<Mesh>();
        m->Append(*Mesh::Cylinder(0.3f, 3, 8, {0.6f, 0.6f, 0.6f, 1}), TRS({0, 0, 0}, Identity(), Vec3(1)));
        m->Append(*Mesh::Sphere(2, 12, {0.1f, 0.8f, 0.2f, 1}), TRS({-0.8f, 4, 0}, Identity(), Vec3(1)));
        m->Append(*Mesh::Sphere(1, 10, {0.9f, 0.1f, 0.1f, 1}), TRS({0.6f, 6.5f, 0}, Identity(), Vec3(1)));
        m->Append(*Mesh::Box({2.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.9f, 1}), TRS({1.4f, 1.8f, 0}, Identity(), Vec3(1)));
        return m;
    }

    /// A picture is drawn on its outline, a fan of at most six triangles (two: the whole quad).
    static bool IsPicture(long triangles) { return triangles >= 2 && triangles <= 6; }

    struct Counts {
        long pixels = 0;  ///< not background
        long r = 0, g = 0, b = 0;
        double x = 0, y = 0;  ///< mean position of the covered pixels
    };
    static Counts Count(const Frame& f) {
        Counts c;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                auto p = f.At(x, y);
                if (p.r + p.g + p.b < 12) continue;
                ++c.pixels;
                c.r += p.r, c.g += p.g, c.b += p.b;
                c.x += x, c.y += y;
            }
        if (c.pixels) c.x /= double(c.pixels), c.y /= double(c.pixels);
        return c;
    }
    /// Share of pixels whose colour differs by more than `by` (sum over channels).
    static double Differing(const Frame& a, const Frame& b, int by = 60) {
        long n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                auto p = a.At(x, y), q = b.At(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > by) ++n;
            }
        return double(n) / double(std::max(1L, Count(a).pixels));
    }
};

}  // namespace

TEST_F(BillboardRenderTest, beyond_its_distance_an_object_is_its_picture_and_looks_as_its_model) {
    struct Case {
        const char* what;
        float sunYaw, sunPitch, turn;
    } cases[] = {{"sun behind the camera", 0, 30, 0},
                 {"sun from the right", -90, 20, 0},
                 {"sun from the left", 90, 20, 0},
                 {"sun from the left, seen from behind", 90, 20, 180}};
    for (const auto& c : cases) {
        sun->transform().localRotation = Euler(c.sunPitch, c.sunYaw, 0);
        object->transform().localRotation = Euler(0, c.turn, 0);
        object->billboardDistance = 0;
        Frame model = Capture();
        long modelTriangles = backend->lastFrame().triangles;
        object->billboardDistance = 30;
        Frame picture = Capture();
        EXPECT_TRUE(IsPicture(backend->lastFrame().triangles)) << c.what << ": " << backend->lastFrame().triangles;
        EXPECT_GT(modelTriangles, 200) << c.what;
        Counts m = Count(model), p = Count(picture);
        EXPECT_NEAR(double(p.pixels), double(m.pixels), 0.06 * double(m.pixels)) << c.what << ": same silhouette";
        EXPECT_NEAR(p.x, m.x, 2.0) << c.what;
        EXPECT_NEAR(p.y, m.y, 2.0) << c.what;
        for (auto [mine, theirs, name] : {std::tuple{p.r, m.r, "red"}, {p.g, m.g, "green"}, {p.b, m.b, "blue"}})
            EXPECT_NEAR(double(mine) / double(p.pixels), double(theirs) / double(m.pixels), 10.0)
                << c.what << ": mean " << name;
        EXPECT_LT(Differing(model, picture), 0.12) << c.what;
        SaveIfAsked(model, std::string("billboard-model-") + c.what);
        SaveIfAsked(picture, std::string("billboard-picture-") + c.what);
    }
}

TEST_F(BillboardRenderTest, the_model_is_drawn_within_the_distance_and_as_far_as_a_zoomed_view_makes_it_look) {
    struct Case {
        const char* what;
        float distance, fieldOfView;
        bool picture;
    } cases[] = {{"beyond", 30, 20, true},
                 {"within", 50, 20, false},
                 {"wider view, beyond", 30, 40, true},
                 {"zoomed in 2x: as if at 20 m", 30, 10.05f, false},
                 {"zoomed in a little", 30, 16, true}};
    for (const auto& c : cases) {
        object->billboardDistance = c.distance;
        camera->fieldOfView = c.fieldOfView;
        Capture();
        EXPECT_EQ(IsPicture(backend->lastFrame().triangles), c.picture)
            << c.what << ": " << backend->lastFrame().triangles;
    }
    // A far model has its own distance, and the picture wins beyond both.
    camera->fieldOfView = 20;
    object->lodMesh = Mesh::Box({2, 8, 2});
    object->lodDistance = 20;
    object->billboardDistance = 50;
    Capture();
    EXPECT_EQ(backend->lastFrame().triangles, 12) << "the far model";
    object->billboardDistance = 30;
    Capture();
    EXPECT_TRUE(IsPicture(backend->lastFrame().triangles)) << "the picture";
}

TEST_F(BillboardRenderTest, the_picture_follows_the_texture_and_takes_the_light_and_fog_where_it_stands) {
    object->material->texture = Texture::Solid("leaves", {1, 0.2f, 0.2f, 1});
    object->mesh = Mesh::Box({3, 6, 3}, Color::White());
    object->billboardDistance = 30;
    sun->transform().localRotation = Euler(0, 180, 0);  // from beyond it: ambient light only
    auto centre = [&] { return Capture().AtFraction(0.5f, 0.5f); };
    EXPECT_TRUE(Near(centre(), 77, 15, 15, 6)) << centre();
    int drawn = backend->picturesDrawn();
    EXPECT_GE(drawn, 1);

    // Another season: a new texture, or the same one painted again.
    object->material->texture = Texture::Solid("snowy leaves", {0.2f, 0.2f, 1, 1});
    EXPECT_TRUE(Near(centre(), 15, 15, 77, 6)) << centre();
    EXPECT_EQ(backend->picturesDrawn(), drawn + 1);
    auto& pixels = *object->material->texture;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) pixels.SetPixel(x, y, {0.2f, 1, 0.2f, 1});
    ++pixels.version;
    EXPECT_TRUE(Near(centre(), 15, 77, 15, 6)) << centre();
    EXPECT_EQ(backend->picturesDrawn(), drawn + 2);

    // Light, ambient and fog are the scene's: they change the picture's look without drawing it again.
    sun->transform().localRotation = Identity();
    EXPECT_TRUE(Near(centre(), 66, 255, 66, 8)) << centre();
    auto& rs = engine.Service<RenderSettings>();
    rs.fog = true;
    rs.fogColor = {1, 1, 0, 1};
    rs.fogStart = 10;
    rs.fogEnd = 20;
    EXPECT_TRUE(Near(centre(), 255, 255, 0, 8)) << centre();
    object->material->color = {0.5f, 0.5f, 0.5f, 1};
    rs.fog = false;
    EXPECT_TRUE(Near(centre(), 33, 166, 33, 8)) << centre() << ": the material's colour is put on where it is drawn";
    EXPECT_EQ(backend->picturesDrawn(), drawn + 2);
}

TEST_F(BillboardRenderTest, seen_from_behind_the_picture_is_the_mirrored_outline) {
    object->billboardDistance = 30;
    object->transform().localRotation = Euler(0, 180, 0);
    Counts front = Count(Capture());
    object->transform().localRotation = Identity();
    Counts back = Count(Capture());
    object->billboardDistance = 0;
    Counts model = Count(Capture());
    // The wide crown is on the tree's -x: on the left of the screen seen from its -z side (here), on
    // the right seen from +z.
    EXPECT_LT(back.x, front.x - 10);
    EXPECT_LT(back.x, kWidth / 2);
    EXPECT_NEAR(back.x, model.x, 2.0);
    EXPECT_NEAR(double(back.pixels), double(model.pixels), 0.06 * double(model.pixels));
}

TEST_F(BillboardRenderTest, the_picture_is_drawn_on_its_outline_and_on_the_whole_quad_once_small_on_screen) {
    object->billboardDistance = 30;
    Frame near = Capture();
    long outline = backend->lastFrame().triangles;
    EXPECT_TRUE(IsPicture(outline));
    EXPECT_GT(outline, 2) << "the empty corners are cut away";
    // Small on screen the picture is sampled from its smaller levels, whose texels reach further
    // than the outline holds: the whole quad is drawn, showing the same picture.
    object->transform().localPosition = {0, -20, 400};
    Frame far = Capture();
    EXPECT_EQ(backend->lastFrame().triangles, 2);
    EXPECT_GT(Count(far).pixels, 100);
    SaveIfAsked(near, "billboard-outline-near");
    SaveIfAsked(far, "billboard-outline-far");
}
