#pragma once
// Strict number parsing: the whole text must be the number, with no spaces, no leading '+', no hex
// and no out-of-range value; it accepts what std::from_chars accepts (general format, inf and nan).
// Floating-point std::from_chars is missing from some standard libraries (Emscripten's libc++).
#include <string_view>

namespace platform {

/// True and `out` set when `text` is exactly a decimal floating-point number.
bool ParseFloat(std::string_view text, float& out);
/// The same for a double.
bool ParseDouble(std::string_view text, double& out);

}  // namespace platform
