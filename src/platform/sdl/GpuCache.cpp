#include "platform/sdl/GpuCache.h"

#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

// 28 bytes: a software driver keeps every vertex buffer in memory, so the normal goes in bytes
// (the lighting normalises it again) and a byte pads it to a word.
struct Vertex {
    float position[3];
    std::int8_t normal[4];
    std::uint8_t color[4];
    float uv[2];
};
// 12 + 4 + 4 + 8 bytes. The stride and offsets given to glVertexAttribPointer come from this
// struct, so a new field also needs its attribute set up in Upload.
static_assert(sizeof(Vertex) == 28);

// Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1
// are clamped first, as they would not fit the byte.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Scales by 127 on both sides, so -1 and 1 become -127 and 127 and zero stays exactly zero.
std::int8_t ToSignedByte(float v) { return static_cast<std::int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f)); }

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Sorts a large mesh's triangles into an 8 x 8 grid over its ground plan (by centroid), each cell
// one chunk with a bounding sphere of its own.
std::vector<GpuCache::Chunk> SplitIntoChunks(const std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices,
                                             Vec3 lo, Vec3 hi) {
    constexpr int kCells = 8;
    size_t triangles = indices.size() / 3;
    auto cellOf = [&](size_t t) {
        Vec3 c = (positions[indices[t * 3]] + positions[indices[t * 3 + 1]] + positions[indices[t * 3 + 2]]) / 3.0f;
        auto axis = [&](float v, float a, float b) {
            // Maps a..b to cells 0 to 7: over 0 to 80, a centroid at 25 gives 2.5 and so cell 2.
            // The far edge gives 8 and is clamped to 7, and the 1e-6 floor avoids dividing by zero
            // when the mesh has no extent on this axis.
            return std::clamp(int((v - a) / std::max(b - a, 1e-6f) * kCells), 0, kCells - 1);
        };
        // Row by z, column by x: row 3 and column 2 make cell 26 of 64. Height plays no part.
        return axis(c.z, lo.z, hi.z) * kCells + axis(c.x, lo.x, hi.x);
    };
    std::vector<std::vector<std::uint32_t>> cells(kCells * kCells);
    for (size_t t = 0; t < triangles; ++t) {
        auto& cell = cells[size_t(cellOf(t))];
        cell.insert(cell.end(), indices.begin() + long(t * 3), indices.begin() + long(t * 3 + 3));
    }
    std::vector<GpuCache::Chunk> chunks;
    // The cells hold copies of every triangle by now, so the list can be refilled in cell order.
    // Callers must send the index buffer after this, since each chunk's firstIndex refers to the
    // new order.
    indices.clear();
    for (const auto& cell : cells) {
        if (cell.empty()) continue;
        GpuCache::Chunk c;
        c.firstIndex = GLsizei(indices.size());
        c.indexCount = GLsizei(cell.size());
        // Bounds come from the corners, not from the cell, because a triangle sorted by its
        // centroid can reach into neighbouring cells.
        Vec3 a = positions[cell[0]], b = a;
        for (auto i : cell) a = glm::min(a, positions[i]), b = glm::max(b, positions[i]);
        c.center = (a + b) * 0.5f;
        // The sphere sits at the middle of the box, but its radius goes to the farthest corner in
        // use, which can be tighter than half the box's diagonal.
        for (auto i : cell) c.radius = std::max(c.radius, glm::length(positions[i] - c.center));
        indices.insert(indices.end(), cell.begin(), cell.end());
        chunks.push_back(c);
    }
    return chunks;
}

// Leaves out triangles of no area (a sphere's rings meeting at its poles make a third of a small
// sphere's): they show nothing, but a software driver still shades their corners and sets them up.
void DropDegenerate(const std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) {
    size_t kept = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
        Vec3 ab = b - a, ac = c - a, n = glm::cross(ab, ac);
        // The squared cross product is |ab|² |ac|² sin², so this drops angles whose sine is at
        // most 1e-6, whatever the triangle's size. Two equal corners give 0 <= 0 or rounding near
        // it, and go as well.
        if (glm::dot(n, n) <= 1e-12f * glm::dot(ab, ab) * glm::dot(ac, ac)) continue;  // sine of its angle ~0
        std::copy_n(indices.begin() + long(t), 3, indices.begin() + long(kept));
        kept += 3;
    }
    indices.resize(kept);
}

