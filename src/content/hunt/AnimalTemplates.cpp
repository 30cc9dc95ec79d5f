#include "content/hunt/AnimalTemplates.h"

#include "weapons/Hit_Body.h"
#include "weapons/Hit_Head.h"
#include "weapons/Hit_Vital.h"
#include "wildlife/Animal.h"
#include "wildlife/Blip.h"
#include "wildlife/DamageManager.h"
#include "wildlife/Minimap.h"
#include "wildlife/RagdollForce.h"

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
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content::hunt {

using namespace platform;
using game::wildlife::Animal;

namespace {

constexpr float kTau = 6.2831853f;

// ------------------------------------------------------------------------------ what each kind is

/// What a kind looks like and how its body falls; its name, rules and pay are its record's.
struct Shape {
    const game::data::AnimalKind* kind = nullptr;
    Color coat, dark, light;
    Vec3 body;               ///< width, height, length of the trunk
    float legLength = 0.7f;  ///< ground to the trunk's underside
    float legRadius = 0.06f;
    float neckLength = 0.5f, neckRadius = 0.09f;
    float neckPitch = 45;  ///< degrees above the horizontal
    Vec3 head;
    float earLength = 0.15f, earWidth = 0.04f;
    bool roundEars = false;
    bool antlers = false;
    float horn = 0;  ///< length of a nose horn
    bool tusks = false;
    float tail = 0.1f;
    float tailBush = 0.35f;  ///< the tail's width against its length
    float agentRadius = 0.5f;
    float walkCycle = 1.2f, runCycle = 0.55f;
    float walkSwing = 20, runSwing = 38;  ///< leg swing, degrees each way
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
            s.neckLength = 0.55f;
            s.neckRadius = 0.085f;
            s.neckPitch = 50;
            s.head = {0.18f, 0.2f, 0.34f};
            s.earLength = 0.16f;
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
            s.neckLength = 0.2f;
            s.neckRadius = 0.18f;
            s.neckPitch = 5;
            s.head = {0.3f, 0.32f, 0.42f};
            s.earLength = 0.1f;
            s.tusks = true;
            s.tail = 0.12f;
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
            s.neckLength = 0.05f;
            s.neckRadius = 0.05f;
            s.neckPitch = 40;
            s.head = {0.11f, 0.11f, 0.14f};
            s.earLength = 0.13f;
            s.earWidth = 0.02f;
            s.tail = 0.04f;
            s.agentRadius = 0.25f;
            s.walkCycle = 0.7f;
            s.runCycle = 0.35f;
            s.walkSwing = 15;
            s.runSwing = 45;
            s.hops = true;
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
            s.neckLength = 0.3f;
            s.neckRadius = 0.22f;
            s.neckPitch = 10;
            s.head = {0.36f, 0.34f, 0.42f};
            s.earLength = 0.09f;
            s.roundEars = true;
            s.tail = 0.06f;
            s.agentRadius = 0.7f;
            s.walkCycle = 1.4f;
            s.runCycle = 0.6f;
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
            s.neckLength = 0.3f;
            s.neckRadius = 0.3f;
            s.neckPitch = -5;
            s.head = {0.45f, 0.45f, 0.7f};
            s.earLength = 0.14f;
            s.horn = 0.45f;
            s.tail = 0.15f;
            s.agentRadius = 0.9f;
            s.walkCycle = 1.5f;
            s.runCycle = 0.65f;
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
            s.neckLength = 0.18f;
            s.neckRadius = 0.06f;
            s.neckPitch = 30;
            s.head = {0.14f, 0.13f, 0.24f};
            s.earLength = 0.11f;
            s.earWidth = 0.035f;
            s.tail = 0.4f;
            s.tailBush = 0.22f;
            s.agentRadius = 0.3f;
            s.walkCycle = 0.8f;
            s.runCycle = 0.4f;
            s.runSwing = 42;
            s.mass = 7;
            s.push = 2;
            s.marker = {1, 0.85f, 0.2f, 1};
            break;
    }
    return s;
}

// Where the parts sit, from the shape.
struct Layout {
    float hip;               ///< height of the legs' pivots
    float trunk;             ///< height of the trunk's centre
    Vec3 legFront, legBack;  ///< right-hand legs; the left ones mirror x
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
    l.neck = {0, l.trunk + s.body.y * 0.2f, s.body.z * 0.42f};
    l.neckRest = AngleAxis(-s.neckPitch, Right());
    l.headRest = AngleAxis(s.neckPitch * 0.8f, Right());
    l.earL = {-s.head.x * 0.32f, s.head.y * 0.4f, -s.head.z * 0.05f};
    l.earRestL = AngleAxis(-20, Forward()) * AngleAxis(-10, Right());
    l.tail = {0, l.trunk + s.body.y * 0.25f, -s.body.z * 0.48f};
    l.tailRest = AngleAxis(-150, Right());
    l.top = l.trunk + s.body.y * 0.5f;
    return l;
}

// ------------------------------------------------------------------------------------- meshes

MeshPtr Moved(const Mesh& m, Vec3 at, Quat rot = Identity(), Vec3 scale = {1, 1, 1}) {
    auto out = std::make_shared<Mesh>();
    out->Append(m, TRS(at, rot, scale));
    return out;
}

struct Meshes {
    MeshPtr body, leg, neck, head, ear, tail, extra;
};

Meshes MakeMeshes(const Shape& s) {
    Meshes m;
    // Trunk: a low-poly ellipsoid, lighter underneath.
    m.body = Moved(*Mesh::Sphere(0.5f, 8, s.coat), {0, 0, 0}, Identity(), s.body);
    for (size_t i = 0; i < m.body->positions.size(); ++i)
        if (m.body->positions[i].y < -s.body.y * 0.3f) m.body->colors[i] = s.light;
    // Leg: from its pivot down to the ground, hoof or paw at the foot.
    float legLen = s.legLength + s.body.y * 0.2f;
    m.leg = Moved(*Mesh::Cylinder(s.legRadius, legLen, 6, s.coat), {0, -legLen, 0});
    m.leg->Append(*Mesh::Cylinder(s.legRadius * 1.15f, std::min(0.08f, legLen * 0.3f), 6, s.dark),
                  TRS({0, -legLen, 0}, Identity(), {1, 1, 1}));
    // Neck: along its local forward.
    m.neck = Moved(*Mesh::Cylinder(s.neckRadius, s.neckLength + s.neckRadius, 6, s.coat), {0, 0, -s.neckRadius * 0.5f},
                   AngleAxis(90, Right()));
    // Head with a darker snout.
    m.head = Moved(*Mesh::Sphere(0.5f, 8, s.coat), {0, 0, s.head.z * 0.3f}, Identity(), s.head);
    Vec3 snout{s.head.x * 0.55f, s.head.y * 0.5f, s.head.z * 0.35f};
    m.head->Append(*Mesh::Box(snout, s.dark), TRS({0, -s.head.y * 0.12f, s.head.z * 0.7f}, Identity(), {1, 1, 1}));
    if (s.roundEars) m.ear = Moved(*Mesh::Sphere(s.earLength * 0.6f, 6, s.dark), {0, s.earLength * 0.3f, 0});
    else m.ear = Moved(*Mesh::Cone(s.earWidth, s.earLength, 5, s.coat), {0, 0, 0}, Identity(), {1, 1, 0.45f});
    m.tail = Moved(*Mesh::Cone(s.tail * s.tailBush, s.tail, 5, s.light), {0, 0, 0});
    if (s.antlers) {
        auto a = std::make_shared<Mesh>();
        Color bone{0.82f, 0.76f, 0.62f, 1};
        for (float side : {-1.0f, 1.0f}) {
            Quat beam = AngleAxis(side * 28, Forward()) * AngleAxis(-15, Right());
            a->Append(*Mesh::Cylinder(0.018f, 0.5f, 5, bone), TRS({side * 0.05f, 0, 0}, beam, {1, 1, 1}));
            for (float up : {0.2f, 0.38f}) {
                Vec3 at = Vec3{side * 0.05f, 0, 0} + beam * Vec3{0, up, 0};
                a->Append(*Mesh::Cone(0.014f, 0.18f, 4, bone), TRS(at, beam * AngleAxis(40, Right()), {1, 1, 1}));
            }
        }
        m.extra = a;
    } else if (s.horn > 0) {
        m.extra =
            Moved(*Mesh::Cone(s.horn * 0.28f, s.horn, 6, {0.78f, 0.74f, 0.66f, 1}), {0, 0, 0}, AngleAxis(25, Right()));
    } else if (s.tusks) {
        m.extra = Moved(*Mesh::Cone(0.018f, 0.1f, 4, {0.95f, 0.93f, 0.85f, 1}), {0, 0, 0}, AngleAxis(-20, Right()));
    }
    return m;
}

// -------------------------------------------------------------------------------------- clips

Quat Pitch(float deg) { return AngleAxis(deg, Right()); }
/// The same rotation seen in a mirror across the model's middle (left part to right part).
Quat Mirror(Quat q) { return Quat(q.w, q.x, -q.y, -q.z); }
Quat Yaw(float deg) { return AngleAxis(deg, Up()); }
Quat Roll(float deg) { return AngleAxis(deg, Forward()); }

void RotKeys(AnimationClip& c, const std::string& part, int keys, const std::function<Quat(float)>& at) {
    auto& t = c.Track(part).rotation;
    for (int i = 0; i <= keys; ++i) {
        float u = float(i) / float(keys);
        t.push_back({u * c.length, at(u)});
    }
}

void PosKeys(AnimationClip& c, const std::string& part, int keys, const std::function<Vec3(float)>& at) {
    auto& t = c.Track(part).position;
    for (int i = 0; i <= keys; ++i) {
        float u = float(i) / float(keys);
        t.push_back({u * c.length, at(u)});
    }
}

/// Keys at the given (fraction, value) points.
template <class T>
void Points(std::vector<Keyframe<T>>& keys, float length, std::initializer_list<std::pair<float, T>> points) {
    for (auto& [u, v] : points) keys.push_back({u * length, v});
}

const char* const kLegs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};

