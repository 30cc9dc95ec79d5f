#include "platform/DataLock.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform {

DataLock::DataLock(const std::string& dir, Log& log) {
    std::string path = dir + "hunt.lock";
    // Never through a planted link; a read-only folder still has its lock file read-only (flock needs
    // no write access), and one that has none cannot be written by any copy.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) {
        if (errno != EACCES && errno != EROFS && errno != ENOENT)
            log.Warning("data folder: cannot open its lock '" + path + "': " + std::strerror(errno) +
                        "; another copy of the game would go unnoticed");
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        log.Warning("data folder: its lock '" + path +
                    "' is not a regular file; another copy of the game would go unnoticed");
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        return;
    } else if (errno == EWOULDBLOCK) {
        heldElsewhere_ = true;
    } else {
        log.Warning("data folder: cannot lock '" + path + "': " + std::strerror(errno) +
                    "; another copy of the game would go unnoticed");
    }
    ::close(fd_);
    fd_ = -1;
}

DataLock::~DataLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