// One level of the image, from RGBA pixels, kept as the texture's storage asks.
void UploadLevel(Texture::Storage storage, GLint level, int w, int h, const std::uint8_t* rgba) {
    // Takes red as the grey and keeps alpha; green and blue are ignored. This halves the bytes
    // sent, from four per texel to two.
    if (storage == Texture::Storage::GreyAlpha) {
        std::vector<std::uint8_t> greyAlpha(size_t(w) * size_t(h) * 2);
        for (size_t i = 0; i < greyAlpha.size() / 2; ++i) {
            greyAlpha[2 * i] = rgba[4 * i];
            greyAlpha[2 * i + 1] = rgba[4 * i + 3];
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of an odd width are not whole words
        glTexImage2D(GL_TEXTURE_2D, level, GL_LUMINANCE_ALPHA, w, h, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                     greyAlpha.data());
        // Back to GL's default, which the RGBA uploads work with because their rows are always
        // whole words.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void UploadMipmaps(Texture::Storage storage, const std::uint8_t* pixels, int w, int h) {
    std::vector<std::uint8_t> level;
    const std::uint8_t* src = pixels;
    for (GLint i = 1; w > 1 || h > 1; ++i) {
        int nw = 0, nh = 0;
        level = GpuCache::HalfSize(src, w, h, nw, nh);
        UploadLevel(storage, i, nw, nh, level.data());
        src = level.data();
        w = nw;
        h = nh;
    }
}

}  // namespace

GpuCache::~GpuCache() { Release(); }

void GpuCache::Free(MeshEntry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vertices) glDeleteBuffers(1, &e.vertices);
    if (e.indices) glDeleteBuffers(1, &e.indices);
    // Zeroed names tell Upload to generate new ones, and make a second Free do nothing.
    e.vao = e.vertices = e.indices = 0;
}

// Can run more than once: the maps are emptied and the white texture's name zeroed, so the
// destructor makes no GL calls after an earlier Release. A later lookup starts over with fresh
// uploads.
void GpuCache::Release() {
    for (auto& [key, e] : meshes_) Free(e);
    meshes_.clear();
    for (auto& [key, e] : textures_)
        if (e.id) glDeleteTextures(1, &e.id);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

namespace {

/// Whether `held` was taken from `p`: the same control block, read without the atomic traffic of a lock.
template <class T, class U>
bool SameOwner(const std::weak_ptr<T>& held, const std::shared_ptr<U>& p) {
    return !held.owner_before(p) && !p.owner_before(held);
}

}  // namespace

void GpuCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

GpuCache::MeshEntry& GpuCache::EntryFor(const std::shared_ptr<Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && !SameOwner(it->second.owner, mesh)) {  // the address of a freed mesh, reused
        Free(it->second);
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it == meshes_.end()) {
        it = meshes_.emplace(mesh.get(), MeshEntry{}).first;
        it->second.owner = mesh;
        it->second.version = mesh->version - 1;
    }
    return it->second;
}

const GpuCache::MeshEntry* GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh, Log& log) {
    if (!mesh) return nullptr;
    MeshEntry& e = EntryFor(mesh);
    if (e.version != mesh->version) {
        // Noted before the result is known, so a mesh that fails is not tried and logged again
        // until its version changes.
        e.version = mesh->version;
        e.broken = !Upload(*mesh, e, log);
    }
    return e.broken ? nullptr : &e;
}

const GpuCache::MeshEntry* GpuCache::BoundsFor(const std::shared_ptr<Mesh>& mesh, Log& log) {
    if (!mesh) return nullptr;
    if (!mesh->freed || mesh->boundsRadius <= 0) return MeshFor(mesh, log);
    MeshEntry& e = EntryFor(mesh);
    // This version has already been through Upload, so its own bounds or its failure stand.
    if (e.version == mesh->version) return e.broken ? nullptr : &e;
    // Only the bounds are filled in. The entry's version stays behind on purpose, so MeshFor still
    // uploads when the mesh is drawn; until then its buffers may be missing or hold older data,
    // and the result must not be drawn from.
    e.center = mesh->boundsCenter;
    e.radius = mesh->boundsRadius;
    return &e;
}

