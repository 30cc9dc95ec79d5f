#include "platform/navigation/NavCrowd.h"

#include "platform/navigation/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

constexpr float kMaxAgentRadius = 2.0f;
constexpr float kDestinationReach = 20.0f;  // how far off the mesh a destination may lie
constexpr int kMaxStraight = 256;

Vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavCrowd::Impl {
    struct Agent {
        int index = -1;
        NavAgentParams params;
        Quat rotation = Identity();
        bool hasDestination = false;
        Vec3 destination{0, 0, 0};
        float remaining = 0;
        bool held = false;     ///< inactive in Detour between Updates too
        double heldSince = 0;  ///< `clock` when it was held
        float owed = 0;        ///< seconds of Updates it was held out of, when let go
        float step = 0;        ///< seconds it moves by in this Update
    };

    const NavMesh::Impl& mesh;
    dtCrowd* crowd = nullptr;
    std::unordered_map<NavAgentId, Agent> agents;
    NavAgentId nextId = 1;
    std::vector<int> filterMasks{kAllAreas};  // crowd filter slot -> area mask
    double clock = 0;                         // seconds of all Updates
    std::vector<Agent*> free;                 // the agents not held
    std::vector<float> steps;                 // the distinct step times of this Update, reused
    std::vector<Agent*> group;                // those of one step time, reused

    explicit Impl(const NavMesh::Impl& m) : mesh(m) {}
    ~Impl() { dtFreeCrowd(crowd); }

    Agent* Find(NavAgentId id) {
        auto it = agents.find(id);
        return it == agents.end() ? nullptr : &it->second;
    }

    unsigned char FilterSlot(int areaMask) {
        for (size_t i = 0; i < filterMasks.size(); ++i)
            if (filterMasks[i] == areaMask) return static_cast<unsigned char>(i);
        if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
        filterMasks.push_back(areaMask);
        *crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1)) = FilterFor(areaMask);
        return static_cast<unsigned char>(filterMasks.size() - 1);
    }

    // `standing`: the agent has a destination but is held at no speed. Detour then wants no velocity
    // of it, and the avoidance search, which scales its samples by the speed, can only return none:
    // it is left out (the most costly step of the crowd; a grazing herd stands a third of the time).
    dtCrowdAgentParams Detour(const NavAgentParams& p, bool braking, bool standing = false) {
        dtCrowdAgentParams d{};
        d.radius = std::clamp(p.radius, 0.05f, kMaxAgentRadius);
        d.height = std::max(p.height, 0.1f);
        d.maxAcceleration = std::max(p.acceleration, 0.0f);
        d.maxSpeed = braking ? 0.0f : std::max(p.speed, 0.0f);
        // Without avoidance the agent looks for no neighbours at all: pushed apart without steering
        // round, two agents meeting head-on would hold each other up for good.
        d.collisionQueryRange = p.obstacleAvoidance ? d.radius * 12 : 0.01f;
        d.pathOptimizationRange = d.radius * 30;
        d.separationWeight = 0;
        d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (p.obstacleAvoidance && !(standing && d.maxSpeed == 0)) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        d.obstacleAvoidanceType = 3;
        d.queryFilterType = FilterSlot(p.areaMask);
        return d;
    }

    bool Snap(Vec3 p, float reach, int areaMask, dtPolyRef& ref, float out[3]) const {
        float centre[3] = {p.x, p.y, p.z};
        dtQueryFilter filter = FilterFor(areaMask);
        float small[3];
        mesh.SnapExtents(small);
        ref = 0;
        mesh.query->findNearestPoly(centre, small, &filter, &ref, out);
        if (!ref && reach > small[0]) {
            float wide[3] = {reach, reach, reach};
            mesh.query->findNearestPoly(centre, wide, &filter, &ref, out);
        }
        return ref != 0;
    }

    // Length left along the corridor; the crowd keeps only the next few corners, so the rest of the
    // way is straightened from the corridor's polygons when the end is further on.
    float PathRemaining(const dtCrowdAgent& ag) const {
        const float* pos = ag.npos;
        if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
            float total = 0;
            const float* prev = pos;
            for (int i = 0; i < ag.ncorners; ++i) {
                total += dtVdist(prev, &ag.cornerVerts[i * 3]);
                prev = &ag.cornerVerts[i * 3];
            }
            return total;
        }
        const dtPathCorridor& c = ag.corridor;
        if (c.getPathCount() == 0) return dtVdist(pos, ag.targetPos);
        float pts[kMaxStraight * 3];
        int n = 0;
        if (dtStatusFailed(mesh.query->findStraightPath(pos, c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr,
                                                        nullptr, &n, kMaxStraight)) ||
            n == 0)
            return dtVdist(pos, c.getTarget());
        float total = 0;
        const float* prev = pos;
        for (int i = 0; i < n; ++i) {
            total += dtVdist(prev, &pts[i * 3]);
            prev = &pts[i * 3];
        }
        return total;
    }

    // Steers and moves `group` by `dt`. `alone`: the crowd's other agents are inactive, and the
    // group is made active for this update only.
    void Step(float dt, const std::vector<Agent*>& group, bool alone) {
        // Brake inside the stopping distance by asking for no speed; the crowd decelerates at the
        // agent's acceleration.
        for (Agent* a : group) {
            const dtCrowdAgent* ag = crowd->getAgent(a->index);
            bool braking = a->hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                           a->remaining <= a->params.stoppingDistance;
            // Any target but none: the crowd steers the agent and sets its wanted speed to the top speed.
            bool steered =
                ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
            float wanted = braking ? 0.0f : std::max(a->params.speed, 0.0f);
            bool avoids = a->params.obstacleAvoidance && !(steered && wanted == 0);
            if (ag->params.maxSpeed != wanted ||
                ((ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0) != avoids) {
                dtCrowdAgentParams p = Detour(a->params, braking, steered);
                crowd->updateAgentParameters(a->index, &p);
            }
        }
        SetActive(group, alone, true);
        crowd->update(dt, nullptr);
        SetActive(group, alone, false);
        for (Agent* a : group) {
            Refresh(*a);
            if (!a->params.autoRotate) continue;
            const dtCrowdAgent* ag = crowd->getAgent(a->index);
            Vec3 v{ag->vel[0], 0, ag->vel[2]};
            if (glm::length(v) < 0.05f) continue;
            a->rotation = RotateTowards(a->rotation, LookRotation(v), a->params.angularSpeed * dt);
        }
    }

    void SetActive(const std::vector<Agent*>& group, bool alone, bool active) {
        if (alone)
            for (Agent* a : group) crowd->getEditableAgent(a->index)->active = active;
    }
    // Detour adds an agent in the first inactive slot: held agents are active while one is added.
    int AddToDetour(const float* at, const dtCrowdAgentParams& p) {
        SetHeldActive(true);
        int index = crowd->addAgent(at, &p);
        SetHeldActive(false);
        return index;
    }
    void SetHeldActive(bool active) {
        if (free.size() == agents.size()) return;
        for (auto& [id, a] : agents)
            if (a.held) crowd->getEditableAgent(a.index)->active = active;
    }

    void Refresh(Agent& a) {
        const dtCrowdAgent* ag = crowd->getAgent(a.index);
        if (!a.hasDestination || ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
            ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            a.remaining = 0;
        } else if (Pending(ag->targetState)) {
            a.remaining = glm::length(a.destination - ToVec(ag->npos));
        } else {
            a.remaining = PathRemaining(*ag);
        }
    }
};

NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> mesh, int maxAgents)
    : mesh_(std::move(mesh)), impl_(std::make_unique<Impl>(*mesh_->impl_)) {
    impl_->crowd = dtAllocCrowd();
    impl_->crowd->init(std::max(1, maxAgents), kMaxAgentRadius, mesh_->impl_->mesh);
}

NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::AddAgent(Vec3 position, Quat rotation, const NavAgentParams& params) {
    dtPolyRef ref;
    float snapped[3];
    if (!impl_->Snap(position, 0, params.areaMask, ref, snapped)) return kNoAgent;
    dtCrowdAgentParams p = impl_->Detour(params, false);
    int index = impl_->AddToDetour(snapped, p);
    if (index < 0) return kNoAgent;
    NavAgentId id = impl_->nextId++;
    Impl::Agent a;
    a.index = index;
    a.params = params;
    a.rotation = rotation;
    impl_->free.push_back(&impl_->agents.emplace(id, a).first->second);
    return id;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
    if (auto* a = impl_->Find(id)) {
        impl_->crowd->removeAgent(a->index);
        if (!a->held) std::erase(impl_->free, a);
        impl_->agents.erase(id);
    }
}

bool NavCrowd::Contains(NavAgentId id) const { return impl_->agents.count(id) != 0; }
int NavCrowd::agentCount() const { return static_cast<int>(impl_->agents.size()); }

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    auto* a = impl_->Find(id);
    if (!a || a->params == params) return;  // the navigation system hands every agent's in each frame
    a->params = params;
    dtCrowdAgentParams p = impl_->Detour(params, false);
    impl_->crowd->updateAgentParameters(a->index, &p);
}

