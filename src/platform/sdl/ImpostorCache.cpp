/*
 * Keeps a picture, made of a colour texture, a normal texture and a quad, for each pair of mesh
 * and material. A caller takes an entry from Entry and asks Current whether its picture still
 * holds; if not, it calls BeginPicture, draws, then calls EndPicture. These two share the
 * framebuffer and the clamped size, so EndPicture needs a successful BeginPicture before it and
 * that framebuffer still bound.
 */
#include "platform/sdl/ImpostorCache.h"

#include "platform/Render.h"
#include "platform/Texture.h"
#include "platform/sdl/GpuCache.h"

#include <algorithm>

namespace platform {

namespace {

// Corners run counter-clockwise seen from +z, and the white vertices leave the picture's colours
// unchanged when multiplied in.
std::shared_ptr<Mesh> Quad(const std::string& name, Vec2 lo, Vec2 hi) {
    auto m = std::make_shared<Mesh>();
    m->name = "picture of " + name;
    m->positions = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    m->normals.assign(4, {0, 0, 1});
    m->colors.assign(4, Color::White());
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

ImpostorCache::~ImpostorCache() { Release(); }

void ImpostorCache::Free(Impostor& e) {
    if (e.color) glDeleteTextures(1, &e.color);
    if (e.normals) glDeleteTextures(1, &e.normals);
    e.color = e.normals = 0;
}

// The destructor ends here too, so the GL context must still be current while textures remain. A
// second call finds nothing left to free.
void ImpostorCache::Release() {
    for (auto& [key, e] : entries_) Free(e);
    entries_.clear();
    ReleasePictureTarget();
}

void ImpostorCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired() || it->second.material.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// The reference survives later insertions, since std::map does not move its nodes, but not the
// erasing of its entry by Sweep or Release.
ImpostorCache::Impostor& ImpostorCache::Entry(const std::shared_ptr<Mesh>& mesh,
                                              const std::shared_ptr<Material>& material) {
    auto key = std::make_pair(static_cast<const Mesh*>(mesh.get()), static_cast<const Material*>(material.get()));
    auto it = entries_.find(key);
    if (it != entries_.end() && (it->second.mesh.lock() != mesh || it->second.material.lock() != material)) {
        Free(it->second);  // the address of a freed mesh or material, reused
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        it = entries_.emplace(key, Impostor{}).first;
        it->second.mesh = mesh;
        it->second.material = material;
    }
    return it->second;
}

bool ImpostorCache::Current(const Impostor& e, const Mesh& mesh, const Material& material) {
    const Texture* t = material.texture.get();
    // The owner must match as well as the address, because a new texture can reuse the address of
    // a freed one.
    return e.drawn && e.meshVersion == mesh.version && e.texture == t &&
           (!t || (e.textureOwner.lock() == material.texture && e.textureVersion == t->version)) &&
           e.uvScale == material.textureScale;
}

bool ImpostorCache::BeginPicture(int width, int height, std::string& error) {
    if (!target_.Ensure(kTexels, kTexels, 2, error)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    // Sizes are kept within the target: 200 becomes 128 and 0 becomes 1.
    width_ = std::clamp(width, 1, kTexels);
    height_ = std::clamp(height, 1, kTexels);
    glViewport(0, 0, width_, height_);
    // Clearing depth obeys the depth mask, so it has to be on first.
    glDepthMask(GL_TRUE);
    // Zero alpha marks the texels the mesh leaves uncovered, which the billboard shader discards.
    const GLfloat nothing[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, nothing);
    glClearBufferfv(GL_COLOR, 1, nothing);
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
    return true;
}

void ImpostorCache::EndPicture(Impostor& e, const Mesh& mesh, const Material& material, Vec2 lo, Vec2 hi) {
    std::vector<std::uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (GLuint* id : {&e.color, &e.normals}) {
        glReadBuffer(id == &e.color ? GL_COLOR_ATTACHMENT0 : GL_COLOR_ATTACHMENT1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Names are made only for the first picture; a redrawn entry keeps its own.
        if (!*id) glGenTextures(1, id);
        GpuCache::UploadSmoothImage(*id, width_, height_, pixels.data());
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    e.quad = Quad(mesh.name, lo, hi);
    e.meshVersion = mesh.version;
    e.texture = material.texture.get();
    e.textureOwner = material.texture;
    e.textureVersion = material.texture ? material.texture->version : 0;
    e.uvScale = material.textureScale;
    e.drawn = true;
    ++picturesDrawn_;
}

void ImpostorCache::ReleasePictureTarget() { target_.Release(); }

}  // namespace platform
