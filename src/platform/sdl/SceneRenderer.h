#pragma once
// Draws the world: for every enabled camera in depth order, its clear (sky gradient, solid colour or
// depth only), then the mesh renderers on the layers it sees, lit by one directional light and the
// ambient light, with distance fog. Renderers that share a mesh and a material are drawn as one
// instanced batch; transparent ones are drawn after, far to near.
#include "platform/Math.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/ImpostorCache.h"

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Camera;
class Engine;
class Log;
class MeshRenderer;
class RenderSettings;
struct Material;
struct Mesh;

class SceneRenderer {
public:
    explicit SceneRenderer(GpuCache& cache);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Makes the buffers. The shaders are compiled when a camera first needs them, so a frame with
    /// no world (the menu) never waits for them.
    bool Init(std::string& error);
    /// Draws every camera into the bound framebuffer of `width` x `height` pixels.
    void Render(Engine& engine, int width, int height);
    /// Whether Render would draw a world rather than only clear (some camera is enabled).
    static bool HasCamera(Engine& engine);
    /// Whether a camera draws a mesh: only then does the world need a depth buffer.
    static bool DrawsMeshes(Engine& engine);
    void Release();

    /// Draw calls and objects of the last Render (tests and benchmarks).
    int drawCalls() const { return drawCalls_; }
    int objectsDrawn() const { return objectsDrawn_; }
    long triangles() const { return triangles_; }
    /// Billboard pictures drawn so far (tests of when they are drawn again).
    int picturesDrawn() const { return impostors_.picturesDrawn(); }

private:
    /// Per-instance data: the model matrix, then the normal matrix (inverse transpose) by columns.
    struct Instance {
        float model[16];
        float normal[9];
    };
    struct Item;
    struct Frame;
    void RenderCamera(Engine& engine, Camera& camera, Frame& frame);
    void SortOpaque(std::vector<Item>& items, size_t opaqueEnd);
    /// Binds the lit program with the camera's and the scene's uniforms and the opaque state.
    void BeginLit(const Mat4& viewProj, Vec3 eye, Frame& frame);
    /// Draws items [begin, end) as runs of equal mesh, material and winding.
    void DrawRuns(const std::vector<Item>& items, size_t begin, size_t end, Frame& frame);
    void DrawSky(const Mat4& viewProj, Vec3 eye, const Material& sky, Log& log);
    /// Makes the lit variant `m` needs current, with the camera's and `m`'s uniforms; false when it
    /// does not build.
    bool UseLit(const Material& m, Frame& frame, bool billboard = false);
    /// Points the instance attributes of `mesh`'s vertex array at the instance buffer from `firstInstance`.
    void BindInstances(const GpuCache::MeshEntry& mesh, size_t firstInstance);
    /// The up-to-date picture of `r`'s mesh in its material, drawn now if it is missing or out of
    /// date; null if it cannot be drawn (the model is drawn then).
    const ImpostorCache::Impostor* Picture(MeshRenderer& r, const GpuCache::MeshEntry& mesh, Frame& frame);
    /// The mesh to draw `picture` on as `board` at `distance` through `camera`: its outline, or its
    /// whole quad where it is small enough on screen to be sampled from a level the outline leaves out.
    static const std::shared_ptr<Mesh>& PictureShape(const ImpostorCache::Impostor& picture, const Mat4& board,
                                                     float distance, const Camera& camera, const Frame& frame);
    bool DrawPicture(ImpostorCache::Impostor& e, const GpuCache::MeshEntry& mesh, const Mesh& source, const Material& m,
                     Frame& frame);
    /// Draws `count` instances that start at `firstInstance` in the instance buffer, all like `first`.
    void DrawBatch(const Item& first, size_t firstInstance, size_t count, Frame& frame);

    /// A program built on first use; a failed build is logged once and the draws that need it skipped.
    struct LazyProgram {
        const char* vertex = nullptr;
        const char* fragment = nullptr;
        const char* name = nullptr;
        std::string prefix;  ///< the version line and the variant's defines, put before both sources
        GlProgram program;
        bool tried = false;
        bool ok = false;
        unsigned pass = 0;  ///< the camera pass whose uniforms it holds
        bool Ready(Log& log);
    };
    enum : unsigned { kTextured = 1, kLit = 2, kFog = 4, kBake = 8, kBillboard = 16 };

    GpuCache& cache_;
    ImpostorCache impostors_;
    bool picturesFailed_ = false;      ///< billboards could not be drawn here: models instead
    std::array<LazyProgram, 32> lit_;  ///< by variant bits
    std::array<LazyProgram, 2> sky_;   ///< the gradient, the panorama
    GLuint skyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    struct Run {
        size_t begin, end;
    };
    std::vector<Run> runs_;         ///< scratch of SortOpaque
    std::vector<Item> sorted_;      ///< scratch of SortOpaque
    std::vector<Camera*> cameras_;  ///< this frame's, in depth order
    std::unique_ptr<Frame> frame_;
    std::unique_ptr<RenderSettings> fallbackSettings_;  ///< for a scene without its own
    unsigned pass_ = 0;
    int drawCalls_ = 0;
    int objectsDrawn_ = 0;
    long triangles_ = 0;
};

}  // namespace platform
