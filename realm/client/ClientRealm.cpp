/*
 * Runs the realm scene on the client: it connects to the realm server, creates and destroys the
 * scene's parts, and drives everything once per frame. Initialise sets up the services and sends
 * the connect line; OnRealmCreated then builds the parts for a realm state that already exists;
 * FrameStepUpdate handles replies, gates and drawing in a fixed order; Destroy takes it all down
 * again. The realm state reaches the scene through the nested SceneServices, which forwards to the
 * parts present at that moment. Requests to leave the scene are mostly flags, set at one point and
 * acted on at a defined step of the frame.
 */
#include "realm/client/ClientRealm.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/RealmAdvisorHost.h"
#include "realm/client/RealmSceneServices.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "realm/model/HexGrid.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/ClientProfile.h"
#include "shell/LanguageManager.h"
#include "shell/UIButtonClick.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

namespace {
template <engine::NamedEnum E>
std::string Name(E value) {
  // Enum names go out as message text, so renaming an enumerator used in an order changes what the
  // server receives.
  return engine::EnumNames<E>::to_string(value);
}

constexpr float kUnloadUnusedAssetsInterval = 900;
constexpr const char* kPeopleSpriteShader = "Tarvo_Battle/UnlitSpriteColour";
constexpr const char* kAnimalsSpriteShader = "Tarvo_Battle/UnlitSpriteColorize";

void DisconnectAll() { ClientServices::Get().Transport->DisconnectAll(); }
}  // namespace

// ---- what the realm state asks of the scene ---------------------------------------

