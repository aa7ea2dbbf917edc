#pragma once
// Ogg Vorbis media through stb_vorbis: whole decodes of short sounds, and
// streams that long sounds are read from in small chunks. Media is outside
// input: its headers are checked before the decoder sees them, and the
// decoder allocates only from a bounded, zeroed arena.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine::audio {

struct MediaArena;

// What a media file is, read from its headers.
struct MediaInfo {
  int channels = 0;
  int sample_rate = 0;
  int64_t frames = 0;  // per channel
  double seconds() const { return sample_rate > 0 ? static_cast<double>(frames) / sample_rate : 0; }
};

// The limits media files are held to.
inline constexpr int kMaxMediaChannels = 2;
inline constexpr int kMinMediaRate = 8000;
inline constexpr int kMaxMediaRate = 192000;
inline constexpr double kMaxMediaSeconds = 30 * 60;
// Sounds shorter than this are decoded whole; longer ones stream.
inline constexpr double kStreamFromSeconds = 5.0;
// The longest whole decode (engine audio clips): 2 minutes.
inline constexpr double kMaxDecodeSeconds = 120.0;

// A whole decode: interleaved 16-bit samples.
struct DecodedMedia {
  MediaInfo info;
  std::vector<int16_t> samples;
};

// Reads the headers; nullopt (with `error` set) for a file that is missing,
// is no Ogg Vorbis, or lies outside the limits above.
std::optional<MediaInfo> probe_media(const std::filesystem::path& file, std::string& error);
std::optional<MediaInfo> probe_media_memory(const uint8_t* data, size_t size, std::string& error);
// Decodes a whole file (or memory); nullopt with `error` as above, when the
// media is longer than kMaxDecodeSeconds, or when nothing can be decoded. A
// stream damaged part way keeps what was decoded before the damage.
std::optional<DecodedMedia> decode_media(const std::filesystem::path& file, std::string& error);
std::optional<DecodedMedia> decode_media_memory(const uint8_t* data, size_t size, std::string& error);

// An open Ogg Vorbis stream.
class MediaStream {
 public:
  static std::unique_ptr<MediaStream> open(const std::filesystem::path& file, std::string& error);
  ~MediaStream();
  MediaStream(const MediaStream&) = delete;
  MediaStream& operator=(const MediaStream&) = delete;

  const MediaInfo& info() const { return info_; }
  // Decodes up to `frames` frames into `out` (interleaved); returns the
  // frames decoded, 0 at the end of the stream.
  int read(int16_t* out, int frames);
  // Back to the first sample.
  bool rewind();

 private:
  MediaStream();
  std::unique_ptr<MediaArena> arena_;  // outlives vorbis_, which lives in it
  ::stb_vorbis* vorbis_ = nullptr;
  MediaInfo info_;
};

}  // namespace engine::audio
