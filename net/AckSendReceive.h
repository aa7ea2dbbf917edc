#pragma once
// The acknowledged message layer of one game-server channel.
//
// Outgoing messages are numbered from 0, framed as "Msg N" LF body, sent at
// once through the owner's send function and resent every resend delay until
// the server acknowledges them ("Ack N"), at most MaximumResendAttempts times
// after the first transmission. Every incoming "Msg" is acknowledged, and each
// number is handed on once, in whatever order the numbers arrive.
//
// Main thread only; the layer has no lock.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class AckSendReceive {
 public:
  using SendPackageFuction = std::function<void(int id, const std::string& message)>;
  using SendCompleteCallback = std::function<void()>;

  static constexpr int MaximumResendAttempts = 5;

  struct QueuedMessage {
    std::string Content;
    int32_t MessageID = 0;
    ::AckSendReceive::SendCompleteCallback SendCompleteCallback;
    float DelayToSend = 0.0f;
    float DelayToResend = 0.0f;
    int32_t RemainingResendAttempts = MaximumResendAttempts;
  };

  AckSendReceive(int id, float resendDelay, SendPackageFuction sendPackageFunction);

  // Frames, queues and transmits the message; messageID receives its number.
  bool SendMessage(const std::string& message, int& messageID, SendCompleteCallback sendCompleteCallback = {});
  // Frames and queues the message for a first transmission after one resend
  // delay; returns the framed packet.
  std::string AddMessageToRetryQueue(const std::string& message, SendCompleteCallback sendCompleteCallback = {});

  void Update(float deltaTime);

  // The body to process, or nothing (acknowledgements, duplicates, malformed packets).
  std::optional<std::string> ReceiveMessage(const std::string& packagedMessage);
  // The same, with the body as a view into the packet (no copy).
  std::optional<std::string_view> ReceiveMessageBody(std::string_view packagedMessage);

  void Reset();
  void CancelMessageInProgress() { Reset(); }

  bool HasMessageInProgress() const { return !m_queuedMessages.empty(); }
  std::optional<std::string> MessageInProgress() const;
  bool HasBlockingMessageInProgress() const;

  int32_t LastMessageID() const { return m_lastMessageID; }
  // Whether the message of that number was sent and is neither acknowledged
  // nor given up yet.
  bool IsAwaitingAcknowledgement(int32_t messageID) const { return m_queuedMessages.count(messageID) != 0; }
  // Counts the restarts of the channel (a reset, or the server's "Connect"):
  // a message number means the same message only within one count.
  uint32_t ChannelEpoch() const { return m_channelEpoch; }

 private:
  std::string Frame(const std::string& message, int32_t& messageID);
  void Transmit(const std::string& packet);
  // Back to the starting state; the record of an accepted "Connect" survives
  // only when the reset comes from that "Connect" itself.
  void ResetChannel();

  std::map<int32_t, QueuedMessage> m_queuedMessages;
  int m_id;
  float m_resendDelay;
  SendPackageFuction m_sendPackageFuction;
  int32_t m_nextOutgoingMessageID = 0;
  // Lowest incoming number not yet accepted; numbers above it that were
  // accepted already are kept in m_acceptedAhead until the gap closes.
  int64_t m_nextIncomingMessageID = 0;
  std::set<int64_t> m_acceptedAhead;
  int32_t m_lastMessageID = -1;
  uint32_t m_channelEpoch = 0;
  // The packet of the server's channel restart ("Msg 0" LF "Connect...")
  // accepted since the last Reset: the same packet again is a resend.
  std::optional<std::string> m_acceptedConnect;
};