/// Gives every moving part the clip leaves alone its rest pose, so a clip that fades in takes the
/// whole pose over (a leg a walk swung does not stay mid-stride under the idle clip).
void Rest(AnimationClip& c, const Layout& l) {
    auto hold = [&](const std::string& part, Quat q) {
        auto& keys = c.Track(part).rotation;
        if (keys.empty()) keys.push_back({0, q});
    };
    for (const char* leg : kLegs) hold(leg, Identity());
    hold("Neck", l.neckRest);
    hold("Head", l.headRest);
    hold("Tail", l.tailRest);
    hold("EarL", l.earRestL);
    hold("EarR", Mirror(l.earRestL));
    hold("Model", Identity());
    auto& model = c.Track("Model").position;
    if (model.empty()) model.push_back({0, Vec3{0, 0, 0}});
}

AnimationClipPtr Walk(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kWalk;
    c->length = s.walkCycle;
    const float phase[] = {0, 0.5f, 0.5f, 0};  // diagonal pairs
    for (int i = 0; i < 4; ++i) {
        float p = s.hops ? (i < 2 ? 0.0f : 0.5f) : phase[i];
        RotKeys(*c, kLegs[i], 8, [&](float u) { return Pitch(s.walkSwing * std::sin(kTau * (u + p))); });
    }
    float bob = std::max(0.01f, s.body.y * 0.04f) * (s.hops ? 3 : 1);
    PosKeys(*c, "Model", 8, [&](float u) { return Vec3{0, bob * (0.5f - 0.5f * std::cos(2 * kTau * u)), 0}; });
    RotKeys(*c, "Neck", 8, [&](float u) { return l.neckRest * Pitch(3 * std::sin(2 * kTau * u)); });
    RotKeys(*c, "Tail", 4, [&](float u) { return l.tailRest * Yaw(15 * std::sin(kTau * u)); });
    Rest(*c, l);
    return c;
}

