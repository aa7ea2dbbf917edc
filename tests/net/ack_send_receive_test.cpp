// The acknowledged message layer: numbering, resending, acknowledgement and
// exactly-once hand-over of incoming messages.
#include <gtest/gtest.h>

#include "net/AckSendReceive.h"

namespace {

struct Channel {
  std::vector<std::string> sent;
  AckSendReceive layer{0, 4.0f, [this](int id, const std::string& packet) {
                         EXPECT_EQ(id, 0);
                         sent.push_back(packet);
                       }};
};

TEST(AckSendReceive, FramesAndNumbersOutgoingMessages) {
  Channel c;
  int id = -1;
  EXPECT_TRUE(c.layer.SendMessage("Connect", id));
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(c.layer.SendMessage("Order;1", id));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(c.sent, (std::vector<std::string>{"Msg 0\nConnect", "Msg 1\nOrder;1"}));
  EXPECT_EQ(c.layer.MessageInProgress(), "Msg 0\nConnect");
  EXPECT_TRUE(c.layer.HasMessageInProgress());
}

TEST(AckSendReceive, UnacknowledgedMessageIsSentSixTimesThenDropped) {
  Channel c;
  int id = -1;
  c.layer.SendMessage("Order", id);
  // Frames of 0.1 s for 40 s of real time.
  for (int frame = 0; frame < 400; ++frame) c.layer.Update(0.1f);
  EXPECT_EQ(c.sent.size(), 6u);
  for (const auto& p : c.sent) EXPECT_EQ(p, "Msg 0\nOrder");
  EXPECT_FALSE(c.layer.HasMessageInProgress());
  EXPECT_FALSE(c.layer.MessageInProgress());
}

TEST(AckSendReceive, ResendsFollowTheDelay) {
  Channel c;
  int id = -1;
  c.layer.SendMessage("Order", id);
  std::vector<int> send_frames;
  for (int frame = 1; frame <= 250; ++frame) {
    size_t before = c.sent.size();
    c.layer.Update(0.1f);
    if (c.sent.size() != before) send_frames.push_back(frame);
  }
  ASSERT_EQ(send_frames.size(), 5u);
  // Each resend comes one resend delay (40 frames) plus one or two frames after the last.
  int previous = 0;
  for (int f : send_frames) {
    EXPECT_GE(f - previous, 41);
    EXPECT_LE(f - previous, 42);
    previous = f;
  }
}

TEST(AckSendReceive, AcknowledgementRemovesOnlyItsMessageAndCallsBackOnce) {
  Channel c;
  int calls[4] = {0, 0, 0, 0};
  int id = -1;
  for (int i = 0; i < 4; ++i) c.layer.SendMessage("m", id, [&calls, i] { ++calls[i]; });
  EXPECT_FALSE(c.layer.ReceiveMessage("Ack 3"));
  EXPECT_FALSE(c.layer.ReceiveMessage("Ack 3"));
  EXPECT_EQ(calls[3], 1);
  EXPECT_EQ(calls[0] + calls[1] + calls[2], 0);
  EXPECT_EQ(c.layer.LastMessageID(), 3);
  EXPECT_EQ(c.layer.MessageInProgress(), "Msg 0\nm");
  EXPECT_FALSE(c.layer.ReceiveMessage("Ack 1"));
  EXPECT_EQ(c.layer.LastMessageID(), 1);
  EXPECT_EQ(c.sent.size(), 4u) << "acknowledgements are not answered";
}

TEST(AckSendReceive, IncomingMessagesAreAcknowledgedAlwaysAndHandedOnOnce) {
  Channel c;
  struct Step {
    const char* packet;
    std::optional<std::string> body;
  };
  const Step steps[] = {
      {"Msg 0\nfirst", "first"},
      {"Msg 0\nfirst", std::nullopt},   // a resend
      {"Msg 3\nthird", "third"},        // ahead of the gap
      {"Msg 1\nlate", "late"},          // arrives after a higher number
      {"Msg 2\nlater", "later"},
      {"Msg 3\nthird", std::nullopt},
      {"Msg 1\nlate", std::nullopt},
      {"Msg 4", ""},                    // no body
      {"Msg 5\nmulti\nline", "multi\nline"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.packet);
    size_t before = c.sent.size();
    EXPECT_EQ(c.layer.ReceiveMessage(s.packet), s.body);
    ASSERT_EQ(c.sent.size(), before + 1);
    std::string number = std::string(s.packet).substr(4, 1);
    EXPECT_EQ(c.sent.back(), "Ack " + number);
  }
}

TEST(AckSendReceive, TheAcknowledgementCarriesTheNumberNotItsSpelling) {
  Channel c;
  struct Step {
    const char* packet;
    const char* ack;
  };
  const Step steps[] = {{"Msg 000\nzero", "Ack 0"}, {"Msg 007\nseven", "Ack 7"}, {"Msg -0\nagain", "Ack 0"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.packet);
    c.layer.ReceiveMessage(s.packet);
    ASSERT_FALSE(c.sent.empty());
    EXPECT_EQ(c.sent.back(), s.ack);
  }
}

TEST(AckSendReceive, LongGapStillHandsEveryLaterMessageOnOnce) {
  Channel c;
  // Message 0 never arrives; the numbers after it keep coming.
  for (int n = 1; n <= 10000; ++n) {
    std::string packet = "Msg " + std::to_string(n) + "\nm" + std::to_string(n);
    ASSERT_EQ(c.layer.ReceiveMessage(packet), std::string("m").append(std::to_string(n)));
    if (n % 7 == 0) {
      ASSERT_FALSE(c.layer.ReceiveMessage(packet)) << "resent " << n;
    }
  }
  EXPECT_FALSE(c.layer.ReceiveMessage("Msg 5000\nm5000"));
  EXPECT_EQ(c.layer.ReceiveMessage("Msg 10001\nlast"), "last");
}

TEST(AckSendReceive, MalformedPacketsAreIgnored) {
  Channel c;
  for (const char* packet : {"", "Msg", "Msg \nx", "Msg x\nbody", "Ack ", "Ack", "Ack 1x", "Hello 3", "Msg 99999999999\nx"}) {
    SCOPED_TRACE(packet);
    EXPECT_FALSE(c.layer.ReceiveMessage(packet));
  }
  EXPECT_TRUE(c.sent.empty());
  EXPECT_EQ(c.layer.LastMessageID(), -1);
}

TEST(AckSendReceive, ServerRestartResetsTheChannelOnce) {
  Channel c;
  int id = -1;
  for (int i = 0; i < 4; ++i) c.layer.SendMessage("waiting", id);
  EXPECT_EQ(c.layer.ReceiveMessage("Msg 6\nold"), "old");
  c.sent.clear();

  EXPECT_EQ(c.layer.ReceiveMessage("Msg 0\nConnect\nlayout"), "Connect\nlayout");
  EXPECT_EQ(c.sent, std::vector<std::string>{"Ack 0"});
  EXPECT_FALSE(c.layer.HasMessageInProgress());
  c.layer.SendMessage("after restart", id);
  EXPECT_EQ(id, 0);

  // The same restart packet resent: acknowledged again, nothing reset again.
  c.sent.clear();
  EXPECT_FALSE(c.layer.ReceiveMessage("Msg 0\nConnect\nlayout"));
  EXPECT_EQ(c.sent, std::vector<std::string>{"Ack 0"});
  EXPECT_TRUE(c.layer.HasMessageInProgress()) << "the waiting order survives the resent restart";
  EXPECT_EQ(c.layer.ReceiveMessage("Msg 1\nnext"), "next");
  c.layer.SendMessage("second", id);
  EXPECT_EQ(id, 1);

  // A different restart is a new one.
  EXPECT_EQ(c.layer.ReceiveMessage("Msg 0\nConnect\nlayout 2"), "Connect\nlayout 2");
  EXPECT_FALSE(c.layer.HasMessageInProgress());

  // After the owner's own reset the first restart packet counts again.
  c.layer.Reset();
  EXPECT_EQ(c.layer.ReceiveMessage("Msg 0\nConnect\nlayout 2"), "Connect\nlayout 2");
}

TEST(AckSendReceive, ResetKeepsTheLastAcknowledgement) {
  Channel c;
  int id = -1;
  c.layer.SendMessage("a", id);
  c.layer.SendMessage("b", id);
  c.layer.ReceiveMessage("Ack 1");
  c.layer.ReceiveMessage("Msg 0\nx");
  c.layer.CancelMessageInProgress();
  EXPECT_FALSE(c.layer.HasMessageInProgress());
  EXPECT_EQ(c.layer.LastMessageID(), 1);
  c.layer.SendMessage("c", id);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(c.layer.ReceiveMessage("Msg 0\nx"), "x") << "incoming numbering starts again too";
}

TEST(AckSendReceive, BlockingIgnoresMetrics) {
  Channel c;
  int id = -1;
  EXPECT_FALSE(c.layer.HasBlockingMessageInProgress());
  c.layer.SendMessage("Metrics;fps", id);
  EXPECT_FALSE(c.layer.HasBlockingMessageInProgress());
  c.layer.SendMessage("Build;3;4", id);
  EXPECT_FALSE(c.layer.HasBlockingMessageInProgress()) << "only the lowest-numbered message counts";
  c.layer.ReceiveMessage("Ack 0");
  EXPECT_TRUE(c.layer.HasBlockingMessageInProgress());
}

TEST(AckSendReceive, RetryQueueSendsAfterOneDelay) {
  Channel c;
  EXPECT_EQ(c.layer.AddMessageToRetryQueue("later"), "Msg 0\nlater");
  EXPECT_TRUE(c.sent.empty());
  for (int frame = 0; frame < 39; ++frame) c.layer.Update(0.1f);
  EXPECT_TRUE(c.sent.empty());
  for (int frame = 0; frame < 2; ++frame) c.layer.Update(0.1f);
  EXPECT_EQ(c.sent, std::vector<std::string>{"Msg 0\nlater"});
}

}  // namespace
