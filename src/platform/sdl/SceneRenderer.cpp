#include "platform/sdl/SceneRenderer.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/sdl/GpuCache.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform {

namespace {

// The lit shader comes in variants (the defines TEXTURED, LIT, FOG), so each material pays only for
// what it uses. Light and fog are worked out per vertex: a software rasteriser spends most of a frame
// in the per-pixel code, and our meshes are small-faceted enough that per-pixel light looks the same.
// BAKE draws a mesh's picture for a billboard (its surface colour and its normal, unlit, unfogged);
// BILLBOARD draws that picture, lit per pixel from the normals in it, with the light turned into the
// quad's own frame per vertex.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec4 uColor;
uniform vec2 uUvScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out float vFog;
#endif
#ifdef BAKE
out vec3 vNormal;
#endif
#if defined(BILLBOARD) && defined(LIT)
out vec3 vLight;
#endif
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec4 c = aColor * uColor;
#if defined(BILLBOARD) && defined(LIT)
    // The picture's normals are in the quad's frame: bring the light there instead (uniform scale).
    vLight = normalize(transpose(mat3(aNormal0, aNormal1, aNormal2)) * -uLightDir);
#elif defined(LIT)
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
#ifdef BAKE
    vNormal = aNormal;
#endif
    vColor = c;
#ifdef TEXTURED
    vUv = aUv * uUvScale;
#endif
#ifdef FOG
    vFog = clamp((length(world.xyz - uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
precision highp float;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
#ifdef BILLBOARD
uniform sampler2D uNormals;
#endif
#if defined(BILLBOARD) && defined(LIT)
in vec3 vLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
layout(location = 0) out vec4 oColor;
#ifdef BAKE
in vec3 vNormal;
layout(location = 1) out vec4 oNormal;
#endif
void main() {
    vec4 c = vColor;
#ifdef BILLBOARD
    // Where the picture is empty the quad is too. Its smaller levels are means over covered and
    // empty texels, so colour and normal are divided by the coverage.
    vec4 t = texture(uTexture, vUv);
    if (t.a < 0.5) discard;
    c.rgb *= t.rgb / t.a;
#ifdef LIT
    vec3 n = normalize(texture(uNormals, vUv).rgb / t.a * 2.0 - 1.0);
    c.rgb *= uAmbient + uLightColor * max(dot(n, vLight), 0.0);
#endif
#elif defined(TEXTURED)
    c *= texture(uTexture, vUv);
#endif
#ifdef BAKE
    oNormal = vec4(normalize(vNormal) * 0.5 + 0.5, 1.0);
    c.a = 1.0;
#endif
#ifdef FOG
    c.rgb = mix(c.rgb, uFogColor, vFog);
#endif
    oColor = c;
}
)";

// One triangle over the whole screen. The view direction through a pixel is affine in the screen
// position (before normalising), so it is worked out per vertex and interpolated: the sky costs one
// normalise a pixel instead of a matrix product.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDirection = (far.xyz - uEye * far.w) * sign(far.w);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// PANORAMA reads the sky's texture, else the gradient: two programs rather than a uniform's branch,
// which a software rasteriser runs both ways for every pixel (the panorama's arc functions with it).
const char* kSkyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uTint;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec3 d = normalize(vDirection);
#ifdef PANORAMA
    float u = atan(d.x, d.z) / 6.2831853 + 0.5;
    float v = asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5;
    vec3 c = texture(uTexture, vec2(u, v)).rgb;
#else
    vec3 c = mix(uHorizon, uZenith, sqrt(max(d.y, 0.0)));
#endif
    oColor = vec4(c * uTint, 1.0);
}
)";

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

/// How much nearer than they are things look through `camera`: below 1 for a view narrower than
/// the one the detail distances are meant for.
float DetailScale(const Camera& camera, const RenderSettings& rs) {
    float meant = std::tan(rs.detailFieldOfView * kDeg2Rad * 0.5f),
          now = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
    return meant > 0 && now > 0 ? std::min(1.0f, now / meant) : 1.0f;
}

/// The model matrix of an upright quad at `model`'s origin and scale, its +z turned to the eye. The
/// picture shows the mesh from its +z side; seen from its -z side it is mirrored, which is exactly
/// the outline from there (the picture is a parallel projection) and near enough the rest.
Mat4 BillboardModel(const Mat4& model, Vec3 eye) {
    Vec3 at(model[3]);
    float across = glm::length(Vec3(model[0])), up = glm::length(Vec3(model[1]));
    Vec3 toEye = eye - at;
    toEye.y = 0;
    float length = glm::length(toEye);
    Vec3 facing = length > 1e-4f ? toEye / length : Vec3(0, 0, 1);
    Vec3 side = glm::cross(Vec3(0, 1, 0), facing);
    if (glm::dot(Vec3(model[2]), facing) < 0) side = -side;
    Mat4 m(1);
    m[0] = Vec4(side * across, 0);
    m[1] = Vec4(0, up, 0, 0);
    m[2] = Vec4(facing * across, 0);
    m[3] = Vec4(at, 1);
    return m;
}

using Planes = std::array<Vec4, 6>;

Planes FrustumPlanes(const Mat4& m) {
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Planes p = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (auto& plane : p) plane /= std::max(1e-12f, glm::length(Vec3(plane)));
    return p;
}

bool SphereVisible(const Planes& planes, Vec3 center, float radius) {
    for (const auto& p : planes)
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    return true;
}

const Material& DefaultMaterial() {
    static const Material m;
    return m;
}

}  // namespace

