/*
 * Builds and edits triangle meshes on the CPU, does the camera's projection arithmetic and works
 * out the scale the world is drawn at. The shape builders fill parallel vertex arrays, where one
 * index addresses position, normal, colour and uv alike, and list triangles so that cross(b - a, c
 * - a) points outward. Edits to existing geometry raise the mesh's version, while freeing and
 * remaking the arrays leave it alone. The camera functions share one convention, +z forward with a
 * vertical field of view, so screen and world conversions undo each other.
 */
#include "platform/Render.h"

#include "platform/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

// ---------------------------------------------------------------- Mesh

void Mesh::RecalculateNormals() {
    // Starts from zero because each triangle adds its share. The unnormalised cross product is
    // twice the triangle's area long, so large triangles weigh more in a shared vertex's normal.
    // Every index must be below positions.size().
    normals.assign(positions.size(), Vec3(0));
    // Testing i + 2 skips one or two leftover indices at the end.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        normals[indices[i]] += n;
        normals[indices[i + 1]] += n;
        normals[indices[i + 2]] += n;
    }
    // A vertex used by no triangle, or whose contributions cancel, has no direction to normalise;
    // it gets straight up instead of NaN.
    for (auto& n : normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
    ++version;
}

void Mesh::Append(const Mesh& other, const Mat4& m, Color tint) {
    // Taken before any vertex is added: with 24 vertices already here, index 0 of the other mesh
    // becomes 24.
    auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to the surface under non-uniform scale. It
    // needs an invertible matrix, so a zero scale on an axis is not allowed.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // Decided before the loop, since positions grows inside it. A mesh that has vertices but no
    // colours stays uncoloured, and the tint is then dropped. Otherwise the tint multiplies
    // existing colours too: 0.5 tinted by 0.5 gives 0.25.
    bool hadColors = !colors.empty() || positions.empty();
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(m * Vec4(other.positions[i], 1)));
        normals.push_back(i < other.normals.size() ? glm::normalize(nm * other.normals[i]) : Vec3(0, 1, 0));
        Color c = i < other.colors.size() ? other.colors[i] : Color::White();
        if (hadColors) colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        if (!other.uvs.empty() || !uvs.empty()) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
    }
    for (auto idx : other.indices) indices.push_back(base + idx);
    ++version;
}

