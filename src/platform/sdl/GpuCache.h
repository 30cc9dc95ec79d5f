#pragma once
// Meshes and textures on the GPU, uploaded on first use and again when their `version` changes.
// Entries are keyed by the object and hold it weakly, so a freed mesh whose address is reused is
// never mistaken for the old one; Sweep() frees what is gone.
#include "platform/Math.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class Log;
struct Mesh;
struct Texture;

class GpuCache {
public:
    /// First attribute location of the per-instance data (a model matrix in four vec4s, then the
    /// normal matrix in three vec3s), fed from the renderer's instance buffer.
    static constexpr GLuint kInstanceAttrib = 4;

    /// A run of a large mesh's triangles that lie together, with its own bounds, so the renderer
    /// can leave out the parts of a landscape behind the camera.
    struct Chunk {
        GLsizei firstIndex = 0;
        GLsizei indexCount = 0;
        Vec3 center{0, 0, 0};
        float radius = 0;
    };
    /// Meshes with more triangles than this are uploaded as chunks.
    static constexpr size_t kChunkedTriangles = 8192;

    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        int version = 0;  ///< the version uploaded
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_INT;  ///< 16-bit for meshes of fewer than 65,535 vertices
        Vec3 center{0, 0, 0};                ///< bounding sphere in mesh space
        float radius = 0;
        Vec3 boxMin{0, 0, 0}, boxMax{0, 0, 0};  ///< bounding box in mesh space
        std::vector<Chunk> chunks;              ///< empty for meshes drawn whole
        bool broken = false;                    ///< not drawable at this version (reported once)
    };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// The mesh on the GPU, uploading it when new or changed; null for an empty or broken mesh
    /// (logged once per version).
    const MeshEntry* MeshFor(const std::shared_ptr<Mesh>& mesh, Log& log);
    /// The mesh's bounds, for culling: those it was freed with while it has not been drawn (it is
    /// made again and uploaded only once it is), else the uploaded mesh's as MeshFor.
    const MeshEntry* BoundsFor(const std::shared_ptr<Mesh>& mesh, Log& log);
    /// The texture object, uploading when new or changed; the white texture for null or a broken one.
    GLuint TextureFor(const std::shared_ptr<Texture>& texture, Log& log);
    /// A 1x1 white texture for untextured draws.
    GLuint WhiteTexture();
    /// Gives texture `id` a smooth, clamped RGBA image of `width` x `height` (rows bottom first)
    /// with its mipmap levels made here.
    static void UploadSmoothImage(GLuint id, int width, int height, const std::uint8_t* rgba);
    /// The next mipmap level of RGBA pixels, as the uploads make it: each texel the mean of the
    /// (up to) 2 x 2 texels above it.
    static std::vector<std::uint8_t> HalfSize(const std::uint8_t* src, int w, int h, int& outW, int& outH);

    /// Frees entries whose mesh or texture no longer exists.
    void Sweep();
    /// Frees every GL object (before the context goes away).
    void Release();

    /// Bytes of CPU copies freed after upload since the last call (to give large frees back).
    size_t TakeFreedBytes() { return std::exchange(freedBytes_, 0); }

    /// Uploads so far, for tests of re-upload on change.
    int meshUploads() const { return meshUploads_; }
    int textureUploads() const { return textureUploads_; }
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

private:
    struct TextureEntry {
        std::weak_ptr<const Texture> owner;
        int version = 0;
        GLuint id = 0;
        bool broken = false;
    };
    MeshEntry& EntryFor(const std::shared_ptr<Mesh>& mesh);
    bool Upload(Mesh& mesh, MeshEntry& entry, Log& log);
    void Upload(Texture& texture, TextureEntry& entry, Log& log);
    static void Free(MeshEntry& e);

    // Looked up several times a frame for every object drawn: hashed, and the owner compared by its
    // control block rather than locked.
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    GLuint white_ = 0;
    int meshUploads_ = 0, textureUploads_ = 0;
    size_t freedBytes_ = 0;
};

}  // namespace platform
