/*
 * Cuts the byte stream of a connection into reply bodies and passes each to a callback once it is
 * complete. feed is a state machine that may be interrupted at any byte: an optional header leads
 * either to chunks, each of which is a reply of its own, or to one plain body. pending_ keeps an
 * unfinished header, size line or chunk end between calls and must be empty when the next of these
 * begins, while body_ gathers the payload. finish reports the connection's close, which alone ends
 * a plain body of unknown length.
 */
#include "net/HttpReplyParser.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/ParsingHelpers.h"
#include "base/Trim.h"

namespace ZarizadirEzoder {

namespace {

// Header lines and values are trimmed of blanks, tabs and line ends.
std::string_view trim(std::string_view s) { return Trim(s, " \t\r\n"); }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

// Makes the failure final: in state Done, feed reads nothing more and finish returns the same
// result. The text is taken by value because feed also passes error_ itself.
HttpReplyParser::Result HttpReplyParser::fail(std::string why) {
  error_ = std::move(why);
  state_ = State::Done;
  result_ = Result::Failed;
  return result_;
}

// Reads the collected header without its closing blank line. On false, error_ holds the reason.
bool HttpReplyParser::parse_header() {
  std::string_view block(pending_);
  bool first = true;
  while (!block.empty()) {
    size_t lf = block.find('\n');
    std::string_view raw = block.substr(0, lf);
    block = lf == std::string_view::npos ? std::string_view() : block.substr(lf + 1);
    std::string_view line = trim(raw);
    if (first) {
      first = false;
      if (line.substr(0, 4) == "HTTP") {
        // Blank-separated words: the second is the code, the third on the reason.
        std::vector<std::pair<size_t, size_t>> words;
        size_t i = 0;
        while (i < line.size()) {
          while (i < line.size() && line[i] == ' ') ++i;
          size_t start = i;
          while (i < line.size() && line[i] != ' ') ++i;
          if (i > start) words.emplace_back(start, i - start);
        }
        // A status line needs a third word to be used; "HTTP/1.1 200" alone leaves code_ and
        // reason_ unchanged.
        if (words.size() > 2) {
          std::string_view code_text = line.substr(words[1].first, words[1].second);
          const std::optional<int> code = ParsingHelpers::TryParseNumber<int>(code_text, 0);
          if (!code) {
            error_ = "unreadable status code";
            return false;
          }
          code_ = *code;
          // The reason runs from the third word to the end of the line, so "HTTP/1.1 404 Not
          // Found" gives "Not Found".
          reason_ = std::string(trim(line.substr(words[2].first)));
        }
        continue;
      }
    }
    std::string l = lower(line);
    if (l.find("transfer-encoding") != std::string::npos) chunked_ = l.find("chunked") != std::string::npos;
    static constexpr std::string_view kLength = "content-length:";
    if (l.compare(0, kLength.size(), kLength) == 0) {
      std::string_view value = trim(std::string_view(l).substr(kLength.size()));
      const std::optional<size_t> length = ParsingHelpers::TryParseNumber<size_t>(value);
      if (!length) {
        error_ = "unreadable content length";
        return false;
      }
      has_length_ = true;
      length_left_ = *length;
    }
  }
  return true;
}

// Reads the hexadecimal size by hand: "1a;x=1" loses its extension and gives 1 * 16 + 10 = 26.
bool HttpReplyParser::parse_size_line(const std::string& line, size_t& size) {
  std::string_view text = trim(line);
  size_t semi = text.find(';');  // chunk extensions are ignored
  if (semi != std::string_view::npos) text = trim(text.substr(0, semi));
  if (text.empty()) return false;
  size = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    // Tested before multiplying, to stop long digit runs early. The bound is coarse: with a limit
    // of 4096, sizes up to 257 * 16 + 15 = 4127 get through, so feed compares the result with the
    // exact limit.
    if (size > (limits_.max_chunk_bytes >> 4) + 1) return false;
    size = size * 16 + static_cast<size_t>(digit);
  }
  return true;
}

HttpReplyParser::Result HttpReplyParser::feed(const uint8_t* data, size_t size, const ReplyHandler& on_reply) {
  size_t pos = 0;
  while (pos < size && state_ != State::Done) {
    switch (state_) {
      case State::Start:
        // The byte is only looked at, not consumed, as the next state needs it. Without a header
        // the stream is taken as chunked.
        if (data[pos] == 'H') {
          state_ = State::Header;
        } else {
          chunked_ = true;
          state_ = State::SizeLine;
        }
        break;

      case State::Header: {
        // Collect up to the blank line; the terminator may be split across feeds.
        size_t before = pending_.size();
        // Leaves room for a header of exactly the allowed length plus its four-byte terminator.
        size_t take = std::min(size - pos, limits_.max_header_bytes + 4 - std::min(before, limits_.max_header_bytes + 4));
        pending_.append(reinterpret_cast<const char*>(data + pos), take);
        // Steps back three bytes, the most of a terminator that earlier calls can have left
        // unmatched.
        size_t start = before >= 3 ? before - 3 : 0;
        size_t end = pending_.find("\r\n\r\n", start);
        if (end == std::string::npos) {
          if (pending_.size() > limits_.max_header_bytes) return fail("header too long");
          pos += take;
          break;
        }
        // Consumes only up to the terminator. With 10 bytes held before and the terminator at 30,
        // 24 bytes of this call belong to the header; the rest is read again as body.
        pos += end + 4 - before;
        pending_.resize(end);
        if (!parse_header()) return fail(error_);
        pending_.clear();
        // Chunked framing takes precedence over a content length.
        if (chunked_) {
          state_ = State::SizeLine;
        } else {
          state_ = State::PlainBody;
          if (has_length_ && length_left_ > limits_.max_chunk_bytes) return fail("body too long");
          // Finished here because PlainBody runs only when another byte arrives, and an empty body
          // brings none.
          if (has_length_ && length_left_ == 0) {
            on_reply({});
            state_ = State::Done;
            result_ = Result::Ended;
          }
        }
        break;
      }

      case State::SizeLine: {
        if (pending_.empty() && data[pos] == 'H') {
          // A new response header at a response boundary (no chunk size
          // begins with "H").
          state_ = State::Header;
          // The framing of the previous header must not carry over to the new one.
          chunked_ = false;
          has_length_ = false;
          length_left_ = 0;
          break;
        }
        const uint8_t* lf = static_cast<const uint8_t*>(memchr(data + pos, '\n', size - pos));
        size_t take = lf ? static_cast<size_t>(lf - (data + pos)) + 1 : size - pos;
        pending_.append(reinterpret_cast<const char*>(data + pos), take);
        pos += take;
        if (!lf) {
          if (pending_.size() > limits_.max_size_line_bytes) return fail("chunk-size line too long");
          break;
        }
        if (pending_.size() < 2 || pending_[pending_.size() - 2] != '\r') return fail("chunk-size line without CR LF");
        pending_.resize(pending_.size() - 2);
        size_t chunk = 0;
        if (!parse_size_line(pending_, chunk)) return fail("unreadable chunk size");
        pending_.clear();
        // The zero chunk ends parsing for good; bytes after it stay unread and no empty reply is
        // handed on.
        if (chunk == 0) {
          state_ = State::Done;
          result_ = Result::Ended;
          break;
        }
        if (chunk > limits_.max_chunk_bytes) return fail("chunk too large");
        chunk_left_ = chunk;
        body_.clear();
        // Capped so that an announced size alone does not claim the memory; beyond 256 KiB the
        // buffer grows with the data received.
        body_.reserve(std::min<size_t>(chunk, 256 * 1024));
        state_ = State::ChunkData;
        break;
      }

      case State::ChunkData: {
        size_t take = std::min(chunk_left_, size - pos);
        body_.insert(body_.end(), data + pos, data + pos + take);
        pos += take;
        chunk_left_ -= take;
        if (chunk_left_ == 0) state_ = State::ChunkEnd;
        break;
      }

      case State::ChunkEnd: {
        // Taken byte by byte, since CR and LF may arrive in separate calls.
        pending_ += static_cast<char>(data[pos++]);
        if (pending_.size() < 2) break;
        if (pending_ != "\r\n") return fail("chunk not closed by CR LF");
        pending_.clear();
        state_ = State::SizeLine;
        // The chunk is handed on only after its closing CR LF was seen. body_ is then assigned
        // afresh, as a moved-from vector has no specified content.
        on_reply(std::move(body_));
        body_ = {};
        break;
      }

      case State::PlainBody: {
        size_t take = size - pos;
        // Bytes beyond the announced length are not consumed.
        if (has_length_) take = std::min(take, length_left_);
        else if (body_.size() + take > limits_.max_chunk_bytes) return fail("body too long");
        body_.insert(body_.end(), data + pos, data + pos + take);
        pos += take;
        if (has_length_) {
          length_left_ -= take;
          if (length_left_ == 0) {
            state_ = State::Done;
            result_ = Result::Ended;
            on_reply(std::move(body_));
            body_ = {};
          }
        }
        break;
      }

      case State::Done:
        break;
    }
  }
  return result_;
}

// With no length given, the close is the only end mark, so an unclean one cannot be told from a
// truncated body and fails.
HttpReplyParser::Result HttpReplyParser::finish(const ReplyHandler& on_reply, bool closed_cleanly) {
  if (state_ == State::PlainBody && !has_length_) {
    if (!closed_cleanly) return fail("the connection was cut without a TLS close before the body's end was known");
    state_ = State::Done;
    result_ = Result::Ended;
    on_reply(std::move(body_));
    body_ = {};
    return result_;
  }
  // A reply that already ended or failed keeps its result. In the other states the close is a
  // failure, even before the first byte or between two chunks.
  if (state_ == State::Done) return result_;
  return fail("connection closed inside the response");
}

}  // namespace ZarizadirEzoder
