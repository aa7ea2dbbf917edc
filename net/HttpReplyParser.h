#pragma once
// Incremental parser of one HTTP response as the game servers send it: a
// header block, then a chunked body whose every chunk is one reply, or a
// plain body. Bytes may arrive split anywhere (inside the header, a chunk-size
// line, a chunk or its closing CR LF); the parser keeps what it has and goes
// on with the next feed.
//
// A stream that does not begin with "H" carries no header: it is read as a
// chunked body with status 200 "OK". A header may also come where the next
// chunk would (a server answering a later query with a response of its
// own): it replaces the status and reason, and the body after it is read
// as its header says. A plain body ends after Content-Length bytes when
// that header is present, otherwise when the connection closes (finish()).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ZarizadirEzoder {

class HttpReplyParser {
 public:
  struct Limits {
    size_t max_header_bytes = 64 * 1024;
    size_t max_chunk_bytes = 16 * 1024 * 1024;
    size_t max_size_line_bytes = 1024;
  };
  enum class Result { NeedMore, Ended, Failed };
  using ReplyHandler = std::function<void(std::vector<uint8_t>&& body)>;

  HttpReplyParser() = default;
  explicit HttpReplyParser(Limits limits) : limits_(limits) {}

  // Consumes the bytes, calling on_reply for every complete chunk (or plain
  // body) in order. Once Ended or Failed, further bytes are ignored.
  Result feed(const uint8_t* data, size_t size, const ReplyHandler& on_reply);
  // The connection closed: a plain body without a length is complete now,
  // if the close was a proper one (a TLS close_notify). A bare close leaves
  // it cut short for all anyone knows, and fails.
  Result finish(const ReplyHandler& on_reply, bool closed_cleanly = true);

  int code() const { return code_ == 0 ? 200 : code_; }
  std::string reason() const { return reason_.empty() ? std::string("OK") : reason_; }
  bool chunked() const { return chunked_; }
  Result result() const { return result_; }
  const std::string& error() const { return error_; }

 private:
  enum class State { Start, Header, SizeLine, ChunkData, ChunkEnd, PlainBody, Done };

  Result fail(std::string why);
  bool parse_header();
  bool parse_size_line(const std::string& line, size_t& size);

  Limits limits_;
  State state_ = State::Start;
  Result result_ = Result::NeedMore;
  std::string pending_;  // header text, size line or chunk CR LF collected so far
  std::vector<uint8_t> body_;
  size_t chunk_left_ = 0;
  bool has_length_ = false;
  size_t length_left_ = 0;
  int code_ = 0;
  std::string reason_;
  bool chunked_ = false;
  std::string error_;
};

}  // namespace ZarizadirEzoder
