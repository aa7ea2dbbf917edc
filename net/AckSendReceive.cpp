/*
 * Numbers, queues and resends outgoing messages until they are acknowledged, and turns incoming
 * packets into bodies that are handed on once. Both sending methods frame through Frame and leave
 * the packet in m_queuedMessages; Update resends from there, and an "Ack" read by
 * ReceiveMessageBody removes the entry and runs its callback. Incoming numbers are tracked by a
 * lowest expected number plus a set of those accepted ahead of it. A new "Connect" packet restarts
 * both number sequences and empties the queue.
 */
#include "net/AckSendReceive.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "base/ParsingHelpers.h"
#include "engine/core/log.h"

namespace {

// Compared with the raw text, so "Msg 00" reads as number 0 but does not count as a restart.
constexpr std::string_view kConnectPrefix = "Msg 0\nConnect";
// How many numbers may be accepted beyond a gap before the gap is given up:
// by then the server has long stopped resending the missing message, and the
// record of accepted numbers must not grow for the rest of the session.
constexpr size_t kAcceptedAheadLimit = 4096;

// Reads the whole word as a decimal int32.
bool parse_number(std::string_view word, int32_t& out) {
  const std::optional<int32_t> number = ParsingHelpers::TryParseNumber<int32_t>(word);
  if (number) out = *number;
  return number.has_value();
}

}  // namespace

AckSendReceive::AckSendReceive(int id, float resendDelay, SendPackageFuction sendPackageFunction)
    : m_id(id), m_resendDelay(resendDelay), m_sendPackageFuction(std::move(sendPackageFunction)) {}

std::string AckSendReceive::Frame(const std::string& message, int32_t& messageID) {
  messageID = m_nextOutgoingMessageID;
  // Numbers wrap through unsigned arithmetic after 2^31 messages.
  m_nextOutgoingMessageID = static_cast<int32_t>(static_cast<uint32_t>(m_nextOutgoingMessageID) + 1u);
  // The longest int32, "-2147483648", takes 11 characters, so the conversion cannot run out of
  // room.
  char digits[16];
  auto res = std::to_chars(digits, digits + sizeof digits, messageID);
  std::string packet = "Msg ";
  packet.append(digits, res.ptr);
  packet += '\n';
  packet += message;
  return packet;
}

void AckSendReceive::Transmit(const std::string& packet) {
  if (m_sendPackageFuction) m_sendPackageFuction(m_id, packet);
}

bool AckSendReceive::SendMessage(const std::string& message, int& messageID, SendCompleteCallback sendCompleteCallback) {
  int32_t id = 0;
  std::string packet = Frame(message, id);
  messageID = id;
  // The entry is complete and messageID is set before Transmit, because the send function may
  // re-enter with the acknowledgement. The local packet stays valid even if that erases the entry.
  QueuedMessage& queued = m_queuedMessages[id];
  queued.Content = packet;
  queued.MessageID = id;
  queued.SendCompleteCallback = std::move(sendCompleteCallback);
  queued.DelayToSend = 0.0f;
  queued.DelayToResend = m_resendDelay;
  queued.RemainingResendAttempts = MaximumResendAttempts;
  Transmit(packet);
  return true;
}

std::string AckSendReceive::AddMessageToRetryQueue(const std::string& message, SendCompleteCallback sendCompleteCallback) {
  int32_t id = 0;
  std::string packet = Frame(message, id);
  QueuedMessage& queued = m_queuedMessages[id];
  queued.Content = packet;
  queued.MessageID = id;
  queued.SendCompleteCallback = std::move(sendCompleteCallback);
  // A positive delay sends Update into its first branch, so the first transmission uses up no
  // resend attempt.
  queued.DelayToSend = m_resendDelay;
  queued.DelayToResend = m_resendDelay;
  queued.RemainingResendAttempts = MaximumResendAttempts;
  return packet;
}

// Sends each message at most once per call. With a resend delay of 2 s and steps of 0.5 s, four
// calls count down to 0 and the fifth transmits.
void AckSendReceive::Update(float deltaTime) {
  // Transmitting may re-enter the layer (a send function that fails at once
  // and reports back), so work from a snapshot of the numbers.
  std::vector<int32_t> ids;
  ids.reserve(m_queuedMessages.size());
  for (const auto& [id, _] : m_queuedMessages) ids.push_back(id);
  std::vector<int32_t> expired;
  for (int32_t id : ids) {
    auto it = m_queuedMessages.find(id);
    // An earlier Transmit in this loop may have removed the entry.
    if (it == m_queuedMessages.end()) continue;
    QueuedMessage& m = it->second;
    if (m.DelayToSend > 0.0f) {
      m.DelayToSend -= deltaTime;
      if (m.DelayToSend <= 0.0f) {
        m.DelayToResend = m_resendDelay;
        // Copied because a re-entrant call can erase the entry; m must not be touched after
        // Transmit.
        std::string packet = m.Content;
        Transmit(packet);
      }
    } else if (m.DelayToResend > 0.0f) {
      m.DelayToResend -= deltaTime;
    } else {
      m.DelayToResend = m_resendDelay;
      std::string packet = m.Content;
      m.RemainingResendAttempts -= 1;
      // The last attempt is still transmitted: the counter goes from 5 to 0 over five resends, six
      // transmissions with the first.
      if (m.RemainingResendAttempts == 0) expired.push_back(id);
      Transmit(packet);
    }
  }
  // Dropping waits until after the loop, so an acknowledgement during the last transmission still
  // runs the callback. A dropped message's callback is not run.
  for (int32_t id : expired) {
    if (m_queuedMessages.erase(id))
      engine::log::warning("Message {} was not acknowledged after {} transmissions and is dropped", id,
                           MaximumResendAttempts + 1);
  }
}

