#include "content/hunt/AnimalTemplates.h"

#include "content/world/WorldLayers.h"

#include "weapons/Hit_Body.h"
#include "weapons/Hit_Head.h"
#include "weapons/Hit_Vital.h"
#include "wildlife/Animal.h"
#include "wildlife/Blip.h"
#include "wildlife/DamageManager.h"
#include "wildlife/Minimap.h"
#include "wildlife/RagdollForce.h"
#include "wildlife/RestOnGround.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundSynth.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace content::hunt {

using namespace platform;
using game::wildlife::Animal;

namespace {

constexpr float kTau = 6.2831853f;

// ------------------------------------------------------------------------------ what each kind is

/// How a tail is shaped.
enum class TailStyle {
    Flag,   ///< short and flat, white underneath (deer)
    Brush,  ///< long and bushy with a white tip (fox)
    Puff,   ///< a round white puff (rabbit)
    Rope,   ///< thin, with a dark tuft (boar, rhino)
    Stub,   ///< a short round stub (bear)
};

/// What a kind looks like and how its body falls; its name, rules and pay are its record's.
struct Shape {
    const game::data::AnimalKind* kind = nullptr;
    Color coat, dark, light;  ///< flanks; back, hooves and nose; belly, throat and inner ears
    Vec3 body;                ///< width, height, length of the trunk
    float legLength = 0.7f;   ///< ground to the trunk's underside
    float legRadius = 0.06f;
    float hock = 20;  ///< the hind legs' bend at rest, degrees each way of upright
    float neckLength = 0.5f, neckRadius = 0.09f;
    float neckPitch = 45;  ///< degrees above the horizontal
    Vec3 head;
    float muzzleLength = 0.5f;  ///< share of the head's length
    float muzzleWidth = 0.55f;  ///< share of the head's width
    Color muzzle{0, 0, 0, 0};   ///< none: the coat
    float earLength = 0.15f, earWidth = 0.04f;
    bool roundEars = false;
    bool earTips = false;  ///< dark ear tips (foxes)
    bool antlers = false;
    float horn = 0;  ///< length of a nose horn
    bool tusks = false;
    float hump = 0;              ///< shoulder hump, share of the trunk's height (bears)
    bool mane = false;           ///< a dark ridge of bristles along the back (boars)
    Color stocking{0, 0, 0, 0};  ///< the lower legs' colour toward the feet; none: a darker coat
    bool paws = false;           ///< paws rather than hooves
    float tail = 0.1f;
    float tailBush = 0.35f;  ///< the tail's width against its length
    TailStyle tailStyle = TailStyle::Flag;
    float agentRadius = 0.5f;
    float walkCycle = 1.2f, runCycle = 0.55f;
    float walkSwing = 20, runSwing = 38;  ///< leg swing, degrees each way
    float walkBend = 35, runBend = 70;    ///< knee and hock bend while a foot swings forward
    bool hops = false;                    ///< rabbits: the legs move in pairs and the body bounds
    bool rears = false;                   ///< bears rear up to attack; the rest butt forward
    std::vector<Color> skins;             ///< tints of the trunk's skin (deer)
    float mass = 60;
    float push = 1.5f;                ///< m/s of the dead body's first push
    Color marker{1, 0.45f, 0.2f, 1};  ///< its radar marker, where the record puts it on the radar
};

Shape ShapeOf(game::data::Animals id) {
    using game::data::Animals;
    Shape s;
    s.kind = &game::data::KindOf(id);
    switch (id) {
        case Animals::Deer:
        case Animals::Stag:
            s.coat = {0.58f, 0.40f, 0.24f, 1};
            s.dark = {0.22f, 0.16f, 0.11f, 1};
            s.light = {0.88f, 0.82f, 0.72f, 1};
            s.body = {0.42f, 0.5f, 1.1f};
            s.legLength = 0.72f;
            s.legRadius = 0.045f;
            s.hock = 22;
            s.neckLength = 0.55f;
            s.neckRadius = 0.085f;
            s.neckPitch = 50;
            s.head = {0.18f, 0.2f, 0.34f};
            s.muzzleLength = 0.55f;
            s.muzzleWidth = 0.5f;
            s.muzzle = {0.45f, 0.33f, 0.22f, 1};
            s.earLength = 0.16f;
            s.earWidth = 0.05f;
            s.tail = 0.12f;
            s.antlers = id == Animals::Stag;
            s.agentRadius = 0.45f;
            s.skins = {{1, 1, 1, 1}, {0.92f, 0.86f, 0.82f, 1}, {1, 0.9f, 0.78f, 1}};
            s.mass = id == Animals::Stag ? 90 : 60;
            break;
        case Animals::Boar:
            s.coat = {0.30f, 0.24f, 0.20f, 1};
            s.dark = {0.15f, 0.12f, 0.10f, 1};
            s.light = {0.42f, 0.36f, 0.30f, 1};
            s.body = {0.5f, 0.55f, 1.15f};
            s.legLength = 0.35f;
            s.legRadius = 0.06f;
            s.hock = 12;
            s.neckLength = 0.2f;
            s.neckRadius = 0.18f;
            s.neckPitch = 5;
            s.head = {0.3f, 0.32f, 0.42f};
            s.muzzleLength = 0.6f;
            s.muzzleWidth = 0.45f;
            s.earLength = 0.1f;
            s.earWidth = 0.05f;
            s.tusks = true;
            s.mane = true;
            s.tail = 0.12f;
            s.tailStyle = TailStyle::Rope;
            s.agentRadius = 0.45f;
            s.walkCycle = 0.8f;
            s.runCycle = 0.4f;
            s.mass = 90;
            break;
        case Animals::Rabit:
            s.coat = {0.62f, 0.56f, 0.50f, 1};
            s.dark = {0.40f, 0.35f, 0.31f, 1};
            s.light = {0.95f, 0.94f, 0.92f, 1};
            s.body = {0.16f, 0.17f, 0.3f};
            s.legLength = 0.06f;
            s.legRadius = 0.025f;
            s.hock = 30;
            s.neckLength = 0.05f;
            s.neckRadius = 0.05f;
            s.neckPitch = 40;
            s.head = {0.11f, 0.11f, 0.14f};
            s.muzzleLength = 0.4f;
            s.muzzleWidth = 0.7f;
            s.earLength = 0.13f;
            s.earWidth = 0.025f;
            s.tail = 0.04f;
            s.tailStyle = TailStyle::Puff;
            s.agentRadius = 0.25f;
            s.walkCycle = 0.7f;
            s.runCycle = 0.35f;
            s.walkSwing = 15;
            s.runSwing = 45;
            s.hops = true;
            s.paws = true;
            s.mass = 2;
            s.push = 2.5f;
            break;
        case Animals::Bear:
            s.coat = {0.28f, 0.19f, 0.12f, 1};
            s.dark = {0.12f, 0.09f, 0.07f, 1};
            s.light = {0.42f, 0.30f, 0.20f, 1};
            s.body = {0.75f, 0.8f, 1.5f};
            s.legLength = 0.45f;
            s.legRadius = 0.11f;
            s.hock = 6;
            s.neckLength = 0.3f;
            s.neckRadius = 0.22f;
            s.neckPitch = 10;
            s.head = {0.36f, 0.34f, 0.42f};
            s.muzzleLength = 0.45f;
            s.muzzleWidth = 0.5f;
            s.muzzle = {0.45f, 0.34f, 0.24f, 1};
            s.earLength = 0.09f;
            s.roundEars = true;
            s.paws = true;
            s.hump = 0.18f;
            s.tail = 0.06f;
            s.tailStyle = TailStyle::Stub;
            s.agentRadius = 0.7f;
            s.walkCycle = 1.4f;
            s.runCycle = 0.6f;
            s.walkBend = 25;
            s.runBend = 50;
            s.rears = true;
            s.mass = 250;
            s.push = 1;
            break;
        case Animals::Rhino:
            s.coat = {0.50f, 0.49f, 0.47f, 1};
            s.dark = {0.30f, 0.29f, 0.28f, 1};
            s.light = {0.62f, 0.60f, 0.57f, 1};
            s.body = {1.0f, 1.0f, 2.3f};
            s.legLength = 0.5f;
            s.legRadius = 0.15f;
            s.hock = 6;
            s.neckLength = 0.3f;
            s.neckRadius = 0.3f;
            s.neckPitch = -5;
            s.head = {0.45f, 0.45f, 0.7f};
            s.muzzleLength = 0.55f;
            s.muzzleWidth = 0.75f;
            s.earLength = 0.14f;
            s.earWidth = 0.05f;
            s.horn = 0.45f;
            s.tail = 0.15f;
            s.tailStyle = TailStyle::Rope;
            s.agentRadius = 0.9f;
            s.walkCycle = 1.5f;
            s.runCycle = 0.65f;
            s.walkBend = 20;
            s.runBend = 40;
            s.mass = 1200;
            s.push = 0.5f;
            break;
        case Animals::Fox:
            // Rust red over white, black stockings, large pointed ears and a long bushy tail.
            s.coat = {0.78f, 0.36f, 0.12f, 1};
            s.dark = {0.12f, 0.09f, 0.08f, 1};
            s.light = {0.95f, 0.93f, 0.88f, 1};
            s.body = {0.2f, 0.24f, 0.62f};
            s.legLength = 0.3f;
            s.legRadius = 0.025f;
            s.hock = 20;
            s.neckLength = 0.18f;
            s.neckRadius = 0.06f;
            s.neckPitch = 30;
            s.head = {0.14f, 0.13f, 0.24f};
            s.muzzleLength = 0.6f;
            s.muzzleWidth = 0.4f;
            s.earLength = 0.11f;
            s.earWidth = 0.035f;
            s.stocking = s.dark;
            s.paws = s.earTips = true;
            s.tail = 0.4f;
            s.tailBush = 0.22f;
            s.tailStyle = TailStyle::Brush;
            s.agentRadius = 0.3f;
            s.walkCycle = 0.8f;
            s.runCycle = 0.4f;
            s.runSwing = 42;
            s.mass = 7;
            s.push = 2;
            s.marker = {1, 0.85f, 0.2f, 1};
            break;
    }
    if (s.muzzle.a == 0) s.muzzle = s.coat;
    if (s.stocking.a == 0) s.stocking = Lerp(s.coat, s.dark, 0.5f);
    return s;
}

const char* const kLegs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
const char* const kShins[] = {"ShinFL", "ShinFR", "ShinBL", "ShinBR"};
bool Hind(int leg) { return leg >= 2; }

Quat Pitch(float deg) { return AngleAxis(deg, Right()); }
/// The same rotation seen in a mirror across the model's middle (left part to right part).
Quat Mirror(Quat q) { return Quat(q.w, q.x, -q.y, -q.z); }
Quat Roll(float deg) { return AngleAxis(deg, Forward()); }

// Where the parts sit, from the shape.
struct Layout {
    float hip;               ///< height of the legs' pivots
    float trunk;             ///< height of the trunk's centre
    Vec3 legFront, legBack;  ///< right-hand legs; the left ones mirror x
    /// Each leg is a thigh from the pivot to the knee (hock behind) and a shin from there to the
    /// ground, bent at rest so the foot stands under the pivot.
    float thighFront, thighBack, shinFront, shinBack;
    float legRest[2], shinRest[2];  ///< pitch of thigh and shin at rest, front and back, degrees
    Vec3 neck;
    Quat neckRest, headRest;
    Vec3 earL;
    Quat earRestL;
    Vec3 tail;
    Quat tailRest;
    float top;  ///< height of the trunk's top
};

Layout LayoutOf(const Shape& s) {
    Layout l;
    l.trunk = s.legLength + s.body.y * 0.5f;
    l.hip = s.legLength + s.body.y * 0.2f;
    float x = s.body.x * 0.5f - s.legRadius * 1.3f;
    float z = s.body.z * 0.5f - s.legRadius * 2 - s.body.z * 0.06f;
    l.legFront = {x, l.hip, z};
    l.legBack = {x, l.hip, -z};
    // Front legs stand straight; hind ones zig-zag back to the hock and forward to the foot.
    l.thighFront = l.shinFront = l.hip * 0.5f;
    l.thighBack = l.shinBack = l.hip * 0.5f / std::cos(s.hock * kDeg2Rad);
    l.legRest[0] = l.shinRest[0] = 0;
    l.legRest[1] = s.hock;
    l.shinRest[1] = -2 * s.hock;
    l.neck = {0, l.trunk + s.body.y * 0.2f, s.body.z * 0.42f};
    l.neckRest = AngleAxis(-s.neckPitch, Right());
    l.headRest = AngleAxis(s.neckPitch * 0.8f, Right());
    l.earL = {-s.head.x * 0.32f, s.head.y * 0.4f, -s.head.z * 0.05f};
    l.earRestL = AngleAxis(-35, Forward()) * AngleAxis(-10, Right());
    l.tail = {0, l.trunk + s.body.y * 0.25f, -s.body.z * 0.48f};
    l.tailRest = AngleAxis(-150, Right());
    l.top = l.trunk + s.body.y * 0.5f;
    return l;
}

// ------------------------------------------------------------------------------------- meshes

/// How finely the shapes are cut: near, and a coarser cut drawn from `kFarDetail` metres on.
struct Detail {
    int round, limb;  ///< segments of a sphere, of a limb
    bool small;       ///< eyes, nostrils, inner ears
};
constexpr Detail kNear{12, 7, true}, kFar{6, 4, false};
constexpr float kFarDetail = 30;

float Smooth(float from, float to, float x) {
    float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Paints every vertex from its place in the mesh's own frame.
template <class Colour>
void Paint(Mesh& m, const Colour& colour) {
    for (size_t i = 0; i < m.positions.size(); ++i) m.colors[i] = colour(m.positions[i]);
}

/// A tapered limb from `from` to `to` appended to `m`, `r0` thick at `from` and `r1` at `to`.
void Limb(Mesh& m, Vec3 from, Vec3 to, float r0, float r1, int sides, Color c) {
    Vec3 d = to - from;
    m.Append(*Mesh::Frustum(r0, r1, glm::length(d), sides, c), TRS(from, FromToRotation(Up(), d), {1, 1, 1}));
}

void Ellipsoid(Mesh& m, Vec3 at, Vec3 size, int segments, Color c, Quat rot = Identity()) {
    m.Append(*Mesh::Sphere(0.5f, segments, c), TRS(at, rot, size));
}

struct Meshes {
    MeshPtr body, thighFront, thighBack, shinFront, shinBack, neck, head, ear, tail, extra;
};

/// The trunk: one smooth barrel, deeper at the chest (and humped at the shoulders for bears),
/// shaded from the dark back over the coat to the light belly.
MeshPtr TrunkMesh(const Shape& s, const Detail& d) {
    auto m = std::make_shared<Mesh>();
    Vec3 b = s.body;
    Ellipsoid(*m, {0, 0, 0}, b, d.round + 2, s.coat);
    float hump = b.y * s.hump;
    for (Vec3& p : m->positions) {
        float z = p.z / (b.z * 0.5f);  // -1 at the rump, 1 at the chest
        float chest = std::exp(-std::pow((z - 0.4f) / 0.45f, 2.0f));
        if (p.y < 0) p.y *= 1 + 0.12f * chest;
        else p.y += hump * chest * (p.y / (b.y * 0.5f));
        p.x *= 1 - 0.06f * std::exp(-std::pow((z + 0.05f) / 0.3f, 2.0f));  // the waist
    }
    if (s.mane) Ellipsoid(*m, {0, b.y * 0.42f, b.z * 0.1f}, {b.x * 0.25f, b.y * 0.22f, b.z * 0.8f}, d.round, s.dark);
    Color back = Lerp(s.coat, s.dark, 0.45f);
    Paint(*m, [&, top = b.y * 0.5f + hump](Vec3 p) {
        float y = p.y / top;
        Color c = Lerp(s.coat, s.light, 1 - Smooth(-0.75f, -0.35f, y));
        return Lerp(c, s.mane ? s.dark : back, Smooth(0.55f, 0.95f, y));
    });
    return m;
}

/// A thigh, hanging from its pivot: a round haunch at the body, narrowing to the knee.
MeshPtr ThighMesh(const Shape& s, const Detail& d, float length, float thickness) {
    auto m = std::make_shared<Mesh>();
    float r = s.legRadius * thickness;
    Ellipsoid(*m, {0, 0, 0}, {r * 2, r * 2.6f, r * 2.4f}, d.limb + 1, s.coat);
    Limb(*m, {0, 0, 0}, {0, -length, 0}, r, s.legRadius * 1.05f, d.limb, s.coat);
    Ellipsoid(*m, {0, -length, 0}, Vec3(s.legRadius * 2.2f), d.limb, s.coat);  // the knee
    return m;
}

/// A shin from the knee to the ground with its hoof or paw, turned `footTurn` degrees so the foot
/// stands flat at rest.
MeshPtr ShinMesh(const Shape& s, const Detail& d, float length, float footTurn) {
    auto m = std::make_shared<Mesh>();
    float r = s.legRadius;
    float foot = std::min(r * 1.8f, length * 0.3f);
    Limb(*m, {0, 0, 0}, {0, -length + foot, 0}, r, r * 0.75f, d.limb, s.coat);
    Paint(*m, [&](Vec3 p) { return Lerp(s.coat, s.stocking, Smooth(-length * 0.3f, -length * 0.8f, p.y)); });
    Mesh hoof;
    if (s.paws) Ellipsoid(hoof, {0, foot * 0.5f, r * 0.4f}, {r * 2.1f, foot, r * 2.8f}, d.limb, s.stocking);
    else hoof.Append(*Mesh::Frustum(r * 1.05f, r * 0.8f, foot, d.limb, s.dark), TRS({0, 0, 0}, Identity(), {1, 1, 1}));
    m->Append(hoof, TRS({0, -length, 0}, Pitch(footTurn), {1, 1, 1}));
    return m;
}

/// The neck along its local forward, thicker where it meets the trunk, the throat lighter.
MeshPtr NeckMesh(const Shape& s, const Detail& d) {
    auto m = std::make_shared<Mesh>();
    float r = s.neckRadius;
    Limb(*m, {0, 0, -r * 0.5f}, {0, 0, s.neckLength + r * 0.3f}, r * 1.3f, r * 0.85f, d.limb + 1, s.coat);
    Paint(*m, [&](Vec3 p) { return Lerp(s.coat, s.light, Smooth(-0.2f * r, -0.9f * r, p.y) * 0.8f); });
    return m;
}

/// Skull, muzzle with its nose, eyes; the head's origin is where the neck ends.
MeshPtr HeadMesh(const Shape& s, const Detail& d) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = s.head;
    Ellipsoid(*m, {0, h.y * 0.05f, h.z * 0.12f}, {h.x, h.y, h.z * 0.6f}, d.round, s.coat);
    // The muzzle grows out of the skull, narrowing to the nose; a boar's ends in a flat disc.
    float r0 = h.y * 0.34f, r1 = r0 * (s.tusks ? 0.85f : 0.6f);
    Vec3 from{0, -h.y * 0.08f, h.z * 0.05f}, to{0, -h.y * 0.16f, h.z * (0.3f + s.muzzleLength)};
    Mesh muzzle;
    Limb(muzzle, from, to, r0, r1, d.limb + 1, s.muzzle);
    if (s.tusks) Limb(muzzle, to, to + Vec3{0, 0, 0.02f}, r1 * 1.05f, r1 * 1.05f, d.limb + 1, {0.42f, 0.3f, 0.28f, 1});
    else Ellipsoid(muzzle, to, {r1 * 1.6f, r1 * 1.3f, r1}, d.limb + 1, s.dark);  // the nose
    m->Append(muzzle, TRS({0, 0, 0}, Identity(), {s.muzzleWidth * 1.6f * h.x / h.y, 1, 1}));
    if (d.small)
        for (float side : {-1.0f, 1.0f})
            Ellipsoid(*m, {side * h.x * 0.4f, h.y * 0.18f, h.z * 0.3f}, Vec3(std::max(0.012f, h.y * 0.12f)), 6,
                      {0.05f, 0.04f, 0.04f, 1});
    return m;
}

/// An ear growing up from its base: pointed and cupped, lighter inside; or round (bears).
MeshPtr EarMesh(const Shape& s, const Detail& d) {
    auto m = std::make_shared<Mesh>();
    if (s.roundEars) {
        Ellipsoid(*m, {0, s.earLength * 0.3f, 0}, {s.earLength * 1.2f, s.earLength * 1.2f, s.earLength * 0.5f},
                  d.limb + 1, s.dark);
        return m;
    }
    // A leaf, cupped forward, lighter inside.
    float w = s.earWidth, len = s.earLength;
    Ellipsoid(*m, {0, len * 0.5f, 0}, {w * 2, len, w * 0.7f}, d.limb + 1, s.coat);
    if (d.small) Ellipsoid(*m, {0, len * 0.5f, w * 0.2f}, {w * 1.4f, len * 0.8f, w * 0.4f}, d.limb + 1, s.light);
    Vec3 flat{1, 1, 0.45f};
    if (s.earTips)
        m->Append(*Mesh::Frustum(w * 0.6f, 0, len * 0.3f, d.limb, s.dark), TRS({0, len * 0.75f, 0}, Identity(), flat));
    return m;
}

/// The tail growing from its root along its local up.
MeshPtr TailMesh(const Shape& s, const Detail& d) {
    auto m = std::make_shared<Mesh>();
    float t = s.tail;
    switch (s.tailStyle) {
        case TailStyle::Flag:
            Ellipsoid(*m, {0, t * 0.5f, 0}, {t * 0.6f, t * 1.1f, t * 0.25f}, d.limb + 1, s.coat);
            Paint(*m, [&](Vec3 p) { return p.z < 0 ? s.light : s.coat; });  // its white underside
            break;
        case TailStyle::Brush:
            Ellipsoid(*m, {0, t * 0.45f, 0}, {t * s.tailBush, t, t * s.tailBush}, d.round, s.coat);
            Ellipsoid(*m, {0, t * 0.9f, 0}, Vec3(t * s.tailBush * 0.7f), d.limb + 1, s.light);
            break;
        case TailStyle::Puff: Ellipsoid(*m, {0, t * 0.4f, 0}, Vec3(t * 2), d.limb + 1, s.light); break;
        case TailStyle::Rope:
            Limb(*m, {0, 0, 0}, {0, t, 0}, t * 0.12f, t * 0.06f, d.limb, s.coat);
            Ellipsoid(*m, {0, t, 0}, {t * 0.2f, t * 0.4f, t * 0.2f}, d.limb, s.dark);
            break;
        case TailStyle::Stub: Ellipsoid(*m, {0, t * 0.3f, 0}, Vec3(t * 1.6f), d.limb + 1, s.coat); break;
    }
    return m;
}

/// The stag's antlers: two beams sweeping up, out and back, each with a brow tine forward and
/// tines rising from the beam.
MeshPtr AntlerMesh(const Detail& d) {
    auto m = std::make_shared<Mesh>();
    Color bone{0.82f, 0.76f, 0.62f, 1};
    int sides = std::max(3, d.limb - 2);
    for (float side : {-1.0f, 1.0f}) {
        Vec3 beam[] = {{side * 0.04f, 0, 0},
                       {side * 0.13f, 0.14f, -0.05f},
                       {side * 0.2f, 0.3f, -0.06f},
                       {side * 0.22f, 0.46f, 0.02f},
                       {side * 0.18f, 0.58f, 0.1f}};
        float r[] = {0.022f, 0.018f, 0.015f, 0.012f, 0.008f};
        for (int i = 0; i < 4; ++i) Limb(*m, beam[i], beam[i + 1], r[i], r[i + 1], sides, bone);
        Limb(*m, beam[0] + Vec3{side * 0.03f, 0.04f, 0}, beam[0] + Vec3{side * 0.06f, 0.08f, 0.16f}, 0.012f, 0.004f,
             sides, bone);  // brow tine
        Limb(*m, beam[2], beam[2] + Vec3{side * -0.02f, 0.13f, 0.09f}, 0.011f, 0.004f, sides, bone);
        Limb(*m, beam[3], beam[3] + Vec3{side * -0.06f, 0.12f, -0.02f}, 0.009f, 0.003f, sides, bone);
    }
    return m;
}

Meshes MakeMeshes(const Shape& s, const Layout& l, const Detail& d) {
    Meshes m;
    m.body = TrunkMesh(s, d);
    m.thighFront = ThighMesh(s, d, l.thighFront, 1.7f);
    m.thighBack = ThighMesh(s, d, l.thighBack, 2.3f);
    m.shinFront = ShinMesh(s, d, l.shinFront, -(l.legRest[0] + l.shinRest[0]));
    m.shinBack = ShinMesh(s, d, l.shinBack, -(l.legRest[1] + l.shinRest[1]));
    m.neck = NeckMesh(s, d);
    m.head = HeadMesh(s, d);
    m.ear = EarMesh(s, d);
    m.tail = TailMesh(s, d);
    Color ivory{0.95f, 0.93f, 0.85f, 1};
    if (s.antlers) {
        m.extra = AntlerMesh(d);
    } else if (s.horn > 0) {
        // The great front horn and a smaller one behind it.
        auto horn = std::make_shared<Mesh>();
        Color c{0.78f, 0.74f, 0.66f, 1};
        horn->Append(*Mesh::Cone(s.horn * 0.28f, s.horn, d.limb + 1, c), TRS({0, 0, 0}, Pitch(25), {1, 1, 1}));
        horn->Append(*Mesh::Cone(s.horn * 0.2f, s.horn * 0.45f, d.limb + 1, c),
                     TRS({0, s.head.y * 0.08f, -s.head.z * 0.25f}, Pitch(10), {1, 1, 1}));
        m.extra = horn;
    } else if (s.tusks) {
        auto tusk = std::make_shared<Mesh>();
        Limb(*tusk, {0, 0, 0}, {0, 0.05f, 0.04f}, 0.018f, 0.013f, d.limb, ivory);
        Limb(*tusk, {0, 0.05f, 0.04f}, {0, 0.11f, 0.03f}, 0.013f, 0.002f, d.limb, ivory);
        m.extra = tusk;
    }
    return m;
}

// ------------------------------------------------------------------------------------ the parts

/// One part of the model: where it hangs from its parent at rest and what it draws.
struct PartSpec {
    std::string name;
    int parent;  ///< index in the list; -1 for the model's own part
    Vec3 at;
    Quat rest;
    MeshPtr mesh, far;
};

/// Every part in build order, parents before children; the first is "Model".
std::vector<PartSpec> PartsOf(const Shape& s, const Layout& l, const Meshes& near, const Meshes& far) {
    std::vector<PartSpec> p;
    auto add = [&](std::string name, int parent, Vec3 at, Quat rest, MeshPtr Meshes::*mesh) {
        p.push_back({std::move(name), parent, at, rest, mesh ? near.*mesh : nullptr, mesh ? far.*mesh : nullptr});
        return static_cast<int>(p.size()) - 1;
    };
    int model = add("Model", -1, {0, 0, 0}, Identity(), nullptr);
    add("Body", model, {0, l.trunk, 0}, Identity(), &Meshes::body);
    for (int i = 0; i < 4; ++i) {
        Vec3 at = Hind(i) ? l.legBack : l.legFront;
        if (i % 2 == 0) at.x = -at.x;  // the left legs
        int back = Hind(i) ? 1 : 0;
        int leg = add(kLegs[i], model, at, Pitch(l.legRest[back]), Hind(i) ? &Meshes::thighBack : &Meshes::thighFront);
        add(kShins[i], leg, {0, -(Hind(i) ? l.thighBack : l.thighFront), 0}, Pitch(l.shinRest[back]),
            Hind(i) ? &Meshes::shinBack : &Meshes::shinFront);
    }
    add("Tail", model, l.tail, l.tailRest, &Meshes::tail);
    int neck = add("Neck", model, l.neck, l.neckRest, &Meshes::neck);
    int head = add("Head", neck, {0, 0, s.neckLength}, l.headRest, &Meshes::head);
    add("EarL", head, l.earL, l.earRestL, &Meshes::ear);
    add("EarR", head, {-l.earL.x, l.earL.y, l.earL.z}, Mirror(l.earRestL), &Meshes::ear);
    if (s.antlers) {
        add("Antlers", head, {0, s.head.y * 0.4f, s.head.z * 0.05f}, Identity(), &Meshes::extra);
    } else if (s.horn > 0) {
        add("Horn", head, {0, s.head.y * 0.1f, s.head.z * 0.75f}, Identity(), &Meshes::extra);
    } else if (s.tusks) {
        Vec3 at{s.head.x * 0.2f, -s.head.y * 0.25f, s.head.z * 0.62f};
        add("TuskL", head, {-at.x, at.y, at.z}, Roll(-15), &Meshes::extra);
        add("TuskR", head, at, Roll(15), &Meshes::extra);
    }
    return p;
}

/// The lowest height of any drawn point of the parts posed with `rotations` (one a part, the
/// model's first), the model's part at `modelAt`.
float LowestPoint(const std::vector<PartSpec>& parts, const std::vector<Quat>& rotations, Vec3 modelAt) {
    std::vector<Mat4> world(parts.size());
    float lowest = 1e9f;
    for (size_t i = 0; i < parts.size(); ++i) {
        Vec3 at = i == 0 ? modelAt : parts[i].at;
        Mat4 local = TRS(at, rotations[i], {1, 1, 1});
        world[i] = parts[i].parent < 0 ? local : world[static_cast<size_t>(parts[i].parent)] * local;
        if (parts[i].mesh)
            for (Vec3 p : parts[i].mesh->positions) lowest = std::min(lowest, (world[i] * Vec4(p, 1)).y);
    }
    return lowest;
}

int PartIndex(const std::vector<PartSpec>& parts, const std::string& name) {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

// -------------------------------------------------------------------------------------- clips

/// The shape of a swing over one cycle (u from 0 to 1).
enum class Wave {
    Sine,  ///< sin(2 pi u)
    Bump,  ///< its upper half only: still half the cycle
    Lift,  ///< max(0, -cos(2 pi u)): up while a foot travels forward in a stride
};

/// Keys of `part` turned from `base` about `axis` by `offset` + `amplitude` times the wave, which
/// runs `cycles` times a clip and starts `phase` (a share of a cycle) in. One plain function for
/// every swing of every clip: a function object a call made the web build's download larger.
void Swing(AnimationClip& c, const std::string& part, int keys, Quat base, Vec3 axis, float offset, float amplitude,
           float cycles = 1, float phase = 0, Wave wave = Wave::Sine) {
    auto& t = c.Track(part).rotation;
    for (int i = 0; i <= keys; ++i) {
        float u = float(i) / float(keys), x = kTau * (cycles * u + phase);
        float w = wave == Wave::Lift ? std::max(0.0f, -std::cos(x)) : std::sin(x);
        if (wave == Wave::Bump) w = std::max(0.0f, w);
        t.push_back({u * c.length, base * AngleAxis(offset + amplitude * w, axis)});
    }
}

template <class At>
void PosKeys(AnimationClip& c, const std::string& part, int keys, const At& at) {
    auto& t = c.Track(part).position;
    for (int i = 0; i <= keys; ++i) {
        float u = float(i) / float(keys);
        t.push_back({u * c.length, at(u)});
    }
}

/// Keys at the given (fraction, value) points.
template <class T>
void Points(std::vector<Keyframe<T>>& keys, float length, std::initializer_list<std::pair<float, T>> points) {
    // Keys are appended as listed, without sorting, so callers give the fractions in rising order.
    for (auto& [u, v] : points) keys.push_back({u * length, v});
}

Quat LegRest(const Layout& l, int leg) { return Pitch(l.legRest[Hind(leg) ? 1 : 0]); }
Quat ShinRest(const Layout& l, int leg) { return Pitch(l.shinRest[Hind(leg) ? 1 : 0]); }
/// The way a shin folds: a knee folds the foot back, a hock brings it forward.
float FoldSign(int leg) { return Hind(leg) ? -1.0f : 1.0f; }

/// Gives every moving part the clip leaves alone its rest pose, so a clip that fades in takes the
/// whole pose over (a leg a walk swung does not stay mid-stride under the idle clip).
void Rest(AnimationClip& c, const Layout& l) {
    auto hold = [&](const std::string& part, Quat q) {
        auto& keys = c.Track(part).rotation;
        if (keys.empty()) keys.push_back({0, q});
    };
    for (int i = 0; i < 4; ++i) {
        hold(kLegs[i], LegRest(l, i));
        hold(kShins[i], ShinRest(l, i));
    }
    hold("Neck", l.neckRest);
    hold("Head", l.headRest);
    hold("Tail", l.tailRest);
    hold("EarL", l.earRestL);
    hold("EarR", Mirror(l.earRestL));
    hold("Model", Identity());
    auto& model = c.Track("Model").position;
    if (model.empty()) model.push_back({0, Vec3{0, 0, 0}});
}

/// A stride of every leg: the thigh swings `swing` degrees each way and the shin folds by up to
/// `bend` while its foot travels forward, so the foot clears the ground.
void Stride(AnimationClip& c, const Layout& l, const float phase[4], float swing, float bend) {
    for (int i = 0; i < 4; ++i) {
        float p = phase[i];
        // Sin rises while the foot goes back along the ground; it falls while the foot swings forward.
        Swing(c, kLegs[i], 12, LegRest(l, i), Right(), 0, swing, 1, p);
        Swing(c, kShins[i], 12, ShinRest(l, i), Right(), 0, FoldSign(i) * bend, 1, p, Wave::Lift);
    }
}

AnimationClipPtr Walk(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kWalk;
    c->length = s.walkCycle;
    const float diagonal[] = {0, 0.5f, 0.5f, 0}, pairs[] = {0, 0, 0.5f, 0.5f};
    Stride(*c, l, s.hops ? pairs : diagonal, s.walkSwing, s.walkBend);
    float bob = std::max(0.01f, s.body.y * 0.04f) * (s.hops ? 3 : 1);
    PosKeys(*c, "Model", 8, [&](float u) { return Vec3{0, bob * (0.5f - 0.5f * std::cos(2 * kTau * u)), 0}; });
    Swing(*c, "Neck", 8, l.neckRest, Right(), 0, 3, 2);
    Swing(*c, "Head", 8, l.headRest, Right(), 0, -2, 2);
    Swing(*c, "Tail", 4, l.tailRest, Up(), 0, 15);
    Rest(*c, l);
    return c;
}

AnimationClipPtr Run(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kRun;
    c->length = s.runCycle;
    const float gallop[] = {0, 0.1f, 0.5f, 0.6f}, pairs[] = {0, 0, 0.5f, 0.5f};
    Stride(*c, l, s.hops ? pairs : gallop, s.runSwing, s.runBend);
    float bob = std::max(0.02f, s.body.y * 0.08f) * (s.hops ? 3 : 1);
    PosKeys(*c, "Model", 8, [&](float u) { return Vec3{0, bob * (0.5f - 0.5f * std::cos(kTau * u)), 0}; });
    Swing(*c, "Model", 8, Identity(), Right(), 0, 4);
    Swing(*c, "Neck", 8, l.neckRest, Right(), 12, 4, 1, 1 / kTau);
    Swing(*c, "Tail", 4, l.tailRest, Right(), -30, 10);
    Swing(*c, "EarL", 1, l.earRestL, Right(), -25, 0);  // laid back
    Swing(*c, "EarR", 1, Mirror(l.earRestL), Right(), -25, 0);
    Rest(*c, l);
    return c;
}

AnimationClipPtr Idle(const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kIdle;
    c->length = 4;
    Swing(*c, "Neck", 8, l.neckRest, Up(), 0, 12);
    Quat earR = Mirror(l.earRestL);
    Swing(*c, "EarL", 12, l.earRestL, Forward(), 0, -10, 3, 0, Wave::Bump);
    Swing(*c, "EarR", 12, earR, Forward(), 0, 10, 3, 2 / kTau, Wave::Bump);
    Swing(*c, "Tail", 8, l.tailRest, Up(), 0, 12, 2);
    // Shifts its weight: a hind foot lifted and set down again.
    auto& shin = c->Track("ShinBR").rotation;
    Points(
        shin, c->length,
        {{0.0f, ShinRest(l, 3)}, {0.6f, ShinRest(l, 3)}, {0.7f, ShinRest(l, 3) * Pitch(-20)}, {0.8f, ShinRest(l, 3)}});
    Rest(*c, l);
    return c;
}

AnimationClipPtr Graze(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kGraze;
    c->length = 5;
    // Lowers the neck until the muzzle is near the grass, nibbles, and looks up again.
    float down = s.rears ? 30 : s.neckPitch + 45;
    auto& neck = c->Track("Neck").rotation;
    Points(neck, c->length,
           {{0.0f, l.neckRest},
            {0.2f, l.neckRest * Pitch(down)},
            {0.35f, l.neckRest * Pitch(down - 6)},
            {0.5f, l.neckRest * Pitch(down)},
            {0.65f, l.neckRest * Pitch(down - 6)},
            {0.8f, l.neckRest * Pitch(down)},
            {1.0f, l.neckRest}});
    // Front knees give a little as the head goes down.
    for (int i = 0; i < 2; ++i)
        Points(c->Track(kShins[i]).rotation, c->length,
               {{0.0f, ShinRest(l, i)},
                {0.2f, ShinRest(l, i) * Pitch(8)},
                {0.8f, ShinRest(l, i) * Pitch(8)},
                {1.0f, ShinRest(l, i)}});
    Rest(*c, l);
    return c;
}

AnimationClipPtr Alert(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kAlert;
    c->length = 2;
    // Neck up and stiff, head level, ears pricked; only the tail twitches.
    float up = s.rears ? 10 : 25;
    auto& neck = c->Track("Neck").rotation;
    Points(neck, c->length, {{0.0f, l.neckRest * Pitch(-up)}, {1.0f, l.neckRest * Pitch(-up)}});
    auto& head = c->Track("Head").rotation;
    Points(head, c->length, {{0.0f, l.headRest * Pitch(up * 0.5f)}, {1.0f, l.headRest * Pitch(up * 0.5f)}});
    Quat earL = l.earRestL * Roll(15), earR = Mirror(earL);
    Points(c->Track("EarL").rotation, c->length, {{0.0f, earL}, {1.0f, earL}});
    Points(c->Track("EarR").rotation, c->length, {{0.0f, earR}, {1.0f, earR}});
    Swing(*c, "Tail", 8, l.tailRest, Up(), 0, 20, 2);
    Rest(*c, l);
    return c;
}

AnimationClipPtr Attack(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kAttack;
    c->length = 1.2f;
    c->wrapMode = WrapMode::Once;
    if (s.rears) {
        // Rears up on the hind legs and swipes down: the model turns about its hind feet.
        Vec3 hind{0, 0, -s.body.z * 0.4f};
        auto about = [&](float deg) { return hind - Pitch(deg) * hind; };
        Points(c->Track("Model").rotation, c->length,
               {{0.0f, Identity()}, {0.35f, Pitch(-40)}, {0.6f, Pitch(-42)}, {0.85f, Pitch(5)}, {1.0f, Identity()}});
        Points(
            c->Track("Model").position, c->length,
            {{0.0f, Vec3{0, 0, 0}}, {0.35f, about(-40)}, {0.6f, about(-42)}, {0.85f, about(5)}, {1.0f, Vec3{0, 0, 0}}});
        for (int i = 0; i < 2; ++i) {
            Quat rest = LegRest(l, i);
            Points(c->Track(kLegs[i]).rotation, c->length,
                   {{0.0f, rest},
                    {0.35f, rest * Pitch(-70)},
                    {0.6f, rest * Pitch(-80)},
                    {0.85f, rest * Pitch(10)},
                    {1.0f, rest}});
            // The paws hang, then strike.
            Quat shin = ShinRest(l, i);
            Points(c->Track(kShins[i]).rotation, c->length,
                   {{0.0f, shin}, {0.35f, shin * Pitch(50)}, {0.6f, shin * Pitch(55)}, {0.85f, shin}, {1.0f, shin}});
        }
        Rest(*c, l);
    } else {
        // Lowers the head and butts forward, the hind legs driving.
        Points(
            c->Track("Neck").rotation, c->length,
            {{0.0f, l.neckRest}, {0.3f, l.neckRest * Pitch(30)}, {0.5f, l.neckRest * Pitch(10)}, {1.0f, l.neckRest}});
        float lunge = s.body.z * 0.3f;
        Points(c->Track("Model").position, c->length,
               {{0.0f, Vec3{0, 0, 0}},
                {0.3f, Vec3{0, 0, -lunge * 0.3f}},
                {0.5f, Vec3{0, 0, lunge}},
                {1.0f, Vec3{0, 0, 0}}});
        for (int i = 2; i < 4; ++i) {
            Points(c->Track(kLegs[i]).rotation, c->length,
                   {{0.0f, LegRest(l, i)}, {0.5f, LegRest(l, i) * Pitch(25)}, {1.0f, LegRest(l, i)}});
            Points(c->Track(kShins[i]).rotation, c->length,
                   {{0.0f, ShinRest(l, i)}, {0.3f, ShinRest(l, i) * Pitch(-20)}, {1.0f, ShinRest(l, i)}});
        }
        Rest(*c, l);
    }
    return c;
}

/// Rolls onto its side and folds its legs, lying on the ground through the whole fall: at each key
/// the model is raised so its lowest point is on the ground plane of its root.
AnimationClipPtr Death(const Layout& l, const std::vector<PartSpec>& parts) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kDeath;
    c->length = 1.0f;
    c->wrapMode = WrapMode::Once;
    const float fold[] = {-25, -15, 20, 30}, shinFold[] = {45, 35, -35, -45};
    std::vector<Quat> pose(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) pose[i] = parts[i].rest;
    constexpr int kKeys = 10;
    for (int k = 0; k <= kKeys; ++k) {
        // Falls over to 92 degrees by seven tenths, then settles back to 85.
        float u = float(k) / kKeys;
        float fall = Smooth(0, 0.7f, u);
        float roll = 92 * fall - 7 * Smooth(0.7f, 1, u);
        float time = u * c->length;
        auto key = [&](const std::string& part, Quat q) {
            pose[static_cast<size_t>(PartIndex(parts, part))] = q;
            c->Track(part).rotation.push_back({time, q});
        };
        key("Model", Roll(roll));
        for (int i = 0; i < 4; ++i) {
            key(kLegs[i], LegRest(l, i) * Pitch(fold[i] * fall));
            key(kShins[i], ShinRest(l, i) * Pitch(shinFold[i] * fall));
        }
        key("Neck", Slerp(l.neckRest, Pitch(15), fall));
        key("Head", Slerp(l.headRest, Pitch(10), fall));
        // Rolls about the ground under its side, then is raised until nothing is under the ground.
        Vec3 at{l.trunk * std::sin(roll * kDeg2Rad), 0, 0};
        at.y = -LowestPoint(parts, pose, at);
        c->Track("Model").position.push_back({time, at});
    }
    return c;
}

// ------------------------------------------------------------------------------------ the model

struct Kit {
    Shape shape;
    Layout layout;
    std::vector<PartSpec> parts;
    MaterialPtr material;
    // Filled for deer and stags only; the other kinds leave it empty.
    std::vector<MaterialPtr> skins;
    std::vector<AnimationClipPtr> liveClips;
    AnimationClipPtr death;
    AudioClipPtr impact;
};

std::shared_ptr<const Kit> MakeKit(game::data::Animals id) {
    auto k = std::make_shared<Kit>();
    k->shape = ShapeOf(id);
    k->layout = LayoutOf(k->shape);
    const Shape& s = k->shape;
    const Layout& l = k->layout;
    k->parts = PartsOf(s, l, MakeMeshes(s, l, kNear), MakeMeshes(s, l, kFar));
    k->material = std::make_shared<Material>();
    k->material->name = s.kind->name;
    for (size_t i = 0; i < s.skins.size(); ++i) {
        auto m = std::make_shared<Material>();
        m->name = s.kind->name + "_skin" + std::to_string(i);
        m->color = s.skins[i];
        k->skins.push_back(m);
    }
    k->liveClips = {Walk(s, l), Run(s, l), Idle(l), Graze(s, l), Attack(s, l), Alert(s, l)};
    k->death = Death(l, k->parts);
    k->impact = SynthesizeClip("impact");
    return k;
}

struct Model {
    GameObject *body, *neck, *head;
};

/// The parts under `root`, posed at rest.
Model BuildModel(GameObject& root, const Kit& k) {
    std::vector<GameObject*> made;
    for (const PartSpec& p : k.parts) {
        GameObject& o = (p.parent < 0 ? root : *made[static_cast<size_t>(p.parent)]).AddChild(p.name);
        o.transform().localPosition = p.at;
        o.transform().localRotation = p.rest;
        if (p.mesh) {
            auto* r = o.AddComponent<MeshRenderer>();
            r->mesh = p.mesh;
            r->lodMesh = p.far;
            r->lodDistance = kFarDetail;
            r->material = k.material;
        }
        made.push_back(&o);
    }
    auto part = [&](const char* name) { return made[static_cast<size_t>(PartIndex(k.parts, name))]; };
    return {part("Body"), part("Neck"), part("Head")};
}

BoxCollider& Box(GameObject& o, Vec3 size, Vec3 centre) {
    auto* c = o.AddComponent<BoxCollider>();
    c->size = size;
    c->center = centre;
    return *c;
}

template <class Zone>
Zone* AddZone(GameObject& o, const Kit& k) {
    auto* zone = o.AddComponent<Zone>();
    zone->Sounds = {k.impact};
    return zone;
}

/// The hit zones: the head, the neck, and the trunk's body behind a chest of lungs over the heart (the
/// kind's record says how far the chest reaches). The chest's zones fill its whole section, so no body
/// zone lies in front of them on a shot from the side or the front.
void PlaceZones(const Model& m, const Kit& k) {
    const Shape& s = k.shape;
    const game::data::AnimalKind& kind = *s.kind;
    Vec3 trunk = s.body * 0.9f;
    float chest = trunk.z * kind.chest;
    float front = trunk.z * 0.5f;
    Box(*m.body, {trunk.x, trunk.y, trunk.z - chest}, {0, 0, -chest * 0.5f});
    AddZone<game::weapons::Hit_Body>(*m.body, k);
    float heart = trunk.y * kind.heartShare;
    float bottom = -trunk.y * 0.5f;
    auto organ = [&](const char* name, int suffix, float height, float below) {
        GameObject& o = m.body->AddChild(name);
        Box(o, {trunk.x, height, chest}, {0, below + height * 0.5f, front - chest * 0.5f});
        AddZone<game::weapons::Hit_Vital>(o, k)->Suffix = suffix;
    };
    organ("Heart", game::data::kHeartHit, heart, bottom);
    organ("Lungs", game::data::kLungsHit, trunk.y - heart, bottom + heart);
    Box(*m.neck, {s.neckRadius * 2, s.neckRadius * 2, s.neckLength}, {0, 0, s.neckLength * 0.5f});
    AddZone<game::weapons::Hit_Body>(*m.neck, k);
    m.head->tag = "Head";  // the head-shot banner reads "Head Shot"
    Box(*m.head, {s.head.x, s.head.y, s.head.z * 1.1f}, {0, 0, s.head.z * 0.4f});
    AddZone<game::weapons::Hit_Head>(*m.head, k)->DamageMult = s.kind->headDamage;
}

/// A drop of blood on the ground, dark enough to read against snow, grass and leaves through a scope.
Template BloodMarkTemplate() {
    auto mesh = Mesh::Cylinder(0.14f, 0.01f, 8, {0.42f, 0.02f, 0.02f, 1});
    auto material = std::make_shared<Material>();
    material->name = "Blood";
    return {"BloodMark", [mesh, material](GameObject& root) {
                auto* r = root.AddComponent<MeshRenderer>();
                r->mesh = mesh;
                r->material = material;
            }};
}

void BuildDeadBody(GameObject& root, const Kit& k) {
    const Shape& s = k.shape;
    const Layout& l = k.layout;
    BuildModel(root, k);
    Box(root, {std::max(s.body.x, s.body.y), l.top, s.body.z}, {0, l.top * 0.5f, 0});
    auto* body = root.AddComponent<Rigidbody>();
    body->mass = s.mass;
    body->drag = 1;
    body->freezeRotation = true;  // the death clip lays the model down; the box stays upright
    root.AddComponent<game::wildlife::RagdollForce>()->forceMultiplier = s.push;
    root.AddComponent<game::wildlife::RestOnGround>()->groundLayers = layers::kSolidMask;
    auto* anim = root.AddComponent<Animation>();
    anim->AddClip(k.death);
    anim->SetDefaultClip(clips::kDeath);
    // Fades in from the pose the animal died in (copied onto the parts before the first frame).
    anim->CrossFade(clips::kDeath, 0.25f);
}

void BuildAnimal(GameObject& root, const Kit& k, const Template& deadBody) {
    const Shape& s = k.shape;
    const game::data::AnimalKind& kind = *s.kind;
    root.name = kind.name;
    root.tag = kind.tag;
    Model m = BuildModel(root, k);

    PlaceZones(m, k);

    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->radius = s.agentRadius;
    agent->height = k.layout.top + 0.2f;
    agent->speed = 0.4f;
    agent->acceleration = 2;
    agent->angularSpeed = 240;

    auto* anim = root.AddComponent<Animation>();
    anim->clips = k.liveClips;
    anim->clip = clips::kIdle;

    auto* damage = root.AddComponent<game::wildlife::DamageManager>();
    damage->deadbody = {deadBody};
    damage->hp = kind.hp;
    damage->Score = kind.score;
    damage->cashReward = kind.cashReward;
    damage->bloodMark = BloodMarkTemplate();

    auto* animal = root.AddComponent<Animal>();
    animal->TypeOfAnimal = kind.id;
    animal->walkAnim = kind.walkClips;
    animal->runAnim = kind.runClips;
    animal->idleAnim = kind.idleClips;
    animal->attackAnim = kind.attackClip;
    animal->alertAnim = kind.alertClip;
    animal->Skin = m.body->GetComponent<MeshRenderer>();
    animal->Mats = k.skins;
}

}  // namespace

