// The realm state's one order sender in a connected realm scene: the number
// it answers is the one the scene's message channel gave the line, so a panel
// that waits for that number waits for its own order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/AckSendReceive.h"
#include "tests/realm_session/realm_session_fixture.h"

namespace realm_session_test {
namespace {

TEST_F(RealmSessionTest, AnOrderSentByTheRealmStateAnswersTheNumberItsMessageCarries) {
  ClientRealm& scene = Connected(DefaultScript(false, false));
  ClientRealmState* state = scene.RealmState();
  ASSERT_NE(state, nullptr);
  ASSERT_NE(scene.MessageLayer(), nullptr);
  const std::vector<std::string> fields{"Clear", "20", "11", "-1", "-1"};
  const std::optional<int32_t> sent = state->SendOrder(VorudizovEdade::RealmClientOrderType::GrazerAction, fields);
  ASSERT_TRUE(sent);
  // The channel holds the line under that number until the server answers.
  EXPECT_TRUE(scene.MessageLayer()->IsAwaitingAcknowledgement(*sent));
  ASSERT_TRUE(server().wait_for_orders(baseline + 1, 10s));
  EXPECT_EQ(NewOrders(), std::vector<std::string>{"GrazerAction;Clear;20;11;-1;-1"});
}

}  // namespace
}  // namespace realm_session_test