namespace {

template <class T>
size_t Bytes(const std::vector<T>& v) {
    // Capacity rather than size, as that is the memory the vector holds.
    return v.capacity() * sizeof(T);
}

size_t ArrayBytes(const Mesh& m) {
    return Bytes(m.positions) + Bytes(m.normals) + Bytes(m.colors) + Bytes(m.uvs) + Bytes(m.indices);
}

}  // namespace

bool GpuCache::Upload(Mesh& mesh, MeshEntry& e, Log& log) {
    // The arrays may have been freed after an earlier upload, so they must be back before anything
    // below reads them.
    if (!mesh.Regenerate()) {
        log.Error("mesh '" + mesh.name +
                  "' not drawn: its arrays were freed after an earlier upload and nothing remakes them");
        return false;
    }
    const size_t n = mesh.positions.size();
    if (n == 0) return false;  // nothing to draw yet
    std::vector<std::uint32_t> indices = mesh.indices;
    // Without indices each three vertices in a row make a triangle: 7 vertices give two, and the
    // last is left over.
    if (indices.empty()) {
        for (size_t i = 0; i + 2 < n; i += 3)
            indices.insert(indices.end(), {std::uint32_t(i), std::uint32_t(i + 1), std::uint32_t(i + 2)});
    }
    // Drops an unfinished last triangle: 10 indices become 9.
    indices.resize(indices.size() - indices.size() % 3);
    // Must come before DropDegenerate and SplitIntoChunks, which read positions through these
    // indices without a check.
    for (auto idx : indices) {
        if (idx >= n) {
            log.Error("mesh '" + mesh.name + "' not drawn: index " + std::to_string(idx) + " is past its " +
                      std::to_string(n) + " vertices");
            return false;
        }
    }
    DropDegenerate(mesh.positions, indices);
    // Nothing but flat triangles counts as not drawable, without a log line.
    if (indices.empty()) return false;

    std::vector<Vertex> vertices(n);
    Vec3 lo = mesh.positions[0], hi = lo;
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        Vec3 p = mesh.positions[i];
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        // The other arrays may be shorter than the positions; the vertices they miss get an upward
        // normal, white and a zero uv.
        Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = ToSignedByte(nrm.x), v.normal[1] = ToSignedByte(nrm.y), v.normal[2] = ToSignedByte(nrm.z);
        v.normal[3] = 0;
        v.color[0] = ToByte(c.r), v.color[1] = ToByte(c.g), v.color[2] = ToByte(c.b), v.color[3] = ToByte(c.a);
        v.uv[0] = uv.x, v.uv[1] = uv.y;
    }
    mesh.Bounds(e.center, e.radius);
    e.boxMin = lo;
    e.boxMax = hi;
    // An entry is reused on re-upload, and chunks of the former version would point at the wrong
    // indices.
    e.chunks.clear();
    // Reorders the indices, so it has to come before they are copied to the GPU.
    if (indices.size() / 3 > kChunkedTriangles) e.chunks = SplitIntoChunks(mesh.positions, indices, lo, hi);

    // Names are made once per entry. A changed mesh refills the same buffers through glBufferData.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertices);
        glGenBuffers(1, &e.indices);
    }
    // Bound first because the vertex array records the index buffer and the attribute setup that
    // follow.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    // Half the room in the driver where the vertices allow. Below 0xFFFF: WebGL always restarts the
    // strip at the largest index.
    e.indexType = n < 0xFFFF ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    if (e.indexType == GL_UNSIGNED_SHORT) {
        std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * sizeof(std::uint16_t)), narrow.data(),
                     GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised, so byte 127 reads as 1.0 in the shader. Three of the four bytes are read; the
    // last is padding.
    glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    // Seven locations, 4 to 10: four matrix columns and three for the normal matrix. A divisor of
    // 1 moves them on once per instance. Their pointers are not set here, and must be before a
    // draw.
    for (GLuint a = kInstanceAttrib; a < kInstanceAttrib + 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
    glBindVertexArray(0);
    e.indexCount = GLsizei(indices.size());
    ++meshUploads_;
    if (!mesh.readable) {
        // Counted before the arrays go, when their capacity can still be read. Nothing after this
        // may use the mesh's arrays.
        freedBytes_ += ArrayBytes(mesh);
        mesh.FreeArraysIfUnread();
    }
    return true;
}

