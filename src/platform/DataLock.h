#pragma once
// One writer per data folder: an exclusive advisory lock (flock) on a file in the folder, taken when
// the engine starts and held for the run. The system drops it when the process ends, however it ends,
// so a killed copy never leaves the folder locked. In the browser the page holds a Web Lock instead
// (web/pre.js), and this lock always succeeds.
#include <string>

namespace platform {

class Log;

class DataLock {
public:
    /// Takes the lock of the folder `dir` (ending in '/'), or learns that another process holds it.
    DataLock(const std::string& dir, Log& log);
    ~DataLock();
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    /// Another process (another copy of the game) holds the folder: this one must not write to it.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace platform