class ClientRealm::SceneServices final : public ClientRealmServices {
 public:
  // Holds a plain reference to the realm that owns it. The getters read the realm's parts anew on
  // each call and return null while a part is missing, so callers have to check and should not
  // keep the pointer across a new layout.
  explicit SceneServices(ClientRealm& realm) : m_realm(realm) {}
  ~SceneServices() override { DestroyAdvisor(); }
  std::optional<int32_t> SendClientMessage(const std::string& line) override { return m_realm.SendClientMessage(line); }
  float TimeSinceConnect() const override { return ClientComponent::TimeSinceConnect(); }
  const ClientRealmTuning* Tuning() const override { return &m_realm.m_tuning; }
  bool UnlockContent() const override { return m_realm.UnlockContent; }
  void SetSeason(SeasonType season) override { m_realm.SetSeason(season); }
  void SetIsRegistered(bool registered) override { ClientRealm::IsRegistered() = registered; }
  void SetShopCurrency(CurrencyType currency) override { m_realm.SetCurrency(currency); }
  void UpdateShopTransactionState(bool inProgress, bool authorised, bool starterPackUsed) override {
    // The shop is optional, since the platform's factory may provide none; the update is then
    // dropped.
    if (IRealmShop* shop = m_realm.m_shop.get()) shop->UpdateTransactionState(inProgress, authorised, starterPackUsed);
  }
  IRealmShop* Shop() const override { return m_realm.m_shop.get(); }
  void SetReloadRealm() override { m_realm.ReloadRealm = true; }
  bool HasBlockingPendingOrder() const override { return m_realm.HasBlockingPendingMessage(); }
  IRealmCamera* RealmCamera() const override { return m_realm.m_sceneParts.Camera.get(); }
  IRealmInterfaceManager* InterfaceManager() const override { return m_realm.m_sceneParts.InterfaceManager.get(); }
  IRealmPanelManager* PanelManager() const override { return m_realm.m_sceneParts.PanelManager.get(); }
  void SetTopPanelResource(ResourceType type, int32_t amount) override {
    if (IRealmPanelManager* panels = PanelManager()) panels->SetTopPanelResource(type, amount);
  }
  void PostRealmDeserialization(int32_t ackId, bool first) override {
    if (IRealmInterfaceManager* ui = InterfaceManager()) ui->PostRealmDeserialization(ackId, first);
  }
  IRealmPickups* Pickups() const override { return m_realm.m_sceneParts.Pickups.get(); }
  void OnRealmStateRead(ClientRealmState& /*state*/, CellSet& changedCells) override {
    // Rebuilds displays only once the grid exists, and passes on the changed cells so that the
    // display factory knows which ones the read touched.
    if (VorudizovEdade::HexGrid* grid = m_realm.m_clientHexGrid.get())
      m_realm.m_context.Services().Displays->RebuildDisplays(*grid, changedCells);
  }
  void OnCellLocksUpdated() override {
    if (IRealmRenderer* renderer = m_realm.m_realmRenderer.get()) renderer->OnCellLocksUpdated();
  }
  IRealmDisplays* Displays() const override { return m_realm.m_sceneParts.Displays.get(); }
  std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader& reader,
                                                                     ClientRealmState& state) override {
    // The display factory is asked first; when it makes no prey the headless version stands in, so
    // that the state still gets an object to read into.
    if (auto prey = m_realm.m_context.Services().Displays->CreateHuntingPrey(reader, state)) return prey;
    return HeadlessHuntingPrey(reader, state);
  }
  std::unique_ptr<ClientRealmTutorial> CreateTutorial(ClientRealmState& state) override {
    return StateTutorial(state);
  }
  void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                   ClientRealmState& state, bool validateOnly) override {
    // Hands the section reader the advisor and the pickups as they are now. Either may be null,
    // the advisor for instance in an outpost.
    ReadStateSection(token, reader, state, validateOnly, ContextualAdvisor(), Pickups());
  }
  IRealmTutorialRunner* TutorialRunner() const override { return m_realm.m_sceneParts.TutorialRunner.get(); }
  const LanguageManager* Texts() const override { return &Client::Instance().LanguageManager(); }
  ClientContextualAdvisor* ContextualAdvisor() const override { return m_advisor.get(); }
  void LoadPvPBattleLevel() override { m_realm.LoadPvPBattleLevel(); }
  std::string UserName() const override { return Client::Instance().UserName(); }
  VorudizovEdade::GridCell* FingerHeldCell(float& secondsHeld) const override {
    return m_realm.FingerHeldCell(secondsHeld);
  }
  void ClearFingerHeldCell() override { m_realm.ClearFingerHeldCell(); }
  bool HasCrossDissolveTexture() const override { return m_realm.ScreenTexture != nullptr; }
  int32_t QualityOptionIndex() const override { return Client::Instance().OptionsSettings().QualityIndex; }
  const ClientRealmUISetup* RealmUISettings() const override { return ClientRealm::RealmUISettings().get(); }
  // The scene's message bars, once the realm interface has made them.
  void ShowMessage(const std::string& text) override { ShowMessageBarText(text, false, 0.0f, true); }
  void ShowMessageBarText(const std::string& text, bool overlay, float extraTime,
                          bool truncateNumbers) override {
    // Before the realm interface has made its bar the text is dropped, not queued.
    if (m_realm.MessageBar) m_realm.MessageBar->ShowMessage(text, overlay, extraTime, truncateNumbers);
  }
  void ShowLiveOpsMessage(const std::string& text, bool overlay, float extraTime,
                          bool truncateNumbers) override {
    if (m_realm.LiveOpsMessageBar)
      m_realm.LiveOpsMessageBar->ShowMessage(text, overlay, extraTime, truncateNumbers);
  }
  void UpdateUserAvatar() override {
    if (IRealmPanelManager* panels = PanelManager())
      panels->UpdateUserAvatar(ClientRealm::AvatarPortraitConfig());
  }
  // Not built yet: the masters panels that write the masters' names.
  std::string MasterName(::MasterType) const override { return {}; }
  std::string MasterFlavourText(::MasterType) const override { return {}; }
  // Not built yet: the outpost discovery and completion panels.
  bool TryShowPanel(GamePanelType) override { return false; }
  bool IsRecordsGroupShowingFriends() const override {
    const IRealmPanelManager* panels = PanelManager();
    return panels && panels->IsRecordsGroupShowingFriends();
  }
  void OnCrestChanged() override {
    const auto& attributes = ClientRealm::AvatarCrestConfig().AttributeValues;
    // Without attribute values an empty list is passed on, to the crest texture and the boats
    // alike, so both follow the same crest.
    Client::Instance().CreateClientCrestTexture(attributes ? *attributes : std::vector<int32_t>{});
    if (ClientVikingsBoatsSetup* boats = ClientRealm::VikingsBoatsSettings().get())
      boats->ActualizeColors(attributes ? *attributes : std::vector<int32_t>{});
  }

  // The contextual advisor of a normal realm, on the device's stored
  // preferences; an outpost has none.
  void CreateAdvisor(ClientRealmState& state) {
    // Removing the previous advisor first also covers the switch to an outpost: the early return
    // below then leaves none behind.
    DestroyAdvisor();
    if (state.RealmMode() != RealmModeType::Normal) return;
    // The host is created before the advisor, which takes a reference to it.
    m_advisorHost = std::make_unique<RealmAdvisorHost>(state);
    m_advisor = std::make_unique<ClientContextualAdvisor>(state, *m_advisorHost, engine::Preferences::shared());
  }
  // Before the realm state it advises goes.
  void DestroyAdvisor() {
    // Reverse order of creation: the advisor refers to the host and has to go before it.
    m_advisor.reset();
    m_advisorHost.reset();
  }

 private:
  ClientRealm& m_realm;
  // Declared ahead of the advisor so that member destruction, which runs backwards, also removes
  // the advisor first.
  std::unique_ptr<RealmAdvisorHost> m_advisorHost;
  std::unique_ptr<ClientContextualAdvisor> m_advisor;
};