struct SceneRenderer::Item {
    const GpuCache::MeshEntry* mesh;
    const Material* material;
    Mat4 model;
    float distance;
    bool mirrored;
    const GpuCache::Chunk* chunk = nullptr;            ///< one part of a chunked mesh; null: the whole mesh
    const ImpostorCache::Impostor* picture = nullptr;  ///< a billboard: `mesh` is its quad
};

// Kept from frame to frame (SceneRenderer::frame_) so that its lists keep their room.
struct SceneRenderer::Frame {
    void Reset() {
        renderers.clear();
        items.clear();
        lightDir = {0, -1, 0};
        lightColor = {0, 0, 0};
        ambient = {0.4f, 0.4f, 0.45f};
        settings = nullptr;
        program = nullptr;
        material = nullptr;
        picturesDrawn = false;
    }
    Engine* engine = nullptr;
    int height = 0;  ///< of the framebuffer, in pixels
    std::vector<MeshRenderer*> renderers;
    Vec3 lightDir{0, -1, 0};
    Vec3 lightColor{0, 0, 0};
    Vec3 ambient{0.4f, 0.4f, 0.45f};
    const RenderSettings* settings = nullptr;
    std::vector<Item> items;
    Mat4 viewProj{1};
    Vec3 eye{0, 0, 0};
    SceneRenderer::LazyProgram* program = nullptr;  ///< the lit variant in use
    const Material* material = nullptr;             ///< whose uniforms are set
    bool picturesDrawn = false;                     ///< a billboard's picture was drawn this frame
};

SceneRenderer::SceneRenderer(GpuCache& cache) : cache_(cache), frame_(std::make_unique<Frame>()) {
    for (unsigned v = 0; v < lit_.size(); ++v) {
        LazyProgram& p = lit_[v];
        p.vertex = kLitVertex;
        p.fragment = kLitFragment;
        p.name = "lit";
        p.prefix = "#version 300 es\n";
        if (v & kTextured) p.prefix += "#define TEXTURED\n";
        if (v & kLit) p.prefix += "#define LIT\n";
        if (v & kFog) p.prefix += "#define FOG\n";
        if (v & kBake) p.prefix += "#define BAKE\n";
        if (v & kBillboard) p.prefix += "#define BILLBOARD\n";
    }
    for (unsigned panorama = 0; panorama < sky_.size(); ++panorama) {
        LazyProgram& p = sky_[panorama];
        p.vertex = kSkyVertex;
        p.fragment = kSkyFragment;
        p.name = "sky";
        p.prefix = panorama ? "#version 300 es\n#define PANORAMA\n" : "#version 300 es\n";
    }
}

SceneRenderer::~SceneRenderer() { Release(); }

bool SceneRenderer::LazyProgram::Ready(Log& log) {
    if (tried) return ok;
    tried = true;
    std::string error;
    ok = program.Build((prefix + vertex).c_str(), (prefix + fragment).c_str(), error);
    if (!ok) log.Error(std::string("renderer: the ") + name + " shader (" + prefix + "): " + error);
    return ok;
}