AnimationClipPtr Run(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kRun;
    c->length = s.runCycle;
    const float gallop[] = {0, 0.1f, 0.5f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        float p = s.hops ? (i < 2 ? 0.0f : 0.5f) : gallop[i];
        RotKeys(*c, kLegs[i], 8, [&](float u) { return Pitch(s.runSwing * std::sin(kTau * (u + p))); });
    }
    float bob = std::max(0.02f, s.body.y * 0.08f) * (s.hops ? 3 : 1);
    PosKeys(*c, "Model", 8, [&](float u) { return Vec3{0, bob * (0.5f - 0.5f * std::cos(kTau * u)), 0}; });
    RotKeys(*c, "Model", 8, [&](float u) { return Pitch(4 * std::sin(kTau * u)); });
    RotKeys(*c, "Neck", 8, [&](float u) { return l.neckRest * Pitch(12 + 4 * std::sin(kTau * u + 1)); });
    RotKeys(*c, "Tail", 4, [&](float u) { return l.tailRest * Pitch(-30 + 10 * std::sin(kTau * u)); });
    Rest(*c, l);
    return c;
}

AnimationClipPtr Idle(const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kIdle;
    c->length = 4;
    RotKeys(*c, "Neck", 8, [&](float u) { return l.neckRest * Yaw(12 * std::sin(kTau * u)); });
    Quat earR = Mirror(l.earRestL);
    RotKeys(*c, "EarL", 12, [&](float u) { return l.earRestL * Roll(-10 * std::max(0.0f, std::sin(3 * kTau * u))); });
    RotKeys(*c, "EarR", 12, [&](float u) { return earR * Roll(10 * std::max(0.0f, std::sin(3 * kTau * u + 2))); });
    RotKeys(*c, "Tail", 8, [&](float u) { return l.tailRest * Yaw(12 * std::sin(2 * kTau * u)); });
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
    RotKeys(*c, "Tail", 8, [&](float u) { return l.tailRest * Yaw(20 * std::sin(2 * kTau * u)); });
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
        for (const char* leg : {"LegFL", "LegFR"})
            Points(
                c->Track(leg).rotation, c->length,
                {{0.0f, Identity()}, {0.35f, Pitch(-70)}, {0.6f, Pitch(-80)}, {0.85f, Pitch(10)}, {1.0f, Identity()}});
        Rest(*c, l);
    } else {
        // Lowers the head and butts forward.
        Points(
            c->Track("Neck").rotation, c->length,
            {{0.0f, l.neckRest}, {0.3f, l.neckRest * Pitch(30)}, {0.5f, l.neckRest * Pitch(10)}, {1.0f, l.neckRest}});
        float lunge = s.body.z * 0.3f;
        Points(c->Track("Model").position, c->length,
               {{0.0f, Vec3{0, 0, 0}},
                {0.3f, Vec3{0, 0, -lunge * 0.3f}},
                {0.5f, Vec3{0, 0, lunge}},
                {1.0f, Vec3{0, 0, 0}}});
        for (const char* leg : {"LegBL", "LegBR"})
            Points(c->Track(leg).rotation, c->length, {{0.0f, Identity()}, {0.5f, Pitch(25)}, {1.0f, Identity()}});
        Rest(*c, l);
    }
    return c;
}