namespace {

Template DeadBodyOf(std::shared_ptr<const Kit> kit) {
    return {kit->shape.kind->name + "_dead", [kit](GameObject& root) { BuildDeadBody(root, *kit); }};
}

}  // namespace

Template DeadBodyTemplate(game::data::Animals id) { return DeadBodyOf(MakeKit(id)); }

Template AnimalTemplate(game::data::Animals id) {
    // The living animal and its body share one kit: its meshes, materials and sounds.
    auto kit = MakeKit(id);
    Template dead = DeadBodyOf(kit);
    return {kit->shape.kind->name, [kit, dead](GameObject& root) { BuildAnimal(root, *kit, dead); }};
}

GameObject& BuildRadar(GameObject& canvas) {
    // Heading-up, 12.5 m of ground per 100 px at zoom 8; markers are tiny rects scaled by the zoom.
    constexpr float kZoom = 8;
    Image& panel = ui::MakeImage(canvas, "Minimap", {0, 0}, {130, 130}, {220, 220}, {0.05f, 0.1f, 0.05f, 0.55f});
    ui::RectOf(panel.gameObject()).pivot = {0.5f, 0.5f};  // map coordinates start at the panel's middle
    panel.raycastTarget = false;
    panel.gameObject().AddComponent<game::wildlife::Minimap>()->zoomLevel = kZoom;
    auto marker = [&](const std::string& name, Color color) -> game::wildlife::Blip& {
        Image& dot = ui::MakeImage(panel.gameObject(), name, {0.5f, 0.5f}, {0, 0}, {1.2f, 1.2f}, color);
        dot.raycastTarget = false;
        auto* blip = dot.gameObject().AddComponent<game::wildlife::Blip>();
        blip->LockRotation = true;  // the map itself turns with the player
        return *blip;
    };
    marker("PlayerBlip", {0.3f, 0.8f, 1, 1}).player = true;
    // One marker a tag: kinds that share one (deer and stags) share their marker.
    std::vector<std::string> tags;
    for (const game::data::AnimalKind& kind : game::data::AnimalKinds()) {
        if (!kind.onRadar || std::find(tags.begin(), tags.end(), kind.tag) != tags.end()) continue;
        tags.push_back(kind.tag);
        marker(kind.tag + "Blip", ShapeOf(kind.id).marker).tag = kind.tag;
    }
    return panel.gameObject();
}

}  // namespace content::hunt
