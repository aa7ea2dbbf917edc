#pragma once
// A connected realm scene whose recorded realm opens popups on arrival: the
// duel's result, then its celebrations (the duel rank, unlocked content, a
// quest's reward, a fulfilled master demand), then the notices. The player
// confirms each one, as a player would, before doing anything else.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/realm_session/realm_session_fixture.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/CelebrationPanel.h"
#include "ui/realm/PostBattlePanel.h"

namespace realm_session_test {

class OpeningPopupsTest : public RealmSessionTest {
 protected:
  // Confirms the popups one at a time until none is left; the orders they
  // send (the battle's acknowledgement, each celebration's offer and
  // acceptance) are kept in `OpeningOrders` and the baseline moves past them.
  void ConfirmOpeningPopups(GamePanelManager& panels) {
    for (int i = 0; i < 20 && (panels.HasActiveModalPanel() || panels.ActivePanelIsOverlay()); ++i) {
      if (auto* result = dynamic_cast<PostBattlePanel*>(panels.ActivePanel())) {
        const size_t before = server().orders().size();
        result->OnConfirmClicked(*result->Obzet());
        ASSERT_TRUE(RunUntil([&] { return server().orders().size() > before; }));
        EXPECT_EQ(server().orders()[before].substr(0, 24), "AcknowledgeBattleResult;");
      } else if (auto* celebration = dynamic_cast<CelebrationPanel*>(panels.ActivePanel())) {
        // A level-up window in front shatters at a touch; the confirm
        // button shows once the popup has passed it.
        ASSERT_TRUE(RunUntil([&] {
          if (celebration->AnimState() == CelebrationPanel::State::StainedWait) celebration->OnBackgroundClicked();
          return celebration->Shows("Confirm") && celebration->AnimState() != CelebrationPanel::State::Init;
        }));
        celebration->OnConfirmClicked();
      } else {
        panels.HideCurrentPanel(false);
      }
      RunFor(100ms);
    }
    EXPECT_FALSE(panels.HasActiveModalPanel()) << engine::EnumNames<GamePanelType>::name(panels.ActivePanelType());
    const std::vector<std::string> all = server().orders();
    OpeningOrders.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(baseline, all.size())), all.end());
    baseline = all.size();
  }
  // Each offer the celebrations made was accepted when it was confirmed.
  void ExpectEveryOfferAccepted() const {
    for (const std::string& order : OpeningOrders)
      for (const std::string offered : {"UnlockRewardsOffered;", "CompleteMasterOffered;"}) {
        if (order.rfind(offered, 0) != 0) continue;
        std::string accepted = order;
        accepted.replace(offered.size() - 8, 8, "Accepted;");
        EXPECT_NE(std::find(OpeningOrders.begin(), OpeningOrders.end(), accepted), OpeningOrders.end())
            << order << " without " << accepted << " in " << ::testing::PrintToString(OpeningOrders);
      }
  }
  std::vector<std::string> OpeningOrders;
};

}  // namespace realm_session_test