AnimationClipPtr Death(const Shape& s, const Layout& l) {
    auto c = std::make_shared<AnimationClip>();
    c->name = clips::kDeath;
    c->length = 1.0f;
    c->wrapMode = WrapMode::Once;
    // Rolls onto its side about the ground under it, so the trunk ends resting on the ground.
    auto lying = [&](float deg) {
        float r = deg * kDeg2Rad;
        return Vec3{l.trunk * std::sin(r), s.body.x * 0.5f - l.trunk * std::cos(r), 0};
    };
    Points(c->Track("Model").rotation, c->length, {{0.0f, Identity()}, {0.7f, Roll(92)}, {1.0f, Roll(85)}});
    Points(c->Track("Model").position, c->length, {{0.0f, Vec3{0, 0, 0}}, {0.7f, lying(92)}, {1.0f, lying(85)}});
    const float fold[] = {-25, -15, 20, 30};
    for (int i = 0; i < 4; ++i)
        Points(c->Track(kLegs[i]).rotation, c->length, {{0.0f, Identity()}, {1.0f, Pitch(fold[i])}});
    Points(c->Track("Neck").rotation, c->length, {{0.0f, l.neckRest}, {1.0f, Pitch(15)}});
    Points(c->Track("Head").rotation, c->length, {{0.0f, l.headRest}, {1.0f, Pitch(10)}});
    return c;
}