void Mesh::Bounds(Vec3& center, float& radius) const {
    center = Vec3(0);
    radius = 0;
    if (positions.empty()) return;
    Vec3 lo = positions[0], hi = lo;
    for (const Vec3& p : positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    center = (lo + hi) * 0.5f;
    // Measured to the furthest vertex, not to the box's corner, so it is never larger than half
    // the box's diagonal.
    for (const Vec3& p : positions) radius = std::max(radius, glm::length(p - center));
}

void Mesh::FreeArraysIfUnread() {
    if (readable || positions.empty()) return;
    // Must come before the arrays go. A second call returns above on empty positions, so it cannot
    // overwrite these bounds with zeros.
    Bounds(boundsCenter, boundsRadius);
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<Vec3>().swap(positions);
    std::vector<Vec3>().swap(normals);
    std::vector<Color>().swap(colors);
    std::vector<Vec2>().swap(uvs);
    std::vector<std::uint32_t>().swap(indices);
    freed = true;
}

bool Mesh::Regenerate() {
    if (!freed) return true;
    if (!regenerate) return false;
    regenerate(*this);
    // A callback that leaves no positions counts as a failure: the mesh stays marked freed and a
    // later call tries again.
    freed = positions.empty();
    return !freed;
}

// Moves the arrays only. Assigning a whole mesh inside the callback would also replace the
// regenerate function while it runs, and reset version and readable.
void Mesh::TakeArrays(Mesh& other) {
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    colors = std::move(other.colors);
    uvs = std::move(other.uvs);
    indices = std::move(other.indices);
}

namespace {

// Call after the last vertex is added, as the colour count is taken from the positions.
void Colorize(Mesh& m, Color c) { m.colors.assign(m.positions.size(), c); }

// Quad a-b-c-d counter-clockwise as seen from outside in a left-handed world: front faces wind
// clockwise when viewed, which the renderer sets as its front face.
void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Each quad owns its four vertices, so neighbouring faces keep separate normals and edges stay
    // hard. A box's second face has base 4 and indices 4, 5, 6, 4, 6, 7.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (Vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Centred on the origin, with 24 vertices and 36 indices.
std::shared_ptr<Mesh> Mesh::Box(Vec3 size, Color c) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    Vec3 h = size * 0.5f;
    Quad(*m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    Quad(*m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    Quad(*m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    Quad(*m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    Quad(*m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    Quad(*m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    Colorize(*m, c);
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cells, Color c) {
    auto m = std::make_shared<Mesh>();
    m->name = "plane";
    // Zero or negative counts become one cell, which also keeps the divisions below valid.
    cells = std::max(1, cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = float(x) / cells, v = float(z) / cells;
            m->positions.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back({u, v});
        }
    // Vertices lie row by row along x, cells + 1 to a row: with 2 cells, at(1, 2) is 2 * 3 + 1 =
    // 7.
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            m->indices.insert(m->indices.end(),
                              {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    Colorize(*m, c);
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, Color c) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    int rings = std::max(3, segments / 2), sides = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        float phi = 3.14159265f * float(r) / rings;
        // Runs to s == sides inclusive, repeating the first column at the seam so that u reaches 1
        // there instead of running back to 0 across the last strip. The default 12 segments give 6
        // rings and 7 * 13 = 91 vertices.
        for (int s = 0; s <= sides; ++s) {
            float theta = 2 * 3.14159265f * float(s) / sides;
            Vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.push_back({float(s) / sides, 1 - float(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            // b is the vertex right below a, one ring further from the top. At the poles a ring
            // shrinks to a point, so one triangle of each pair there has practically no area.
            auto a = static_cast<std::uint32_t>(r * (sides + 1) + s), b = a + static_cast<std::uint32_t>(sides + 1);
            // Clockwise seen from outside, as Box: the culled faces are the far ones.
            m->indices.insert(m->indices.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    Colorize(*m, c);
    return m;
}

namespace {
// Shared builder for cylinder, cone and frustum. The base sits at y 0 and the shape rises to
// height, unlike Box and Sphere, which are centred.
std::shared_ptr<Mesh> Lathe(const char* name, float r0, float r1, float height, int segments, Color c) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    int sides = std::max(3, segments);
    for (int s = 0; s <= sides; ++s) {
        float theta = 2 * 3.14159265f * float(s) / sides;
        Vec3 dir{std::sin(theta), 0, std::cos(theta)};
        // Perpendicular to the slanted side: with r0 1, r1 0 and height 1 it tilts up 45 degrees,
        // and with equal radii it is horizontal.
        Vec3 slope = glm::normalize(Vec3(dir.x * height, r0 - r1, dir.z * height));
        m->positions.push_back(dir * r0);
        m->positions.push_back(dir * r1 + Vec3(0, height, 0));
        m->normals.push_back(slope);
        m->normals.push_back(slope);
        m->uvs.push_back({float(s) / sides, 0});
        m->uvs.push_back({float(s) / sides, 1});
    }
    for (int s = 0; s < sides; ++s) {
        // Each step around adds a bottom and a top vertex, so a is the bottom one, a + 1 the top,
        // and a + 2 and a + 3 the next pair.
        auto a = static_cast<std::uint32_t>(s * 2);
        m->indices.insert(m->indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
    // caps
    for (int cap = 0; cap < 2; ++cap) {
        float r = cap ? r1 : r0;
        if (r <= 0) continue;
        float y = cap ? height : 0;
        Vec3 n{0, cap ? 1.0f : -1.0f, 0};
        // Caps get their own vertices because their normals differ from the side's. With 12 sides
        // the first cap's centre is vertex 26 and its rim starts at 27.
        auto center = static_cast<std::uint32_t>(m->positions.size());
        m->positions.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uvs.push_back({0.5f, 0.5f});
        for (int s = 0; s <= sides; ++s) {
            float theta = 2 * 3.14159265f * float(s) / sides;
            m->positions.push_back({std::sin(theta) * r, y, std::cos(theta) * r});
            m->normals.push_back(n);
            m->uvs.push_back({0.5f + std::sin(theta) * 0.5f, 0.5f + std::cos(theta) * 0.5f});
        }
        for (int s = 0; s < sides; ++s) {
            auto a = center + 1 + static_cast<std::uint32_t>(s);
            // The two caps face opposite ways, so the bottom one reverses the order.
            if (cap) m->indices.insert(m->indices.end(), {center, a, a + 1});
            else m->indices.insert(m->indices.end(), {center, a + 1, a});
        }
    }
    m->colors.assign(m->positions.size(), c);
    return m;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, Color c) {
    return Lathe("cylinder", radius, radius, height, segments, c);
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, Color c) {
    return Lathe("cone", radius, 0, height, segments, c);
}

std::shared_ptr<Mesh> Mesh::Frustum(float bottomRadius, float topRadius, float height, int segments, Color c) {
    return Lathe("frustum", bottomRadius, topRadius, height, segments, c);
}

// ---------------------------------------------------------------- Camera

Camera* Camera::main(Engine& engine) {
    // Searched anew on each call; callers must handle null when no enabled camera is found.
    for (auto* o : engine.FindGameObjectsWithTag("MainCamera"))
        if (auto c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

float Camera::aspect() const {
    const auto& s = const_cast<Camera*>(this)->engine().screen();
    return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // Eye space looks down -z in GL; our camera looks down +z, so flip z.
    Mat4 world = TRS(transform().position(), transform().rotation(), Vec3(1));
    Mat4 flip = glm::scale(Mat4(1), Vec3(1, 1, -1));
    return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

void Camera::ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
    const auto& s = const_cast<Camera*>(this)->engine().screen();
    float nx = (screen.x / std::max(1, s.width)) * 2 - 1;
    float ny = (screen.y / std::max(1, s.height)) * 2 - 1;
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // A point on the plane one unit ahead. At 1280 x 720 and 60 degrees, the middle of the right
    // edge gives nx 1, t 0.577 and local (1.026, 0, 1).
    Vec3 local{nx * t * aspect(), ny * t, 1};
    origin = transform().position();
    direction = glm::normalize(transform().rotation() * local);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenAndDistance) const {
    Vec3 origin, dir;
    ScreenPointToRay({screenAndDistance.x, screenAndDistance.y}, origin, dir);
    Vec3 fwd = transform().forward();
    float along = glm::dot(dir, fwd);
    // The requested distance is depth along forward, not length along the ray, so it is divided by
    // the cosine between them. At the top edge of a 60 degree view, depth 10 needs a ray of 10 /
    // 0.866 = 11.55.
    return origin + dir * (screenAndDistance.z / std::max(1e-6f, along));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const auto& s = const_cast<Camera*>(this)->engine().screen();
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // A point level with the camera has no projection. Behind it, the negative z mirrors x and y,
    // so check that z is positive before using them.
    if (std::abs(local.z) < 1e-6f) return {0, 0, 0};
    float nx = local.x / (local.z * t * aspect()), ny = local.y / (local.z * t);
    return {(nx + 1) * 0.5f * s.width, (ny + 1) * 0.5f * s.height, local.z};
}

float RenderSettings::WorldScale(int width, int height) const {
    // The automatic value is 0, so it must be told apart before clamping, which would turn it into
    // 0.25.
    if (resolutionScale != kAutomaticScale) return std::clamp(resolutionScale, 0.25f, 1.0f);
    return FitScale(width, height);
}

float RenderSettings::FitScale(int width, int height) {
    // Comparing long with long and short with short makes portrait and landscape give the same
    // scale; the 1s prevent division by zero. For 2400 x 1080 the ratios are 0.533 and 0.667, and
    // the smaller wins, giving about 1280 x 576.
    int longer = std::max({width, height, 1}), shorter = std::max(std::min(width, height), 1);
    float fit = std::min(float(kAutomaticLongSide) / float(longer), float(kAutomaticShortSide) / float(shorter));
    return std::clamp(fit, 0.25f, 1.0f);
}

void RenderSettings::OnSceneUnloaded() {
    // Keeps one scene's look from carrying into the next. These values repeat the header's
    // initialisers, so change a default in both places.
    skybox.reset();
    ambientIntensity = 1;
    fog = false;
    resolutionScale = 1;
    upscale = Upscale::Automatic;
    detailFieldOfView = 60;
    lens = {};
}

}  // namespace platform
