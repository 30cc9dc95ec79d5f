#pragma once
// The argument of a named message: nothing, an integer, a float or a text.
#include <string>
#include <variant>

namespace platform {

using Value = std::variant<std::monostate, int, float, std::string>;

inline int AsInt(const Value& v, int fallback = 0) {
    if (auto p = std::get_if<int>(&v)) return *p;
    if (auto p = std::get_if<float>(&v)) return static_cast<int>(*p);
    return fallback;
}

inline std::string AsString(const Value& v, const std::string& fallback = {}) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    return fallback;
}

}  // namespace platform
