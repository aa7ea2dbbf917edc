// The in-realm account panel: its pages, the submit buttons that follow the
// fields and the consent toggles, the checks every click makes again, the
// link requests it sends through its login client, the consent step after a
// link and what a finished registration leaves behind; the routes from the
// realm that open it.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientProfile.h"
#include "shell/ClientSetup.h"
#include "shell/LocalizedText.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/RegistrationPanels.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using Page = NewRegistrationPanel::PageType;
using Op = LoginClient::OperationType;
using Code = LoginClient::ReturnCode;

// One recorded link request. ScriptedLinkClient fills it by position, so the order of these
// members must stay in step with the braces in LoginAndLink and RegisterAndLink.
struct LinkCall {
  bool registering;
  Op operation;
  std::string session, email, password;
  bool marketing;
};

// Stands in for the login client: it records link requests in Calls and hands back the answers a
// test has queued, so no network is needed and the test decides when a request ends.
class ScriptedLinkClient : public LoginClient {
 public:
  std::unique_ptr<LoginCallResult> Update() override {
    // Null means no answer yet. A test can therefore check the waiting state for as long as it
    // likes before it calls Answer.
    if (Answers.empty()) return nullptr;
    // The answer is moved out before pop_front, which destroys the queue's front element. One call
    // hands over one answer, in the order they were queued.
    auto answer = std::move(Answers.front());
    Answers.pop_front();
    return answer;
  }
  void LoginAndLink(Op op, const std::string& s, const std::string& e, const std::string& p, bool m) override {
    Calls.push_back({false, op, s, e, p, m});
  }
  void RegisterAndLink(Op op, const std::string& s, const std::string& e, const std::string& p, bool m) override {
    Calls.push_back({true, op, s, e, p, m});
  }
  // Queues a result for a later Update. The errors keep the order given here, and the panel's
  // message is expected to list them in that order.
  void Answer(Code code, Op op, std::vector<L> errors = {}) {
    auto result = std::make_unique<LoginCallResult>(code, op);
    for (L id : errors) result->AddErrorID(id);
    if (code == Code::Success) result->ReturnValue = "realm-7";
    Answers.push_back(std::move(result));
  }
  // The remaining operations do nothing and are not recorded, so an empty Calls speaks for the two
  // link requests alone.
  void StartTrial() override {}
  void ContinueTrial(const std::string&) override {}
  void Login(const AccountDetails&, bool) override {}
  void Validate(const std::string&, const std::string&) override {}
  void GetRealmServerAddress(const std::string&) override {}
  void GetBattleServerAddress(const std::string&) override {}
  void RefreshSession(const std::string&) override {}
  void ResendActivationEmail(const std::string&) override {}

  std::vector<LinkCall> Calls;
  std::deque<std::unique_ptr<LoginCallResult>> Answers;
};

// What the consent step was asked to do. It lives in the fixture and not in ScriptedConsent,
// because the panel owns that object while the test still has to read the record and call Done.
struct ConsentRecord {
  std::vector<std::pair<bool, std::string>> Starts;
  // The callback of the latest Start, as a new Start replaces it. It is empty until the first one,
  // so check Starts before calling it.
  std::function<void(bool)> Done;
  int Destroyed = 0;
};

// A consent step that asks nobody. It stays open until the test calls Done with true for consent
// given or false for consent failed.
class ScriptedConsent : public IRegistrationConsent {
 public:
  explicit ScriptedConsent(ConsentRecord& record) : m_record(record) {}
  void Start(bool signIn, const std::string& userId, std::function<void(bool)> done) override {
    m_record.Starts.emplace_back(signIn, userId);
    // Kept and not called here, so that a test can look at the panel and the realm's orders while
    // the consent step is still running.
    m_record.Done = std::move(done);
  }
  void Destroy() override { ++m_record.Destroyed; }

 private:
  // A reference to the fixture's record, which must outlive this object.
  ConsentRecord& m_record;
};

