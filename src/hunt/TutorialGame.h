#pragma once
// Named instruction steps on any screen. The sequence is remembered as finished ("Tutorial" = "Done")
// once the step "End" is opened; a finished tutorial hides itself from then on.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace game::hunt {

class TutorialGame : public platform::Component {
public:
    /// Scene objects a step may adopt (setTutorial).
    std::vector<platform::Ref<platform::GameObject>> Objects;
    /// Step panels, each known by its object name.
    std::vector<platform::Ref<platform::GameObject>> Steps;

    void Start() override;
    /// Shows the step named `name` and hides the others; "End" marks the tutorial done.
    void OpenStep(const std::string& name);
    /// Shows the step `step`, moves the objects named `obj` under it (keeping their local layout) and
    /// hides the other steps.
    void setTutorial(const std::string& step, const std::string& obj);

private:
    void ShowOnly(const std::string& name);
};

}  // namespace game::hunt
