#include "platform/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

/// The grammar std::from_chars takes in general format: digits with an optional point and exponent,
/// or inf, infinity, nan, nan(chars).
bool WellFormed(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (EqualsNoCase(s, "inf") || EqualsNoCase(s, "infinity") || EqualsNoCase(s, "nan")) return true;
    if (s.size() > 5 && EqualsNoCase(s.substr(0, 4), "nan(") && s.back() == ')') {
        for (char c : s.substr(4, s.size() - 5))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        return true;
    }
    size_t i = 0, digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t start = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == start) return false;
    }
    return i == s.size();
}

template <class T, class Convert>
bool Parse(std::string_view text, T& out, Convert convert) {
    if (!WellFormed(text)) return false;
    std::string copy(text);  // strtof needs a terminator
    errno = 0;
    char* end = nullptr;
    T value = convert(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Overflow and underflow to zero are out of range; a subnormal result is a value (errno is set
    // for it too).
    if (errno == ERANGE && (value == 0 || std::isinf(value))) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseFloat(std::string_view text, float& out) {
    return Parse(text, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

bool ParseDouble(std::string_view text, double& out) {
    return Parse(text, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

}  // namespace platform