// Runs the real account panel with a scripted login client and consent step. The helpers take a
// GamePanel and a node path, so they also serve the game menu and the success notice.
class RegistrationPanelTest : public RealmUiTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because it makes the panels and the realm that the following
    // lines change.
    RealmUiTest::SetUp();
    panels->StandIns.erase(T::NewRegistrationPanel);
    auto tuning = std::make_unique<BattleSystemSetup>();
    // Three different amounts, so the text shows which one was used: the opening page must mention
    // 250, the middle entry.
    tuning->GoldAwardedToPlayers = std::vector<int32_t>{10, 250, 30};
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
    // The guest's session, which a link request has to carry as its session argument.
    if (ClientSetup* settings = Client::ClientSettings()) settings->SessionID = "guest-session";
    // This ID ends up in the order to the realm, as "AccountRegistered;account-42". It is static,
    // so TearDown clears it for the tests that follow.
    ClientComponent::MorbekID = "account-42";
    // A guest name to watch: a finished registration must empty it, and a sign-in whose consent
    // fails must leave it alone.
    ClientProfile::SetTrialUserName("guest-9");
    ClientProfile::SetLoginData("", "", false);
    // The preferences are shared by the whole process and one test here sets this flag to 1.
    // Resetting it makes each test start with no consent given in this run.
    engine::Preferences::shared().set_int("ACCEPTED_LEGAL_SERVICES_THIS_SESSION_DRAVIK_VINX", 0);
  }
  void TearDown() override {
    ClientComponent::MorbekID.clear();
    RealmUiTest::TearDown();
  }
  // Opens the account panel the way the realm does, lets it finish showing, and then gives it the
  // scripted client and consent step. Call it before a test submits anything, and again after
  // MakeInterface, which makes new panels.
  NewRegistrationPanel& Open() {
    EXPECT_TRUE(panels->TryShowRegistrationPanel());
    Frames(8, 0.1);
    auto* panel = panels->GetPanelAs<NewRegistrationPanel>(T::NewRegistrationPanel);
    EXPECT_NE(panel, nullptr);
    // The client is shared, not handed over, so the test can go on queueing answers and reading
    // calls.
    panel->SetLoginClient(client);
    panel->SetConsent(std::make_unique<ScriptedConsent>(consent));
    return *panel;
  }
  // Finds inactive nodes too, so the helpers below can reach controls on a page that is not
  // showing.
  static engine::Transform* Node(GamePanel& panel, const std::string& path) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), path);
  }
  static bool Shown(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    // Asks for the whole chain of parents. A node whose own flag is on but whose page is hidden
    // counts as not shown.
    return node && node->scene_object()->active_in_tree();
  }
  static std::string Text(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    // A missing label yields its path as text, so a failed comparison names the node that was not
    // found.
    return label ? label->text : "<no label " + path + ">";
  }
  static bool Enabled(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    // A missing node or button counts as disabled.
    return button && button->is_enabled();
  }
  // Runs the node's click action directly, without asking whether its button is enabled. The
  // refusal test depends on this to click a disabled button. A failed ASSERT here leaves this
  // helper, not the calling test.
  static void Click(GamePanel& panel, const std::string& path) {
    engine::Transform* node = Node(panel, path);
    ASSERT_NE(node, nullptr) << path;
    auto* click = node->scene_object()->get_component<UIButtonClick>();
    ASSERT_NE(click, nullptr) << path;
    click->Execute();
  }
  static void Type(GamePanel& panel, const std::string& path, const std::string& text) {
    engine::Transform* node = Node(panel, path);
    ASSERT_NE(node, nullptr) << path;
    node->scene_object()->get_component<engine::ui::InputField>()->set_value(text);
  }
  static void Tick(GamePanel& panel, const std::string& toggle, bool on) {
    engine::Transform* node = Node(panel, toggle);
    ASSERT_NE(node, nullptr) << toggle;
    node->scene_object()->get_component<engine::ui::Toggle>()->set_value(on);
  }
  // Fills the three fields of the register page and runs one frame, so the buttons can be read
  // right afterwards. Toggles to be judged with the fields must be ticked before the call.
  void FillRegister(NewRegistrationPanel& panel, const std::string& email, const std::string& confirmation,
                    const std::string& password) {
    Type(panel, "RegisterPage/EmailInput", email);
    Type(panel, "RegisterPage/ConfirmEmailInput", confirmation);
    Type(panel, "RegisterPage/PasswordInput", password);
    Frames(1, 0.05);
  }
  // Joins title and text as "title / text". A hidden box gives "<no message>", so text left over
  // in its labels cannot pass for a new message.
  std::string Message(NewRegistrationPanel& panel) {
    return Shown(panel, "MessageBox") ? Text(panel, "MessageBox/HeaderTitle") + " / " + Text(panel, "MessageBox/MessageLabel")
                                      : std::string("<no message>");
  }
  void DismissMessage(NewRegistrationPanel& panel) {
    Click(panel, "MessageBox/OKButton");
    Frames(1, 0.05);
  }
  // The account orders among the lines the realm's services recorded, in order of sending.
  std::vector<std::string> AccountOrders() const {
    std::vector<std::string> found;
    // A search by rfind from position 0 can match only at the start of the line, which makes it a
    // prefix test.
    for (const std::string& line : Lines())
      if (line.rfind("AccountRegistered", 0) == 0) found.push_back(line);
    return found;
  }

  std::shared_ptr<ScriptedLinkClient> client = std::make_shared<ScriptedLinkClient>();
  // The base TearDown resets the panel manager before the fixture's members are destroyed, so the
  // record is still there while the panels go.
  ConsentRecord consent;
};

