#include "engine/audio/media.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::audio {

// The zeroed memory a decoder allocates from, and the file a stream reads.
struct MediaArena {
  std::unique_ptr<char, decltype(&std::free)> memory{nullptr, &std::free};
  size_t size = 0;
  FILE* file = nullptr;
  ~MediaArena() {
    if (file) std::fclose(file);
  }
  bool allocate(size_t bytes) {
    memory.reset(static_cast<char*>(std::calloc(bytes, 1)));
    size = memory ? bytes : 0;
    return memory != nullptr;
  }
};

namespace {

// The decoder takes its sizes from the headers without checking that they
// fit: a negative or wrapped comment length or codebook size turns into a
// short allocation it then writes past, and a failed open releases pointers
// it never set. So every open is preceded by a check of the three header
// packets that refuses what the decoder cannot take safely, and the decoder
// allocates only from a zeroed arena of bounded size (its own failure path
// then releases nothing, and an oversized request fails instead of wrapping).

// Bytes of a file read for the header check: headers longer than this are refused.
constexpr size_t kMaxHeaderBytes = 8u << 20;
// The arena a file is first opened with, and the most it may grow to.
constexpr size_t kFirstArenaBytes = 512u << 10;
constexpr size_t kMaxArenaBytes = 64u << 20;
// The most comments, and the largest codebook (entries times dimensions) a
// header may hold; real encoders stay far below both.
constexpr uint32_t kMaxComments = 4096;
constexpr uint64_t kMaxCodebookValues = 1u << 22;

// The packets of the stream's first pages, as the decoder reads them: the
// first page holds the 30-byte identification packet alone, later pages are
// read in file order and their segments joined into packets.
class HeaderPackets {
 public:
  HeaderPackets(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool identification(std::vector<uint8_t>& out) {
    if (!page()) return false;
    if (!(flags_ & 2) || (flags_ & 5) || seg_count_ != 1 || segments_[0] != 30) return false;
    if (size_ - pos_ < 30) return false;
    out.assign(data_ + pos_, data_ + pos_ + 30);
    pos_ += 30;
    seg_ = seg_count_;
    return true;
  }

  // The next whole packet; false when the data ends first or a page is malformed.
  bool packet(std::vector<uint8_t>& out) {
    out.clear();
    bool first = true;
    for (;;) {
      if (seg_ >= seg_count_) {
        if (!page()) return false;
        const bool continued = (flags_ & 1) != 0;
        if (continued == first) return false;
      }
      first = false;
      const uint8_t len = segments_[seg_++];
      if (len > size_ - pos_) return false;
      out.insert(out.end(), data_ + pos_, data_ + pos_ + len);
      pos_ += len;
      if (out.size() > kMaxHeaderBytes) return false;
      if (len < 255) return true;
    }
  }

 private:
  bool page() {
    if (size_ - pos_ < 27) return false;
    const uint8_t* p = data_ + pos_;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return false;
    flags_ = p[5];
    seg_count_ = p[26];
    if (size_ - pos_ - 27 < static_cast<size_t>(seg_count_)) return false;
    std::memcpy(segments_, p + 27, seg_count_);
    pos_ += 27 + seg_count_;
    seg_ = 0;
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  uint8_t flags_ = 0;
  uint8_t segments_[255] = {};
  int seg_count_ = 0;
  int seg_ = 0;
};

// Reads a packet's bits least significant first.
class Bits {
 public:
  explicit Bits(const std::vector<uint8_t>& p) : p_(p) {}
  bool read(int n, uint32_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i) {
      if (bit_ >= p_.size() * 8) return false;
      v |= static_cast<uint32_t>((p_[bit_ >> 3] >> (bit_ & 7)) & 1) << i;
      ++bit_;
    }
    return true;
  }
  bool skip(uint64_t n) {
    if (n > p_.size() * 8 - bit_) return false;
    bit_ += n;
    return true;
  }

 private:
  const std::vector<uint8_t>& p_;
  uint64_t bit_ = 0;
};

int ilog(uint32_t n) {
  int bits = 0;
  while (n) {
    ++bits;
    n >>= 1;
  }
  return bits;
}

// The same computation the decoder makes, so both skip the same bits.
int lookup1_values(int entries, int dim) {
  int r = static_cast<int>(std::floor(std::exp(static_cast<float>(std::log(static_cast<float>(entries))) / dim)));
  if (static_cast<int>(std::floor(std::pow(static_cast<float>(r) + 1, dim))) <= entries) ++r;
  if (std::pow(static_cast<float>(r) + 1, dim) <= entries) return -1;
  if (static_cast<int>(std::floor(std::pow(static_cast<float>(r), dim))) > entries) return -1;
  return r;
}

bool is_vorbis_header(const std::vector<uint8_t>& p, uint8_t type) {
  return p.size() >= 7 && p[0] == type && std::memcmp(p.data() + 1, "vorbis", 6) == 0;
}

// The comment packet: every length must fit in what remains of the packet.
bool comments_fit(const std::vector<uint8_t>& p) {
  if (!is_vorbis_header(p, 3)) return false;
  size_t at = 7;
  auto u32 = [&](uint32_t& v) {
    if (p.size() - at < 4) return false;
    v = p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (static_cast<uint32_t>(p[at + 3]) << 24);
    at += 4;
    return true;
  };
  uint32_t len = 0;
  if (!u32(len) || len > p.size() - at) return false;
  at += len;
  uint32_t count = 0;
  if (!u32(count) || count > kMaxComments || count > (p.size() - at) / 4) return false;
  for (uint32_t i = 0; i < count; ++i) {
    if (!u32(len) || len > p.size() - at) return false;
    at += len;
  }
  return at < p.size();  // the framing byte
}

// The setup packet's codebooks: their tables must have a size that fits.
bool codebooks_fit(const std::vector<uint8_t>& p) {
  if (!is_vorbis_header(p, 5)) return false;
  Bits b(p);
  uint32_t v = 0;
  if (!b.skip(7 * 8) || !b.read(8, v)) return false;
  const uint32_t count = v + 1;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t sync = 0, dims = 0, entries = 0, ordered = 0, sparse = 0;
    if (!b.read(24, sync) || sync != 0x564342) return false;
    if (!b.read(16, dims) || !b.read(24, entries) || !b.read(1, ordered)) return false;
    if (!ordered && !b.read(1, sparse)) return false;
    if (dims == 0 && entries != 0) return false;
    if (ordered) {
      uint32_t length = 0, current = 0;
      if (!b.read(5, length)) return false;
      ++length;
      while (current < entries) {
        uint32_t n = 0;
        if (!b.read(ilog(entries - current), n)) return false;
        if (length >= 32 || n > entries - current) return false;
        current += n;
        ++length;
      }
    } else {
      for (uint32_t j = 0; j < entries; ++j) {
        uint32_t present = 1, length = 0;
        if (sparse && !b.read(1, present)) return false;
        if (present && (!b.read(5, length) || length == 31)) return false;
      }
    }
    uint32_t lookup = 0;
    if (!b.read(4, lookup) || lookup > 2) return false;
    if (lookup == 0) continue;
    if (static_cast<uint64_t>(entries) * dims > kMaxCodebookValues) return false;
    uint32_t value_bits = 0;
    if (!b.skip(64) || !b.read(4, value_bits) || !b.skip(1)) return false;
    ++value_bits;
    uint64_t values = 0;
    if (lookup == 1) {
      const int r = lookup1_values(static_cast<int>(entries), static_cast<int>(dims));
      if (r < 0) return false;
      values = static_cast<uint64_t>(r);
    } else {
      values = static_cast<uint64_t>(entries) * dims;
    }
    if (values == 0 || !b.skip(values * value_bits)) return false;
  }
  return true;
}

// Whether the decoder may be given this data (or a file's first bytes).
bool headers_safe(const uint8_t* data, size_t size) {
  HeaderPackets packets(data, size);
  std::vector<uint8_t> id, comments, setup;
  if (!packets.identification(id) || !is_vorbis_header(id, 1)) return false;
  if (!packets.packet(comments) || !comments_fit(comments)) return false;
  if (!packets.packet(setup) || !codebooks_fit(setup)) return false;
  return true;
}

// Opens through `open(alloc, &code)` in an arena, growing it while the
// decoder runs out of room, up to kMaxArenaBytes; the arena is kept for the
// life of the decoder.
template <typename Open>
stb_vorbis* open_in_arena(Open open, MediaArena& arena, int& code) {
  for (size_t bytes = kFirstArenaBytes; bytes <= kMaxArenaBytes; bytes *= 4) {
    if (!arena.allocate(bytes)) {
      code = VORBIS_outofmem;
      return nullptr;
    }
    stb_vorbis_alloc alloc{arena.memory.get(), static_cast<int>(arena.size)};
    code = 0;
    stb_vorbis* v = open(&alloc, &code);
    if (v) {
      // Decoding takes its working memory from what the setup left free.
      stb_vorbis_info info = stb_vorbis_get_info(v);
      const size_t need = static_cast<size_t>(info.setup_memory_required) + info.temp_memory_required;
      if (need <= arena.size) return v;
      stb_vorbis_close(v);
      code = VORBIS_outofmem;
    }
    if (code != VORBIS_outofmem) return nullptr;
  }
  return nullptr;
}

bool check_info(stb_vorbis* v, MediaInfo& info, std::string& error) {
  stb_vorbis_info vi = stb_vorbis_get_info(v);
  info.channels = vi.channels;
  info.sample_rate = static_cast<int>(vi.sample_rate);
  if (info.channels < 1 || info.channels > kMaxMediaChannels) {
    error = "has " + std::to_string(info.channels) + " channels (1 or 2 are played)";
    return false;
  }
  if (info.sample_rate < kMinMediaRate || info.sample_rate > kMaxMediaRate) {
    error = "has a sample rate of " + std::to_string(info.sample_rate) + " Hz";
    return false;
  }
  unsigned int frames = stb_vorbis_stream_length_in_samples(v);
  info.frames = frames;
  if (frames == 0) {
    error = "holds no samples";
    return false;
  }
  if (info.seconds() > kMaxMediaSeconds) {
    error = "is longer than the longest sound allowed";
    return false;
  }
  return true;
}

std::string vorbis_error(int code) { return "is not readable Ogg Vorbis (decoder error " + std::to_string(code) + ")"; }
const char* kUnsafeHeaders = "is not readable Ogg Vorbis (malformed or oversized headers)";

bool read_file(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "is missing";
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::optional<DecodedMedia> decode_open(stb_vorbis* v, std::string& error) {
  DecodedMedia m;
  if (!check_info(v, m.info, error)) return std::nullopt;
  if (m.info.seconds() > kMaxDecodeSeconds) {
    error = "is too long to be decoded whole";
    return std::nullopt;
  }
  // The header's length bounds the buffer; a stream that holds more is cut there.
  const size_t total = static_cast<size_t>(m.info.frames) * static_cast<size_t>(m.info.channels);
  m.samples.resize(total);
  size_t done = 0;
  while (done < total) {
    int want = static_cast<int>(std::min<size_t>((total - done) / m.info.channels, 4096));
    int got = stb_vorbis_get_samples_short_interleaved(v, m.info.channels, m.samples.data() + done,
                                                      want * m.info.channels);
    if (got <= 0) break;
    done += static_cast<size_t>(got) * m.info.channels;
  }
  if (done == 0) {
    error = "could not be decoded";
    return std::nullopt;
  }
  m.samples.resize(done);
  m.info.frames = static_cast<int64_t>(done / m.info.channels);
  return m;
}

// Opens Ogg Vorbis data in memory; null (with `error` set) for data that is
// empty, larger than the decoder can address, not Ogg Vorbis or with headers
// the decoder cannot take safely.
stb_vorbis* open_vorbis_memory(const uint8_t* data, size_t size, MediaArena& arena, std::string& error) {
  if (size == 0 || size > (1u << 30)) {
    error = "is empty or too large";
    return nullptr;
  }
  if (!headers_safe(data, size)) {
    error = kUnsafeHeaders;
    return nullptr;
  }
  int code = 0;
  stb_vorbis* v = open_in_arena(
      [&](const stb_vorbis_alloc* alloc, int* c) {
        return stb_vorbis_open_memory(data, static_cast<int>(size), c, alloc);
      },
      arena, code);
  if (!v) error = vorbis_error(code);
  return v;
}

}  // namespace

std::optional<MediaInfo> probe_media_memory(const uint8_t* data, size_t size, std::string& error) {
  MediaArena arena;
  stb_vorbis* v = open_vorbis_memory(data, size, arena, error);
  if (!v) return std::nullopt;
  MediaInfo info;
  bool ok = check_info(v, info, error);
  stb_vorbis_close(v);
  if (!ok) return std::nullopt;
  return info;
}

std::optional<MediaInfo> probe_media(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!read_file(file, bytes, error)) return std::nullopt;
  return probe_media_memory(bytes.data(), bytes.size(), error);
}

