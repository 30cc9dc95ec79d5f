/*
 * Passes an agent's requests to the crowd and reads its answers from the crowd's state. Whatever
 * touches the crowd goes through Crowd(), which gives null until NavigationSystem has assigned an
 * id, so each getter has an answer for an agent off the mesh. A destination set before then waits
 * in pendingDestination_ until the system joins the agent.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/Engine.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {

NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.autoRotate = updateRotation;
    p.areaMask = areaMask;
    p.obstacleAvoidance = obstacleAvoidance;
    return p;
}

NavCrowd* NavMeshAgent::Crowd() const {
    auto* s = engine().GetSystem<NavigationSystem>();
    return s && id_ ? s->crowd() : nullptr;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (auto* c = Crowd()) {
        // Update pushes the fields only at the agent's turn, so they go in first here: the crowd
        // then has the current areaMask when it gets the target.
        c->SetParams(id_, Params());
        return c->SetDestination(id_, target);
    }
    if (!isActiveAndEnabled()) return false;
    pendingDestination_ = target;  // joins the crowd when the mesh is there
    return false;
}

void NavMeshAgent::ResetPath() {
    pendingDestination_.reset();
    if (auto* c = Crowd()) c->ResetPath(id_);
}

bool NavMeshAgent::Warp(Vec3 position) {
    auto* c = Crowd();
    if (!c || !c->Warp(id_, position)) return false;
    // The crowd's position can differ from the one asked for. Recording it keeps the next Update
    // from taking this move for an outside one.
    writtenPosition_ = c->State(id_).position;
    transform().SetPosition(writtenPosition_);
    return true;
}

NavPath NavMeshAgent::CalculatePath(Vec3 target) const {
    auto* s = engine().GetSystem<NavigationSystem>();
    if (!s || !s->navMesh()) return {};
    return s->navMesh()->CalculatePath(transform().position(), target, areaMask);
}

float NavMeshAgent::remainingDistance() const {
    auto* c = Crowd();
    // Also zero off the mesh, so zero alone does not prove arrival.
    return c ? c->State(id_).remainingDistance : 0.0f;
}
bool NavMeshAgent::hasPath() const {
    auto* c = Crowd();
    return c && c->State(id_).hasPath;
}
bool NavMeshAgent::pathPending() const {
    auto* c = Crowd();
    return c ? c->State(id_).pathPending : pendingDestination_.has_value();
}
Vec3 NavMeshAgent::velocity() const {
    auto* c = Crowd();
    return c ? c->State(id_).velocity : Vec3{0, 0, 0};
}
Vec3 NavMeshAgent::destination() const {
    auto* c = Crowd();
    return c ? c->State(id_).destination : pendingDestination_.value_or(transform().position());
}

void NavMeshAgent::OnEnable() { engine().Service<NavigationSystem>().Add(*this); }

void NavMeshAgent::OnDisable() {
    if (auto* s = engine().GetSystem<NavigationSystem>()) s->Remove(*this);
}

}  // namespace platform
