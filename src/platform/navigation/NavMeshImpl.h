#pragma once
// Private to the navigation library: the Detour objects behind NavMesh, shared with NavCrowd.
#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace platform {

struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int tiles = 0;
    int polygons = 0;
    int failedTiles = 0;

    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    /// Half extents used to put a path's ends on the mesh.
    void SnapExtents(float out[3]) const {
        out[0] = out[2] = 2 * settings.agentRadius;
        out[1] = settings.agentHeight;
    }
};

/// The Detour objects of a mesh, for code beside the engine that measures it against raw Detour.
struct NavMeshAccess {
    static const NavMesh::Impl& Of(const NavMesh& mesh) { return *mesh.impl_; }
};

/// Poly flags carry one bit per area, so an area mask is the query filter's include flags.
inline dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

}  // namespace platform
