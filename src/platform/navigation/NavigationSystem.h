#pragma once
// The engine's navigation service: holds the scene's navigation mesh and its crowd, and moves the
// agents once per frame after the components' Update.
#include "platform/System.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"

#include <memory>
#include <vector>

namespace platform {

class Engine;
class NavMeshAgent;

class NavigationSystem : public System {
public:
    explicit NavigationSystem(Engine& engine) : engine_(engine) {}

    /// The scene builder hands over the mesh of its ground; agents already enabled join it.
    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    const std::shared_ptr<NavMesh>& navMesh() const { return mesh_; }
    NavCrowd* crowd() { return crowd_.get(); }

    void Update(double dt) override;
    void OnSceneUnloaded() override;

    // Used by NavMeshAgent as it is enabled and disabled.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    /// Puts the agent into the crowd if it is not yet; false when there is no mesh near it.
    bool Join(NavMeshAgent& agent);

private:
    Engine& engine_;
    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> walk_;  ///< scratch of Update
};

}  // namespace platform
