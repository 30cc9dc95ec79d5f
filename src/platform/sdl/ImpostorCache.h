#pragma once
// Pictures of meshes for far objects drawn as a camera-facing quad (MeshRenderer::billboardDistance).
// A picture is the mesh seen along its -z axis from in front, with the surface's colour (vertex colour
// times texture) in one image and its normal in another, so the quad is lit and fogged where it
// stands. Each is drawn by the renderer on first need for a mesh and material, and again when the
// mesh or the material's texture changes (a new season); entries hold both weakly and Sweep() frees
// what is gone.
#include "platform/Math.h"
#include "platform/sdl/RenderTarget.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct Material;
struct Mesh;
struct Texture;

class ImpostorCache {
public:
    /// Texels along the longer side of a picture: at the distances billboards are meant for, about
    /// a screen pixel each or less.
    static constexpr int kTexels = 128;
    /// The outline holds what the picture's mipmap levels up to this one can show; beyond it (a
    /// picture a quarter of its texels or less on screen) the whole quad is drawn.
    static constexpr int kOutlineLevels = 2;
    /// Corners of the outline at most (a fan of two triangles fewer).
    static constexpr int kOutlineCorners = 8;

    struct Impostor {
        std::weak_ptr<const Mesh> mesh;
        std::weak_ptr<const Material> material;
        int meshVersion = 0;
        const Texture* texture = nullptr;  ///< the material's texture when drawn (compared, never read)
        std::weak_ptr<const Texture> textureOwner;
        int textureVersion = 0;
        Vec2 uvScale{1, 1};
        GLuint color = 0, normals = 0;
        /// The quad: the picture's rectangle on the mesh's z = 0 plane, facing +z, uvs over it.
        std::shared_ptr<Mesh> quad;
        /// The part of the quad the picture shows on (PictureOutline), for mipmap levels up to
        /// kOutlineLevels; the quad itself when cutting it saves little.
        std::shared_ptr<Mesh> outline;
        float texelsPerUnit = 1;  ///< texels of the picture along a unit of the mesh's x and y
        bool drawn = false;       ///< has a picture (false after a failed drawing)
    };

    ImpostorCache() = default;
    ~ImpostorCache();
    ImpostorCache(const ImpostorCache&) = delete;
    ImpostorCache& operator=(const ImpostorCache&) = delete;

    /// The entry of a mesh and material, made empty when new.
    Impostor& Entry(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material);
    /// Whether `e` shows `mesh` as it is now in `material` as it is now.
    static bool Current(const Impostor& e, const Mesh& mesh, const Material& material);

    /// Binds a framebuffer of two colour images (colour, normal) and depth, kTexels square, cleared
    /// to nothing over `width` x `height` texels, for the picture to be drawn into. False (with the
    /// cause) if the driver cannot make it.
    bool BeginPicture(int width, int height, std::string& error);
    /// Reads the picture of `mesh` in `material` back into `e`'s textures and gives it the quad over
    /// [lo, hi] (x and y of the mesh's space). Leaves the picture framebuffer bound.
    void EndPicture(Impostor& e, const Mesh& mesh, const Material& material, Vec2 lo, Vec2 hi);
    /// Frees the picture framebuffer (after the frame's pictures are drawn).
    void ReleasePictureTarget();

    void Sweep();
    void Release();

    size_t size() const { return entries_.size(); }
    int picturesDrawn() const { return picturesDrawn_; }

private:
    static void Free(Impostor& e);

    std::map<std::pair<const Mesh*, const Material*>, Impostor> entries_;
    RenderTarget target_;  ///< the picture's framebuffer, while pictures are drawn
    int width_ = 0, height_ = 0;
    int picturesDrawn_ = 0;
};

}  // namespace platform
