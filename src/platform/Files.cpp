#include "platform/Files.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

/// Writes all of `bytes` to `fd`, however many calls it takes; false on the first that fails.
bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

Files::Files(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {
    if (dataDir_.empty() || dataDir_.back() != '/') dataDir_ += '/';
}

// A dot or slash fails the check, so "../x" and "a.txt" are both refused; this is why PathOfName
// takes the extension separately and leaves it unchecked.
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

std::optional<std::string> Files::ReadLimited(const std::string& path, std::size_t maxBytes, std::string& error) const {
    // Opened without waiting (a FIFO would block) and checked for what it is before a byte is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open '" + path + "'";
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) error = "'" + path + "' is not a regular file";
    else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
    else {
        // Read to the end, not to the size seen: the file may grow while it is read.
        std::string buf;
        char chunk[16384];
        ssize_t n = 0;
        while (buf.size() <= maxBytes && (n = ::read(fd, chunk, sizeof chunk)) > 0)
            buf.append(chunk, static_cast<std::size_t>(n));
        if (n < 0) error = "reading '" + path + "' failed";
        else if (buf.size() > maxBytes) error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        else text = std::move(buf);
    }
    ::close(fd);
    return text;
}

bool Files::WriteAllText(const std::string& path, const std::string& contents) const {
    // A new file of a name nobody knows beforehand, made exclusively beside the target: a link or
    // file planted under a fixed temporary name is never opened, let alone written through.
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        log_.Error("cannot write '" + path + "'");
        return false;
    }
    ::fchmod(fd, 0644);  // as a file made by open() with the usual umask; mkostemp makes it 0600
    if (!WriteFully(fd, contents)) {
        ::close(fd);
        ::unlink(tmp.c_str());
        log_.Error("writing '" + path + "' failed");
        return false;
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

bool Files::AppendText(const std::string& path, const std::string& text, std::uintmax_t limit) const {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0 && size + text.size() > limit) {
        std::string older = path + ".1";
        if (std::rename(path.c_str(), older.c_str()) != 0) log_.Warning("cannot move '" + path + "' aside");
    }
    // No link followed: a planted one must not make the game append to a file elsewhere.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        log_.Warning("cannot append to '" + path + "'");
        return false;
    }
    bool written = WriteFully(fd, text);
    bool ok = ::close(fd) == 0 && written;
    if (!ok) log_.Warning("appending to '" + path + "' failed");
    return ok;
}

bool Files::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace platform
