/*
 * Turns loose triangles into a tiled Detour navigation mesh and answers point and path queries on
 * it. Build checks the input, marks triangles by slope, sorts them into tiles and has Recast turn
 * one tile at a time into polygons, which the shared dtNavMesh then owns. The queries go through
 * the one dtNavMeshQuery made beside it. Bad input or a failed setup gives null with a reason,
 * whereas a tile that fails is only counted and left out.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavMeshImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

// Owns one Recast object, so each early return in BuildTile frees what was allocated up to then.
// Copying is barred because two owners would free it twice.
template <class T, void (*Free)(T*)>
struct RcPtr {
    T* p;
    explicit RcPtr(T* q) : p(q) {}
    ~RcPtr() { Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};
using Heightfield = RcPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RcPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RcPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
int Log2(unsigned v) {
    int r = 0;
    while (v >>= 1) ++r;
    return r;
}

struct Input {
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3], bmax[3];
};

// One tile of the tiled build, as Recast's own tiled sample does it: rasterise the triangles that
// touch the tile plus a border, filter, erode by the agent radius, partition, trace and triangulate.
bool BuildTile(rcContext& ctx, const Input& in, const std::vector<int>& triangles, const rcConfig& base, int tx, int tz,
               dtNavMesh& nav, int& polygons) {
    rcConfig cfg = base;
    const float tileWorld = cfg.tileSize * cfg.cs;
    // The grid is the tile plus a border on each side. With 64 cells of 0.25 and a border of 5,
    // tile 1 covers 16 to 32 from the origin and its grid 14.75 to 33.25, which is 74 cells, the
    // width Build set.
    cfg.bmin[0] = in.bmin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = in.bmin[2] + tz * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = in.bmin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = in.bmin[2] + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmin[1] = in.bmin[1];
    cfg.bmax[1] = in.bmax[1];

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    for (int t : triangles) {
        tris.insert(tris.end(), {in.tris[t * 3], in.tris[t * 3 + 1], in.tris[t * 3 + 2]});
        areas.push_back(in.areas[t]);
    }

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, in.verts.data(), static_cast<int>(in.verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return false;
    // The order matters: the first filter makes low steps such as kerbs walkable again and would
    // undo part of the ledge filter if it ran later. The ledge filter then drops spans beside too
    // deep a drop, and the last one those with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // True, since false would have Build count the tile as failed; the same goes for the two empty
    // checks further down.
    if (chf->spanCount == 0) return true;  // nothing walkable here
    // Erosion keeps the mesh an agent radius away from walls and edges, so an agent's centre can
    // be treated as a point. It has to precede the distance field and regions, which are built
    // from the cells left walkable.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    if (cset->nconts == 0) return true;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    if (pmesh->npolys == 0) return true;

    // Query filters test these flags, one bit per area: area 2 gets flag 4. Recast's default area,
    // 63, has no bit in a 16-bit word, so it is renamed before the shift.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = kWalkableArea;
        pmesh->flags[i] = static_cast<unsigned short>(1u << pmesh->areas[i]);
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = cfg.walkableRadius * cfg.cs;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    // DT_TILE_FREE_DATA hands the block to the mesh only when addTile succeeds; on failure it is
    // still ours to free.
    if (dtStatusFailed(nav.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    polygons += pmesh->npolys;
    return true;
}

Vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

float NavPath::Length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Build(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                                        const NavMeshBuildSettings& s, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<NavMesh> {
        if (error) *error = why;
        return nullptr;
    };
    if (indices.size() % 3 != 0) return fail("triangle list is not a multiple of three indices");
    // Written as !(x > 0), a test also refuses NaN, which x <= 0 would let through.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || s.tileSize < 8 || !(s.agentHeight > 0) || s.agentRadius < 0 ||
        s.maxClimb < 0 || !(s.maxSlope > 0 && s.maxSlope < 90))
        return fail("build settings out of range");

    Input in;
    in.verts.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return fail("vertex is not a number");
        in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
    }
    const size_t triCount = indices.size() / 3;
    in.tris.reserve(indices.size());
    in.areas.resize(triCount);
    // Cosine of the steepest slope, compared with the vertical share of the unit normal: at 45
    // degrees it is 0.707, and a flat triangle scores 1. A triangle at exactly the limit is not
    // walkable.
    const float walkableY = std::cos(s.maxSlope * kDeg2Rad);
    for (size_t t = 0; t < triCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            std::uint32_t i = indices[t * 3 + k];
            if (i >= vertices.size()) return fail("triangle index out of range");
            in.tris.push_back(static_cast<int>(i));
        }
        Vec3 a = vertices[indices[t * 3]], b = vertices[indices[t * 3 + 1]], c = vertices[indices[t * 3 + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        bool walkable = len > 0 && std::abs(n.y) / len > walkableY;
        if (walkable && n.y < 0) std::swap(in.tris[t * 3 + 1], in.tris[t * 3 + 2]);  // face up for Recast
        // Steep triangles stay in the list, because they still have to block the way as walls.
        in.areas[t] = walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }

    auto nav = std::shared_ptr<NavMesh>(new NavMesh());
    Impl& impl = *nav->impl_;
    impl.settings = s;
    // Without ground a unit box serves as the bounds, so the grid still has one tile and the
    // result is a mesh with no polygons, not an error.
    if (vertices.empty() || triCount == 0) {
        in.bmin[0] = in.bmin[1] = in.bmin[2] = 0;
        in.bmax[0] = in.bmax[1] = in.bmax[2] = 1;
    } else {
        rcCalcBounds(in.verts.data(), static_cast<int>(vertices.size()), in.bmin, in.bmax);
    }
    in.bmax[1] += s.agentHeight;  // room above the highest ground
    // Recast rounds a surface up to the next cell boundary; starting the grid half a cell lower
    // centres that error on the real ground instead of lifting everything by up to a cell.
    in.bmin[1] -= s.cellHeight * 0.5f;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so the grid never promises more than the
    // agent can do. On cells of 0.2, a climb of 0.5 becomes 2 cells, or 0.4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The border must exceed the radius: erosion eats inward from the grid's edge too, and must
    // not reach the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailMaxError;

    int gw = 0, gh = 0;
    rcCalcGridSize(in.bmin, in.bmax, cfg.cs, &gw, &gh);
    // Rounded up, so a part tile at the far edge is covered: 130 cells with tiles of 64 give (130
    // + 63) / 64 = 3.
    const int tilesX = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize);
    const int tilesZ = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
    // Tile and polygon numbers share 22 bits of Detour's default 32-bit reference; the other 10
    // hold the salt that tells reused tiles apart. For 3 by 4 tiles, 12 rounds up to 16, so 4 bits
    // go to tiles and 18 to polygons.
    const int tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(tilesX * tilesZ))), 14);
    if (tilesX * tilesZ > (1 << 14)) return fail("ground too large for the tile size");
    const int polyBits = 22 - tileBits;

    dtNavMeshParams params{};
    rcVcopy(params.orig, in.bmin);
    params.tileWidth = cfg.tileSize * cfg.cs;
    params.tileHeight = cfg.tileSize * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    impl.mesh = dtAllocNavMesh();
    impl.query = dtAllocNavMeshQuery();
    if (!impl.mesh || !impl.query || dtStatusFailed(impl.mesh->init(&params)) ||
        dtStatusFailed(impl.query->init(impl.mesh, 4096)))
        return fail("navigation mesh could not be set up");

    // Bin triangles by the tiles their footprint (plus the border) touches.
    std::vector<std::vector<int>> bins(static_cast<size_t>(tilesX) * tilesZ);
    const float tileWorld = cfg.tileSize * cfg.cs, border = cfg.borderSize * cfg.cs;
    for (size_t t = 0; t < triCount; ++t) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.verts[static_cast<size_t>(in.tris[t * 3 + k]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // The border widens the footprint, so a triangle can land in a tile it does not lie in.
        // With tiles of 16, a border of 1.25 and the ground starting at 0, one from x 17 to 20
        // gives 15.75 / 16 and 21.25 / 16, hence tiles 0 and 1.
        int x0 = std::clamp(static_cast<int>(std::floor((lo[0] - border - in.bmin[0]) / tileWorld)), 0, tilesX - 1);
        int x1 = std::clamp(static_cast<int>(std::floor((hi[0] + border - in.bmin[0]) / tileWorld)), 0, tilesX - 1);
        int z0 = std::clamp(static_cast<int>(std::floor((lo[1] - border - in.bmin[2]) / tileWorld)), 0, tilesZ - 1);
        int z1 = std::clamp(static_cast<int>(std::floor((hi[1] + border - in.bmin[2]) / tileWorld)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) bins[static_cast<size_t>(z) * tilesX + x].push_back(static_cast<int>(t));
    }

    rcContext ctx(false);
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            const auto& bin = bins[static_cast<size_t>(z) * tilesX + x];
            if (bin.empty()) continue;
            // One failed tile leaves a hole and the build goes on; failedTiles() lets the caller
            // see it.
            if (!BuildTile(ctx, in, bin, cfg, x, z, *impl.mesh, impl.polygons)) ++impl.failedTiles;
        }
    }
    for (int i = 0; i < impl.mesh->getMaxTiles(); ++i) {
        // The cast picks the public const overload of getTile. Slots without a header are unused.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl.mesh)->getTile(i);
        if (tile && tile->header) ++impl.tiles;
    }
    return nav;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance, int areaMask) const {
    if (!(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return std::nullopt;
    float d = std::max(maxDistance, 1e-3f);
    float extents[3] = {d, d, d};
    float centre[3] = {point.x, point.y, point.z}, nearest[3];
    dtPolyRef ref = 0;
    dtQueryFilter filter = FilterFor(areaMask);
    if (dtStatusFailed(impl_->query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    Vec3 found = ToVec(nearest);
    // The search area is a box, whose corners lie further off than maxDistance: for 1, a hit
    // offset by 0.9 in both x and z is 1.27 away and is refused.
    if (glm::length(found - point) > maxDistance) return std::nullopt;
    return found;
}

NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to, int areaMask) const {
    NavPath path;
    // The query object keeps its search nodes inside, so although this method is const, two paths
    // on one mesh must not be calculated at the same time.
    dtNavMeshQuery& q = *impl_->query;
    dtQueryFilter filter = FilterFor(areaMask);
    float extents[3];
    impl_->SnapExtents(extents);
    float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    float start[3], end[3];
    dtPolyRef startRef = 0, endRef = 0;
    q.findNearestPoly(a, extents, &filter, &startRef, start);
    q.findNearestPoly(b, extents, &filter, &endRef, end);
    if (!startRef || !endRef) return path;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    dtStatus status = q.findPath(startRef, endRef, start, end, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    // The second test catches a corridor cut short because it filled all kMaxPathPolys entries.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    float last[3];
    rcVcopy(last, end);
    // The target lies outside the corridor then, so the path ends at the point of its last polygon
    // closest to it.
    if (partial) q.closestPointOnPoly(polys[count - 1], end, last, nullptr);

    std::vector<float> corners(kMaxCorners * 3);
    std::vector<unsigned char> flags(kMaxCorners);
    std::vector<dtPolyRef> refs(kMaxCorners);
    int cornerCount = 0;
    if (dtStatusFailed(q.findStraightPath(start, last, polys.data(), count, corners.data(), flags.data(), refs.data(),
                                          &cornerCount, kMaxCorners)))
        return path;
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec(&corners[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

const NavMeshBuildSettings& NavMesh::settings() const { return impl_->settings; }
int NavMesh::tileCount() const { return impl_->tiles; }
int NavMesh::polygonCount() const { return impl_->polygons; }
int NavMesh::failedTiles() const { return impl_->failedTiles; }

}  // namespace platform