std::optional<std::string> AckSendReceive::ReceiveMessage(const std::string& packagedMessage) {
  std::optional<std::string_view> body = ReceiveMessageBody(packagedMessage);
  if (!body) return std::nullopt;
  return std::string(*body);
}

std::optional<std::string_view> AckSendReceive::ReceiveMessageBody(std::string_view packagedMessage) {
  std::string_view text(packagedMessage);
  size_t lf = text.find('\n');
  std::string_view line = text.substr(0, lf);
  size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  std::string_view kind = line.substr(0, blank);
  std::string_view rest = line.substr(blank + 1);
  std::string_view number_word = rest.substr(0, rest.find(' '));
  int32_t number = 0;
  if (!parse_number(number_word, number)) return std::nullopt;

  if (kind == "Msg") {
    bool is_connect = text.substr(0, kConnectPrefix.size()) == kConnectPrefix;
    // A repeated "Connect" must not reset the channel again, which would lose queued messages. It
    // falls through to the duplicate test, where 0 is already below the expected number.
    bool resent_connect = is_connect && m_acceptedConnect && *m_acceptedConnect == packagedMessage;
    if (is_connect && !resent_connect) {
      // The server restarted the channel.
      ResetChannel();
      m_acceptedConnect = std::string(packagedMessage);
    }
    // The number as a number: "Msg 007" is acknowledged as "Ack 7".
    char digits[16];
    auto written = std::to_chars(digits, digits + sizeof digits, number);
    std::string ack = "Ack ";
    ack.append(digits, written.ptr);
    // Sent before the duplicate test, so a repeated message is acknowledged again in case the
    // first "Ack" was lost.
    Transmit(ack);

    int64_t n = number;
    bool duplicate = n < m_nextIncomingMessageID || m_acceptedAhead.count(n) != 0;
    if (duplicate) return std::nullopt;
    // Example: expecting 3 with {4, 5, 7} accepted ahead, the arrival of 3 moves the expected
    // number to 6; 7 stays until 6 arrives.
    if (n == m_nextIncomingMessageID) {
      ++m_nextIncomingMessageID;
      while (!m_acceptedAhead.empty() && *m_acceptedAhead.begin() == m_nextIncomingMessageID) {
        m_acceptedAhead.erase(m_acceptedAhead.begin());
        ++m_nextIncomingMessageID;
      }
    } else {
      m_acceptedAhead.insert(n);
      // Example: if 10 is missing and 11 to 4107 were accepted, the set holds 4097 numbers and the
      // expected number jumps to 4108. A late 10 then counts as a duplicate.
      if (m_acceptedAhead.size() > kAcceptedAheadLimit) {
        m_nextIncomingMessageID = *m_acceptedAhead.begin();
        while (!m_acceptedAhead.empty() && *m_acceptedAhead.begin() == m_nextIncomingMessageID) {
          m_acceptedAhead.erase(m_acceptedAhead.begin());
          ++m_nextIncomingMessageID;
        }
      }
    }
    // A message without a body is still handed on, as an empty view rather than nullopt.
    if (lf == std::string_view::npos) return std::string_view();
    return text.substr(lf + 1);
  }

  if (kind == "Ack") {
    m_lastMessageID = number;
    auto it = m_queuedMessages.find(number);
    if (it != m_queuedMessages.end()) {
      // Moved out and erased first, since the callback may send messages or reset the layer.
      SendCompleteCallback callback = std::move(it->second.SendCompleteCallback);
      m_queuedMessages.erase(it);
      if (callback) callback();
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Discards queued callbacks without running them. m_lastMessageID keeps its value.
void AckSendReceive::ResetChannel() {
  ++m_channelEpoch;
  m_queuedMessages.clear();
  m_nextOutgoingMessageID = 0;
  m_nextIncomingMessageID = 0;
  m_acceptedAhead.clear();
}

// Forgetting the accepted "Connect" lets an identical packet restart the channel afterwards.
void AckSendReceive::Reset() {
  ResetChannel();
  m_acceptedConnect.reset();
}

std::optional<std::string> AckSendReceive::MessageInProgress() const {
  if (m_queuedMessages.empty()) return std::nullopt;
  return m_queuedMessages.begin()->second.Content;
}

// Judges only the entry with the lowest number, and looks for the word anywhere in its framed
// text.
bool AckSendReceive::HasBlockingMessageInProgress() const {
  if (m_queuedMessages.empty()) return false;
  return m_queuedMessages.begin()->second.Content.find("Metrics") == std::string::npos;
}