// ------------------------------------------------------------------------------------ the model

struct Kit {
    Shape shape;
    Layout layout;
    Meshes meshes;
    MaterialPtr material;
    std::vector<MaterialPtr> skins;
    std::vector<AnimationClipPtr> liveClips;
    AnimationClipPtr death;
    AudioClipPtr impact;
};

std::shared_ptr<const Kit> MakeKit(game::data::Animals id) {
    auto k = std::make_shared<Kit>();
    k->shape = ShapeOf(id);
    k->layout = LayoutOf(k->shape);
    k->meshes = MakeMeshes(k->shape);
    k->material = std::make_shared<Material>();
    k->material->name = k->shape.kind->name;
    for (size_t i = 0; i < k->shape.skins.size(); ++i) {
        auto m = std::make_shared<Material>();
        m->name = k->shape.kind->name + "_skin" + std::to_string(i);
        m->color = k->shape.skins[i];
        k->skins.push_back(m);
    }
    const Shape& s = k->shape;
    const Layout& l = k->layout;
    k->liveClips = {Walk(s, l), Run(s, l), Idle(l), Graze(s, l), Attack(s, l), Alert(s, l)};
    k->death = Death(s, l);
    k->impact = SynthesizeClip("impact");
    return k;
}

GameObject& Part(GameObject& parent, const std::string& name, Vec3 at, Quat rot, const MeshPtr& mesh,
                 const MaterialPtr& material) {
    GameObject& o = parent.AddChild(name);
    o.transform().localPosition = at;
    o.transform().localRotation = rot;
    if (mesh) {
        auto* r = o.AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
    }
    return o;
}

struct Model {
    GameObject *body, *neck, *head;
};

/// The parts under `root`, posed at rest.
Model BuildModel(GameObject& root, const Kit& k) {
    const Shape& s = k.shape;
    const Layout& l = k.layout;
    const Meshes& m = k.meshes;
    GameObject& model = Part(root, "Model", {0, 0, 0}, Identity(), nullptr, nullptr);
    Model out{};
    out.body = &Part(model, "Body", {0, l.trunk, 0}, Identity(), m.body, k.material);
    Part(model, "LegFL", {-l.legFront.x, l.legFront.y, l.legFront.z}, Identity(), m.leg, k.material);
    Part(model, "LegFR", l.legFront, Identity(), m.leg, k.material);
    Part(model, "LegBL", {-l.legBack.x, l.legBack.y, l.legBack.z}, Identity(), m.leg, k.material);
    Part(model, "LegBR", l.legBack, Identity(), m.leg, k.material);
    Part(model, "Tail", l.tail, l.tailRest, m.tail, k.material);
    out.neck = &Part(model, "Neck", l.neck, l.neckRest, m.neck, k.material);
    out.head = &Part(*out.neck, "Head", {0, 0, s.neckLength}, l.headRest, m.head, k.material);
    Quat earR = Mirror(l.earRestL);
    Part(*out.head, "EarL", l.earL, l.earRestL, m.ear, k.material);
    Part(*out.head, "EarR", {-l.earL.x, l.earL.y, l.earL.z}, earR, m.ear, k.material);
    if (s.antlers) {
        Part(*out.head, "Antlers", {0, s.head.y * 0.4f, s.head.z * 0.05f}, Identity(), m.extra, k.material);
    } else if (s.horn > 0) {
        Part(*out.head, "Horn", {0, s.head.y * 0.1f, s.head.z * 0.75f}, Identity(), m.extra, k.material);
    } else if (s.tusks) {
        Vec3 at{s.head.x * 0.22f, -s.head.y * 0.2f, s.head.z * 0.8f};
        Part(*out.head, "TuskL", {-at.x, at.y, at.z}, Identity(), m.extra, k.material);
        Part(*out.head, "TuskR", at, Identity(), m.extra, k.material);
    }
    return out;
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