ClientRealmRegionGrid::ClientRealmRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY,
                                             int32_t regionCountX, int32_t regionCountY)
    : RegionGrid(regionCellCountX, regionCellCountY, regionCountX, regionCountY) {
  // Regions are added row by row: a 2 by 2 grid gets (0,0), (1,0), (0,1), (1,1).
  for (int32_t y = 0; y < regionCountY; ++y)
    for (int32_t x = 0; x < regionCountX; ++x) AddRegion(std::make_unique<VorudizovEdade::Region>(x, y, false));
  // Has to follow the loops, because a region's neighbours can only be found once they have been
  // added.
  DetermineNeighbours();
}

// ---- construction and the controller's entry points --------------------------------

ClientRealm::ClientRealm()
    : m_context(*this, RealmSceneSettings::Shared(), RealmPlayer::Shared(), RealmSceneServices::Get()),
      m_services(std::make_unique<SceneServices>(*this)) {}

// The advisor holds on to the realm state; it goes first.
ClientRealm::~ClientRealm() { DestroyAdvisor(); }

// The unchecked cast holds because the constructor fills m_services with a SceneServices.
ClientRealm::SceneServices& ClientRealm::Scene() const { return static_cast<SceneServices&>(*m_services); }

void ClientRealm::DestroyAdvisor() { Scene().DestroyAdvisor(); }

void ClientRealm::SetCurrency(CurrencyType currency) {
  // None carries no choice and must not overwrite a currency that was set before. Any other value
  // is remembered even while there is no shop.
  if (currency == CurrencyType::None) return;
  m_currency = currency;
  if (m_shop) m_shop->SetCurrency(currency);
}

void ClientRealm::GlobalOnButtonClicked(engine::SceneObject* button) {
  // The click also counts as activity through UIButtonClick's flag, which
  // the frame step turns into the keep-alive.
  if (m_clientRealmState) m_clientRealmState->GlobalOnButtonClicked(button);
}

void ClientRealm::ApplicationQuit() {
  if (m_clientRealmState) m_clientRealmState->ApplicationQuit();
}

void ClientRealm::OnApplicationFocus(bool focus) {
  ClientComponent::OnApplicationFocus(focus);
  if (!focus) return;
  // Opens a period after regaining focus that is measured in whole seconds: with Now() at 100.7 it
  // ends at 100 plus the timeout. Losing focus leaves the timestamp alone.
  m_ignoreServerConnectionErrorTimestamp =
      static_cast<int32_t>(std::floor(Now())) + IgnoreServerConnectionErrorTimeout;
  // The check itself waits for step 7 of the next frame.
  m_checkConnectionStatus = true;
}

// The order matters: the shop exists before the connection starts because ConnectLine asks it for
// its information and would otherwise report "None".
void ClientRealm::Initialise() {
  RealmSceneServices& services = m_context.Services();
  m_loginClient = services.Account->CreateLoginClient();
  if (!m_loginClient) m_loginClient = std::make_shared<UnansweredLoginClient>();
  m_shop = services.Shop->CreateShop(*this, std::string(Client::Instance().LanguageManager().LanguageCode()));
  // Falls back to 4 seconds when there are no realm settings.
  m_resendMessageSeconds = RealmSettings() ? static_cast<float>(RealmSettings()->ResendMessageSeconds) : 4.0f;
  ClientComponent::Initialise(Client::ClientSettings()->RealmBoxAddress);
  StartConnectToRealmServer();
  m_clientSpritesPeople = services.Rendering->CreateCreatureSprites(kCreaturePeopleModelSet, kPeopleSpriteShader);
  m_clientSpritesAnimals = services.Rendering->CreateCreatureSprites(kCreatureAnimalsModelSet, kAnimalsSpriteShader);
  // The map holds plain pointers to batches owned by the two members. Leaving out a missing batch
  // lets the frame step call Update on each entry without a null check.
  if (m_clientSpritesPeople) m_clientSpritesMap[std::string(kCreaturePeopleModelSet)] = m_clientSpritesPeople.get();
  if (m_clientSpritesAnimals)
    m_clientSpritesMap[std::string(kCreatureAnimalsModelSet)] = m_clientSpritesAnimals.get();
}

