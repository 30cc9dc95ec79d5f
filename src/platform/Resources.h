#pragma once
// Built-in resources compiled into the binary ("CustomData/RifleLevels", "Fonts/DejaVuSans").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources {
public:
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<std::string_view> LoadBytes(std::string_view path) const;
    std::vector<std::string> List() const;
};

}  // namespace platform
