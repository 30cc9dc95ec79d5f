#pragma once
// Who drives the frames. Natively a plain loop; in the browser the page's animation frames call in
// (a loop that never returns would freeze the page), so the caller's state must live on the heap.
#include <functional>

namespace platform {

/// Calls `frame` until it returns false, then `finish`, whose result is the exit status. Natively this
/// returns that status; in the browser it returns at once and hands the status to the page when done.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace platform
