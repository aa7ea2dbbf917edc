#include "engine/audio/media.h"

#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::audio {

namespace {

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
// empty, larger than stb_vorbis can address or not Ogg Vorbis.
stb_vorbis* open_vorbis_memory(const uint8_t* data, size_t size, std::string& error) {
  if (size == 0 || size > (1u << 30)) {
    error = "is empty or too large";
    return nullptr;
  }
  int code = 0;
  stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &code, nullptr);
  if (!v) error = vorbis_error(code);
  return v;
}

}  // namespace

std::optional<MediaInfo> probe_media_memory(const uint8_t* data, size_t size, std::string& error) {
  stb_vorbis* v = open_vorbis_memory(data, size, error);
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
  stb_vorbis* v = open_vorbis_memory(data, size, error);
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
  int code = 0;
  stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
  if (!v) {
    error = vorbis_error(code);
    return nullptr;
  }
  std::unique_ptr<MediaStream> s(new MediaStream);
  s->vorbis_ = v;
  if (!check_info(v, s->info_, error)) return nullptr;
  return s;
}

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