// Made on first use and kept until Release. Only the call that makes it binds it, so callers must
// not count on it being bound.
GLuint GpuCache::WhiteTexture() {
    if (white_) return white_;
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white_;
}

// The next mipmap level: each texel the mean of the (up to) 2 x 2 texels above it. Done here rather
// than by glGenerateMipmap, which a software driver runs as draws through a shader it first has to
// compile: at start-up that compile cost more than the menu's whole first frame.
std::vector<std::uint8_t> GpuCache::HalfSize(const std::uint8_t* src, int w, int h, int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<std::uint8_t> out(size_t(outW) * size_t(outH) * 4);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int c = 0; c < 4; ++c) {
                int sum = src[(size_t(y0) * w + x0) * 4 + c] + src[(size_t(y0) * w + x1) * 4 + c] +
                          src[(size_t(y1) * w + x0) * 4 + c] + src[(size_t(y1) * w + x1) * 4 + c];
                out[(size_t(y) * outW + x) * 4 + c] = std::uint8_t((sum + 2) / 4);
            }
        }
    return out;
}

// Works on a texture the caller made and keeps, outside the cache and its counters. It reads width
// x height x 4 bytes and leaves the texture bound.
void GpuCache::UploadSmoothImage(GLuint id, int width, int height, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    UploadLevel(Texture::Storage::Rgba, 0, width, height, rgba);
    UploadMipmaps(Texture::Storage::Rgba, rgba, width, height);
}

GLuint GpuCache::TextureFor(const std::shared_ptr<Texture>& texture, Log& log) {
    if (!texture) return WhiteTexture();
    texture->Realize();
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && !SameOwner(it->second.owner, texture)) {
        if (it->second.id) glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        it = textures_.emplace(texture.get(), TextureEntry{}).first;
        it->second.owner = texture;
        it->second.version = texture->version - 1;
    }
    TextureEntry& e = it->second;
    if (e.version != texture->version) {
        e.version = texture->version;
        Upload(*texture, e, log);
    }
    return e.broken ? WhiteTexture() : e.id;
}

void GpuCache::Upload(Texture& t, TextureEntry& e, Log& log) {
    if (!t.Regenerate()) {
        e.broken = true;
        log.Error("texture '" + t.name +
                  "' not drawn: its pixels were freed after an earlier upload and nothing paints them again");
        return;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Negative sides count as 0 here, as converting them to size_t would give a huge number. A 4 x
    // 4 image needs 64 bytes, even when stored as grey and alpha, because the source pixels are
    // RGBA.
    size_t need = size_t(std::max(t.width, 0)) * size_t(std::max(t.height, 0)) * 4;
    // Set on each upload that gets this far, so a good version clears an earlier failure.
    e.broken = t.width <= 0 || t.height <= 0 || t.pixels.size() < need || t.width > maxSize || t.height > maxSize;
    if (e.broken) {
        log.Error("texture '" + t.name + "' not drawn: " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                  " with " + std::to_string(t.pixels.size()) + " bytes of pixels");
        return;
    }
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Filters before the image: a driver sizes the storage by them, and the default filter would
    // have it make room for mipmap levels that are never given. Mipmapped: the nearer level, not a
    // blend of two: half the texel reads, where a software rasteriser spends a fifth of its shading,
    // and our soft textures show no seam between levels.
    bool mipmapped = t.smooth && t.mipmaps;
    GLint magnify = t.smooth ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the shrinking filter is the magnifying one, since a mipmapped filter would
    // find the chain incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // Rows are stored bottom first, which is where GL puts texture coordinate v = 0.
    UploadLevel(t.storage, 0, t.width, t.height, t.pixels.data());
    if (mipmapped) UploadMipmaps(t.storage, t.pixels.data(), t.width, t.height);
    ++textureUploads_;
    if (!t.readable) {
        // Runs after the mipmaps, which are made from these same pixels.
        freedBytes_ += Bytes(t.pixels);
        t.FreePixelsIfUnread();
    }
}

}  // namespace platform