const NavAgentParams& NavCrowd::Params(NavAgentId id) const {
    static const NavAgentParams none;
    auto* a = impl_->Find(id);
    return a ? a->params : none;
}

bool NavCrowd::SetDestination(NavAgentId id, Vec3 target) {
    auto* a = impl_->Find(id);
    if (!a) return false;
    dtPolyRef ref;
    float snapped[3];
    if (!impl_->Snap(target, kDestinationReach, a->params.areaMask, ref, snapped)) return false;
    if (!impl_->crowd->requestMoveTarget(a->index, ref, snapped)) return false;
    a->hasDestination = true;
    a->destination = ToVec(snapped);
    impl_->Refresh(*a);
    return true;
}

void NavCrowd::ResetPath(NavAgentId id) {
    auto* a = impl_->Find(id);
    if (!a) return;
    impl_->crowd->resetMoveTarget(a->index);
    a->hasDestination = false;
    a->remaining = 0;
}

bool NavCrowd::Warp(NavAgentId id, Vec3 position) {
    auto* a = impl_->Find(id);
    if (!a) return false;
    dtPolyRef ref;
    float snapped[3];
    if (!impl_->Snap(position, 0, a->params.areaMask, ref, snapped)) return false;
    bool held = a->held;
    Hold(id, false);
    impl_->crowd->removeAgent(a->index);
    dtCrowdAgentParams p = impl_->Detour(a->params, false);
    a->index = impl_->AddToDetour(snapped, p);
    a->hasDestination = false;
    a->remaining = 0;
    a->owed = 0;
    if (a->index < 0) {  // cannot happen: the slot just freed is reused
        std::erase(impl_->free, a);
        impl_->agents.erase(id);
        return false;
    }
    Hold(id, held);
    return true;
}

void NavCrowd::SetRotation(NavAgentId id, Quat rotation) {
    if (auto* a = impl_->Find(id)) a->rotation = glm::normalize(rotation);
}

void NavCrowd::Hold(NavAgentId id, bool held) {
    auto* a = impl_->Find(id);
    if (!a || a->held == held) return;
    a->held = held;
    impl_->crowd->getEditableAgent(a->index)->active = !held;
    if (held) {
        a->heldSince = impl_->clock;
        std::erase(impl_->free, a);
    } else {
        a->owed = static_cast<float>(impl_->clock - a->heldSince);
        impl_->free.push_back(a);
    }
}

void NavCrowd::Update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    impl_->clock += dt;
    auto& steps = impl_->steps;
    steps.clear();
    bool together = impl_->free.size() == impl_->agents.size();
    for (Impl::Agent* a : impl_->free) {
        a->step = a->owed + dt;
        a->owed = 0;
        if (a->step != dt) together = false;
        if (std::find(steps.begin(), steps.end(), a->step) == steps.end()) steps.push_back(a->step);
    }
    if (together) {
        impl_->Step(dt, impl_->free, false);
        return;
    }
    // Agents moving by the same time are stepped together, each such group by a crowd update of its
    // own that sees only its members: the others are inactive for it (the held ones are anyway).
    impl_->SetActive(impl_->free, true, false);
    for (float step : steps) {
        impl_->group.clear();
        for (Impl::Agent* a : impl_->free)
            if (a->step == step) impl_->group.push_back(a);
        impl_->Step(step, impl_->group, true);
    }
    impl_->SetActive(impl_->free, true, true);
}

NavAgentState NavCrowd::State(NavAgentId id) const {
    NavAgentState s;
    auto* a = impl_->Find(id);
    if (!a) return s;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a->index);
    s.position = ToVec(ag->npos);
    s.rotation = a->rotation;
    s.velocity = ToVec(ag->vel);
    s.destination = a->destination;
    s.remainingDistance = a->remaining;
    s.pathPending = a->hasDestination && Pending(ag->targetState);
    s.hasPath = a->hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    return s;
}

}  // namespace platform
