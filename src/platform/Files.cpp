#include "platform/Files.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

Files::Files(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {
    if (dataDir_.empty() || dataDir_.back() != '/') dataDir_ += '/';
}

bool Files::IsSafeFileName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::string> Files::PathOfName(const std::string& name, const std::string& extension) const {
    if (!IsSafeFileName(name)) {
        log_.Warning("refused the file name '" + name + "': only letters, digits, '_' and '-' may name a file");
        return std::nullopt;
    }
    return PathOf(name + extension);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log_.Warning("cannot read '" + path + "'");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Files::WriteAllText(const std::string& path, const std::string& contents) const {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_.Error("cannot write '" + path + "'");
        return false;
    }
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            log_.Error("writing '" + path + "' failed");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        log_.Error("cannot put '" + path + "' in place");
        return false;
    }
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to) const {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    log_.Error("cannot put '" + from + "' in the place of '" + to + "'");
    return false;
}

bool Files::Remove(const std::string& path) const {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (!ec) return true;
    log_.Error("cannot delete '" + path + "': " + ec.message());
    return false;
}

bool Files::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace platform
