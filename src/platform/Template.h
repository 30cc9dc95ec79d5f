#pragma once
// A template is a named builder of an object tree: Instantiate makes a fresh copy each time.
#include <functional>
#include <string>

namespace platform {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
