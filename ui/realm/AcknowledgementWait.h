#pragma once
// The wait of an options panel for the server's acknowledgement of the
// order it sent. The realm reports the number of the last acknowledged
// message after every batch of realm messages; numbers restart with every
// restart of the message channel, and the message layer gives a message up
// after its last resend. The wait ends when the reported number is at or
// past the awaited one (acknowledgements of several orders can arrive in
// one batch), when the channel was restarted since the order went out, or
// when the message layer no longer holds the message (acknowledged, or
// given up): a panel never waits for a number that cannot come.
#include <cstdint>
#include <limits>

class AckSendReceive;

namespace ZarizadirEzoder {

class AcknowledgementWait {
 public:
  static constexpr int32_t NotWaiting = std::numeric_limits<int32_t>::min();

  // Starts waiting for the message of that number on the message
  // layer (none: only the reported numbers end the wait).
  void Begin(int32_t messageID, const ::AckSendReceive* channel);
  void Clear() { m_messageID = NotWaiting; }
  bool Waiting() const { return m_messageID != NotWaiting; }
  int32_t MessageID() const { return m_messageID; }
  // Whether a report of that acknowledged number ends the wait.
  bool ReleasedBy(int32_t acknowledgedID, const ::AckSendReceive* channel) const;
  // Message numbers wrap after 2^31: "at or past" is taken on the circle.
  static bool AtOrPast(int32_t acknowledgedID, int32_t awaitedID) {
    return static_cast<int32_t>(static_cast<uint32_t>(acknowledgedID) - static_cast<uint32_t>(awaitedID)) >= 0;
  }

 private:
  int32_t m_messageID = NotWaiting;
  bool m_onChannel = false;
  uint32_t m_channelEpoch = 0;
  // The channel's last acknowledged number when the wait began, when that
  // number (kept from before a restart) already lay at or past the awaited
  // one: reported again, it says nothing about this message.
  bool m_staleKnown = false;
  int32_t m_staleAcknowledgedID = 0;
};

}  // namespace ZarizadirEzoder
