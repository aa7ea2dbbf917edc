// The acknowledged message layer on whatever the server sends: the input is a
// run of packets separated by 0x1E bytes. Most go to ReceiveMessage; a
// packet beginning with 0x01 is sent by the client instead, and one
// beginning with 0x02 lets time pass. Every "Msg" the layer hands on must
// have been acknowledged with its number written plainly, and the layer must
// stay usable throughout.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzPrologue.h"
#include "net/AckSendReceive.h"

namespace {

// "Ack <n>" with n as std::to_chars writes it, or false.
bool PlainAck(const std::string& packet) {
  if (packet.rfind("Ack ", 0) != 0) return false;
  std::string_view digits = std::string_view(packet).substr(4);
  int32_t n = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return false;
  char again[16];
  auto written = std::to_chars(again, again + sizeof again, n);
  return std::string_view(again, static_cast<size_t>(written.ptr - again)) == digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Prologue(data, size);
  std::vector<std::string> sent;
  AckSendReceive layer(0, 4.0f, [&sent](int, const std::string& packet) { sent.push_back(packet); });
  int completed = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\x1e', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string packet(text.substr(start, end - start));
    start = end + 1;
    if (!packet.empty() && packet[0] == '\x01') {
      int id = -1;
      layer.SendMessage(packet.substr(1), id, [&completed] { ++completed; });
      continue;
    }
    if (!packet.empty() && packet[0] == '\x02') {
      layer.Update(static_cast<float>(packet.size()));
      continue;
    }
    const size_t before = sent.size();
    std::optional<std::string> body = layer.ReceiveMessage(packet);
    if (packet.rfind("Msg", 0) == 0 && sent.size() > before && !PlainAck(sent.back())) std::abort();
    if (body && packet.rfind("Msg", 0) != 0) std::abort();  // only a "Msg" carries a body
    (void)layer.HasMessageInProgress();
    (void)layer.HasBlockingMessageInProgress();
    (void)layer.MessageInProgress();
    (void)layer.LastMessageID();
  }
  return 0;
}
