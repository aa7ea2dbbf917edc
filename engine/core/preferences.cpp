/*
 * Holds the preferences in memory in entries_ and brings the file up to date inside each setter
 * that changes something. A setter changes entries_, notes the same change in pending_ and calls
 * write(), which takes the folder lock, reloads the file, lays pending_ over it and renames a
 * finished temporary file into place. Getters look at entries_ alone and never touch the disk. A
 * failed write leaves dirty_ set and pending_ filled, so save() or the next change tries
 * everything again. Setters report no failure to their caller beyond the log; save() is how to
 * learn of it.
 */
#include "engine/core/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Both the tag write() puts in the file and the one load() demands; a file with another tag is set
// aside as unreadable.
constexpr std::string_view kFormat = "engine.prefs/1";

// Decodes each sequence to its code point and checks the value too, not just the bit pattern. For
// example C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, which is accepted. Empty text is valid.
bool valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      // A continuation byte (80 to BF) with no lead before it, or a byte from F8 up, cannot start
      // a sequence.
      return false;
    }
    // A sequence cut off by the end of the text is refused here, before the loop below would read
    // past it.
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by sequence length; the smallest code point that needs that many bytes. It refuses
    // overlong forms: C0 80 decodes to 0, below 0x80. The same test refuses surrogates, such as ED
    // A0 80 for D800, and values above 10FFFF.
    static constexpr uint32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::string float_text(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// The float a written number came from. The file holds the float's shortest
// decimal form, which the JSON reader hands over as a double; rounding that
// double to float could in principle land one step off, so the neighbour
// whose own shortest form reads back as the same double wins.
float float_from_double(double d) {
  // For 0.1 the plain rounding already matches: its text "0.1" reads back as the same double. A
  // number with more digits than a float's shortest form matches no candidate, and the rounded
  // value is returned.
  float f = static_cast<float>(d);
  if (!std::isfinite(f)) return f;
  for (float candidate : {f, std::nextafter(f, std::numeric_limits<float>::infinity()),
                          std::nextafter(f, -std::numeric_limits<float>::infinity())}) {
    std::string text = float_text(candidate);
    double back = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    if (ec == std::errc() && back == d) return candidate;
  }
  return f;
}

// JSON has no infinities or NaN; those are written as text.
std::string float_json(float v) {
  if (std::isnan(v)) return "\"nan\"";
  if (std::isinf(v)) return v > 0 ? "\"inf\"" : "\"-inf\"";
  // "-0" would read back as the integer 0 and lose its sign.
  if (v == 0 && std::signbit(v)) return "-0.0";
  return float_text(v);
}

// write() may take only part of the data, so the rest is offered again until none is left. A
// signal before any byte was taken is no error. On false, errno still tells the cause, which the
// caller logs.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so both kinds
// are checked. 2147483648 is refused, and so is 5.0, which is not an integer to the parser.
bool fits_int32(const nlohmann::ordered_json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (!v.is_number_integer()) return false;
  auto n = v.get<int64_t>();
  return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// Reads back the three texts float_json() writes. The type is checked first, so a string entry
// holding "inf" stays a string. Any other text under "float" gives nothing, and load() then treats
// the entry as malformed.
std::optional<float> special_float(std::string_view type, const nlohmann::ordered_json& v) {
  if (type != "float" || !v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (s == "inf") return std::numeric_limits<float>::infinity();
  if (s == "-inf") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

// The slot is built on first use, so it is ready even when called from another static's
// initialiser.
std::unique_ptr<Preferences>& shared_slot() {
  static std::unique_ptr<Preferences> slot;
  return slot;
}

}  // namespace

// file_ is built from directory_, so directory_ must stay declared first in the class. With an
// empty directory file_ is a bare relative name; load() and write() both test directory_ before
// using it.
Preferences::Preferences(fs::path directory)
    : directory_(std::move(directory)), file_(directory_ / std::string(file_name)) {
  load();
}

Preferences& Preferences::shared() {
  auto& slot = shared_slot();
  if (!slot) slot = std::make_unique<Preferences>(ApplicationInfo::persistent_dir());
  return *slot;
}

// Destroys the earlier store, so references taken from shared() before this call are no longer
// valid. Changes that store had failed to write are lost with it.
void Preferences::bind_shared(fs::path directory) {
  shared_slot() = std::make_unique<Preferences>(std::move(directory));
}

// Replaces entries_ with what the file holds and leaves pending_, cleared_ and dirty_ alone,
// because merge_from_disk() calls it in the middle of a write. A missing file is a normal first
// run and gives an empty store.
void Preferences::load() {
  entries_.clear();
  if (directory_.empty()) return;  // no persistent directory: kept in memory only
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;

  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    log::error("Preferences: cannot open {}", file_.string());
    return;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();

  std::string fault;
  // Entries gather here first, so a fault halfway through the file does not leave half of them in
  // entries_.
  tsl::ordered_map<std::string, Value> read;
  auto doc = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    fault = "not JSON";
  } else if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() ||
             doc["format"].get<std::string>() != kFormat) {
    fault = "not an engine.prefs/1 file";
  } else if (!doc.contains("entries") || !doc["entries"].is_object()) {
    fault = "no entries";
  } else {
    for (const auto& [key, entry] : doc["entries"].items()) {
      // An entry is an object with exactly one member, whose key is the type and whose value is
      // the data, such as {"int":100}. One bad entry condemns the whole file.
      if (!entry.is_object() || entry.size() != 1) {
        fault = "malformed entry";
        break;
      }
      const std::string& type = entry.begin().key();
      const auto& v = entry.begin().value();
      if (type == "int" && fits_int32(v)) {
        read.insert_or_assign(key, Value(static_cast<int32_t>(v.get<int64_t>())));
      } else if (type == "float" && v.is_number()) {
        // is_number() also takes integers, which is needed because a float of 100 is written as
        // plain 100. The "float" key keeps it a float.
        read.insert_or_assign(key, Value(float_from_double(v.get<double>())));
      } else if (auto special = special_float(type, v)) {
        read.insert_or_assign(key, Value(*special));
      } else if (type == "string" && v.is_string()) {
        read.insert_or_assign(key, Value(v.get<std::string>()));
      } else {
        fault = "malformed entry";
        break;
      }
    }
  }

  if (fault.empty()) {
    entries_ = std::move(read);
    return;
  }

  // Keep the unreadable file for inspection and start empty.
  std::string base = std::string(file_name) + ".corrupt-" + std::to_string(Time::unix_seconds());
  fs::path aside = directory_ / base;
  // A second bad file within the same second gets the suffix -2, then -3 and so on, so the earlier
  // one is not replaced.
  for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = directory_ / (base + "-" + std::to_string(n));
  fs::rename(file_, aside, ec);
  if (ec) {
    log::warning("Preferences: {} is unreadable ({}) and could not be set aside ({}); starting empty",
                 file_.string(), fault, ec.message());
  } else {
    log::warning("Preferences: {} is unreadable ({}); kept as {}, starting empty", file_.string(), fault,
                 aside.filename().string());
  }
}

// Returns true only once the new file is in place. Every failure goes through fail() or the branch
// below, and both set dirty_ so that save() will try again.
bool Preferences::write() {
  if (directory_.empty()) {
    // Never fall back to the working directory.
    if (!dirty_) log::error("Preferences: no persistent directory; changes are kept in memory only");
    // Set after the test above, so a store without a directory logs its error once and not at
    // every change.
    dirty_ = true;
    return false;
  }
  std::error_code ec;
  // The error code is not looked at here: if the folder could not be made, opening it below fails
  // and is reported.
  fs::create_directories(directory_, ec);
  std::string tmp_name;
  // Must be called while errno still holds the failed step's error. tmp_name is non-empty only
  // while a temporary file of this call exists, and that is what decides the unlink.
  auto fail = [&](const char* step) {
    log::error("Preferences: writing {} failed at {}: {}", file_.string(), step, std::strerror(errno));
    if (!tmp_name.empty()) ::unlink(tmp_name.c_str());
    dirty_ = true;
    return false;
  };

  // Other clients may share the folder: writers take turns under an
  // advisory lock on the folder, each writes a temporary file of its own,
  // and only a complete file is renamed over the last good one. A writer
  // that dies holding the lock releases it with its descriptors.
  const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return fail("open of the folder");
  struct DirGuard {
    int fd;
    ~DirGuard() { ::close(fd); }  // also releases the lock
  } dir_guard{dir};
  // Waits until the current holder lets go; a signal only restarts the wait.
  while (::flock(dir, LOCK_EX) != 0) {
    if (errno != EINTR) return fail("lock");
  }
  remove_stale_temporaries();
  // Another client may have written since this one read the file: its keys
  // are read back and only this store's own changes laid over them.
  merge_from_disk();

  // Put together by hand so that floats go through float_json(). As a JSON number 0.1f would be
  // widened to a double and written as 0.10000000149011612.
  std::string out = "{\"format\":\"";
  out += kFormat;
  out += "\",\"entries\":{";
  bool first = true;
  for (const auto& [key, value] : entries_) {
    if (!first) out += ',';
    first = false;
    // dump() adds the quotes and escapes, and throws on invalid UTF-8. set() refuses such text and
    // the parser does not let it in from the file.
    out += nlohmann::json(key).dump();
    out += ':';
    if (auto* i = std::get_if<int32_t>(&value)) {
      out += "{\"int\":" + std::to_string(*i) + "}";
    } else if (auto* f = std::get_if<float>(&value)) {
      out += "{\"float\":" + float_json(*f) + "}";
    } else {
      out += "{\"string\":" + nlohmann::json(std::get<std::string>(value)).dump() + "}";
    }
  }
  out += "}}\n";

  // mkostemp() replaces the six X in place with a unique ending, hence the writable data(). The
  // name must keep the prefix remove_stale_temporaries() looks for.
  tmp_name = (directory_ / (std::string(file_name) + ".tmp-XXXXXX")).string();
  int fd = ::mkostemp(tmp_name.data(), O_CLOEXEC);
  if (fd < 0) {
    tmp_name.clear();
    return fail("open");
  }
  // The data is forced to disk before the rename; otherwise a power loss could leave the final
  // name on an incomplete file.
  if (::fchmod(fd, 0600) != 0 || !write_all(fd, out) || ::fsync(fd) != 0) {
    // close() may change errno, so the first error is kept for the log.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("write");
  }
  if (::close(fd) != 0) return fail("close");
  if (::rename(tmp_name.c_str(), file_.c_str()) != 0) return fail("rename");
  // The temporary name no longer exists after the rename.
  tmp_name.clear();
  // Make the rename itself durable.
  ::fsync(dir);
  dirty_ = false;
  // Forgotten only now that the file holds them; after a failure they must survive for the next
  // merge.
  pending_.clear();
  cleared_ = false;
  return true;
}

// Call with the folder lock held, or another writer's change could slip in between this read and
// the rename. Afterwards entries_ also holds other clients' keys, so a set of one key can change
// what the getters give for others.
void Preferences::merge_from_disk() {
  auto pending = std::move(pending_);
  const bool cleared = cleared_;
  load();
  // Clearing comes before the pending changes, because those were made after delete_all(). With b
  // on disk, delete_all() and then a set of a leaves only a.
  if (cleared) entries_.clear();
  for (auto& [key, value] : pending) {
    if (value) entries_.insert_or_assign(key, *value);
    else entries_.erase(key);
  }
  pending_ = std::move(pending);
}

void Preferences::remove_stale_temporaries() const {
  // Under the lock no other writer is between its write and its rename, so
  // any temporary file left is one a killed writer never finished.
  const std::string prefix = std::string(file_name) + ".tmp";
  std::error_code ec;
  for (auto it = fs::directory_iterator(directory_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) ::unlink(it->path().c_str());
  }
}

// Both texts are checked before either map is touched, so a refused call changes nothing.
void Preferences::set(std::string_view key, Value value) {
  if (!valid_utf8(key)) {
    log::warning("Preferences: refused a key that is not valid UTF-8");
    return;
  }
  if (auto* s = std::get_if<std::string>(&value); s && !valid_utf8(*s)) {
    log::warning("Preferences: refused a value for \"{}\" that is not valid UTF-8", key);
    return;
  }
  // Copied here and moved on the next line; the order of the two matters.
  entries_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
  write();
}

void Preferences::set_int(std::string_view key, int32_t value) { set(key, Value(value)); }
void Preferences::set_float(std::string_view key, float value) { set(key, Value(value)); }
void Preferences::set_string(std::string_view key, std::string_view value) { set(key, Value(std::string(value))); }

int32_t Preferences::get_int(std::string_view key, int32_t default_value) const {
  auto it = entries_.find(std::string(key));
  if (it == entries_.end()) return default_value;
  // Types are not converted: a key stored with set_float() gives the default here, even if its
  // value is whole.
  auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : default_value;
}

float Preferences::get_float(std::string_view key, float default_value) const {
  auto it = entries_.find(std::string(key));
  if (it == entries_.end()) return default_value;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : default_value;
}

std::string Preferences::get_string(std::string_view key, std::string_view default_value) const {
  auto it = entries_.find(std::string(key));
  if (it == entries_.end()) return std::string(default_value);
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(default_value);
}

bool Preferences::has_key(std::string_view key) const { return entries_.count(std::string(key)) != 0; }

void Preferences::delete_key(std::string_view key) {
  auto it = entries_.find(std::string(key));
  if (it == entries_.end()) return;
  entries_.erase(it);
  // The empty value marks a deletion. Without it the merge in write() would bring the key back
  // from the file.
  pending_.insert_or_assign(std::string(key), std::nullopt);
  write();
}

void Preferences::delete_all() {
  entries_.clear();
  // Earlier changes no longer matter; cleared_ makes the merge drop everything on disk, keys from
  // other clients included.
  pending_.clear();
  cleared_ = true;
  write();
}

// With no failed write there is nothing to do. A store without a directory gives false once a
// change has been made.
bool Preferences::save() { return dirty_ ? write() : true; }

}  // namespace engine
