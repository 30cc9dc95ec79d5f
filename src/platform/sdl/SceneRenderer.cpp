#include "platform/sdl/SceneRenderer.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/sdl/GpuCache.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform {

namespace {

// The lit shader comes in variants (the defines TEXTURED, LIT, FOG), so each material pays only for
// what it uses. Light and fog are worked out per vertex: a software rasteriser spends most of a frame
// in the per-pixel code, and our meshes are small-faceted enough that per-pixel light looks the same.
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
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec4 c = aColor * uColor;
#ifdef LIT
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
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
out vec4 oColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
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
const char* kSkyVertex = R"(#version 300 es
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

const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uTint;
uniform int uPanorama;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c;
    if (uPanorama != 0) {
        float u = atan(d.x, d.z) / 6.2831853 + 0.5;
        float v = asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5;
        c = texture(uTexture, vec2(u, v)).rgb;
    } else {
        c = mix(uHorizon, uZenith, sqrt(max(d.y, 0.0)));
    }
    oColor = vec4(c * uTint, 1.0);
}
)";

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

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
    const GpuCache::Chunk* chunk = nullptr;  ///< one part of a chunked mesh; null: the whole mesh
};

struct SceneRenderer::Frame {
    Engine* engine = nullptr;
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
};

SceneRenderer::SceneRenderer(GpuCache& cache) : cache_(cache) {
    for (unsigned v = 0; v < lit_.size(); ++v) {
        LazyProgram& p = lit_[v];
        p.vertex = kLitVertex;
        p.fragment = kLitFragment;
        p.name = "lit";
        p.prefix = "#version 300 es\n";
        if (v & kTextured) p.prefix += "#define TEXTURED\n";
        if (v & kLit) p.prefix += "#define LIT\n";
        if (v & kFog) p.prefix += "#define FOG\n";
    }
    sky_.vertex = kSkyVertex;
    sky_.fragment = kSkyFragment;
    sky_.name = "sky";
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
    sky_.program.Release();
    sky_.tried = false;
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
    for (auto* c : engine.FindObjectsOfType<Camera>())
        if (c->enabled()) return true;
    return false;
}

void SceneRenderer::Render(Engine& engine, int width, int height) {
    drawCalls_ = objectsDrawn_ = 0;
    triangles_ = 0;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);

    std::vector<Camera*> cameras;
    for (auto* c : engine.FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    Frame frame;
    frame.engine = &engine;
    for (auto* r : engine.FindObjectsOfType<MeshRenderer>())
        if (r->enabled() && r->visible && r->mesh) frame.renderers.push_back(r);
    for (auto* l : engine.FindObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        Vec3 f = l->transform().forward();
        frame.lightDir = glm::length(f) > 1e-6f ? glm::normalize(f) : Vec3(0, -1, 0);
        frame.lightColor = Rgb(l->color) * l->intensity;
        break;
    }
    RenderSettings fallback(engine);
    const RenderSettings* settings = engine.GetSystem<RenderSettings>();
    frame.settings = settings ? settings : &fallback;
    frame.ambient = Rgb(frame.settings->ambientLight) * frame.settings->ambientIntensity;

    for (auto* camera : cameras) RenderCamera(engine, *camera, frame);
    glBindVertexArray(0);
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
    auto& items = frame.items;
    items.clear();
    for (auto* r : frame.renderers) {
        int layer = r->gameObject().layer;
        if (layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) continue;
        // A mesh made only when drawn is culled by the bounds it was freed with.
        const GpuCache::MeshEntry* bounds = cache_.BoundsFor(r->mesh, engine.log());
        if (!bounds) continue;
        Mat4 model = r->transform().LocalToWorld();
        glm::mat3 basis(model);
        float scale = std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
        Vec3 center = Vec3(model * Vec4(bounds->center, 1));
        if (!SphereVisible(planes, center, bounds->radius * scale)) continue;
        float distance = glm::length(center - eye);
        bool far = r->lodMesh && r->lodDistance > 0 && distance > r->lodDistance;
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
    auto split = std::stable_partition(items.begin(), items.end(), [&](const Item& i) { return !transparent(i); });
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
    if (sky && !sky_.Ready(engine.log())) sky = nullptr;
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
    std::stable_sort(runs_.begin(), runs_.end(),
                     [&](const Run& a, const Run& b) { return items[a.begin].distance < items[b.begin].distance; });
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
    sky_.program.Use();
    Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(sky_.program.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky_.program.Uniform("uEye"), 1, glm::value_ptr(eye));
    Vec3 horizon = Rgb(sky.skyHorizon), zenith = Rgb(sky.skyZenith), tint = Rgb(sky.color);
    glUniform3fv(sky_.program.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glUniform3fv(sky_.program.Uniform("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(sky_.program.Uniform("uTint"), 1, glm::value_ptr(tint));
    glUniform1i(sky_.program.Uniform("uPanorama"), sky.texture ? 1 : 0);
    glUniform1i(sky_.program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(sky.texture, log));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
    ++triangles_;
}

bool SceneRenderer::UseLit(const Material& m, Frame& frame) {
    unsigned variant = (m.texture ? kTextured : 0u) | (m.unlit ? 0u : kLit) | (frame.settings->fog ? kFog : 0u);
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

void SceneRenderer::DrawBatch(const Item& first, size_t firstInstance, size_t count, Frame& frame) {
    if (!UseLit(*first.material, frame)) return;
    // Our world is left-handed, so front faces wind clockwise on screen; a mirroring scale flips that.
    glFrontFace(first.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(first.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t base = firstInstance * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(GpuCache::kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(GpuCache::kInstanceAttrib + 4 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
    GLsizei indexCount = first.chunk ? first.chunk->indexCount : first.mesh->indexCount;
    size_t firstIndex = first.chunk ? size_t(first.chunk->firstIndex) : 0;
    GLenum type = first.mesh->indexType;
    size_t indexBytes = type == GL_UNSIGNED_SHORT ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, type, reinterpret_cast<void*>(firstIndex * indexBytes),
                            GLsizei(count));
    ++drawCalls_;
    objectsDrawn_ += int(count);
    triangles_ += long(indexCount / 3) * long(count);
}

}  // namespace platform
