/*
 * Begin snapshots the channel's epoch and last acknowledged number, and ReleasedBy judges each
 * later report against that snapshot.
 */
#include "ui/realm/AcknowledgementWait.h"

#include "net/AckSendReceive.h"

namespace ZarizadirEzoder {

void AcknowledgementWait::Begin(int32_t messageID, const ::AckSendReceive* channel) {
  m_messageID = messageID;
  m_onChannel = channel != nullptr;
  m_channelEpoch = channel ? channel->ChannelEpoch() : 0;
  m_staleKnown = false;
  if (channel) {
    const int32_t last = channel->LastMessageID();
    // With 100 awaited and 250 still recorded from earlier, 250 - 100 is not negative, so a mere
    // repeat of 250 must not end the wait.
    if (last >= 0 && AtOrPast(last, messageID)) {
      m_staleKnown = true;
      m_staleAcknowledgedID = last;
    }
  }
}

bool AcknowledgementWait::ReleasedBy(int32_t acknowledgedID, const ::AckSendReceive* channel) const {
  if (!Waiting()) return false;
  if (m_onChannel && channel) {
    if (channel->ChannelEpoch() != m_channelEpoch) return true;
    if (!channel->IsAwaitingAcknowledgement(m_messageID)) return true;
  }
  if (m_staleKnown && acknowledgedID == m_staleAcknowledgedID) return false;
  return AtOrPast(acknowledgedID, m_messageID);
}

}  // namespace ZarizadirEzoder
