/*
 * Builds the meshes, materials and object trees seen when a gun fires and a bullet strikes: flash,
 * bullet, trail, dust and spray. The geometry is generated in code, while movement is left to the
 * components attached here, which receive their settings as plain field values. Both strike
 * templates follow one pattern: set the root's layer, scatter spheres through Pieces, which copies
 * that layer, then add an ImpactBurst. BulletMesh and AddBulletTrail are separate calls that agree
 * on one offset, so the streak begins at the bullet's rear.
 */
#include "content/hunt/ShotEffects.h"

#include "content/world/WorldLayers.h"
#include "weapons/AS_SoundOnHit.h"
#include "weapons/Gun.h"
#include "weapons/ImpactBurst.h"
#include "weapons/MuzzleFlash.h"

#include "platform/Object.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::hunt {

using namespace platform;

namespace {

constexpr float kPi = 3.14159265f;

// Being unlit and transparent, it lets the vertex alpha of the flash and the trail fade to
// nothing. Each call makes a new material, so a caller can set its colour without changing another
// effect.
MaterialPtr Glow(const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->unlit = true;
    m->transparent = true;
    return m;
}

/// A triangle seen from both sides.
void Both(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The second triangle swaps b and c, which reverses its winding, so one of the two faces the
    // viewer from either side.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, b});
}

// Appends to the three arrays together, so they stay equal in length and the returned index fits
// them all. One fixed normal is enough because the flash is drawn unlit.
std::uint32_t Vertex(Mesh& m, Vec3 p, Color c) {
    m.positions.push_back(p);
    m.normals.push_back({0, 0, -1});
    m.colors.push_back(c);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

MeshPtr FlashMesh() {
    // Scales the flames and the star's radii; the star's 0.01 offset along the bore is not scaled.
    const float k = 1.7f;  // the whole flash's size
    auto m = std::make_shared<Mesh>();
    m->name = "muzzle_flash";
    const Color core{1, 0.97f, 0.8f, 1}, flame{1, 0.75f, 0.3f, 0.85f}, tip{1, 0.45f, 0.1f, 0};
    // Three flames crossed about the bore, widest a little ahead of the muzzle.
    for (int fin = 0; fin < 3; ++fin) {
        // The fins stand at 0, 60 and 120 degrees. A fin reaches out on both sides of the bore, so
        // half a turn gives six arms around the full circle.
        float a = kPi * float(fin) / 3;
        Vec3 side{std::cos(a), std::sin(a), 0};
        auto base0 = Vertex(*m, -side * (0.012f * k), core), base1 = Vertex(*m, side * (0.012f * k), core);
        auto mid0 = Vertex(*m, -side * (0.045f * k) + Vec3{0, 0, 0.07f * k}, flame);
        auto mid1 = Vertex(*m, side * (0.045f * k) + Vec3{0, 0, 0.07f * k}, flame);
        // The tip has alpha 0, so the flame fades out along its length. With k at 1.7 the widest
        // part lies 0.119 ahead of the muzzle and the tip 0.374.
        auto end = Vertex(*m, {0, 0, 0.22f * k}, tip);
        Both(*m, base0, base1, mid1);
        Both(*m, base0, mid1, mid0);
        Both(*m, mid0, mid1, end);
    }
    // A star across the bore, for the view from behind the gun.
    auto centre = Vertex(*m, {0, 0, 0.01f}, core);
    const int points = 10;
    for (int i = 0; i < points; ++i) {
        float a0 = 2 * kPi * float(i) / points, a1 = 2 * kPi * float(i + 1) / points;
        // Radii alternate between 0.119 and 0.0425, so ten steps make a star of five points. The
        // colours alternate with them: the outer corners take the transparent tip colour and the
        // inner ones the flame colour.
        float r0 = k * (i % 2 ? 0.025f : 0.07f), r1 = k * (i % 2 ? 0.07f : 0.025f);
        auto p0 = Vertex(*m, {std::cos(a0) * r0, std::sin(a0) * r0, 0.01f}, i % 2 ? flame : tip);
        auto p1 = Vertex(*m, {std::cos(a1) * r1, std::sin(a1) * r1, 0.01f}, i % 2 ? tip : flame);
        Both(*m, centre, p0, p1);
    }
    return m;
}

/// Pieces of `mesh` in `material` under `root`, scattered a little round its middle.
void Pieces(GameObject& root, int count, const MeshPtr& mesh, const MaterialPtr& material, float spread, float size0,
            float size1) {
    for (int i = 0; i < count; ++i) {
        GameObject& piece = root.AddChild("Piece" + std::to_string(i));
        piece.layer = root.layer;
        float a = 2.4f * float(i);  // a golden-angle spiral: even, without a random source at build time
        // The square root keeps the density even over the disc; a linear radius would crowd the
        // middle. With 7 pieces and a spread of 0.08 the first sits at 0.03 and the last at 0.08.
        float r = spread * std::sqrt(float(i + 1) / float(count));
        piece.transform().localPosition = {std::cos(a) * r, std::sin(a) * r, 0.02f};
        // Sizes run evenly from size0 to size1, so the outer pieces differ most from the first. A
        // single piece takes size0, which also avoids dividing by zero.
        float t = count > 1 ? float(i) / float(count - 1) : 0;
        piece.transform().localScale = Vec3(size0 + (size1 - size0) * t);
        auto* mr = piece.AddComponent<MeshRenderer>();
        mr->mesh = mesh;
        mr->material = material;
    }
}

MeshPtr TrailMesh() {
    const float length = 3;
    auto m = Mesh::Cone(0.012f, length, 8, Color::White());
    auto turned = std::make_shared<Mesh>();
    turned->name = "bullet_trail";
    // The -0.17 matches the rear rim in BulletMesh and returns in the fade below; change all three
    // together.
    turned->Append(*m, TRS({0, 0, -0.17f}, Euler(-90, 0, 0), Vec3(1)));
    // Faint at the bullet, gone at the far end.
    for (size_t i = 0; i < turned->positions.size(); ++i) {
        // Turns z into a fraction of the length: -0.17 gives 0 and alpha 0.22, -1.67 gives 0.5 and
        // alpha 0.11, -3.17 gives 1 and alpha 0. The clamp absorbs rounding at both ends.
        float along = std::clamp(-(turned->positions[i].z + 0.17f) / length, 0.0f, 1.0f);
        turned->colors[i] = Color{0.95f, 0.95f, 0.9f, 0.22f * (1 - along)};
    }
    return turned;
}

}  // namespace

void AddMuzzleFlash(GameObject& model, Vec3 muzzle, game::weapons::Gun& gun, int layer) {
    GameObject& flash = model.AddChild("MuzzleFlash");
    flash.layer = layer;
    flash.transform().localPosition = muzzle;
    GameObject& fire = flash.AddChild("Flames");  // not "Fire": that is the HUD control's name
    fire.layer = layer;
    auto* mr = fire.AddComponent<MeshRenderer>();
    mr->mesh = FlashMesh();
    mr->material = Glow("muzzle_flash");
    auto* lit = flash.AddComponent<game::weapons::MuzzleFlash>();
    // Held as a plain pointer, so the gun must live as long as the flash uses it.
    lit->gun = &gun;
}

Template ImpactTemplate(AudioClipPtr impact) {
    // The clip is captured by value, so the template shares ownership of it and can build after
    // the caller's pointer is gone.
    return {"Impact", [impact](GameObject& root) {
                root.layer = layers::kEffects;
                auto dust = std::make_shared<Material>();
                dust->name = "dust";
                dust->color = {0.62f, 0.55f, 0.44f, 0.85f};
                dust->transparent = true;
                Pieces(root, 7, Mesh::Sphere(0.1f, 8), dust, 0.08f, 0.6f, 1.4f);
                auto* burst = root.AddComponent<game::weapons::ImpactBurst>();
                burst->seconds = 1.6f;
                burst->speed = 1.4f;
                burst->scatter = 0.9f;
                burst->gravity = 0.6f;  // dust hangs in the air
                burst->drag = 1.5f;
                burst->growth = 3;
                auto* source = root.AddComponent<AudioSource>();
                auto* sound = root.AddComponent<game::weapons::AS_SoundOnHit>();
                sound->audiosource = source;
                sound->Sounds = {impact};
            }};
}

Template SprayTemplate() {
    return {"Spray", [](GameObject& root) {
                root.layer = layers::kEffects;
                auto blood = Glow("spray");  // unlit: reads as red in the dusk too
                blood->color = {0.72f, 0.05f, 0.04f, 0.95f};
                Pieces(root, 22, Mesh::Sphere(0.04f, 6), blood, 0.1f, 0.5f, 1.6f);
                auto* burst = root.AddComponent<game::weapons::ImpactBurst>();
                burst->seconds = 0.9f;
                burst->speed = 3.2f;
                burst->scatter = 1.3f;
                burst->gravity = 9.81f;
                burst->growth = 0.6f;
                // A thin red mist that hangs and spreads where the droplets left.
                GameObject& mist = root.AddChild("Mist");
                mist.layer = root.layer;
                auto haze = Glow("spray_mist");
                haze->color = {0.65f, 0.12f, 0.1f, 0.45f};
                Pieces(mist, 4, Mesh::Sphere(0.1f, 8), haze, 0.06f, 0.7f, 1.2f);
                // The mist has a burst of its own because it needs slower pieces, weak gravity and
                // drag, while the droplets fall at 9.81.
                auto* cloud = mist.AddComponent<game::weapons::ImpactBurst>();
                cloud->seconds = 0.7f;
                cloud->speed = 0.8f;
                cloud->scatter = 1;
                cloud->gravity = 0.3f;
                cloud->drag = 2;
                cloud->growth = 2.5f;
            }};
}

MeshPtr BulletMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "bullet";
    const Quat alongZ = Euler(90, 0, 0);
    m->Append(*Mesh::Cylinder(0.028f, 0.16f, 10, {1, 0.84f, 0.42f, 1}), TRS({0, 0, -0.16f}, alongZ, Vec3(1)));
    // The rim is slightly wider than the case, 0.03 against 0.028, so it shows as a ring at the
    // rear.
    m->Append(*Mesh::Cylinder(0.03f, 0.015f, 10, {0.85f, 0.65f, 0.3f, 1}), TRS({0, 0, -0.17f}, alongZ, Vec3(1)));
    m->Append(*Mesh::Cone(0.028f, 0.09f, 10, {0.93f, 0.55f, 0.32f, 1}), TRS({0, 0, 0}, alongZ, Vec3(1)));
    return m;
}

void AddBulletTrail(GameObject& bullet) {
    GameObject& trail = bullet.AddChild("Trail");
    // The layer is copied once, so set the bullet's layer before this call.
    trail.layer = bullet.layer;
    auto* streak = trail.AddComponent<MeshRenderer>();
    streak->mesh = TrailMesh();
    streak->material = Glow("trail");
}

}  // namespace content::hunt
