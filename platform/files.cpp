// File helpers: "\" paths resolved case-insensitively, checks before a file is opened, and
// the one atomic write.
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/limits.h"
#include "platform/text_decoding.h"

namespace fs = std::filesystem;

namespace zb {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

namespace {

// The entry of folder whose name matches name ignoring case; name itself when none does.
std::string matchEntry(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(folder / name, ec))
        return name;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (equalsIgnoringCase(candidate, name))
            return candidate;
    }
    return name;
}

// The components of a slashed name matched one by one below base.
fs::path matchComponents(fs::path base, const std::string& slashed)
{
    std::string component;
    std::istringstream parts(slashed);
    while (std::getline(parts, component, '/')) {
        if (component.empty() || component == "." || component == "..") {
            if (!component.empty())
                base /= component;
            continue;
        }
        base /= matchEntry(base, component);
    }
    return base;
}

std::string slashed(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// A trailing separator of name kept on the resolved path.
std::string keepTrailingSlash(std::string out, const std::string& name)
{
    if (!name.empty() && name.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

} // namespace

std::string resolvePath(const std::string& path)
{
    std::error_code ec;
    // A real path whose names hold a "\" (a folder given on the command line) is itself.
    if (path.find('\\') != std::string::npos && fs::exists(path, ec))
        return path;
    const std::string name = slashed(path);
    // Most names are written as they are on disk: one look instead of one per component.
    if (fs::exists(name, ec))
        return name;
    const bool absolute = !name.empty() && name.front() == '/';
    return keepTrailingSlash(matchComponents(absolute ? fs::path("/") : fs::path(), name).string(),
                             name);
}

std::string resolveInside(const std::string& folder, const std::string& name)
{
    const std::string inside = slashed(name);
    std::string joined = folder;
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    std::error_code ec;
    if (fs::exists(joined + inside, ec))
        return joined + inside;
    return keepTrailingSlash(matchComponents(fs::path(folder), inside).string(), inside);
}

std::string resolveModFile(const std::string& modPath, const std::string& name)
{
    const std::string folder = modPath.empty() ? modPath : modPath.substr(0, modPath.size() - 1);
    return resolveInside(resolvePath(folder), name);
}

std::string lastName(const std::string& path)
{
    const fs::path p(path);
    return (p.has_filename() ? p : p.parent_path()).filename().string();
}

bool isReadableFile(const std::string& path, uintmax_t maxBytes)
{
    if (path.find('\0') != std::string::npos)
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    const uintmax_t size = fs::file_size(path, ec);
    return !ec && size <= maxBytes;
}

bool climbsOut(const std::string& relative)
{
    int depth = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = relative.find_first_of("\\/", start);
        const std::string_view part =
            std::string_view(relative).substr(start, end == std::string::npos ? end : end - start);
        if (part == "..") {
            if (--depth < 0)
                return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

bool pathExists(const std::string& path)
{
    std::error_code ec;
    return path.find('\0') == std::string::npos && fs::exists(path, ec);
}

bool isSymbolicLink(const std::string& path)
{
    std::error_code ec;
    return path.find('\0') == std::string::npos && fs::is_symlink(path, ec);
}

bool removeFile(const std::string& path)
{
    std::error_code ec;
    return path.find('\0') == std::string::npos && fs::is_regular_file(path, ec) &&
           fs::remove(path, ec);
}

std::optional<std::string> readTextFileBytes(const std::string& path)
{
    if (!isReadableFile(path, kDataFileBytes))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
}

std::optional<std::string> readTextFile(const std::string& path)
{
    auto bytes = readTextFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

std::string fileHead(const std::string& path, size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(n, '\0');
    in.read(head.data(), static_cast<std::streamsize>(n));
    head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

bool isCutBmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char h[34] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (in.gcount() < static_cast<std::streamsize>(sizeof h) || h[0] != 'B' || h[1] != 'M')
        return false;
    auto u32 = [&](int at) {
        return uint32_t(h[at]) | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 |
               uint32_t(h[at + 3]) << 24;
    };
    const uint32_t dataOffset = u32(10), headerSize = u32(14), compression = u32(30);
    const int64_t width = static_cast<int32_t>(u32(18)), height = static_cast<int32_t>(u32(22));
    const int64_t bitsPerPixel = h[28] | h[29] << 8;
    // Only the Windows headers of plain rows (none or bit-field compression) say their size.
    if (headerSize < 40 || (compression != 0 && compression != 3))
        return false;
    const int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return !ec && width > 0 && dataOffset + stride * std::abs(height) > static_cast<int64_t>(size);
}

bool isWritableFolder(const std::string& path)
{
    // A real attempt: permission bits say nothing for root or on a read-only mount.
    const std::string probe = path + "/.zimbrool-write-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

namespace {

// A new, empty file beside path, of a name nobody can guess and created only by this call:
// a link or a file planted there beforehand is never opened. -1 with errno set on failure.
int createTemporaryBeside(const std::string& path, std::string& temp)
{
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 16; ++attempt) {
        uint64_t nonce = 0;
        if (::getrandom(&nonce, sizeof nonce, 0) != static_cast<ssize_t>(sizeof nonce))
            return -1;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016" PRIx64 ".tmp", nonce);
        temp = (folder / ("." + file.filename().string() + suffix)).string();
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all of size bytes; the errno of the failure, or 0.
int writeAll(int fd, const char* data, size_t size)
{
    // A short write is retried: the next one says why it stopped.
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0)
            done += static_cast<size_t>(n);
    }
    return 0;
}

} // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path)
{
    if (path.find('\0') != std::string::npos)
        error_ = EINVAL;
    else if ((fd_ = createTemporaryBeside(path, temp_)) < 0)
        error_ = errno;
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

bool AtomicFile::commit()
{
    if (fd_ < 0)
        return false;
    bool done = ::fsync(fd_) == 0;
    if (!done)
        error_ = errno;
    if (::close(std::exchange(fd_, -1)) != 0 && done) {
        error_ = errno;
        done = false;
    }
    // Only a file (or a link, which is replaced, never written through) gives way: a device,
    // a pipe or a folder at path stays what it is.
    struct stat there {};
    if (done && ::lstat(path_.c_str(), &there) == 0 && !S_ISREG(there.st_mode) &&
        !S_ISLNK(there.st_mode)) {
        error_ = EEXIST;
        done = false;
    }
    if (done && ::rename(temp_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
        done = false;
    }
    if (!done)
        ::unlink(temp_.c_str());
    return done;
}

std::string writeFailureReason(const std::string& path)
{
    const fs::path file(path);
    std::error_code ec;
    if (fs::exists(file, ec) && ::access(path.c_str(), W_OK) != 0)
        return std::strerror(errno);
    // A trial file the size of the rewrite, where the rewrite makes its temporary file, never
    // committed.
    const uintmax_t size = fs::file_size(file, ec);
    AtomicFile trial(path);
    if (trial.fd() < 0)
        return std::strerror(trial.error());
    const std::string bytes(ec ? 4096 : size + 4096, ' ');
    int error = writeAll(trial.fd(), bytes.data(), bytes.size());
    if (!error && ::fsync(trial.fd()) != 0)
        error = errno;
    return error ? std::strerror(error) : "";
}

bool writeFileAtomically(const std::string& path, const std::string& bytes)
{
    AtomicFile out(path);
    return out.fd() >= 0 && writeAll(out.fd(), bytes.data(), bytes.size()) == 0 && out.commit();
}

bool copyFileAtomically(const std::string& from, const std::string& to, uintmax_t maxBytes)
{
    if (!isReadableFile(from, maxBytes))
        return false;
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    AtomicFile out(to);
    if (out.fd() < 0)
        return false;
    // A chunk at a time, so a copy takes little memory whatever the file's size.
    std::string chunk(size_t{64} << 10, '\0');
    uintmax_t copied = 0;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        const auto n = static_cast<size_t>(in.gcount());
        copied += n;
        // More than was checked: it grew since.
        if (copied > maxBytes || writeAll(out.fd(), chunk.data(), n) != 0)
            return false;
    }
    return !in.bad() && out.commit();
}

} // namespace zb
