#include "engine/core/confined_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

bool is_under(const fs::path& root, const fs::path& p) {
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}

std::string proc_link(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Where the descriptor's file is now, as the kernel knows it; nullopt where
// /proc is not mounted.
std::optional<fs::path> opened_path(int fd) {
  std::string buf(PATH_MAX, '\0');
  ssize_t n = ::readlink(proc_link(fd).c_str(), buf.data(), buf.size());
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return std::nullopt;
  buf.resize(static_cast<size_t>(n));
  return fs::path(buf);
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

using Status = ConfinedFile::Status;

Status status_of_errno(int err) {
  return err == ENOENT || err == ENOTDIR ? Status::Missing : Status::Unreadable;
}

// Opens `file` for reading once it is known to be a regular file inside
// `root`. The checks look at what was opened, so a name swapped for a link
// at any moment cannot lead the read outside.
Status open_checked(const fs::path& root, const fs::path& file, Descriptor& out, std::string& error) {
  // A link that visibly leads out is refused before anything is opened.
  std::error_code ec;
  fs::path named = fs::canonical(file, ec);
  if (ec) {
    error = ec.message();
    return status_of_errno(ec.value());
  }
  if (!is_under(root, named)) {
    error = "it leads outside its folder";
    return Status::Outside;
  }

  // A path descriptor opens nothing (no device is touched) but pins the file.
  Descriptor pinned(::open(file.c_str(), O_PATH | O_CLOEXEC));
  if (pinned.get() < 0) {
    error = std::strerror(errno);
    return status_of_errno(errno);
  }
  struct stat pinned_stat {};
  if (::fstat(pinned.get(), &pinned_stat) != 0) {
    error = std::strerror(errno);
    return Status::Unreadable;
  }
  if (!S_ISREG(pinned_stat.st_mode)) {
    error = "not a regular file";
    return Status::NotRegular;
  }

  std::optional<fs::path> where = opened_path(pinned.get());
  if (where) {
    if (!is_under(root, *where)) {
      error = "it leads outside its folder";
      return Status::Outside;
    }
    // Reopening through the descriptor's own link reaches the same file.
    out.reset(::open(proc_link(pinned.get()).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  } else {
    // Without /proc: the name checked above must still be the pinned file.
    struct stat named_stat {};
    if (::stat(named.c_str(), &named_stat) != 0 || !same_file(named_stat, pinned_stat)) {
      error = "it changed while it was opened";
      return Status::Outside;
    }
    out.reset(::open(named.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  }
  if (out.get() < 0) {
    error = std::strerror(errno);
    return status_of_errno(errno);
  }
  struct stat opened_stat {};
  if (::fstat(out.get(), &opened_stat) != 0 || !same_file(opened_stat, pinned_stat)) {
    out.reset(-1);
    error = "it changed while it was opened";
    return Status::Outside;
  }
  int flags = ::fcntl(out.get(), F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK)) ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK);
  return Status::Ok;
}

}  // namespace

ConfinedFile::Result ConfinedFile::read(const fs::path& root, const fs::path& file) {
  Result result;
  Descriptor fd;
  result.status = open_checked(root, file, fd, result.error);
  if (result.status != Status::Ok) return result;
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = Status::Unreadable;
      result.error = std::strerror(errno);
      result.contents.clear();
      return result;
    }
    if (n == 0) break;
    result.contents.append(buf, static_cast<size_t>(n));
  }
  return result;
}

bool ConfinedFile::is_regular(const fs::path& root, const fs::path& file) {
  Descriptor fd;
  std::string error;
  return open_checked(root, file, fd, error) == Status::Ok;
}

fs::path ConfinedFile::resolve_root(const fs::path& root) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(root, ec);
  if (ec) resolved = fs::absolute(root, ec).lexically_normal();
  return resolved;
}

}  // namespace engine