// Requires a realm state, which is dereferenced throughout. The interface's parts come first, and
// the display and rendering factories then fill only the gaps it left.
void ClientRealm::OnRealmCreated() {
  RealmSceneServices& services = m_context.Services();
  // A second layout replaces the realm and with it the parts made for it.
  if (m_realmSound) m_realmSound->Release();
  m_realmSound.reset();
  // This assignment drops the parts of the previous layout, its camera included, which is why the
  // sound whose listener rides on that camera is released above.
  m_sceneParts = services.Interface->CreateSceneParts(m_context, *m_clientRealmState);
  // The pickups are the display layer's unless the interface brings its own.
  if (!m_sceneParts.Pickups) m_sceneParts.Pickups = services.Displays->CreatePickups(*m_clientRealmState);
  // So are the displays; the camera is the rendering's.
  if (!m_sceneParts.Displays)
    m_sceneParts.Displays = services.Displays->CreateDisplays(m_context, *m_clientRealmState);
  if (!m_sceneParts.Camera)
    m_sceneParts.Camera = services.Rendering->CreateCamera(m_context, *m_clientRealmState);
  // The sound comes after the camera: its listener rides on the camera.
  m_realmSound = services.Sound->CreateSound(*this);
  Scene().CreateAdvisor(*m_clientRealmState);
  CreateSeasonLights();
}

void ClientRealm::CreateSeasonModelLoaders(SeasonType season) {
  IRealmDisplayFactory& displays = *RealmSceneServices::Get().Displays;
  const std::string quality = Client::QualityPostfixString();
  // The settings accessors return references to shared slots, so assigning replaces the loaders of
  // the previous season.
  StructureSettings() = displays.CreateSeasonModelLoader("Structures", season, quality);
  TownSettings() = displays.CreateSeasonModelLoader("Town", season, quality);
  PerimeterSettings() = displays.CreateSeasonModelLoader("Perimeters", season, quality);
}

bool ClientRealm::IsDrawn() const {
  // Without a renderer the realm counts as drawn once it exists: when no
  // rendering is installed at all, or once the rendering made none for the
  // first season.
  return m_clientRealmState &&
         (m_realmRenderer || m_noRenderer || !m_context.Services().Rendering.IsInstalled());
}

IRealmPanelManager* ClientRealm::PanelManager() const {
  // Answers null until both the state and the interface manager exist, which is stricter than
  // asking the scene services directly.
  if (!m_clientRealmState || !m_services->InterfaceManager()) return nullptr;
  return m_services->PanelManager();
}

void ClientRealm::SaveRealmCamera() {
  if (m_clientRealmState) m_clientRealmState->SaveRealmCamera();
}

// Tears down in dependency order, from the orders that still need the connection to the message
// layer itself, which goes last.
void ClientRealm::Destroy() {
  if (m_clientRealmState) {
    if (m_clientRealmState->HasActiveOpponentSearch) {
      // The flag is cleared before the cancel order is issued, so a repeated call finds no search
      // left to cancel.
      m_clientRealmState->HasActiveOpponentSearch = false;
      m_clientRealmState->IssueOrderDuelRequestCancel();
    }
    if (IRealmCamera* camera = m_sceneParts.Camera.get()) camera->Destroy();
  }
  if (engine::SceneObject* season = engine::find("Season")) engine::destroy(*season);
  ClearCrestFlagsTexture();
  if (m_realmRenderer) {
    m_realmRenderer->Destroy();
    m_realmRenderer.reset();
  }
  // The state holds pointers into the grid and the grid into the region
  // grid: the state goes before them.
  if (m_clientRealmState)
    if (IRealmInterfaceManager* interface = m_sceneParts.InterfaceManager.get()) interface->DestroySelectionHighlight();
  // The advisor goes while the state it refers to is still alive.
  DestroyAdvisor();
  m_clientRealmState.reset();
  m_clientHexGrid.reset();
  m_regionGrid.reset();
  // Follows the state, so that the parts are still there for anything the state asks of the scene
  // while it is being destroyed.
  DestroyParts();
  DestroySceneSettings();
  ClientComponent::Destroy();
}