void SceneRenderer::Release() {
    for (auto& p : lit_) {
        p.program.Release();
        p.tried = false;
    }
    for (auto& p : sky_) {
        p.program.Release();
        p.tried = false;
    }
    impostors_.Release();
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    skyVao_ = instanceBuffer_ = 0;
}

bool SceneRenderer::Init(std::string&) {
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

bool SceneRenderer::HasCamera(Engine& engine) {
    for (auto* c : engine.ObjectsOfType<Camera>())
        if (c->enabled()) return true;
    return false;
}

bool SceneRenderer::DrawsMeshes(Engine& engine) {
    if (!HasCamera(engine)) return false;
    for (auto* r : engine.ObjectsOfType<MeshRenderer>())
        if (r->enabled() && r->visible && r->mesh) return true;
    return false;
}

void SceneRenderer::Render(Engine& engine, int width, int height) {
    drawCalls_ = objectsDrawn_ = 0;
    triangles_ = 0;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);

    // In depth order, those of equal depth as they were made (an insertion sort: a handful, and no
    // scratch buffer as std::stable_sort takes every frame).
    cameras_.clear();
    for (auto* c : engine.ObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        cameras_.push_back(c);
        for (size_t i = cameras_.size() - 1; i > 0 && cameras_[i - 1]->depth > cameras_[i]->depth; --i)
            std::swap(cameras_[i - 1], cameras_[i]);
    }
    if (cameras_.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    impostors_.Sweep();
    Frame& frame = *frame_;
    frame.Reset();
    frame.engine = &engine;
    frame.height = height;
    for (auto* r : engine.ObjectsOfType<MeshRenderer>())
        if (r->enabled() && r->visible && r->mesh) frame.renderers.push_back(r);
    for (auto* l : engine.ObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        Vec3 f = l->transform().forward();
        frame.lightDir = glm::length(f) > 1e-6f ? glm::normalize(f) : Vec3(0, -1, 0);
        frame.lightColor = Rgb(l->color) * l->intensity;
        break;
    }
    const RenderSettings* settings = engine.GetSystem<RenderSettings>();
    if (!settings) {
        if (!fallbackSettings_) fallbackSettings_ = std::make_unique<RenderSettings>(engine);
        settings = fallbackSettings_.get();
    }
    frame.settings = settings;
    frame.ambient = Rgb(frame.settings->ambientLight) * frame.settings->ambientIntensity;

    for (auto* camera : cameras_) RenderCamera(engine, *camera, frame);
    glBindVertexArray(0);
    // Pictures are drawn again only for a new texture (another season): their framebuffer and
    // program are made again then rather than kept, as a software driver keeps them in memory.
    if (frame.picturesDrawn) {
        impostors_.ReleasePictureTarget();
        for (unsigned v : {unsigned(kBake), unsigned(kBake | kTextured)}) {
            lit_[v].program.Release();
            lit_[v].tried = false;
        }
    }
}

void SceneRenderer::RenderCamera(Engine& engine, Camera& camera, Frame& frame) {
    Mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    Vec3 eye = camera.transform().position();
    const RenderSettings& rs = *frame.settings;

    // Clearing every attachment up front also spares tiled phone GPUs from loading the old frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const Material* sky = camera.clearFlags == CameraClear::Skybox ? rs.skybox.get() : nullptr;
    if (camera.clearFlags == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        Color b = sky ? sky->skyHorizon : camera.backgroundColor;
        glClearColor(b.r, b.g, b.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Gather what this camera sees.
    Planes planes = FrustumPlanes(viewProj);
    float detail = DetailScale(camera, rs);
    auto& items = frame.items;
    items.clear();
    for (auto* r : frame.renderers) {
        int layer = r->gameObject().layer;
        if (layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) continue;
        // A mesh made only when drawn is culled by the bounds it was freed with.
        const GpuCache::MeshEntry* bounds = cache_.BoundsFor(r->mesh, engine.log());
        if (!bounds) continue;
        // A drawn-only simpler model that still holds its arrays takes less room in the driver.
        if (r->lodMesh && !r->lodMesh->readable && !r->lodMesh->freed) cache_.MeshFor(r->lodMesh, engine.log());
        Mat4 model = r->transform().LocalToWorld();
        glm::mat3 basis(model);
        float scale = std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
        Vec3 center = Vec3(model * Vec4(bounds->center, 1));
        if (!SphereVisible(planes, center, bounds->radius * scale)) continue;
        float distance = glm::length(center - eye);
        float seen = distance * detail;  // as far as it looks
        if (r->billboardDistance > 0 && seen > r->billboardDistance && r->material)
            if (const auto* whole = cache_.MeshFor(r->mesh, engine.log()))
                if (const auto* picture = Picture(*r, *whole, frame)) {
                    Mat4 board = BillboardModel(model, eye);
                    if (const auto* quad =
                            cache_.MeshFor(PictureShape(*picture, board, distance, camera, frame), engine.log())) {
                        items.push_back({quad, r->material.get(), board, distance, false, nullptr, picture});
                        continue;
                    }
                }
        bool far = r->lodMesh && r->lodDistance > 0 && seen > r->lodDistance;
        const GpuCache::MeshEntry* mesh = far ? cache_.MeshFor(r->lodMesh, engine.log()) : nullptr;
        if (!mesh) mesh = cache_.MeshFor(r->mesh, engine.log());
        if (!mesh) continue;
        const Material* m = r->material ? r->material.get() : &DefaultMaterial();
        bool mirrored = glm::determinant(basis) < 0;
        if (mesh->chunks.empty()) {
            items.push_back({mesh, m, model, distance, mirrored});
            continue;
        }
        // A landscape: only its parts in view, each placed by its own distance.
        for (const auto& c : mesh->chunks) {
            Vec3 at = Vec3(model * Vec4(c.center, 1));
            if (SphereVisible(planes, at, c.radius * scale))
                items.push_back({mesh, m, model, glm::length(at - eye), mirrored, &c});
        }
    }
    auto transparent = [](const Item& i) { return i.material->transparent || i.material->color.a < 0.999f; };
    // Both sides are sorted in full below, so their order here does not matter.
    auto split = std::partition(items.begin(), items.end(), [&](const Item& i) { return !transparent(i); });
    SortOpaque(items, size_t(split - items.begin()));
    std::sort(split, items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    size_t opaqueEnd = size_t(split - items.begin());

    if (!items.empty()) {
        // One upload of every instance; a batch's instances sit at its items' indices.
        instances_.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const Mat4& m = items[i].model;
            glm::mat3 basis(m);
            glm::mat3 n = std::abs(glm::determinant(basis)) > 1e-12f ? glm::inverseTranspose(basis) : basis;
            std::copy_n(glm::value_ptr(m), 16, instances_[i].model);
            std::copy_n(glm::value_ptr(n), 9, instances_[i].normal);
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(),
                     GL_STREAM_DRAW);
    }

    bool world = !items.empty();
    if (sky && !sky_[sky->texture ? 1 : 0].Ready(engine.log())) sky = nullptr;
    if (!world && !sky) return;
    if (world) {
        BeginLit(viewProj, eye, frame);
        DrawRuns(items, 0, opaqueEnd, frame);
    }
    // The sky goes after the opaque world, behind it: pixels the ground covers are never shaded twice.
    if (sky) {
        DrawSky(viewProj, eye, *sky, engine.log());
        if (world) BeginLit(viewProj, eye, frame);
    }
    if (world && opaqueEnd < items.size()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (size_t i = opaqueEnd; i < items.size(); ++i) DrawBatch(items[i], i, 1, frame);  // far to near
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
}

// Opaque items are drawn as batches of equal mesh, material and winding, nearest first within each
// batch and batches in the order of their nearest item: the depth test then rejects most hidden
// pixels before they are shaded, instead of shading far trees that the hills in front later cover.
void SceneRenderer::SortOpaque(std::vector<Item>& items, size_t opaqueEnd) {
    auto key = [](const Item& a, const Item& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.chunk != b.chunk) return a.chunk < b.chunk;
        return a.mirrored < b.mirrored;
    };
    std::sort(items.begin(), items.begin() + long(opaqueEnd), [&](const Item& a, const Item& b) {
        if (key(a, b)) return true;
        if (key(b, a)) return false;
        return a.distance < b.distance;
    });
    runs_.clear();
    for (size_t i = 0; i < opaqueEnd;) {
        size_t end = i + 1;
        while (end < opaqueEnd && !key(items[i], items[end])) ++end;
        runs_.push_back({i, end});
        i = end;
    }
    std::sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
        float da = items[a.begin].distance, db = items[b.begin].distance;
        return da != db ? da < db : a.begin < b.begin;  // stable without std::stable_sort's buffer
    });
    sorted_.clear();
    for (const Run& r : runs_)
        sorted_.insert(sorted_.end(), items.begin() + long(r.begin), items.begin() + long(r.end));
    std::copy(sorted_.begin(), sorted_.end(), items.begin());
}

void SceneRenderer::BeginLit(const Mat4& viewProj, Vec3 eye, Frame& frame) {
    frame.viewProj = viewProj;
    frame.eye = eye;
    frame.program = nullptr;
    frame.material = nullptr;
    ++pass_;  // every variant takes this camera's uniforms again when it is first used
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void SceneRenderer::DrawRuns(const std::vector<Item>& items, size_t begin, size_t end, Frame& frame) {
    while (begin < end) {
        size_t run = begin + 1;
        while (run < end && items[run].material == items[begin].material && items[run].mesh == items[begin].mesh &&
               items[run].chunk == items[begin].chunk && items[run].mirrored == items[begin].mirrored)
            ++run;
        DrawBatch(items[begin], begin, run - begin, frame);
        begin = run;
    }
}

void SceneRenderer::DrawSky(const Mat4& viewProj, Vec3 eye, const Material& sky, Log& log) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    GlProgram& program = sky_[sky.texture ? 1 : 0].program;
    program.Use();
    Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(program.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(eye));
    Vec3 horizon = Rgb(sky.skyHorizon), zenith = Rgb(sky.skyZenith), tint = Rgb(sky.color);
    glUniform3fv(program.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glUniform3fv(program.Uniform("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(program.Uniform("uTint"), 1, glm::value_ptr(tint));
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(sky.texture, log));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
    ++triangles_;
}

bool SceneRenderer::UseLit(const Material& m, Frame& frame, bool billboard) {
    unsigned variant = (billboard   ? kBillboard | kTextured
                        : m.texture ? kTextured
                                    : 0u) |
                       (m.unlit ? 0u : kLit) | (frame.settings->fog ? kFog : 0u);
    LazyProgram& p = lit_[variant];
    if (frame.program != &p) {
        if (!p.Ready(frame.engine->log())) return false;
        p.program.Use();
        frame.program = &p;
        frame.material = nullptr;
        if (p.pass != pass_) {
            p.pass = pass_;
            GlProgram& g = p.program;
            const RenderSettings& rs = *frame.settings;
            glUniformMatrix4fv(g.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(frame.viewProj));
            glUniform3fv(g.Uniform("uEye"), 1, glm::value_ptr(frame.eye));
            glUniform3fv(g.Uniform("uLightDir"), 1, glm::value_ptr(frame.lightDir));
            glUniform3fv(g.Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
            glUniform3fv(g.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambient));
            Vec3 fogColor = Rgb(rs.fogColor);
            glUniform3fv(g.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
            glUniform2f(g.Uniform("uFogRange"), rs.fogStart, rs.fogEnd);
            glUniform1i(g.Uniform("uTexture"), 0);
            glUniform1i(g.Uniform("uNormals"), 1);
        }
    }
    if (frame.material != &m) {
        frame.material = &m;
        GlProgram& g = p.program;
        glUniform4f(g.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform2f(g.Uniform("uUvScale"), m.textureScale.x, m.textureScale.y);
        if (m.texture) glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(m.texture, frame.engine->log()));
    }
    return true;
}

void SceneRenderer::BindInstances(const GpuCache::MeshEntry& mesh, size_t firstInstance) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t base = firstInstance * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(GpuCache::kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(GpuCache::kInstanceAttrib + 4 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
}

void SceneRenderer::DrawBatch(const Item& first, size_t firstInstance, size_t count, Frame& frame) {
    if (!UseLit(*first.material, frame, first.picture != nullptr)) return;
    if (first.picture) {
        glUniform2f(frame.program->program.Uniform("uUvScale"), 1, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, first.picture->normals);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, first.picture->color);
        glDisable(GL_CULL_FACE);  // turned to the camera: never seen from behind
    }
    // Our world is left-handed, so front faces wind clockwise on screen; a mirroring scale flips that.
    glFrontFace(first.mirrored ? GL_CCW : GL_CW);
    BindInstances(*first.mesh, firstInstance);
    GLsizei indexCount = first.chunk ? first.chunk->indexCount : first.mesh->indexCount;
    size_t firstIndex = first.chunk ? size_t(first.chunk->firstIndex) : 0;
    GLenum type = first.mesh->indexType;
    size_t indexBytes = type == GL_UNSIGNED_SHORT ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, type, reinterpret_cast<void*>(firstIndex * indexBytes),
                            GLsizei(count));
    if (first.picture) glEnable(GL_CULL_FACE);
    ++drawCalls_;
    objectsDrawn_ += int(count);
    triangles_ += long(indexCount / 3) * long(count);
}

// The outline holds only what the picture's first mipmap levels can show: it is drawn while the
// picture has fewer texels per screen pixel than the first level it leaves out has over level 0
// (worked out for the middle of the view; the nearest level is taken only half a level further on),
// the whole quad beyond.
const std::shared_ptr<Mesh>& SceneRenderer::PictureShape(const ImpostorCache::Impostor& picture, const Mat4& board,
                                                         float distance, const Camera& camera, const Frame& frame) {
    float across = std::min(glm::length(Vec3(board[0])), glm::length(Vec3(board[1])));
    float pixelsPerUnit = camera.ProjectionMatrix()[1][1] * 0.5f * float(frame.height) / std::max(distance, 1e-3f);
    float texelsPerPixel = picture.texelsPerUnit / std::max(across * pixelsPerUnit, 1e-6f);
    return texelsPerPixel < float(1 << ImpostorCache::kOutlineLevels) ? picture.outline : picture.quad;
}

const ImpostorCache::Impostor* SceneRenderer::Picture(MeshRenderer& r, const GpuCache::MeshEntry& mesh, Frame& frame) {
    ImpostorCache::Impostor& e = impostors_.Entry(r.mesh, r.material);
    if (ImpostorCache::Current(e, *r.mesh, *r.material)) return &e;
    if (picturesFailed_ || !DrawPicture(e, mesh, *r.mesh, *r.material, frame)) return nullptr;
    frame.picturesDrawn = true;
    return &e;
}

bool SceneRenderer::DrawPicture(ImpostorCache::Impostor& e, const GpuCache::MeshEntry& mesh, const Mesh& source,
                                const Material& m, Frame& frame) {
    Log& log = frame.engine->log();
    LazyProgram& p = lit_[kBake | (m.texture ? kTextured : 0u)];
    if (!p.Ready(log)) {
        picturesFailed_ = true;
        return false;
    }
    // The picture spans the mesh's box seen from +z, with a rim of a few texels so nothing is cut.
    Vec3 lo = mesh.boxMin, hi = mesh.boxMax;
    float longer = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
    Vec2 rim(longer * 0.02f);
    Vec2 from = Vec2(lo) - rim, to = Vec2(hi) + rim;
    Vec2 extent = to - from;
    float along = std::max(extent.x, extent.y);
    int width = std::max(1, int(std::lround(float(ImpostorCache::kTexels) * extent.x / along)));
    int height = std::max(1, int(std::lround(float(ImpostorCache::kTexels) * extent.y / along)));

    GLint bound = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::string error;
    if (!impostors_.BeginPicture(width, height, error)) {
        log.Error("renderer: far objects stay models, their pictures cannot be drawn: " + error);
        picturesFailed_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        return false;
    }
    float depth = std::max(hi.z - lo.z, 1e-4f) * 0.01f;
    Mat4 projection = glm::ortho(from.x, to.x, from.y, to.y, -hi.z - depth, -lo.z + depth);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The faces a camera of ours would draw from there: this projection has no mirroring z flip,
    // so they wind the other way on the picture.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    GlProgram& g = p.program;
    g.Use();
    glUniformMatrix4fv(g.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform4f(g.Uniform("uColor"), 1, 1, 1, 1);  // the material's colour is put on where it is drawn
    glUniform2f(g.Uniform("uUvScale"), m.textureScale.x, m.textureScale.y);
    glUniform1i(g.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(m.texture, log));
    Instance still{};
    Mat4 identity(1);
    glm::mat3 normal(1);
    std::copy_n(glm::value_ptr(identity), 16, still.model);
    std::copy_n(glm::value_ptr(normal), 9, still.normal);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), &still, GL_STREAM_DRAW);
    BindInstances(mesh, 0);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, 1);
    impostors_.EndPicture(e, source, m, from, to);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    frame.program = nullptr;
    frame.material = nullptr;
    return true;
}

}  // namespace platform
