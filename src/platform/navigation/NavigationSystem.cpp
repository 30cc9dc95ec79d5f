/*
 * Ties the scene's agent components to a crowd that exists only while there is a mesh. Each frame
 * Update feeds component fields and transforms into the crowd, steps it once, then writes the
 * results back to the objects. An agent's id_ is valid only for the current crowd, so it is
 * cleared whenever that crowd goes; the component stays listed and can join the next one.
 */
#include "platform/navigation/NavigationSystem.h"

#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"

#include <algorithm>

namespace platform {

void NavigationSystem::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    // Ids go first: Join returns early on a nonzero id, so a stale one would keep the agent out of
    // the new crowd.
    for (auto* a : agents_) a->id_ = kNoAgent;
    crowd_.reset();
    mesh_ = std::move(mesh);
    if (mesh_) crowd_ = std::make_unique<NavCrowd>(mesh_);
    for (auto* a : agents_) Join(*a);
}

void NavigationSystem::OnSceneUnloaded() {
    for (auto* a : agents_) a->id_ = kNoAgent;
    crowd_.reset();
    mesh_.reset();
}

void NavigationSystem::Add(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    Join(agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    if (crowd_ && agent.id_) crowd_->RemoveAgent(agent.id_);
    agent.id_ = kNoAgent;
}

bool NavigationSystem::Join(NavMeshAgent& agent) {
    if (agent.id_) return true;
    if (!crowd_) return false;
    Transform& t = agent.transform();
    agent.id_ = crowd_->AddAgent(t.position(), t.rotation(), agent.Params());
    // A new crowd agent starts out not held, and Update calls Hold only when this flag changes.
    agent.held_ = false;
    if (!agent.id_) {
        // Update retries the join every frame, so the warning is given once.
        if (!agent.warnedOffMesh_)
            engine_.log().Warning("navigation agent on '" + agent.gameObject().name +
                                  "' is not close enough to the mesh");
        agent.warnedOffMesh_ = true;
        return false;
    }
    agent.writtenPosition_ = crowd_->State(agent.id_).position;
    t.SetPosition(agent.writtenPosition_);
    if (agent.pendingDestination_) {
        crowd_->SetDestination(agent.id_, *agent.pendingDestination_);
        agent.pendingDestination_.reset();
    }
    return true;
}

void NavigationSystem::Update(double dt) {
    if (!crowd_) return;
    // Fields and outside moves in: a transform moved by game code since the last frame warps.
    // Walked on a copy, in case the list changes meanwhile; a member, so that it keeps its room.
    walk_.assign(agents_.begin(), agents_.end());
    long frame = engine_.time().frameCount;
    for (auto* a : walk_) {
        if (!a->id_ && !Join(*a)) continue;
        // Hold comes before the parameters and the step: an agent held for two frames of 0.02 s
        // then moves by 0.06 s in the third.
        if (bool held = !a->cadence.Due(frame); held != a->held_) crowd_->Hold(a->id_, a->held_ = held);
        if (!a->held_) crowd_->SetParams(a->id_, a->Params());  // a held agent takes them at its turn
        Transform& t = a->transform();
        // A shift of 0.0005 is ignored, one of 0.002 warps and drops the destination. If the warp
        // fails, writtenPosition_ stays as it was, and an agent not held has its object put back
        // below.
        if (glm::length(t.position() - a->writtenPosition_) > 1e-3f) {
            if (crowd_->Warp(a->id_, t.position())) a->writtenPosition_ = crowd_->State(a->id_).position;
        }
        if (!a->updateRotation) crowd_->SetRotation(a->id_, t.rotation());
    }
    crowd_->Update(static_cast<float>(dt));
    for (auto* a : agents_) {
        if (!a->id_ || a->held_) continue;  // stood still: its object stays where it was drawn
        NavAgentState s = crowd_->State(a->id_);
        Transform& t = a->transform();
        t.SetPosition(s.position);
        // Read back from the transform, since the next frame compares against position().
        a->writtenPosition_ = t.position();
        if (a->updateRotation) t.SetRotation(s.rotation);
    }
}

std::optional<Vec3> Navigation::SamplePosition(Engine& engine, Vec3 point, float maxDistance, int areaMask) {
    const auto& mesh = engine.Service<NavigationSystem>().navMesh();
    if (!mesh) return std::nullopt;
    return mesh->SamplePosition(point, maxDistance, areaMask);
}

NavPath Navigation::CalculatePath(Engine& engine, Vec3 from, Vec3 to, int areaMask) {
    const auto& mesh = engine.Service<NavigationSystem>().navMesh();
    // A default NavPath is Invalid and has no corners.
    if (!mesh) return {};
    return mesh->CalculatePath(from, to, areaMask);
}

}  // namespace platform