namespace {
// Creates the node on first use and stores it in the handle passed by reference; later calls
// return the same object as long as the handle still finds it.
engine::SceneObject& GroupNode(engine::Handle<engine::SceneObject>& node, const char* name) {
  if (engine::SceneObject* existing = node.get()) return *existing;
  engine::SceneObject& made = engine::SceneObject::create(name);
  node = engine::Handle<engine::SceneObject>(&made);
  return made;
}
}  // namespace

engine::SceneObject& ClientRealm::MobilesGroupNode() { return GroupNode(m_mobilesGroupNode, "Mobiles"); }

engine::SceneObject& ClientRealm::EffectsGroupNode() { return GroupNode(m_effectsGroupNode, "Effects"); }

void ClientRealm::DestroyParts() {
  if (m_realmSound) {
    m_realmSound->Release();
    m_realmSound.reset();
  }
  // Destroy runs on both batches before their owners are reset; either may be null if rendering
  // made none.
  for (auto* batch : {m_clientSpritesPeople.get(), m_clientSpritesAnimals.get()})
    if (batch) batch->Destroy();
  m_clientSpritesPeople.reset();
  m_clientSpritesAnimals.reset();
  // The entries point into the batches just freed, so the map has to be emptied with them or the
  // next frame step would update freed memory.
  m_clientSpritesMap.clear();
  if (m_legalServiceChecker) m_legalServiceChecker->Destroy();
  m_legalServiceChecker.reset();
  m_finishedLegalServiceChecker.reset();
  // Assigning an empty set releases the remaining parts together.
  m_sceneParts = ClientRealmSceneParts{};
}

// ---- connection -----------------------------------------------------------------------

std::string ClientRealm::SanitiseDeviceName(std::string_view name) {
  // Keeps ASCII letters, digits, brackets, hyphen and space. Dropping ';' is essential because it
  // separates the fields of the connect line, and bytes of non-ASCII letters vanish too: "My_Tab;2
  // (A)" becomes "MyTab2 (A)".
  std::string out;
  for (char c : name) {
    const bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '(' ||
                      c == ')' || c == '-' || c == ' ';
    if (keep) out.push_back(c);
  }
  return out;
}

// Builds one line of nine fields separated by ';', starting with the order name. An empty result
// means that a field was refused and nothing may be sent.
std::string ClientRealm::ConnectLine() const {
  // A client without an id still connects, under this fixed word in the account field.
  const std::string account = MorbekID.empty() ? std::string("UNREGISTERED") : MorbekID;
  const std::string shopInfo = m_shop ? m_shop->ClientShopInfo() : std::string("None");
  // The account id comes from the server's GUID line and the shop
  // information from the platform: neither may split the line.
  for (const std::string* field : {&account, &shopInfo}) {
    if (std::optional<ClientNotice> problem = ClientRealmState::OrderTextProblem(*field)) {
      engine::log::warning("Connect not sent: {}", ClientNotices::Text(*problem, 0));
      return std::string();
    }
  }
  const TransactionAuthorizationType queued = Client::Instance().GetPendingQueuedAuthorizationMessage();
  std::string line(Name(VorudizovEdade::RealmClientOrderType::Connect));
  // Fields are recognised by position alone, so order and count are part of the message format;
  // the shop information stays in place as "None" when there is no shop.
  for (const std::string& field :
       {std::string(Name(Client::OSType)), std::string(Name(Client::ShopType)), shopInfo, std::string("0"),
        std::string(Name(queued)), account, Client::DeviceType(), SanitiseDeviceName(ClientDevice())}) {
    line += ';';
    line += field;
  }
  return line;
}

void ClientRealm::StartConnectToRealmServer() {
  // Any earlier connection to the address is closed first, even if the line then turns out empty
  // and no new one is started.
  ClientServices::Get().Transport->Disconnect(AckSendReceiveAddress);
  const std::string line = ConnectLine();
  if (!line.empty()) SendClientMessage(line);
}

