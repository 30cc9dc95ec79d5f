#pragma once
// What the renderer draws: meshes with materials, cameras, a directional light, sky, ambient and fog.
// Plain data on components; the real-time backend reads it each frame, the headless one ignores it.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/System.h"
#include "platform/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;  ///< optional, per vertex
    std::vector<Vec2> uvs;      ///< optional
    std::vector<std::uint32_t> indices;
    int version = 0;  ///< bump after editing so the renderer re-uploads
    /// False: the renderer frees the arrays above once it has uploaded them (a software driver keeps
    /// a copy of its own, so ours would double it). Only for meshes nothing else reads: a
    /// MeshCollider reads its mesh whenever it is built.
    bool readable = true;
    /// Set by the renderer when it freed the arrays of a mesh that is not readable.
    bool freed = false;
    /// Remakes the freed arrays when they are needed again (another renderer, a collider added
    /// later); without it such a mesh is reported there and left out.
    std::function<void(Mesh&)> regenerate;
    /// The sphere round the arrays when they were freed, so that a renderer can leave out a mesh
    /// freed before it was ever drawn without making it first (then it is made when in view).
    Vec3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;
    /// The sphere round the box of the positions (none: a point at the origin).
    void Bounds(Vec3& center, float& radius) const;
    /// Frees the arrays if the mesh is not readable (keeping its name, version, flags and bounds).
    void FreeArraysIfUnread();
    /// Makes the arrays of a freed mesh again through `regenerate`; false if it cannot.
    bool Regenerate();
    /// Moves `other`'s arrays into this mesh (for `regenerate`, from a mesh made afresh).
    void TakeArrays(Mesh& other);

    void RecalculateNormals();
    /// Appends another mesh transformed by `m`, tinted with `tint` when it has no colours.
    void Append(const Mesh& other, const Mat4& m, Color tint = Color::White());

    static std::shared_ptr<Mesh> Box(Vec3 size, Color c = Color::White());
    static std::shared_ptr<Mesh> Plane(float width, float depth, int cells = 1, Color c = Color::White());
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 12, Color c = Color::White());
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12, Color c = Color::White());
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 12, Color c = Color::White());
    /// A cylinder that narrows (or widens) from `bottomRadius` at y 0 to `topRadius` at `height`;
    /// a zero radius leaves that end a point, without a cap.
    static std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments = 12,
                                         Color c = Color::White());
};
using MeshPtr = std::shared_ptr<Mesh>;

struct Material {
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    Vec2 textureScale{1, 1};
    bool unlit = false;
    bool transparent = false;
    /// Sky materials: a vertical gradient from horizon to zenith.
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color skyZenith{0.3f, 0.5f, 0.85f, 1};
};
using MaterialPtr = std::shared_ptr<Material>;

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    MaterialPtr material;
    bool visible = true;  ///< the renderer's own switch, as opposed to the component's enabled flag
    /// A simpler model drawn instead of `mesh` once its centre is further than `lodDistance` metres
    /// from the camera (0: always `mesh`). Culling uses `mesh`'s bounds, so it should cover the same space.
    MeshPtr lodMesh;
    float lodDistance = 0;
    /// Beyond this many metres (0: never) it is drawn as a picture of `mesh` on an upright quad
    /// turned to the camera: the renderer draws the picture itself, with the surface's normals so
    /// the sun and fog still fall on it, and again when the mesh or the material's texture changes.
    /// For upright objects seen from the side (trees), whose turn about their axis nobody can tell.
    float billboardDistance = 0;
};

enum class CameraClear { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
public:
    float fieldOfView = 60;  ///< vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000;
    float depth = 0;  ///< higher draws later, over lower
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.2f, 0.3f, 0.4f, 1};

    /// First enabled camera on an active object tagged "MainCamera".
    static Camera* main(Engine& engine);

    float aspect() const;
    Mat4 ViewMatrix() const;        ///< world to GL eye space (looking down -z)
    Mat4 ProjectionMatrix() const;  ///< GL clip space
    /// A ray from the camera through a screen point (pixels, origin bottom-left).
    void ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
    /// Screen point (pixels, bottom-left) at `distance` in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenAndDistance) const;
    /// World point to screen pixels; z is the distance in front of the camera (negative behind).
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

class Light : public Component {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
};

/// Scene-wide look: sky, ambient light and fog. One per engine.
class RenderSettings : public System {
public:
    explicit RenderSettings(Engine&) {}
    MaterialPtr skybox;
    float ambientIntensity = 1;
    Color ambientLight{0.4f, 0.4f, 0.45f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 60;
    float fogEnd = 400;
    /// The world's pixels per screen pixel, each way (0.25 to 1): below 1 the world is drawn on fewer
    /// pixels and scaled up to the screen, the UI over it at full resolution. `kAutomaticScale`: at
    /// most 1280 x 720 of them (a phone's screen has two to three times as many).
    float resolutionScale = 1;
    static constexpr float kAutomaticScale = 0;
    static constexpr int kAutomaticLongSide = 1280, kAutomaticShortSide = 720;
    /// The scale the world is drawn at on a screen of `width` x `height` pixels.
    float WorldScale(int width, int height) const;
    /// The automatic scale: the most that fits the world in 1280 x 720 pixels, at least 0.25.
    static float FitScale(int width, int height);
    /// How a world drawn at fewer pixels is scaled up. Automatic: smooth on a GPU, where filtering
    /// is nearly free, and sharp (nearest pixel) on a software rasteriser, where filtering every
    /// pixel of a phone-sized screen costs about what the smaller world saves.
    enum class Upscale { Automatic, Smooth, Sharp };
    Upscale upscale = Upscale::Automatic;
    /// The vertical field of view (degrees) the meshes' lod and billboard distances are meant for: a
    /// narrower view (a scope) magnifies, so it sees the detail of that many times nearer.
    float detailFieldOfView = 60;
    /// A lens over the world's picture, for a moment of film; the UI is drawn over it untouched. Off
    /// by default, and nothing is paid while it is off.
    struct Lens {
        float vignette = 0;         ///< how dark the corners go, 0 to 1
        float blur = 0;             ///< blur radius at the screen's edge, in screen pixels of a 720-pixel-high screen
        Vec2 focus{0.5f, 0.5f};     ///< the point kept sharp, as fractions of the screen (origin bottom-left)
        float sharpRadius = 0.12f;  ///< as a fraction of the screen's height: no blur this near the focus
        bool on() const { return vignette > 0 || blur > 0; }
    };
    Lens lens;
    void OnSceneUnloaded() override;
};

}  // namespace platform