// Needs no panel, as both checks are static functions.
TEST(RegistrationEmailTest, TheWholeTextMustBeOneAddress) {
  struct Case {
    const char* email;
    bool valid;
  };
  // The accepted rows show which symbols may stand before the @. The refused ones cover a domain
  // without a dot, a second @, doubled or leading dots, and a hyphen at either end of a domain
  // part.
  const Case cases[] = {
      {"player@example.com", true},
      {"Player.Name+tag@Mail.Example.CO", true},
      {"o'neil!#$%&*/=?^_`{|}~-@a-b.example", true},
      {"player@example", false},
      {"player@@example.com", false},
      {"pl..ayer@example.com", false},
      {".player@example.com", false},
      {"player@-example.com", false},
      {"player@example-.com", false},
      {"player@example..com", false},
      // A valid address inside a longer text is refused.
      {"x player@example.com", false},
      {"player@example.com ", false},
      {"player@example.com\n<request>", false},
      {"<b>player@example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NewRegistrationPanel::IsUserEmailValid(c.email), c.valid) << c.email;
  // The limit lies between these two: seven characters are too few, eight are enough.
  EXPECT_TRUE(NewRegistrationPanel::PasswordTooShort("1234567"));
  EXPECT_FALSE(NewRegistrationPanel::PasswordTooShort("12345678"));
}

TEST_F(RegistrationPanelTest, ThePagesShowOneAtATimeAndCancelOrBackClosesOnlyFromTheOpeningPage) {
  NewRegistrationPanel& panel = Open();
  EXPECT_EQ(panels->ActivePanelType(), T::NewRegistrationPanel);
  EXPECT_EQ(Text(panel, "Header/Title"), Localize(L::Registration_Title_Registration));
  EXPECT_NE(Text(panel, "PleaseRegisterLabel").find("250"), std::string::npos) << Text(panel, "PleaseRegisterLabel");
  EXPECT_TRUE(Shown(panel, "OpeningPage"));
  EXPECT_FALSE(Shown(panel, "LoginPage"));
  EXPECT_FALSE(Shown(panel, "FacebookButton"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "registration_opening");

  struct Step {
    const char* button;
    Page page;
    const char* sprite;
    L title;
  };
  // The rows form one walk, each starting from the page the row before it left: opening, sign-in,
  // opening, register, opening. CancelOrBack is a single node with two roles, so its sprite is
  // checked along with the page.
  const Step steps[] = {{"SignInPageButton", Page::Login, "RE_menu_button_back", L::Registration_Header_SignIn},
                        {"CancelOrBack", Page::Opening, "RE_panel_cancel_button", L::Registration_Title_Registration},
                        {"RegisterPageButton", Page::Register, "RE_menu_button_back",
                         L::Registration_Header_RegisterNewAccount},
                        {"CancelOrBack", Page::Opening, "RE_panel_cancel_button", L::Registration_Title_Registration}};
  for (const Step& s : steps) {
    Click(panel, s.button);
    Frames(1, 0.05);
    EXPECT_EQ(panel.CurrentPage(), s.page) << s.button;
    EXPECT_EQ(Shown(panel, "LoginPage"), s.page == Page::Login) << s.button;
    EXPECT_EQ(Shown(panel, "RegisterPage"), s.page == Page::Register) << s.button;
    EXPECT_EQ(Node(panel, "CancelOrBack")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name, s.sprite);
    EXPECT_EQ(Text(panel, "Header/Title"), Localize(s.title)) << s.button;
    // Going back to the opening page must not close the panel. That takes one more click, made
    // after the loop.
    EXPECT_EQ(panels->ActivePanelType(), T::NewRegistrationPanel) << s.button;
  }
  // From the opening page it closes the panel.
  Click(panel, "CancelOrBack");
  Frames(8, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::NewRegistrationPanel);
}

TEST_F(RegistrationPanelTest, TheSubmitButtonsFollowTheFieldsAndTheRegisterButtonBothToggles) {
  NewRegistrationPanel& panel = Open();
  Click(panel, "RegisterPageButton");
  FillRegister(panel, "player@example.com", "player@example.com", "12345678");
  EXPECT_FALSE(Enabled(panel, "RegisterPage/RegisterButton")) << "no toggle on";
  Tick(panel, "PrivacyToggle", true);
  Frames(1, 0.05);
  EXPECT_FALSE(Enabled(panel, "RegisterPage/RegisterButton")) << "privacy only";
  Tick(panel, "TOSToggle", true);
  Frames(1, 0.05);
  EXPECT_TRUE(Enabled(panel, "RegisterPage/RegisterButton"));
  // Both toggles are still on from above, so from here the fields alone decide. The confirmation
  // is compared with case.
  FillRegister(panel, "player@example.com", "Player@example.com", "12345678");
  EXPECT_FALSE(Enabled(panel, "RegisterPage/RegisterButton")) << "confirmation differs in case";
  FillRegister(panel, "player@example.com", "player@example.com", "1234567");
  EXPECT_FALSE(Enabled(panel, "RegisterPage/RegisterButton")) << "seven characters";

  struct Case {
    const char* email;
    const char* password;
    bool enabled;
  };
  // The sign-in button needs a valid address and eight characters. The first row enables it, so
  // the refusals after it are changes made by the fields.
  const Case signIns[] = {{"player@example.com", "12345678", true},
                          {"player@example.com", "1234567", false},
                          {"player@example", "12345678", false},
                          {"", "12345678", false}};
  Click(panel, "CancelOrBack");
  Click(panel, "SignInPageButton");
  for (const Case& c : signIns) {
    Type(panel, "LoginPage/EmailInput", c.email);
    Type(panel, "LoginPage/PasswordInput", c.password);
    Frames(1, 0.05);
    EXPECT_EQ(Enabled(panel, "LoginPage/SignInButton"), c.enabled) << c.email << " " << c.password;
  }
  // A shown message box or an awaited answer takes every control away.
  panel.TrySignIn("player@example", "x", false);
  Frames(1, 0.05);
  EXPECT_TRUE(panel.IsMessageBoxShown());
  EXPECT_FALSE(Enabled(panel, "LoginPage/SignInButton"));
  // This button depends on no field, so it shows that the message box itself disables the
  // controls.
  EXPECT_FALSE(Enabled(panel, "CancelOrBack"));
}

// The disabled state of a button is not the only barrier: the click handler repeats the checks and
// explains the refusal in a message.
TEST_F(RegistrationPanelTest, EveryClickChecksAgainAndARefusalSendsNothing) {
  NewRegistrationPanel& panel = Open();
  struct Case {
    const char* name;
    const char* email;
    const char* confirmation;
    const char* password;
    bool privacy, terms;
    std::string message;
  };
  const std::string unableToRegister = Localize(L::Registration_Title_UnableToRegister) + " / ";
  // Each row breaks one rule and keeps the others. In the third, both addresses carry the same
  // extra text, so they agree and the address check is what refuses them.
  const Case cases[] = {
      {"seven characters", "player@example.com", "player@example.com", "1234567", true, true,
       unableToRegister + FormatLocalizedText(Localize(L::CreateAccount_Message_PasswordTooShort), "8")},
      {"confirmation differs in case", "player@example.com", "Player@example.com", "12345678", true, true,
       unableToRegister + Localize(L::CreateAccount_Message_EmailDiffer)},
      {"address in a longer text", "a player@example.com", "a player@example.com", "12345678", true, true,
       unableToRegister + Localize(L::CreateAccount_Message_UserNameTooShort)},
      {"privacy not acknowledged", "player@example.com", "player@example.com", "12345678", false, true,
       unableToRegister + Localize(L::Privacy_Policy_Acknowledgement)},
      {"terms not acknowledged", "player@example.com", "player@example.com", "12345678", true, false,
       unableToRegister + Localize(L::TOS_Policy_Acknowledgement)},
  };
  Click(panel, "RegisterPageButton");
  for (const Case& c : cases) {
    // Both toggles are set again for each row because the panel keeps them between rows. They come
    // before FillRegister, whose frame lets the button follow toggles and fields together.
    Tick(panel, "PrivacyToggle", c.privacy);
    Tick(panel, "TOSToggle", c.terms);
    FillRegister(panel, c.email, c.confirmation, c.password);
    EXPECT_FALSE(Enabled(panel, "RegisterPage/RegisterButton")) << c.name;
    // The disabled button's click is handled like a click.
    Click(panel, "RegisterPage/RegisterButton");
    Frames(1, 0.05);
    EXPECT_EQ(Message(panel), c.message) << c.name;
    // The box must be gone before the next row, since it disables the controls while it is up.
    DismissMessage(panel);
  }
  Click(panel, "CancelOrBack");
  Click(panel, "SignInPageButton");
  // On the sign-in page a password of seven characters is refused with the bad credentials text,
  // not with the text about its length used for a registration.
  Type(panel, "LoginPage/EmailInput", "player@example.com");
  Type(panel, "LoginPage/PasswordInput", "1234567");
  Frames(1, 0.05);
  Click(panel, "LoginPage/SignInButton");
  Frames(1, 0.05);
  EXPECT_EQ(Message(panel),
            Localize(L::Registration_Title_UnableToSignIn) + " / " + Localize(L::Login_Message_Resp_BadCredentials));
  // Checked once at the end, so it covers the five refused registrations and the refused sign-in.
  EXPECT_TRUE(client->Calls.empty());
  EXPECT_FALSE(panel.WaitingResponse());
}

TEST_F(RegistrationPanelTest, ARegistrationLinksTheGuestSessionThenForgetsTheGuestAndTellsTheRealm) {
  NewRegistrationPanel& panel = Open();
  // The toggles are ticked while the opening page is up, and their values must still count when
  // the register page submits.
  Tick(panel, "MarketingToggle", true);
  Tick(panel, "PrivacyToggle", true);
  Tick(panel, "TOSToggle", true);
  Click(panel, "RegisterPageButton");
  // The typed address contains a '|' that the confirmation lacks. The two match only if the input
  // field drops that character, and the request below must carry the address without it.
  FillRegister(panel, "new|player@example.com", "newplayer@example.com", "secret-pass");
  Click(panel, "RegisterPage/RegisterButton");
  Frames(1, 0.05);
  ASSERT_EQ(client->Calls.size(), 1u);
  const LinkCall& call = client->Calls[0];
  EXPECT_TRUE(call.registering);
  EXPECT_EQ(call.operation, Op::Register);
  EXPECT_EQ(call.session, "guest-session");
  EXPECT_EQ(call.email, "newplayer@example.com");
  EXPECT_EQ(call.password, "secret-pass");
  EXPECT_TRUE(call.marketing);
  EXPECT_TRUE(panel.WaitingResponse());
  EXPECT_FALSE(Enabled(panel, "CancelOrBack"));

  // The request was a registration, but the success that moves the panel on to the consent step is
  // reported for the link operation.
  client->Answer(Code::Success, Op::Link);
  Frames(1, 0.05);
  ASSERT_EQ(consent.Starts.size(), 1u);
  EXPECT_FALSE(consent.Starts[0].first) << "a registration updates the documents without asking";
  EXPECT_EQ(consent.Starts[0].second, "newplayer@example.com");
  EXPECT_TRUE(AccountOrders().empty()) << "nothing before the consent step ends";
  // Consent is the last gate. Only after this call may the order reach the realm and the guest
  // data be replaced.
  consent.Done(true);
  Frames(8, 0.1);
  EXPECT_EQ(AccountOrders(), (std::vector<std::string>{"AccountRegistered;account-42"}));
  // The new address is remembered for later, while the password is not kept, and the guest name is
  // emptied.
  EXPECT_EQ(ClientProfile::RegisteredUserName(), "newplayer@example.com");
  EXPECT_EQ(ClientProfile::Password(), "");
  EXPECT_FALSE(ClientProfile::RememberMe());
  EXPECT_EQ(ClientProfile::TrialUserName(), "");
  EXPECT_NE(panels->ActivePanelType(), T::NewRegistrationPanel);
}

TEST_F(RegistrationPanelTest, ASignInSendsNoMarketingConsentAndStopsWhenTheAccountsConsentFails) {
  NewRegistrationPanel& panel = Open();
  // Switched on so that the request's false below proves that a sign-in leaves the toggle's value
  // out.
  Tick(panel, "MarketingToggle", true);
  Click(panel, "SignInPageButton");
  Type(panel, "LoginPage/EmailInput", "old@example.com");
  Type(panel, "LoginPage/PasswordInput", "12345678");
  Frames(1, 0.05);
  Click(panel, "LoginPage/SignInButton");
  // No frame runs between the click and this check, so the request must be sent within the click
  // itself.
  ASSERT_EQ(client->Calls.size(), 1u);
  EXPECT_FALSE(client->Calls[0].registering);
  EXPECT_EQ(client->Calls[0].operation, Op::Login);
  EXPECT_FALSE(client->Calls[0].marketing);
  EXPECT_EQ(panel.State(), NewRegistrationPanel::PanelState::WaitingGuid);

  client->Answer(Code::Success, Op::Link);
  Frames(1, 0.05);
  ASSERT_EQ(consent.Starts.size(), 1u);
  EXPECT_TRUE(consent.Starts[0].first) << "no consent in this run yet: the account's own check";
  EXPECT_EQ(consent.Starts[0].second, "old@example.com");
  // The panel hides its own node for the consent step but stays the same object, and it must show
  // itself again if consent fails.
  EXPECT_FALSE(panel.Transform()->scene_object()->self_active()) << "the consent window stands alone";
  // The account was linked, yet without consent the realm gets no order, the guest name stays and
  // the panel returns with an error.
  consent.Done(false);
  Frames(2, 0.1);
  EXPECT_TRUE(AccountOrders().empty());
  EXPECT_EQ(ClientProfile::TrialUserName(), "guest-9");
  EXPECT_EQ(panels->ActivePanelType(), T::NewRegistrationPanel);
  EXPECT_TRUE(panel.Transform()->scene_object()->self_active());
  EXPECT_EQ(Message(panel),
            Localize(L::Registration_Title_UnableToSignIn) + " / " + Localize(L::Registration_Text_UnableToSignIn1));
  EXPECT_FALSE(panel.WaitingResponse());

  // With consent given in this run a second sign-in only updates the documents.
  DismissMessage(panel);
  engine::Preferences::shared().set_int("ACCEPTED_LEGAL_SERVICES_THIS_SESSION_DRAVIK_VINX", 1);
  // Nothing is typed again: the fields still hold the address and password of the first attempt.
  Click(panel, "LoginPage/SignInButton");
  client->Answer(Code::Success, Op::Link);
  Frames(1, 0.05);
  ASSERT_EQ(consent.Starts.size(), 2u);
  EXPECT_FALSE(consent.Starts[1].first);
  consent.Done(true);
  Frames(8, 0.1);
  EXPECT_EQ(AccountOrders().size(), 1u);
  EXPECT_EQ(ClientProfile::RegisteredUserName(), "") << "a sign-in does not remember the account here";
}

// A failed link does not say by itself whether a sign-in or a registration led to it, so the title
// has to come from the operation whose result the panel handled before.
TEST_F(RegistrationPanelTest, AFailedRequestShowsItsErrorsUnderTheTitleOfTheRequest) {
  NewRegistrationPanel& panel = Open();
  struct Case {
    const char* name;
    Op previous;
    Op failed;
    L title;
  };
  // The first two rows use an unrelated earlier operation, as the failed one names its own title.
  // In the last two the earlier operation decides: Register followed by Link must give the
  // registration title.
  const Case cases[] = {
      {"sign-in refused", Op::GetRealmServerAddress, Op::Login, L::Registration_Title_UnableToSignIn},
      {"registration refused", Op::GetRealmServerAddress, Op::Register, L::Registration_Title_UnableToRegister},
      {"link after a sign-in", Op::Login, Op::Link, L::Registration_Title_UnableToSignIn},
      {"link after a registration", Op::Register, Op::Link, L::Registration_Title_UnableToRegister},
  };
  for (const Case& c : cases) {
    // Handing this result straight to the panel sets the earlier operation without a request. It
    // carries an error, so a message box opens and is dismissed before the real case begins.
    LoginClient::LoginCallResult previous(Code::Unknown, c.previous);
    previous.AddErrorID(L::Login_Message_UnknownError);
    panel.ParseLoginClientResult(previous);
    DismissMessage(panel);
    panel.TrySignIn("player@example.com", "12345678", false);
    // Two errors, to show that the panel joins them with ", " in the order they were added.
    client->Answer(Code::BadCredentials, c.failed, {L::Login_Message_Resp_BadCredentials, L::Login_Message_Resp_NOT_FOUND});
    Frames(1, 0.05);
    EXPECT_EQ(Message(panel), Localize(c.title) + " / " + Localize(L::Login_Message_Resp_BadCredentials) + ", " +
                                  Localize(L::Login_Message_Resp_NOT_FOUND))
        << c.name;
    EXPECT_FALSE(panel.WaitingResponse()) << c.name;
    // After a failed link the panel is back in state None. After a refused sign-in or registration
    // it is in another state, although it no longer waits.
    EXPECT_EQ(panel.State() == NewRegistrationPanel::PanelState::None, c.failed == Op::Link) << c.name;
    // One picture is enough, taken in the last row. The register page is filled behind the message
    // box for it, and the opening page is restored afterwards.
    if (c.failed == Op::Link && c.previous == Op::Register && ui().can_render()) {
      panel.ShowPage(Page::Register);
      FillRegister(panel, "player@example.com", "player@example.com", "12345678");
      framework_test::ExpectMatchesKeptPicture(ui().render(), "registration_refused");
      panel.ShowPage(Page::Opening);
    }
    DismissMessage(panel);
  }
  EXPECT_TRUE(consent.Starts.empty());
  EXPECT_TRUE(AccountOrders().empty());
}

// Two routes lead to the panel: the register button in the game menu, and a flag on the realm
// state that is served with the ordered popups.
TEST_F(RegistrationPanelTest, TheRealmOpensThePanelFromTheGameMenuAndWhenTheRealmStateAsks) {
  panels->StandIns.erase(T::GameMenuPanel);
  Frames();
  RealmMenuPanel* menu = panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
  ASSERT_NE(menu, nullptr);
  Click(*menu, "OptionsButton");
  Frames(6, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::GameMenuPanel);
  GamePanel* gameMenu = panels->GetPanelAs<GamePanel>(T::GameMenuPanel);
  ASSERT_TRUE(Shown(*gameMenu, "20Register"));
  Click(*gameMenu, "20Register");
  Frames(8, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::NewRegistrationPanel);
  // Closes the panel of the first route, so that finding it active again can only be due to the
  // second.
  panels->HideCurrentPanel(false);
  Frames(8, 0.1);

  // The realm state's request waits in the ordered popups.
  realm->State.ShowRegistration = true;
  Frames(12, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::NewRegistrationPanel);
  // The request is used up when the panel opens, so it does not open a second time.
  EXPECT_FALSE(realm->State.ShowRegistration);
}

TEST_F(RegistrationPanelTest, OverThePanelOnlyAPendingRegistrationRewardLetsTheOrderedPopupsRun) {
  struct Case {
    const char* name;
    bool rewardShown;
    int32_t compensation;
    bool popupRuns;
  };
  // Both conditions are needed: the reward flag must be set and the compensation must be above
  // zero. With true and 250 the popups run; with either one missing they wait.
  const Case cases[] = {{"reward and compensation", true, 250, true},
                        {"no reward to show", false, 250, false},
                        {"no compensation", true, 0, false}};
  for (const Case& c : cases) {
    // The account panel over a modal panel (the popups wait for a modal
    // panel, and the account panel is an overlay).
    MakeInterface();
    panels->StandIns.erase(T::NewRegistrationPanel);
    ASSERT_TRUE(panels->TryShowPanel(T::RegistrationSuccessfulPanel)) << c.name;
    Frames(8, 0.1);
    Open();
    ASSERT_EQ(panels->ActivePanelType(), T::NewRegistrationPanel) << c.name;
    ASSERT_TRUE(panels->HasActiveModalPanel()) << c.name;
    realm->State.ShowRegistrationGoldReward = c.rewardShown;
    realm->State.RealmResetCompensationGoldReward = c.compensation;
    // A completed master is the waiting popup of this test. The set is emptied when the popups run
    // and left as it is when they are held back, which confirms the return value.
    realm->State.LastCompletedMasters.insert(::MasterType::Priest);
    EXPECT_EQ(realmUi->ShowOrderedPopupPanels(), c.popupRuns) << c.name;
    EXPECT_EQ(realm->State.LastCompletedMasters.empty(), c.popupRuns) << c.name;
    realm->State.LastCompletedMasters.clear();
  }
}

// Opens the notice directly, without a registration before it, so it covers the notice's own texts
// and its close button.
TEST_F(RegistrationPanelTest, TheSuccessNoticeShowsItsTextAndCloses) {
  ASSERT_TRUE(panels->TryShowPanel(T::RegistrationSuccessfulPanel));
  Frames(8, 0.1);
  GamePanel* notice = panels->GetPanelAs<GamePanel>(T::RegistrationSuccessfulPanel);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Text(*notice, "Header/Title"), Localize(L::Registration_Title_RegistrationComplete));
  EXPECT_EQ(Text(*notice, "MessageLabel"), Localize(L::Registration_Text_Congratulations));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "registration_successful");
  Click(*notice, "CloseButton");
  Frames(8, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::RegistrationSuccessfulPanel);
}

}  // namespace
}  // namespace realm_ui_test