int ClientRealm::SendClientMessage(VorudizovEdade::RealmClientOrderType type,
                                   AckSendReceive::SendCompleteCallback sendCompleteCallback) {
  return SendClientMessage(std::string(Name(type)), std::move(sendCompleteCallback));
}

bool ClientRealm::ConnectedToServer() const {
  return ClientServices::Get().Transport->IsConnected("https://" + AckSendReceiveAddress);
}

// ---- the frame --------------------------------------------------------------------------

void ClientRealm::TrySendConnectCompleted() {
  // Needs both the layout and the first state, in whichever order they arrive, and lets the rest
  // run once. It is called behind the IsDrawn gate, which guarantees the realm state used below.
  if (m_connectCompletedSent || !m_layoutRead || !m_firstStateRead) return;
  m_connectCompletedSent = true;
  if (m_realmMode == RealmModeType::Normal)
    m_context.Services().InstallAttribution->StartInstallAttribution();
  m_clientRealmState->SetInitialCamera();
  SendClientMessage(VorudizovEdade::RealmClientOrderType::ConnectCompleted);
  SendPushNotificationToken();
}

// Consumes the request and reports true when the scene is being left; the caller must then stop
// working on this frame.
bool ClientRealm::TrySwitchAfterReplies() {
  if (!m_gotoRealmAfterReplies) return false;
  m_gotoRealmAfterReplies = false;
  Client::Instance().GotoRealm();
  return true;
}

// The return value tells the frame step whether to go on. A result of 0 is success, and its return
// value is processed like a message from the realm server.
bool ClientRealm::HandleLoginResult(const LoginResult& result) {
  if (result.Result == 0) {
    ProcessServerMessage(result.ReturnValue);
    // Processing the message may have asked for a switch or destroyed this realm, and in both
    // cases the frame has to end here.
    return !TrySwitchAfterReplies() && !Destroyed;
  }
  // A failure during the tutorial or while refreshing the session leads back to the login; any
  // other shows the error panel and the frame continues.
  const bool tutorial = m_clientRealmState && m_clientRealmState->TutorialActive();
  if (tutorial || result.LastOperation == LoginOperationType::RefreshSession) {
    ReturnToLogin(result.ErrorMessage());
    return false;
  }
  TryShowErrorPanel(result.FirstError);
  return true;
}

// Works across several frames: the first shows the overlay, the following ones wait until it
// covers the scene, and then the scene is left. False lets the frame continue meanwhile, so the
// realm keeps running behind the overlay. Without an overlay it leaves at once.
bool ClientRealm::BattleOrReloadGate() {
  if (m_battlefieldToLoad == BattlefieldType::None && !ReloadRealm) return false;
  ILoadingPanel* overlay = LoadingPanel();
  if (overlay && overlay->IsHidden()) {
    overlay->Show(m_battleIsPVP ? LoadingPanelIcon::KiteShield : LoadingPanelIcon::RoundShield, true);
    return false;
  }
  if (overlay && !overlay->IsFullyVisible()) return false;
  SaveRealmCamera();
  // A reload takes precedence over a battle that is requested at the same time.
  if (ReloadRealm) {
    Client::Instance().GotoRealm();
  } else {
    // Summer stands in when there is no realm state to ask for the season.
    const SeasonType season = m_clientRealmState ? m_clientRealmState->Season : SeasonType::Summer;
    Client::Instance().GotoBattle(m_battlefieldToLoad, season);
  }
  return true;
}

// Follows the same show, wait and leave sequence as the battle gate. If both flags are set, the
// scene reload wins.
bool ClientRealm::SceneReloadOrLogoutGate() {
  if (!ReloadScene && !Logout) return false;
  ILoadingPanel* overlay = LoadingPanel();
  if (overlay && overlay->IsHidden()) {
    overlay->Show(LoadingPanelIcon::Banner, true);
    return false;
  }
  // Without an overlay there is nothing to wait for: the scene is left at once.
  if (overlay && !overlay->IsFullyVisible()) return false;
  SaveRealmCamera();
  if (ReloadScene) {
    Client::Instance().GotoRealm(engine::Scenes::active().name());
  } else {
    // The stored session is emptied and the account told of the logout before the login scene
    // takes over.
    ClientProfile::SetLastSession("");
    ClientServices::Get().Account->SetLoggedOutInRealm();
    ReturnToLogin("");
  }
  Logout = false;
  return true;
}