std::optional<DecodedMedia> decode_media_memory(const uint8_t* data, size_t size, std::string& error) {
  MediaArena arena;
  stb_vorbis* v = open_vorbis_memory(data, size, arena, error);
  if (!v) return std::nullopt;
  auto m = decode_open(v, error);
  stb_vorbis_close(v);
  return m;
}

std::optional<DecodedMedia> decode_media(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!read_file(file, bytes, error)) return std::nullopt;
  return decode_media_memory(bytes.data(), bytes.size(), error);
}

std::unique_ptr<MediaStream> MediaStream::open(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "is missing";
    return nullptr;
  }
  // The headers are checked in the same open file the decoder then reads.
  std::unique_ptr<MediaStream> s(new MediaStream);
  s->arena_ = std::make_unique<MediaArena>();
  FILE* f = s->arena_->file = std::fopen(file.c_str(), "rb");
  if (!f) {
    error = "is missing";
    return nullptr;
  }
  std::error_code size_ec;
  const auto file_size = std::filesystem::file_size(file, size_ec);
  std::vector<uint8_t> head(size_ec ? kMaxHeaderBytes : std::min<size_t>(file_size, kMaxHeaderBytes));
  head.resize(std::fread(head.data(), 1, head.size(), f));
  if (!headers_safe(head.data(), head.size())) {
    error = kUnsafeHeaders;
    return nullptr;
  }
  int code = 0;
  stb_vorbis* v = open_in_arena(
      [&](const stb_vorbis_alloc* alloc, int* c) {
        std::rewind(f);
        return stb_vorbis_open_file(f, 0, c, alloc);
      },
      *s->arena_, code);
  if (!v) {
    error = vorbis_error(code);
    return nullptr;
  }
  s->vorbis_ = v;
  if (!check_info(v, s->info_, error)) return nullptr;
  return s;
}

MediaStream::MediaStream() = default;

MediaStream::~MediaStream() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

int MediaStream::read(int16_t* out, int frames) {
  if (!vorbis_ || frames <= 0) return 0;
  int got = stb_vorbis_get_samples_short_interleaved(vorbis_, info_.channels, out, frames * info_.channels);
  return got > 0 ? got : 0;
}

bool MediaStream::rewind() { return vorbis_ && stb_vorbis_seek_start(vorbis_) != 0; }

}  // namespace engine::audio
