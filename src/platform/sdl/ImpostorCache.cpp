/*
 * Keeps two images for each mesh and material pair, read back from one shared off-screen
 * framebuffer, and the flat meshes that carry them. Entry() finds the pair's record and Current()
 * tells whether its picture still holds; if not, the picture is drawn between BeginPicture() and
 * EndPicture(). EndPicture() reads the framebuffer and the width_ and height_ that BeginPicture()
 * left, so the two must pair up. ReleasePictureTarget() drops the framebuffer and leaves finished
 * pictures alone. Whatever frees entries deletes GL textures, and so needs the context current.
 */
#include "platform/sdl/ImpostorCache.h"

#include "platform/Render.h"
#include "platform/Texture.h"
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/PictureOutline.h"

#include <algorithm>

namespace platform {

namespace {

/// A flat convex polygon over the picture: `corners` anticlockwise in uvs, placed over [lo, hi].
std::shared_ptr<Mesh> Polygon(const std::string& name, const std::vector<Vec2>& corners, Vec2 lo, Vec2 hi) {
    auto m = std::make_shared<Mesh>();
    m->name = "picture of " + name;
    for (Vec2 uv : corners) {
        // A uv runs from lo to hi: with lo (-1, 0) and hi (1, 2), uv (0.5, 1) lands at (0, 2).
        Vec2 at = lo + uv * (hi - lo);
        m->positions.push_back({at.x, at.y, 0});
        m->uvs.push_back(uv);
    }
    m->normals.assign(corners.size(), {0, 0, 1});
    m->colors.assign(corners.size(), Color::White());
    // A fan about corner 0, keeping the anticlockwise order so it faces +z: four corners give
    // 0,1,2 and 0,2,3.
    for (std::uint32_t i = 2; i < corners.size(); ++i) m->indices.insert(m->indices.end(), {0, i - 1, i});
    return m;
}

/// The outline of a picture in uvs, or none when it would spare less than a tenth of the quad.
std::vector<Vec2> OutlineOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Owns the pixels that `levels` points into. When the outer vector grows, its inner vectors
    // are moved with their buffers, so earlier pointers stay valid.
    std::vector<std::vector<std::uint8_t>> smaller;
    std::vector<PictureLevel> levels{{width, height, rgba.data()}};
    for (int i = 0; i < ImpostorCache::kOutlineLevels && (levels.back().width > 1 || levels.back().height > 1); ++i) {
        PictureLevel next;
        smaller.push_back(
            GpuCache::HalfSize(levels.back().rgba, levels.back().width, levels.back().height, next.width, next.height));
        next.rgba = smaller.back().data();
        levels.push_back(next);
    }
    std::vector<Vec2> outline = PictureOutline(levels, ImpostorCache::kOutlineCorners);
    Vec2 size{float(width), float(height)};
    // Both sides are doubled areas in texels: a 100 x 50 picture has 10000, so an outline above
    // 9000 is dropped. This must come before the division below turns the corners into uvs.
    if (outline.empty() || TwiceArea(outline) > 0.9f * 2 * size.x * size.y) return {};
    for (Vec2& corner : outline) corner /= size;
    return outline;
}

}  // namespace

ImpostorCache::~ImpostorCache() { Release(); }

void ImpostorCache::Free(Impostor& e) {
    if (e.color) glDeleteTextures(1, &e.color);
    if (e.normals) glDeleteTextures(1, &e.normals);
    // Zero names make a second Free() do nothing and have EndPicture() generate new textures.
    e.color = e.normals = 0;
}

void ImpostorCache::Release() {
    for (auto& [key, e] : entries_) Free(e);
    entries_.clear();
    ReleasePictureTarget();
}

void ImpostorCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Losing either half of the pair is enough, as no lookup can ask for it again.
        if (it->second.mesh.expired() || it->second.material.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

ImpostorCache::Impostor& ImpostorCache::Entry(const std::shared_ptr<Mesh>& mesh,
                                              const std::shared_ptr<Material>& material) {
    auto key = std::make_pair(static_cast<const Mesh*>(mesh.get()), static_cast<const Material*>(material.get()));
    auto it = entries_.find(key);
    // The key is only two addresses. A dead owner locks to null, which differs from the live
    // pointer passed in, so an old picture is not handed to a new object.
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
    // Map nodes do not move, so the reference outlasts later insertions, until this entry is
    // erased.
    return it->second;
}

bool ImpostorCache::Current(const Impostor& e, const Mesh& mesh, const Material& material) {
    const Texture* t = material.texture.get();
    // Without a texture then and now, both pointers are null and the owner and version are
    // skipped. With one, the address alone could belong to a new texture, so the owner must match
    // too.
    return e.drawn && e.meshVersion == mesh.version && e.texture == t &&
           (!t || (e.textureOwner.lock() == material.texture && e.textureVersion == t->version)) &&
           e.uvScale == material.textureScale;
}

bool ImpostorCache::BeginPicture(int width, int height, std::string& error) {
    if (!target_.Ensure(kTexels, kTexels, 2, error)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    // The target keeps its full size and a smaller picture fills its lower left corner. Clamping
    // keeps the viewport and the later readback inside it, and turns a size of 0 into 1.
    width_ = std::clamp(width, 1, kTexels);
    height_ = std::clamp(height, 1, kTexels);
    glViewport(0, 0, width_, height_);
    // Clears obey the depth mask: with writes off, the last picture's depth would stay and hide
    // parts of this one.
    glDepthMask(GL_TRUE);
    const GLfloat nothing[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, nothing);
    glClearBufferfv(GL_COLOR, 1, nothing);
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
    return true;
}

void ImpostorCache::EndPicture(Impostor& e, const Mesh& mesh, const Material& material, Vec2 lo, Vec2 hi) {
    std::vector<std::uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
    std::vector<Vec2> outline;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Colour goes first and the outline is traced from it at once, because the normals then
    // overwrite the same buffer. Texture names are reused when a picture is drawn again.
    for (GLuint* id : {&e.color, &e.normals}) {
        glReadBuffer(id == &e.color ? GL_COLOR_ATTACHMENT0 : GL_COLOR_ATTACHMENT1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (!*id) glGenTextures(1, id);
        GpuCache::UploadSmoothImage(*id, width_, height_, pixels.data());
        if (id == &e.color) outline = OutlineOf(pixels, width_, height_);
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    e.quad = Polygon(mesh.name, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, lo, hi);
    e.outline = outline.empty() ? e.quad : Polygon(mesh.name, outline, lo, hi);
    // A picture 128 texels wide over 4 units gives 32; the lower bound avoids dividing by zero for
    // a mesh without width.
    e.texelsPerUnit = float(width_) / std::max(hi.x - lo.x, 1e-6f);
    // From here on, the state that Current() compares is recorded; a new condition there needs its
    // value stored here.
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