// The step order is part of the behaviour. Each early return marks a point where the scene is
// being left or the realm is not ready, so code placed after it cannot count on running in every
// frame.
void ClientRealm::FrameStepUpdate(float deltaRealtime, float addedTime) {
  RealmSceneServices& services = m_context.Services();
  // 1. The season's cross-dissolve and pending change.
  CrossDissolve(deltaRealtime);
  ChangeSeason();
  // 2. Unused assets: in the first frame, then every 900 s.
  m_time2UnloadUnusedAssets -= deltaRealtime;
  if (m_time2UnloadUnusedAssets < 0) {
    m_time2UnloadUnusedAssets = kUnloadUnusedAssetsInterval;
    services.Assets->UnloadUnusedAssets();
  }
  // 3. A finished login-server call.
  if (m_loginClient)
    if (std::optional<LoginResult> result = m_loginClient->Update())
      if (!HandleLoginResult(*result)) return;
  // 4. The shop.
  if (m_shop) m_shop->Update(deltaRealtime);
  // 5. A button click is activity: the keep-alive.
  if (UIButtonClick::WasAnyButtonClicked) {
    // Sent once per frame however many buttons were clicked, since clicks merely raise a shared
    // flag that is lowered right after.
    SendKeepalive();
    UIButtonClick::WasAnyButtonClicked = false;
  }
  // 6. The bare ping outside the message layer.
  if (ConnectedToServer()) KeepMobileConnectionsAlive();
  // 7. The connection check after regaining focus or a forgiven error.
  if (m_checkConnectionStatus) {
    // Cleared first so that one request causes one check, whatever its outcome.
    m_checkConnectionStatus = false;
    if (!ConnectedToServer()) {
      // The remaining connections are closed before the player is asked. If the panel cannot be
      // shown, the login is the way out and the frame ends.
      DisconnectAll();
      if (!TryShowDisconnectPanel()) {
        ReturnToLogin("");
        return;
      }
    }
  }
  // 8. The message layer and the message bars.
  if (!m_serverMessageError) ClientComponent::FrameStepUpdate(deltaRealtime, addedTime);
  // 9. The loading overlay.
  if (ILoadingPanel* overlay = LoadingPanel()) overlay->FramestepUpdate(deltaRealtime);
  // 10, 11. The gates that leave the scene behind the overlay.
  if (BattleOrReloadGate()) return;
  if (SceneReloadOrLogoutGate()) return;
  // 12. The reconnect: the login server refreshes the session; its answer
  // comes back through step 3.
  if (TryReconnectRealm) {
    // The flag drops after this single request, and the rest of the frame is skipped while the
    // refresh is under way.
    m_loginClient->RefreshSession(Client::ClientSettings()->SessionID);
    TryReconnectRealm = false;
    return;
  }
  // 13. The queued server replies.
  if (!m_serverMessageError) {
    ProcessServerMessages([this](const std::string& error) { OnProcessServerMessageError(error); });
    // An error raised during processing ends the frame behind the banner overlay. As long as it
    // stands, the message layer in step 8 and the replies in step 13 are skipped, while the
    // overlay and the gates keep running.
    if (m_serverMessageError) {
      if (ILoadingPanel* overlay = LoadingPanel()) overlay->Show(LoadingPanelIcon::Banner, false);
      return;
    }
    // A reply may have destroyed the realm or requested a switch, so the state must not be touched
    // after this point in that case.
    if (Destroyed || TrySwitchAfterReplies()) return;
  }
  // 14. Nothing more until the realm exists and is drawn.
  if (!IsDrawn()) return;
  // 15. The realm is known: tell the server once.
  TrySendConnectCompleted();
  // 16. The realm state.
  m_clientRealmState->FramestepUpdate(deltaRealtime, deltaRealtime, 0);
  // 17. The renderer, 18. the creature sprites, 19. the sound.
  if (m_realmRenderer) m_realmRenderer->FrameStep();
  // Runs after the state update, so the batches draw on positions from this frame instead of the
  // previous one.
  for (auto& [modelSet, batch] : m_clientSpritesMap) batch->Update();
  if (m_realmSound) m_realmSound->Update(deltaRealtime);
}

}  // namespace ZarizadirEzoder
