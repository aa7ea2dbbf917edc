/*
 * Runs the popup that celebrates an unlock, a reward, a rank or a purchase, as a state machine
 * driven by the frame step. SetupFrom or a Setup clears the panel and records the request,
 * Initialise picks the prize model and the first state, and PanelFrameStepUpdate animates until
 * OnConfirmClicked sends the orders and clears again. A pending level-up puts a stained glass
 * window in front, and the content's own state then waits in m_stateAfterGlass for a touch. Prize
 * models are cached between showings, so each showing must restore their pose and colours.
 */
#include "ui/realm/CelebrationPanel.h"

#include <cmath>
#include <exception>

#include "audio/SoundEngine.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "quests/client/ClientLordDetails.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "realm/client/ClientGatedContent.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/model/GatedContent.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizedText.h"
#include "tuning/GatedContentTypeInfo.h"
#include "ui/framework/ObzetHelpers.h"
#include "ui/framework/RenderTextureWidgets.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/ConstructionPanelUnlockAnimator.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/MasterHelpers.h"
#include "ui/realm/RealmPopupInitialisers.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using G = GatedContentType;

std::string Text(std::string_view key) {
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(key));
}

// Relies on the gift types standing together in the enum, from RegistrationGift to OutpostResults.
// A gift type added outside that span would take SetupFrom's default branch, and its gift record
// would not be read.
bool IsGift(CelebrationType type) {
  return static_cast<int32_t>(type) >= static_cast<int32_t>(CelebrationType::RegistrationGift) &&
         static_cast<int32_t>(type) <= static_cast<int32_t>(CelebrationType::OutpostResults);
}

// Both ends are included, and the test compares the enumerators' numbers. Reordering
// GatedContentType therefore changes which contents a range covers.
bool In(G content, G first, G last) {
  return static_cast<int32_t>(content) >= static_cast<int32_t>(first) &&
         static_cast<int32_t>(content) <= static_cast<int32_t>(last);
}

// The mesh renderers of the node and below it, inactive ones included.
std::vector<engine::MeshRenderer*> Renderers(engine::Transform* node) {
  // A null node gives an empty list, so callers can pass the result of a failed lookup straight
  // on.
  if (!node) return {};
  std::vector<engine::MeshRenderer*> out = node->scene_object()->find_components_below<engine::MeshRenderer>(true);
  // The node's own renderer goes to the front, so MaterialColour, which stops at the first
  // material it finds, reads the node before its children.
  if (auto* own = node->scene_object()->get_component<engine::MeshRenderer>()) out.insert(out.begin(), own);
  return out;
}

// Every material of the renderers at and below the node gets the colour.
void SetColourBelow(engine::Transform* node, const char* property, engine::Color colour) {
  for (engine::MeshRenderer* renderer : Renderers(node))
    for (engine::Material* material : renderer->materials())
      if (material) material->set_color(property, colour);
}

// The first non-null material decides the colour and the others are not looked at. White is the
// answer for a null node or one without materials.
engine::Color MaterialColour(engine::Transform* node, const char* property) {
  for (engine::MeshRenderer* renderer : Renderers(node))
    for (engine::Material* material : renderer->materials())
      if (material) return material->get_color(property);
  return engine::Color::white();
}

// A missing state counts as 0 open regions, which the map code treats like any number below 2:
// there is nothing to animate.
int32_t OpenRegions(const ::ZarizadirEzoder::ClientRealmState* state) {
  return state ? state->RegionGrid().OpenCount() : 0;
}

// Alpha is scaled along with the colour, so two colours scaled by k and 1 - k and then summed
// blend their transparency too.
engine::Color Scaled(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
engine::Color Sum(engine::Color a, engine::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }


// The number at the end of a content's name ("AxesCrest04" gives 4); -1 without one.
int32_t TrailingNumber(G content) {
  const std::string name(engine::EnumNames<G>::to_string(content));
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // Leaving here keeps an empty string away from std::stoi, which throws when there is nothing to
  // convert.
  if (digits == name.size()) return -1;
  // std::stoi reads base ten by default, so the leading zero of "04" does not matter.
  return std::stoi(name.substr(digits));
}

}  // namespace

// Looks up the button, the background and the glow by name. Any of them may be missing: the
// handles then stay empty, and each later use tests them.
CelebrationPanel::CelebrationPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::CelebrationPanel), m_buildingLayout(*this) {
  if (engine::ui::Button* confirm =
          InitialiseButton("Confirm", [this](engine::SceneObject&) { OnConfirmClicked(); }, nullptr, std::nullopt))
    m_button = engine::Handle<engine::Transform>(&confirm->scene_object()->transform());
  // The background is a button as well. Its click matters while the stained glass waits and is
  // ignored in the other states.
  InitialiseButton("CelebrationPanel", [this](engine::SceneObject&) { OnBackgroundClicked(); }, nullptr,
                   std::nullopt);
  if (engine::Transform* glow = Component("RE_celebration_glow")) {
    m_glow = engine::Handle<engine::Transform>(glow);
    // Recorded before the first showing, because Initialise shrinks the glow almost to nothing and
    // the Loop state needs this scale to open it again.
    m_glowScale = glow->local_scale();
  }
  m_stainedMaterial = engine::Resources::load<engine::Material>("Realm/CelebrationComponents/RE_honour_stained_glass_mat");
  CoverScreen();
}

// The item texture goes first: releasing it detaches it from widget and materials and needs
// m_textureManager, which is destroyed right after. The texture's callback also holds this panel's
// pointer, so it must not outlive the panel.
CelebrationPanel::~CelebrationPanel() {
  DestroyItemTexture();
  m_textureManager.Destroy();
  if (engine::SceneObject* building = m_sceneBuilding.get()) engine::destroy_now(building);
}

// ---- the models ----------------------------------------------------------------------------------

engine::SceneObject* CelebrationPanel::LoadAsset(const std::string& folder, const std::string& modelName,
                                                 engine::Transform* parent) {
  // The folder must bring its own slash: "Prizes/" with "RE_celebration_bag" loads
  // "Realm/CelebrationComponents/Prizes/RE_celebration_bag". An asset that is absent or has no
  // root gives null.
  const auto moldex = engine::Resources::load<engine::Prefab>("Realm/CelebrationComponents/" + folder + modelName);
  if (!moldex || !moldex->root()) return nullptr;
  engine::SceneObject* copy = engine::instantiate(*moldex, parent);
  // The copy carries the asset's name, because Component finds nodes by name and will return this
  // copy on the next request.
  copy->set_name(modelName);
  // Parenting would keep the template's pose in the world instead.
  copy->transform().set_local_position(moldex->root()->transform().local_position());
  copy->transform().set_local_scale(moldex->root()->transform().local_scale());
  return copy;
}

// The values are relative to the parent, so they stay right when the panel itself is moved or
// scaled.
CelebrationPanel::KeepLocation CelebrationPanel::LocationOf(const engine::Transform& transform) {
  return {transform.local_position(), transform.local_rotation(), transform.local_scale()};
}

void CelebrationPanel::Restore(engine::Transform& transform, const KeepLocation& location) {
  transform.set_local_position(location.m_position);
  transform.set_local_rotation(location.m_rotation);
  transform.set_local_scale(location.m_scale);
}

// Looks in the panel's own tree first, then treats the stained glass as a special case, and
// otherwise takes the name as a prize to load and cache. ShowComponent and HideComponent both come
// through here, so even hiding a name that is not in the tree tries to load it. Code that must not
// load anything should use Component.
engine::Transform* CelebrationPanel::GetCelebrationSceneComponent(const std::string& name) {
  if (engine::Transform* node = Component(name)) return node;
  if (name == "RE_honour_stained_glass") {
    if (!m_stained.get()) {
      engine::SceneObject* window = LoadAsset("", name, Component("CelebrationPanel"));
      if (!window) return nullptr;
      m_stained = engine::Handle<engine::Transform>(&window->transform());
      // Emptied before the panes are walked, so that entry i belongs to pane i. RestoreGlass
      // depends on that match.
      m_stainedLocation.clear();
      engine::Transform& glass = window->transform();
      for (int i = 0; i < glass.child_count(); ++i) {
        engine::Transform* pane = glass.get_child(i);
        // All panes share one material, so the single _GlowAmount written in the StainedWait state
        // lights the whole window.
        if (auto* renderer = pane->scene_object()->get_component<engine::MeshRenderer>(); renderer && m_stainedMaterial)
          renderer->set_shared_material(m_stainedMaterial);
        // Taken before any flight has moved the pane, so this is the designed place that later
        // showings go back to.
        m_stainedLocation.push_back(LocationOf(*pane));
      }
      m_stainedVel.reserve(m_stainedLocation.size());
    }
    return m_stained.get();
  }
  auto cached = m_cachedPrizeComponents.find(name);
  // A cached handle can come back empty once its object is gone, so an entry alone is not enough:
  // the prize is then loaded again and the entry replaced.
  if (cached == m_cachedPrizeComponents.end() || !cached->second.get()) {
    engine::SceneObject* prize = LoadAsset("Prizes/", name, Component("Prizes"));
    if (!prize) return nullptr;
    m_cachedPrizeComponents[name] = engine::Handle<engine::SceneObject>(prize);
    // Recorded straight after loading, before PlaceModels shifts the prize by a building's offset.
    m_modelsLocation[name] = LocationOf(prize->transform());
    return &prize->transform();
  }
  return &cached->second.get()->transform();
}

// m_prize keeps the requested name even when the model cannot be loaded, and
// ShowNumberWhereItBelongs compares that name. m_sceneModel is then empty, which is why its users
// test get().
engine::Transform* CelebrationPanel::UsePrize(const std::string& name) {
  m_prize = name;
  engine::Transform* prize = GetCelebrationSceneComponent(name);
  m_sceneModel = engine::Handle<engine::Transform>(prize);
  return prize;
}

int CelebrationPanel::ModelQueue() const {
  engine::Transform* prizes = Component("Prizes");
  auto* panel = prizes ? prizes->scene_object()->get_component<engine::ui::Panel>() : nullptr;
  // Falls back to 3000 when the prizes' panel is missing or its first queue is 0 or less.
  return panel && panel->first_queue() > 0 ? panel->first_queue() : 3000;
}

// The models draw in the queue the prizes' panel keeps free: over the
// shade and the glow, under the frames' pictures, the numbers and the texts.
void CelebrationPanel::DrawModelsInTheirQueue() {
  const int queue = ModelQueue();
  // Compared before writing, because this runs in every frame step and the queue rarely changes.
  // The panes share this material, so one write covers the window.
  if (m_stainedMaterial && m_stainedMaterial->render_queue != queue) m_stainedMaterial->render_queue = queue;
  auto place = [queue](engine::Transform* node) {
    for (engine::MeshRenderer* renderer : Renderers(node))
      for (engine::Material* material : renderer->materials())
        if (material && material->render_queue != queue) material->render_queue = queue;
  };
  // A building model is a child of its backdrop, and the backdrop is the scene model, so this
  // covers the building too.
  if (engine::Transform* prize = m_sceneModel.get()) place(prize);
}

// The shade and the background that takes touches reach past every edge of
// the screen, whatever its shape.
void CelebrationPanel::CoverScreen() {
  const float scale = VistraHelpers::UIScale();
  // The scale is a divisor below, so a scale of zero has to leave first.
  if (scale <= 0) return;
  // Rounded up, with 4 units to spare. A screen 1000 pixels wide at scale 1.5 gives 666.7, then
  // 667, then 671, which is 2 units past each edge of a centred widget.
  const int width = static_cast<int>(std::ceil(static_cast<float>(engine::Screen::width()) / scale)) + 4;
  const int height = static_cast<int>(std::ceil(static_cast<float>(engine::Screen::height()) / scale)) + 4;
  for (const char* name : {"Shade", "CelebrationPanel"}) {
    engine::Transform* node = Component(name);
    auto* widget = node ? node->scene_object()->get_component<engine::ui::Widget>() : nullptr;
    // Runs each frame step, so a widget that already has the right size is left alone. A change of
    // the screen's size is picked up at the next step.
    if (!widget || (widget->width() == width && widget->height() == height)) continue;
    widget->set_dimensions(width, height);
    // The collider follows the widget, so touches are taken over the same area that is drawn; its
    // depth is kept.
    if (auto* box = node->scene_object()->get_component<engine::BoxCollider>())
      box->size = {static_cast<float>(width), static_cast<float>(height), box->size.z};
  }
}

void CelebrationPanel::DestroyItemTexture() {
  // Makes a second call harmless: confirming, ResetContent and the destructor can each come here
  // for the same texture.
  if (!m_dynamicTexture) return;
  for (const char* name : {"backframeTexture"})
    if (engine::Transform* node = Component(name))
      RenderTextureWidgets::Clear(node->scene_object()->get_component<engine::ui::TextureWidget>());
  // The crest texture sits in the cached shield's materials, and the shield stays loaded after the
  // popup closes. Its reference has to go before the texture is destroyed, or the material would
  // keep pointing at it.
  for (const auto& [name, prize] : m_cachedPrizeComponents)
    if (name == "RE_celebration_shield" && prize.get())
      for (engine::MeshRenderer* renderer : Renderers(&prize.get()->transform()))
        for (engine::Material* material : renderer->materials())
          if (material) material->set_texture("_ShieldDiffuseTex", nullptr);
  m_textureManager.DestroyTexture(m_dynamicTexture);
  m_dynamicTexture = nullptr;
}

// True while an options panel is open. The cast gives null for a manager of another kind, and the
// answer is then false.
bool CelebrationPanel::HideOptionsPanel() const {
  const auto* manager = dynamic_cast<const GamePanelManager*>(&PanelManager());
  return manager && manager->ActiveOptionsPanel() != nullptr;
}

// Turns an initialiser into a showing. A master's demand may arrive as its own record type,
// anything else must be a CelebrationPanelInitialiser, and an initialiser of another type is
// declined.
bool CelebrationPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  // The interface manager's queue of fulfilled master demands hands its own record.
  if (const auto* master = dynamic_cast<const MastersCompleteInitialiser*>(&initialiser)) {
    Setup(master->Master);
    return GamePanelInitialiser::DoShow;
  }
  const auto* request = dynamic_cast<const CelebrationPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  const G content = request->m_unlockedContent;
  // These contents have no celebration: their reward is accepted at once and no popup opens. The
  // test stands before ResetContent, so a declined request leaves the panel's content as it was.
  if (content == G::KingsPath || content == G::RateUs || GatedContentTypeInfo::IsRenown(content)) {
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueUnlockRewardsAcceptedOrder(content);
    return GamePanelInitialiser::DontShow;
  }
  // Has to come before the request is recorded, since it empties the quest rewards, the amounts
  // and the purchase type that the switch below fills in.
  ResetContent();
  m_celebrationType = request->m_celebrationType;
  // Count stands for no gated content. OnConfirmClicked tests for it before it sends an accepted
  // order.
  m_contentType = G::Count;
  m_cellPickup = nullptr;
  m_goldOrHonourAmount = 0;
  switch (m_celebrationType) {
    case CelebrationType::Gated:
      m_contentType = content;
      break;
    case CelebrationType::QuestReward:
      m_questRewards = request->m_questRewards;
      m_questNameLabel = request->m_textOrQuestNameLabel;
      break;
    case CelebrationType::MasterComplete:
      // This Setup resets, writes its texts and calls Initialise itself, hence the return before
      // the shared Initialise at the end.
      Setup(request->m_masterType);
      return GamePanelInitialiser::DoShow;
    case CelebrationType::GoldPurchased:
      m_goldOrHonourAmount = request->m_goldAmount;
      m_purchaseType = request->m_purchaseType;
      break;
    default:
      // A gift's Setup leaves the state at Init, so its Initialise runs in the first frame step
      // instead of here.
      if (IsGift(m_celebrationType)) {
        if (request->m_gift) Setup(m_celebrationType, *request->m_gift);
        return GamePanelInitialiser::DoShow;
      }
      // Reached by the daily rewards and the duel rank. The pickup is kept so that
      // OnConfirmClicked can remove it from the map.
      m_cellPickup = request->m_cellPickup;
      m_goldOrHonourAmount = request->m_goldAmount;
      break;
  }
  Initialise();
  return GamePanelInitialiser::DoShow;
}

void CelebrationPanel::Setup(CelebrationType type, const ::Gift& gift) {
  // Initialised at the popup's first frame step.
  ResetContent();
  m_celebrationType = type;
  m_contentType = G::Count;
  m_gifterName = gift.GifterName;
  m_gifterValue = gift.GifterValue;
  m_giftElements.clear();
  // The elements are copied, so the gift may go away after this call. A null element is kept as an
  // empty optional rather than dropped, because VoucherStep matches element i with line i.
  if (gift.Elements)
    for (const auto& element : *gift.Elements)
      m_giftElements.push_back(element ? std::optional<::Gift::GiftElement>(*element) : std::nullopt);
  m_animState = State::Init;
}

// Besides filling the popup, this tells the realm that the completed master has been offered; the
// matching accepted order follows on confirm.
void CelebrationPanel::Setup(::MasterType master) {
  ResetContent();
  m_contentType = G::Count;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state) state->IssueCompleteMasterOfferedOrder(master);
  // The texts are written here because a master's demand goes to the Loop state directly and so
  // passes by LoopInit, where TextSetup would run.
  SetText("PanelTitle", Text("Masters_Title_DemandFulfilled"));
  SetText("ContentTitle", MasterHelpers::GetMasterNameString(master));
  // The demand the master set, ticked off.
  const BattleSystemSetup::MasterDetails* details = state ? state->MasterTypeDetails(master) : nullptr;
  SetDescriptionText("<Tick> " + (details ? MasterHelpers::GetDemandsDescription(*details) : std::string()));
  ShowComponent("ContentTitleBackground");
  // Set after ResetContent and before Initialise: ContentStep chooses the prize by
  // m_celebrationType, and OnConfirmClicked needs the master for its accepted order.
  m_displayedMasterType = master;
  m_celebrationType = CelebrationType::MasterComplete;
  Initialise();
}

// ---- components ------------------------------------------------------------------------------------

engine::Transform* CelebrationPanel::Component(const std::string& name) const {
  // The root's own name is compared before the search below it, so a lookup can return the root
  // itself. Inactive nodes are found as well, which hidden prizes rely on.
  engine::Transform* root = Transform();
  if (!root) return nullptr;
  if (root->scene_object()->name() == name) return root;
  return TransformHelpers::FindIncludingInactive(root, name);
}

// Besides switching the node on, this records the name in m_wouldShowComponents. The record
// outlasts the moment: while the glass waits, the frame step switches "Reward" off, and the record
// tells it to switch it on again afterwards.
engine::Transform* CelebrationPanel::ShowComponent(const std::string& name) {
  engine::Transform* node = GetCelebrationSceneComponent(name);
  if (!node) return nullptr;
  if (!node->scene_object()->self_active()) node->scene_object()->set_active(true);
  m_wouldShowComponents.insert(name);
  return node;
}

// Hiding takes the name out of m_wouldShowComponents too. Switching a node off directly would
// leave the wish in place, and for "Reward" the frame step would show it again.
engine::Transform* CelebrationPanel::HideComponent(const std::string& name) {
  engine::Transform* node = GetCelebrationSceneComponent(name);
  if (!node) return nullptr;
  if (node->scene_object()->self_active()) node->scene_object()->set_active(false);
  m_wouldShowComponents.erase(name);
  return node;
}

// Looks at the node's own switch, so a node under an inactive parent still counts as shown. It
// goes through Component and therefore loads nothing.
bool CelebrationPanel::Shows(const std::string& name) const {
  engine::Transform* node = Component(name);
  return node && node->scene_object()->self_active();
}

// A missing node or label gives the same empty string as a label without text.
std::string CelebrationPanel::TextOf(const std::string& name) const {
  engine::Transform* node = Component(name);
  auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
  return label ? label->text : std::string();
}

// A node that is missing or has no label is passed over silently, so a layout without one of the
// texts still works.
void CelebrationPanel::SetText(const std::string& node, const std::string& text) {
  if (engine::Transform* found = Component(node))
    if (auto* label = found->scene_object()->get_component<engine::ui::Label>()) label->set_localised_text(text);
}

void CelebrationPanel::SetDescriptionText(const std::string& text) { SetText("Description", text); }

void CelebrationPanel::SetStainedNumbers(int32_t number) {
  // Two digits at most: a larger number shows its last two.
  m_stainedNumber = number;
  // 42 shows as 42, 125 as 25 and 100 as 0. m_stainedNumber keeps the full value, which
  // UpdateDuelRank compares with the rank.
  const int32_t shown = number > 99 ? number % 100 : number;
  SetText("StainedNumber", std::to_string(shown));
}

// Each look clears the other look's title, which would overlap its own.
void CelebrationPanel::NormalTitleLook() {
  SetText("ContentTitleLevelUp", "");
  HideComponent("ContentTitleBackgroundLevelUp");
  ShowComponent("ContentTitleBackground");
}

// Used by the level-up window, the region map and the duel rank. It empties ContentTitle, so text
// for that label does not survive a switch to this look.
void CelebrationPanel::LevelUpTitleLook() {
  SetText("ContentTitle", "");
  HideComponent("ContentTitleBackground");
  ShowComponent("ContentTitleBackgroundLevelUp");
}

// The single reward line and the starter pack's two amounts replace each other, so showing one
// hides the other.
void CelebrationPanel::ShowRewardLine(const std::string& icon, int32_t amount) {
  ShowComponent("Reward");
  HideComponent("StarterPackRewards");
  if (engine::Transform* node = Component("SpriteResource"))
    if (auto* sprite = node->scene_object()->get_component<engine::ui::Sprite>()) sprite->set_sprite_name(icon);
  SetText("RewardAmount", std::to_string(amount));
}

// ---- the popup's preparation --------------------------------------------------------------------------

// The panel is reused for every celebration: everything one of them may
// have written or shown goes back to the empty look, so that the next one
// shows nothing of it (a duel rank's number in a building's prize area, a
// quest's reward line under a gift).
void CelebrationPanel::ResetContent() {
  for (const char* label : {"PanelTitle", "ContentTitle", "ContentTitleLevelUp", "Description", "DescriptionPVP",
                            "RewardAmount", "GoldAmount", "SilverAmount", "AdvisorDuration"})
    SetText(label, "");
  // A negative number means that there is none: ShowNumberWhereItBelongs keeps the digits hidden
  // until a step sets 0 or more.
  m_stainedNumber = -1;
  SetText("StainedNumber", "");
  for (const char* group : {"BulletPoints", "Reward", "StarterPackRewards", "VoucherRewards",
                            "RE_honour_stained_glass"})
    HideComponent(group);
  // The nodes are named BulletPoint1 to BulletPoint5, the same five that GatedTextSetup fills.
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "BulletPoint" + std::to_string(i);
    SetText(name, "");
    HideComponent(name);
  }
  // Each line is emptied and switched off; VoucherStep switches on as many as the gift needs.
  if (engine::Transform* grid = Component("VoucherRewards"))
    for (int i = 0; i < grid->child_count(); ++i) {
      engine::Transform* line = grid->get_child(i);
      if (engine::Transform* value = TransformHelpers::FindIncludingInactive(line, "Value"))
        if (auto* label = value->scene_object()->get_component<engine::ui::Label>()) label->set_localised_text("");
      line->scene_object()->set_active(false);
    }
  HidePrizes();
  NormalTitleLook();
  if (engine::Transform* desc = Component("Desc")) desc->set_local_position({0, 0, 0});
  // The layout is cleared while the building still exists, and the building is destroyed after
  // that. OnConfirmClicked keeps the same order.
  if (engine::SceneObject* building = m_sceneBuilding.get()) {
    m_buildingLayout.Clear();
    engine::destroy_now(building);
  }
  m_sceneBuilding = {};
  m_buildingScene = {};
  m_sceneModel = {};
  // Released before m_itemAttributes is emptied below, because the texture's callback reads that
  // list whenever it draws.
  DestroyItemTexture();
  m_prize.clear();
  m_backdropName.clear();
  m_itemAttributes.clear();
  m_questRewards.reset();
  m_questNameLabel.clear();
  m_gifterName.reset();
  m_gifterValue = 0;
  m_giftElements.clear();
  m_goldOrHonourAmount = 0;
  m_purchaseType = 0;
  m_hasRotation = true;
}

void CelebrationPanel::HidePrizes() {
  engine::Transform* prizes = Component("Prizes");
  if (!prizes) return;
  // The names are collected first and then hidden through HideComponent, so each prize also leaves
  // m_wouldShowComponents.
  std::vector<std::string> names;
  for (int i = 0; i < prizes->child_count(); ++i) names.push_back(prizes->get_child(i)->scene_object()->name());
  for (const std::string& name : names) HideComponent(name);
}

// Starts a showing from the recorded request. The order matters: defaults first, then the level-up
// decision, then ContentStep, which may replace either, and last the placing of whatever
// ContentStep chose.
void CelebrationPanel::Initialise() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // During the tutorial the moment of showing is kept, so that the frame step can touch the glass
  // by itself once the game time is 2 further on.
  if (state && state->TutorialActive()) {
    m_timeShown = state->GameTime();
    m_tutorialAutoClicked = false;
  }
  if (engine::Transform* desc = Component("Desc")) desc->set_local_position({0, 0, 0});
  HideComponent("BulletPoints");
  HideComponent("VoucherRewards");
  HideComponent("Reward");
  HideComponent("StarterPackRewards");
  HidePrizes();
  SetText("DescriptionPVP", "");
  m_hasRotation = true;
  m_prize.clear();
  m_backdropName.clear();
  m_itemAttributes.clear();
  const bool regionUnlock = In(m_contentType, G::RegionUnlock2, G::RegionUnlock6);
  m_showLevelUp = false;
  // A region unlock does not take the level-up window, because SetupRegionMap sets m_animState
  // directly and would overwrite StainedWait. ShowLevelUpPending stays set in that case, so a
  // later popup can still show the rise.
  const bool levelUp = !regionUnlock && state && state->ShowLevelUpPending;
  // The description comes in with the glass's flight.
  if (engine::Transform* desc = Component("Desc"))
    if (auto* block = desc->scene_object()->get_component<engine::ui::Panel>()) block->set_alpha(levelUp ? 0.0f : 1.0f);
  if (levelUp) {
    m_showLevelUp = true;
    // Has to be set before ContentStep runs: CELEBRATION_DIRECT_STATE looks at it to decide
    // whether the content's state starts now or waits behind the glass.
    m_animState = State::StainedWait;
    ShowComponent("RE_honour_stained_glass");
    SetText("PanelTitle", Text("Honour_Title"));
    LevelUpTitleLook();
    SetText("ContentTitleLevelUp", Text("Honour_Description"));
    SetDescriptionText("");
    if (const ::ClientLordDetails* lord = state->LordDetails()) {
      // The rise is shown once: the level seen is the level now.
      const_cast<::ClientLordDetails*>(lord)->SetLastLevel(lord->Level());
      SetStainedNumbers(lord->Level());
    }
    // While the window is up the popup cannot be confirmed. The button comes back in
    // OnBackgroundClicked or in LoopInit, depending on the state that follows.
    if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(false);
  } else {
    HideComponent("RE_honour_stained_glass");
    if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(true);
    m_animState = State::LoopInit;
  }
  // The default for contents that need TextSetup. It is set before ContentStep, which replaces it
  // for quests, duel ranks and masters.
  m_stateAfterGlass = State::LoopInit;
  // Offset and scale go back to neutral before ContentStep, since the castle and the cathedral set
  // values of their own there and the other buildings rely on 0 and 1.
  m_buildingOffset = {0, 0, 0};
  m_buildingScale = 1;
  m_sceneModel = {};
  m_buildingScene = {};
  ContentStep();
  m_stainedRadius = 0;
  m_time = 0;
  // Comes after ContentStep, which has by now chosen the prize, the building and the building's
  // offset.
  PlaceModels();
  // Collapsed until the popup's loop opens it.
  if (engine::Transform* glow = m_glow.get()) glow->set_local_scale({0.0001f, 0.0001f, 0.0001f});
  RestoreGlass();
  ShowNumberWhereItBelongs();
  CoverScreen();
  DrawModelsInTheirQueue();
}

// The building stands in its backdrop at the content's offset and scale;
// the prize goes back to its designed location, whatever the last swing
// left behind.
void CelebrationPanel::PlaceModels() {
  // Either part may be missing: a harbour has a backdrop without a separate building, and most
  // prizes have no building at all.
  engine::Transform* prize = m_sceneModel.get();
  if (engine::SceneObject* building = m_sceneBuilding.get()) {
    UIBuildingLayout::RemoveSmoke(&building->transform());
    ObzetHelpers::SetLayerRecursively(*building, UIManager::UIBaseLayer());
    // Drawn as the prizes are: with the popup's own light, whatever light
    // the realm's season has.
    UIBuildingLayout::DrawAsPrize(&building->transform());
    // The building becomes a child of the backdrop, so it swings with it and is shown and hidden
    // with it.
    building->transform().set_parent(prize, false);
    building->transform().set_local_position(m_buildingOffset);
    building->transform().set_local_euler_angles({0, 0, 0});
    // The floor keeps a scale of 0 or less from flattening the model to nothing or turning it
    // inside out.
    const float scale = std::max(m_buildingScale, 0.0001f);
    building->transform().set_local_scale({scale, scale, scale});
  }
  if (!prize) return;
  ShowComponent(prize->scene_object()->name());
  if (auto location = m_modelsLocation.find(prize->scene_object()->name()); location != m_modelsLocation.end()) {
    const KeepLocation& designed = location->second;
    // The backdrop moves against the building's offset. For the castle the building is set 2.5 up
    // inside the backdrop, and the backdrop's own height is lowered by 2.5 from its designed
    // place.
    prize->set_local_position({designed.m_position.x - m_buildingOffset.x, designed.m_position.y - m_buildingOffset.y,
                               designed.m_position.z - m_buildingOffset.z});
    // Scale and angles are kept as the rest pose. The loop states write them back in their frame
    // steps, so an animation starts from the design and not from the previous frame.
    m_modelScale = designed.m_scale;
    m_modelEuler = designed.m_rotation.euler_angles();
  }
  prize->set_local_scale(m_modelScale);
  prize->set_local_rotation(engine::Quaternion::euler(m_modelEuler));
}

// Every glass piece goes back to its designed place, with a new spin for
// its flight.
void CelebrationPanel::RestoreGlass() {
  engine::Transform* glass = m_stained.get();
  if (!glass) return;
  m_stainedVel.clear();
  // Bounded by both the panes and the recorded places, so a pane without a recorded place is left
  // alone.
  for (int i = 0; i < glass->child_count() && static_cast<std::size_t>(i) < m_stainedLocation.size(); ++i) {
    Restore(*glass->get_child(i), m_stainedLocation[static_cast<std::size_t>(i)]);
    const float x = engine::Random::range(-1.0f, 1.0f);
    // The turn about y has a strength of 2 to 5 and a random direction, while x and z stay within
    // 1. Every pane therefore spins visibly, mostly about its upright axis.
    const float y = engine::Random::range(2.0f, 5.0f);
    const float z = engine::Random::range(-1.0f, 1.0f);
    const float sign = engine::Random::range(0, 2) == 0 ? 1.0f : -1.0f;
    m_stainedVel.push_back({x, y * sign, z});
  }
}

// The level-up flight: the panes within the growing radius whose faces
// still look at the viewer spin, grow and move outwards.
void CelebrationPanel::FlyGlass(float deltaTime) {
  engine::Transform* glass = m_stained.get();
  if (!glass) return;
  // Without settings the flight runs at a speed of 6.
  const ClientCelebrationSetup* setup = ClientRealm::CelebrationSettings().get();
  const float velocity = setup ? setup->StaindglassVel : 6.0f;
  // The radius starts at 0 in Initialise and grows with time, so the window breaks from the middle
  // outwards. At speed 6 it reaches 3 after half a second, and panes nearer than 3 to the centre
  // have started.
  m_stainedRadius += velocity * deltaTime;
  for (int i = 0; i < glass->child_count() && static_cast<std::size_t>(i) < m_stainedVel.size(); ++i) {
    engine::Transform* pane = glass->get_child(i);
    if (pane->local_position().magnitude() >= m_stainedRadius) continue;
    // A pane that has turned its face past the window's plane stops.
    const engine::Vector3 facing = pane->local_to_world().multiply_vector({0, 0, 1});
    if (dot(facing, {0, 0, -1}) <= 0) continue;
    // A step of 0.02 seconds at speed 6 gives a factor of 1.44, so a pane with a y spin of 5 turns
    // by 7.2 degrees.
    const engine::Vector3 spin = m_stainedVel[static_cast<std::size_t>(i)] * (deltaTime * 12 * velocity);
    pane->set_local_euler_angles(pane->local_euler_angles() + spin);
    // At speed 6 each call makes the pane 3 percent larger, and the next line moves it 4.5 percent
    // further from the centre. A pane exactly in the centre turns and grows but stays there.
    pane->set_local_scale(pane->local_scale() * (1 + 0.005f * velocity));
    pane->set_local_position(pane->local_position() * (1 + 0.0075f * velocity));
  }
}

// The digits belong to the level-up window and to the duel rank's prize:
// they go with the window when it shatters, and no other prize shows them.
void CelebrationPanel::ShowNumberWhereItBelongs() {
  if (engine::Transform* number = Component("StainedNumber")) {
    const bool shown = m_stainedNumber >= 0 && (m_animState == State::StainedWait || m_prize == "RE_pvp_rank");
    if (number->scene_object()->self_active() != shown) number->scene_object()->set_active(shown);
  }
}

// Null when the gift has no elements or its first one is empty. The pointer leads into
// m_giftElements, so it must not be kept past the next Setup or reset.
const ::Gift::GiftElement* CelebrationPanel::FirstElement() const {
  return !m_giftElements.empty() && m_giftElements.front() ? &*m_giftElements.front() : nullptr;
}

// The text gets three values in a fixed order: the gifter's name, the gifter's value and the first
// element's value. A missing name becomes an empty string and a missing element 0.
std::string CelebrationPanel::GiftText(const std::string& key) const {
  const ::Gift::GiftElement* first = FirstElement();
  return FormatLocalizedText(Text(key), m_gifterName.value_or(""), m_gifterValue, first ? first->Value : 0);
}

// A content step that sets a state of its own skips the text setup; with
// the level-up window in front, the window leads to that state when it
// shatters, and the shatter shows the confirm button.
#define CELEBRATION_DIRECT_STATE(s)                               \
  do {                                                            \
    if (m_animState == State::StainedWait)                        \
      m_stateAfterGlass = (s);                                    \
    else                                                          \
      m_animState = (s);                                          \
  } while (false)

// Chooses the prize and reward line for the celebration type. Types that go through
// CELEBRATION_DIRECT_STATE pass by LoopInit and with it TextSetup, so their titles must be written
// by their own step or Setup.
void CelebrationPanel::ContentStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  switch (m_celebrationType) {
    case CelebrationType::Gated:
      GatedContentStep();
      break;
    case CelebrationType::RewardDailyGold:
    case CelebrationType::RewardDailyHonour:
    case CelebrationType::RewardDailySkilledWorker:
    case CelebrationType::RewardDailySilver: {
      static constexpr const char* kIcons[] = {"RE_resource_gold", "RE_resource_honour", "RE_icon_worker_skilled",
                                               "RE_resource_silver"};
      // The daily types must have the values 1 to 4 in the order of kIcons: RewardDailyGold, with
      // value 1, reads entry 0. TextSetup uses the same arithmetic for its two tables.
      const int32_t index = static_cast<int32_t>(m_celebrationType) - 1;
      ShowRewardLine(kIcons[index], m_goldOrHonourAmount);
      UsePrize("RE_celebration_chest_closed");
      break;
    }
    case CelebrationType::QuestReward:
      QuestRewardStep();
      CELEBRATION_DIRECT_STATE(State::Loop);
      break;
    case CelebrationType::PVP:
      DuelRankStep();
      CELEBRATION_DIRECT_STATE(State::LoopPVP);
      break;
    case CelebrationType::MasterComplete:
      UsePrize("RE_celebration_banner");
      HideComponent("ContentTitleBackgroundLevelUp");
      // The demand's text sits 50 lower than other descriptions. Initialise and ResetContent put
      // it back to zero for the next celebration.
      if (engine::Transform* desc = Component("Desc")) desc->set_local_position({0, -50, 0});
      CELEBRATION_DIRECT_STATE(State::Loop);
      break;
    case CelebrationType::GoldPurchased:
      PurchaseStep();
      break;
    case CelebrationType::VoucherGift:
      VoucherStep();
      break;
    case CelebrationType::ZEVAGift: {
      const ::Gift::GiftElement* first = FirstElement();
      int32_t gold = 0;
      const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
      // The element's value is a place counted from 1, while the reward is asked for from 0: place
      // 1 asks for entry 0. Missing settings or another element type leave the amount at 0.
      if (first && setup &&
          (first->Type == GiftElementType::ZEVADuelPrize || first->Type == GiftElementType::ZEVAPledgePrize))
        gold = setup->ZEVAPositionGoldReward(first->Value - 1);
      ShowRewardLine("RE_resource_gold", gold);
      UsePrize("RE_celebration_coins_stack");
      break;
    }
    case CelebrationType::OutpostResults: {
      const ::Gift::GiftElement* first = FirstElement();
      const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
      // OutpostShare turns the element's value into the player's part by the place the element's
      // type stands for, and gives 0 without settings.
      ShowRewardLine("RE_resource_gold", first ? OutpostShare(setup ? setup->OutpostSettings.get() : nullptr,
                                                              first->Type, first->Value)
                                               : 0);
      UsePrize("RE_celebration_coins_stack");
      break;
    }
    default: {  // the gold gifts
      // For these gifts the first element's value is the amount itself, and a gift without one
      // shows 0.
      const ::Gift::GiftElement* first = FirstElement();
      ShowRewardLine("RE_resource_gold", first ? first->Value : 0);
      UsePrize("RE_celebration_coins_stack");
      break;
    }
  }
}

#undef CELEBRATION_DIRECT_STATE

// The building's backdrop becomes the prize, with the building model (none
// for a harbour, whose backdrop holds it) standing in it.
void CelebrationPanel::UseBuildingBackdrop(::GridCellType type, int tier, bool cathedral) {
  engine::SceneObject* model = nullptr;
  // Passes the model by reference: the layout returns the backdrop's name and fills in the
  // building, which stays null when the backdrop already contains it.
  m_backdropName = m_buildingLayout.CreateBuildingScene(type, tier, cathedral, model);
  m_sceneBuilding = engine::Handle<engine::SceneObject>(model);
  // The backdrop goes through the prize cache like any other prize, whereas the building model is
  // made anew for each showing and destroyed with it.
  engine::Transform* backdrop = UsePrize(m_backdropName);
  m_buildingScene = engine::Handle<engine::Transform>(backdrop);
  if (backdrop) m_buildingLayout.ProcessBuildingScene(backdrop, model ? &model->transform() : nullptr);
}

void CelebrationPanel::GatedContentStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientGatedContent* gates = state ? state->ClientGatedContentRecord() : nullptr;
  if (state) {
    // Masters as a whole are reported through the first master's unlock. OnConfirmClicked makes
    // the same choice for the accepted order, so offer and acceptance name the same content.
    state->IssueUnlockRewardsOfferedOrder(m_contentType == G::Masters && gates ? gates->FirstMasterUnlock()
                                                                                 : m_contentType);
    if (gates) gates->RemoveLastUnlocked(m_contentType);
  }
  const G c = m_contentType;
  const int32_t index = static_cast<int32_t>(c);
  // The first branch that matches wins, and several test ranges of the enum. A new content has to
  // be placed with these ranges in mind, or it takes the prize of its neighbours.
  if (In(c, G::Slums, G::VikingBarracks)) {
    UseBuildingBackdrop(VorudizovEdade::GatedContent::ContentTypeToCell(c), 0, false);
  } else if (In(c, G::Missions, G::VikingOutpost)) {
    UsePrize("RE_celebration_backframe");
    HideComponent("backframeTexture");
    // The optional can be dereferenced because GetContentImageSpriteNames has a branch for the
    // same range, Missions to VikingOutpost.
    if (engine::Transform* picture = ShowComponent("backframeSprite"))
      if (auto* sprite = picture->scene_object()->get_component<engine::ui::Sprite>())
        sprite->set_sprite_name(GetContentImageSpriteNames(c)->front());
    // A framed picture stays still; the swing is for solid models.
    m_hasRotation = false;
  } else if (In(c, G::RegionUnlock2, G::RegionUnlock6)) {
    SetupRegionMap();
  } else if (c == G::Castle) {
    // Offset and scale are only recorded here. PlaceModels applies them once the backdrop and the
    // building exist.
    m_buildingOffset = {0, 2.5f, 0};
    m_buildingScale = 0.65f;
    UseBuildingBackdrop(::GridCellType::Base, 0, false);
  } else if (In(c, G::ArmySlot6, G::ArmySlot9)) {
    // Turns the content back into a slot number: two contents past ArmySlot6 gives slot 8.
    SetArmySlotMode(6 + index - static_cast<int32_t>(G::ArmySlot6));
  } else if (auto portrait = PortraitItemAttributes(c, ClientRealm::AvatarPortraitConfig())) {
    ShowPortraitItem(std::move(*portrait));
  } else if (c == G::CrestColor04 || c == G::CrestColor07 || c == G::CrestColor08) {
    // The names count colours from 1 and the crest values from 0, so CrestColor04 gives colour 3.
    // The emblem is passed as -1.
    ShowCrestItem(-1, TrailingNumber(c) - 1);
  } else if (In(c, static_cast<G>(34), static_cast<G>(41)) || In(c, static_cast<G>(61), static_cast<G>(89))) {
    // Emblems follow the same rule: a name ending in 04 gives emblem 3, shown with colour 0.
    ShowCrestItem(TrailingNumber(c) - 1, 0);
  } else if (c == G::CrestSetup) {
    const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
    const auto* mission = setup ? setup->GetMission("FTUEPlayerArmy") : nullptr;
    std::vector<int32_t> crest;
    if (mission && mission->CrestConfig && mission->CrestConfig->AttributeValues)
      crest = *mission->CrestConfig->AttributeValues;
    // With a whole crest given, the emblem and colour arguments are ignored. If the mission or its
    // crest is missing, the list handed over is empty.
    ShowCrestItem(-1, 0, &crest);
  } else if (c == G::GoldReward) {
    UsePrize("RE_celebration_coins_stack");
  } else if (c == G::Cathedral) {
    // The cathedral has no cell type of its own here: it is a church with the cathedral flag set.
    m_buildingScale = 0.65f;
    UseBuildingBackdrop(::GridCellType::Church, 0, true);
  } else if (c == G::Masters) {
    UsePrize("RE_celebration_banner");
  } else if (In(c, G::MasterOverseer, G::MasterShepherd)) {
    UsePrize("RE_celebration_masterframe");
    // The picture's name can be taken without a test, since GetContentImageSpriteNames answers for
    // this same range of masters.
    if (engine::Transform* picture = Component("masterframeSprite"))
      if (auto* sprite = picture->scene_object()->get_component<engine::ui::Sprite>())
        sprite->set_sprite_name(GetContentImageSpriteNames(c)->front());
    m_hasRotation = false;
  } else if (c == G::Crafting) {
    UsePrize("RE_celebration_crafting");
  } else if (c == G::Tracking) {
    UsePrize("RE_celebration_bow_and_arrow");
  }
}

// ---- the items, the army slots and the region map -------------------------------------------------

// The player's crest with the unlocked emblem or colour (or, given, a whole
// crest's values) on the shield.
void CelebrationPanel::ShowCrestItem(int32_t emblem, int32_t colour, const std::vector<int32_t>* attributes) {
  using A = VorudizovEdade::CrestAttributeType;
  std::vector<int32_t> values;
  if (attributes) {
    values = *attributes;
  } else {
    const auto& player = ClientRealm::AvatarCrestConfig().AttributeValues;
    values = player ? *player : *CrestConfig::CreateDefaultSetup().AttributeValues;
    // A crest with fewer values than there are attributes is filled up with zeros, so the five
    // writes below stay inside the list.
    if (values.size() < static_cast<std::size_t>(A::Count)) values.resize(static_cast<std::size_t>(A::Count), 0);
    // Only these five values are replaced; whatever else the crest holds stays as the player set
    // it.
    values[static_cast<std::size_t>(A::Emblem)] = emblem;
    values[static_cast<std::size_t>(A::EmblemColour)] = 3;
    values[static_cast<std::size_t>(A::Layout)] = 2;
    values[static_cast<std::size_t>(A::PrimaryColour)] = colour;
    values[static_cast<std::size_t>(A::SecondaryColour)] = colour;
  }
  // Stored in the member before the texture is requested, because the texture's callback reads the
  // member each time it draws and not this local list.
  m_itemAttributes = std::move(values);
  HideComponent("backframeSprite");
  ShowComponent("backframeTexture");
  m_hasRotation = false;
  ShowItemTexture("RE_celebration_shield", true);
}

// The player's portrait wearing the unlocked item, in the frame.
void CelebrationPanel::ShowPortraitItem(std::vector<int32_t> attributes) {
  m_itemAttributes = std::move(attributes);
  m_hasRotation = false;
  // The frame is fetched first, so that nodes which come with it can be found by the two calls
  // below.
  UsePrize("RE_celebration_backframe");
  HideComponent("backframeSprite");
  ShowComponent("backframeTexture");
  ShowItemTexture("RE_celebration_backframe", false);
}

// The item is drawn into a texture of its own, again whenever the device
// loses it, and shown on the prize: the crest on the shield's face, the
// portrait in the frame.
void CelebrationPanel::ShowItemTexture(const std::string& prize, bool crest) {
  // A showing has one item texture at most, so the previous one is detached and destroyed before
  // the next is made.
  DestroyItemTexture();
  // The callback runs again on later redraws, after this call has returned, so prize and crest are
  // captured by value. It also holds the panel's pointer, which is why the destructor releases the
  // texture.
  m_dynamicTexture = m_textureManager.CreateTexture([this, prize, crest]() -> std::shared_ptr<IRenderTexture> {
    ClientServices& services = ClientServices::Get();
    std::shared_ptr<IRenderTexture> texture =
        crest ? services.Graphics->CreateRenderTexture(500, 500) : services.Graphics->CreateRenderTexture(310, 400);
    // Without a texture nothing is drawn or attached, and the null is passed back to the texture
    // manager.
    if (!texture) return nullptr;
    texture->SetName(crest ? "CelebrationCrest" : "CelebrationPortrait");
    if (crest)
      services.Crests->RenderCrest(*texture, m_itemAttributes, CrestPreviewType::RoundShield);
    else
      services.Portraits->RenderPortrait(*texture, m_itemAttributes);
    engine::Transform* model = UsePrize(prize);
    if (crest) {
      // Among the shield's materials, those with "ShieldFace" in their name take the crest; the
      // others keep their look.
      if (auto picture = WidgetTextureOf(texture))
        for (engine::MeshRenderer* renderer : Renderers(model))
          for (engine::Material* material : renderer->materials())
            if (material && material->name().find("ShieldFace") != std::string::npos)
              material->set_texture("_ShieldDiffuseTex", picture);
    } else if (engine::Transform* node = Component("backframeTexture")) {
      RenderTextureWidgets::Show(node->scene_object()->get_component<engine::ui::TextureWidget>(), texture);
    }
    return texture;
  });
}

void CelebrationPanel::SetArmySlotMode(int32_t slot) {
  engine::Transform* slots = ShowComponent("RE_slot_unlock");
  UsePrize("RE_slot_unlock");
  m_hasRotation = false;
  if (!slots) return;
  // Ends up as the highest open slot found, since the loop runs upwards. It stays null if no open
  // slot has a node.
  engine::Transform* newest = nullptr;
  for (int32_t i = 0; i < 4; ++i) {
    const std::string name = "RE_slot_0" + std::to_string(6 + i);
    engine::Transform* node = TransformHelpers::FindIncludingInactive(slots, name);
    if (!node) continue;
    // The model is cached, so the glow of an earlier unlock may still be on. Every slot starts
    // without it, and the newest one gets it back after the loop.
    if (engine::Transform* glow = TransformHelpers::FindIncludingInactive(slots, name + "_glow"))
      glow->scene_object()->set_active(false);
    // For slot 8 the limit is 3, so the nodes 06, 07 and 08 are bright, 09 is dark, and 08 is the
    // newest.
    const bool open = i < slot - 5;
    SetColourBelow(node, "_Color", open ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{0.125f, 0.125f, 0.125f, 1});
    for (engine::MeshRenderer* renderer : Renderers(node))
      for (engine::Material* material : renderer->materials()) material->set_float("_PowerFresnel", 0);
    if (open) newest = node;
    node->scene_object()->set_active(true);
  }
  // Of the open slots, the newest alone gets the shine and the glow, which sets it apart from
  // those the player already had.
  if (newest) {
    for (engine::MeshRenderer* renderer : Renderers(newest))
      for (engine::Material* material : renderer->materials()) material->set_float("_PowerFresnel", 1);
    if (engine::Transform* glow =
            TransformHelpers::FindIncludingInactive(slots, newest->scene_object()->name() + "_glow"))
      glow->scene_object()->set_active(true);
  }
}

void CelebrationPanel::SetupRegionMap() {
  // Goes straight to the map's own loop, past LoopInit and TextSetup, so the titles are written
  // here.
  m_animState = State::LoopMap;
  SetText("PanelTitle", Text("Unlock_Title_NewRegion"));
  LevelUpTitleLook();
  SetText("ContentTitleLevelUp", Text("Unlock_Description_ConqueredRegion"));
  SetDescriptionText("");
  engine::Transform* map = UsePrize("RE_celebration_map");
  engine::Transform* blank = map ? TransformHelpers::FindIncludingInactive(map, "RE_region_map_blank") : nullptr;
  engine::Transform* crests = map ? TransformHelpers::FindIncludingInactive(map, "RE_region_map_crests") : nullptr;
  m_modelMapBlank = engine::Handle<engine::Transform>(blank);
  m_modelMapCrest = engine::Handle<engine::Transform>(crests);
  const int32_t n = OpenRegions(ClientRealmState());
  // The pieces start with the second region: with 2 regions open the newest is piece 0, with 4 it
  // is piece 2. Fewer than 2, or more regions than pieces, leaves the map as it is.
  if (!blank || !crests || n < 2 || n - 2 >= blank->child_count() || n - 2 >= crests->child_count()) return;
  // The newest region's pieces change in the frame step; the earlier
  // regions' pieces are gone.
  m_colorMapBlank = MaterialColour(blank->get_child(n - 2), "_Color");
  // UpdateRegionMap takes red, green and blue from these two colours and works out the alpha
  // itself. An alpha left at 0 by an earlier showing of the cached map does no harm.
  m_colorMapCrest = MaterialColour(crests->get_child(n - 2), "_Color");
  for (int32_t i = 0; i < n - 2; ++i) {
    SetColourBelow(blank->get_child(i), "_Color", {m_colorMapBlank.r, m_colorMapBlank.g, m_colorMapBlank.b, 0});
    engine::Transform* crest = crests->get_child(i);
    SetColourBelow(crest, "_Color", {m_colorMapCrest.r, m_colorMapCrest.g, m_colorMapCrest.b, 0});
    // A crest piece still shines through its overlay and highlight when its own colour is
    // transparent, so both are cleared as well.
    SetColourBelow(crest, "_OverColor", engine::Color::clear());
    SetColourBelow(crest, "_ColorSpecular", engine::Color::clear());
  }
}

void CelebrationPanel::GatedTextSetup() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientGatedContent* gates = state ? state->ClientGatedContentRecord() : nullptr;
  // Without the gate record there are no details, and the labels stay as ResetContent left them.
  if (!gates) return;
  const GatedContentUnlockDetails details = gates->GetUnlockDetails(m_contentType);
  SetText("PanelTitle", details.Title);
  SetText("ContentTitle", details.Header);
  SetDescriptionText(details.Description);
  ShowComponent("BulletPoints");
  if (engine::Transform* node = Component("Description"))
    if (auto* label = node->scene_object()->get_component<engine::ui::Label>())
      label->set_height(details.BulletPoints.empty() ? 75 : 100);
  // The nodes count from 1 and the list from 0, so BulletPoint1 shows entry 0. Entries past the
  // fifth are not shown, and spare nodes are hidden.
  for (std::size_t i = 1; i <= 5; ++i) {
    const std::string name = "BulletPoint" + std::to_string(i);
    if (details.BulletPoints.size() >= i) {
      ShowComponent(name);
      SetText(name, "<BULLET> " + Text(details.BulletPoints[i - 1]));
    } else {
      HideComponent(name);
    }
  }
}

void CelebrationPanel::QuestRewardStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // A quest goes on to the Loop state without TextSetup, so this step writes all of its own texts.
  SetDescriptionText(Text("QuestComplete_RealmQuest"));
  if (state) {
    state->ActiveRewardsQuestNameLabelText = m_questNameLabel;
    state->IssueQuestRewardsOfferedOrder(m_questNameLabel);
  }
  QuestReward reward;
  // The popup has room for one reward and shows the first of the list. Without a list, the reward
  // is honour worked out from the quest's name.
  if (m_questRewards && !m_questRewards->empty()) {
    reward = m_questRewards->front();
  } else {
    reward.RewardType = QuestRewardType::Honor;
    const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
    // The honour comes from the level table: a quest name or a table the
    // settings cannot answer for shows no amount rather than ending the frame.
    try {
      reward.Amount = setup ? setup->CalcHonorRewardForRealmQuest(m_questNameLabel) : 0;
    } catch (const std::exception& error) {
      engine::log::warning("Quest reward of \"{}\": no honour amount ({})", m_questNameLabel, error.what());
      reward.Amount = 0;
    }
  }
  SetText("PanelTitle", Text("QuestComplete_Title"));
  NormalTitleLook();
  SetText("ContentTitle", Text(m_questNameLabel));
  ShowRewardLine(IconTypeInfo::GetIconSpriteName(reward.RewardType), reward.Amount);
  // Honour gets the crown; a reward of any other type is shown with the coins.
  UsePrize(reward.RewardType == QuestRewardType::Honor ? "RE_celebration_crown" : "RE_celebration_coins_stack");
}

void CelebrationPanel::DuelRankStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::PVPRank* rank = state ? state->DuelRank() : nullptr;
  const int32_t r = rank ? rank->Rank() : 0;
  const int32_t m = rank ? rank->MedalIndex() : 0;
  engine::Transform* model = UsePrize("RE_pvp_rank");
  // Medal index 0 means that a new rank was just reached. The number starts one higher, and
  // UpdateDuelRank changes it later: on reaching rank 7 the popup shows 8 and then 7.
  SetStainedNumbers(m == 0 ? r + 1 : r);
  // A new rank lights all three medals, the frame step dims the higher two.
  static constexpr const char* kMedals[] = {"RE_pvp_bronze", "RE_pvp_silver", "RE_pvp_gold"};
  // With medal index 1 the bronze medal is lit while silver and gold start dark, and
  // UpdateDuelRank then brings up the silver one. With index 0 all three start lit.
  for (int32_t i = 0; i < 3 && model; ++i)
    SetColourBelow(TransformHelpers::FindIncludingInactive(model, kMedals[i]), "_Color",
                   i >= m && m != 0 ? m_pvpMedalColorOff : m_pvpMedalColorOn);
  LevelUpTitleLook();
  SetText("ContentTitleLevelUp", FormatLocalizedText(Text("Unlock_Header_DuelRank"), r));
  SetDescriptionText("");
  SetText("DescriptionPVP", Text(m != 0 ? "Unlock_Description_MedalGained" : "Unlock_Description_DuelRank"));
  SetText("PanelTitle", Text(m == 0 ? "Unlock_Title_DuelRank" : "Unlock_Title_MedalGained"));
}

void CelebrationPanel::PurchaseStep() {
  static constexpr const char* kPrizes[] = {"RE_starter_pack",    "RE_celebration_coins_stack",
                                            "RE_celebration_pouch", "RE_celebration_bag",
                                            "RE_celebration_box",   "RE_celebration_chest_open"};
  // Type 0 is the starter pack, which lists gold and silver separately; the other types show one
  // line of gold.
  if (m_purchaseType == 0) {
    ShowComponent("StarterPackRewards");
    HideComponent("Reward");
    SetText("GoldAmount", std::to_string(m_goldOrHonourAmount));
    SetText("SilverAmount", "350");
  } else {
    ShowRewardLine("RE_resource_gold", m_goldOrHonourAmount);
  }
  // A type outside the table leaves the popup without a prize model instead of reading past the
  // array.
  if (m_purchaseType >= 0 && m_purchaseType < 6) UsePrize(kPrizes[m_purchaseType]);
}

void CelebrationPanel::VoucherStep() {
  UsePrize("RE_celebration_chest_closed");
  engine::Transform* grid = ShowComponent("VoucherRewards");
  if (!grid) return;
  // With one or two rewards the lines stand in one centred column with labels 185 wide. From three
  // on they are distributed by the grid, with labels 125 wide.
  const bool few = m_giftElements.size() < 3;
  for (int i = 0; i < grid->child_count(); ++i) {
    engine::Transform* line = grid->get_child(i);
    // The grid's children set the limit: rewards beyond the last line are not shown, and lines
    // beyond the last reward are switched off.
    const bool used = static_cast<std::size_t>(i) < m_giftElements.size();
    line->scene_object()->set_active(used);
    if (!used) continue;
    engine::Transform* value = TransformHelpers::FindIncludingInactive(line, "Value");
    if (auto* label = value ? value->scene_object()->get_component<engine::ui::Label>() : nullptr) {
      label->set_width(few ? 185 : 125);
      const auto& element = m_giftElements[static_cast<std::size_t>(i)];
      // An empty element keeps its line but shows a bare bullet, so the rewards after it stay on
      // their own lines.
      label->set_localised_text(element ? GetVoucherRewardString(element->Type, element->Value) : "<BULLET>");
    }
  }
  // Lines shown or hidden above: the grid places the shown ones again.
  if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) {
    layout->arrangement = few ? UIGridExtended::Arrangement::VerticalCentered
                              : UIGridExtended::Arrangement::CelebrationVoucherRewardsDistribution;
    layout->Reposition();
  }
}

// Runs once for each showing, from LoopInit. Quests, duel ranks, masters and the region map do not
// pass through here and write their texts themselves.
void CelebrationPanel::TextSetup() {
  switch (m_celebrationType) {
    case CelebrationType::Gated:
      GatedTextSetup();
      break;
    case CelebrationType::RewardDailyGold:
    case CelebrationType::RewardDailyHonour:
    case CelebrationType::RewardDailySkilledWorker:
    case CelebrationType::RewardDailySilver: {
      // Two tables are needed because the header keys and the description keys differ for gold and
      // honour.
      static constexpr const char* kHeaders[] = {"GoldTribute", "HonourTribute", "Craftsmen", "Silver"};
      static constexpr const char* kDescriptions[] = {"Gold", "Honour", "Craftsmen", "Silver"};
      const int32_t index = static_cast<int32_t>(m_celebrationType) - 1;
      SetText("PanelTitle", Text("DailyTribute_Title"));
      SetText("ContentTitle", Text(std::string("DailyTribute_Header_") + kHeaders[index]));
      SetDescriptionText(Text(std::string("DailyTribute_Description_") + kDescriptions[index]));
      break;
    }
    case CelebrationType::GoldPurchased: {
      const bool starter = m_purchaseType == 0;
      SetText("PanelTitle", Text(starter ? "Shop_Title_StarterPack" : "Shop_Title_TransactionComplete"));
      // Gold packs are numbered from 0 in the text keys while their purchase types start at 1, so
      // type 1 reads "Shop_Item_GoldPack0".
      SetText("ContentTitle",
              Text(starter ? "Shop_Item_StarterPack" : "Shop_Item_GoldPack" + std::to_string(m_purchaseType - 1)));
      SetDescriptionText(
          Text(starter ? "Shop_Description_TransactionComplete_StarterPack" : "Shop_Description_TransactionComplete"));
      break;
    }
    case CelebrationType::RegistrationGift:
      SetText("PanelTitle", Text("Login_Message_GoldReward_Title"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(GiftText("Login_Message_GoldReward_Core"));
      break;
    case CelebrationType::CrossPlatformGift:
      SetText("PanelTitle", Text("Login_Message_CrossPlatformReward_Title_Android"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(GiftText("Login_Message_CrossPlatformReward_Core_Android"));
      break;
    case CelebrationType::PlayerGift:
      SetText("PanelTitle", Text("GoldGift_Title"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(GiftText("GoldGift_Description_GoldBonus"));
      break;
    case CelebrationType::RealmResetCompensationGift:
      SetText("PanelTitle", Text("GoldRefund_Title"));
      SetText("ContentTitle", Text("GoldRefund_Header"));
      SetDescriptionText(GiftText("GoldRefund_Description"));
      break;
    case CelebrationType::VoucherGift:
      SetText("PanelTitle", Text("Unlock_Title_CodeRedeemed"));
      SetText("ContentTitle", Text("Unlock_Header_RedemptionRewards"));
      SetDescriptionText(Text("Unlock_Description_RedemptionReward"));
      break;
    case CelebrationType::ZEVAGift: {
      const ::Gift::GiftElement* first = FirstElement();
      const bool pledge = first && first->Type == GiftElementType::ZEVAPledgePrize;
      // The element's value is the place, so a value of 2 looks up "Place_2"; without an element
      // the key is "Place_0".
      const std::string place = Text("Place_" + std::to_string(first ? first->Value : 0));
      SetText("PanelTitle", Text(pledge ? "SaintProtectorPrize_Title" : "ChampionPrize_Title"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(
          FormatLocalizedText(Text(pledge ? "SaintProtectorPrize_Description" : "ChampionPrize_Description"), place));
      break;
    }
    case CelebrationType::OutpostResults: {
      static constexpr const char* kPlaces[] = {"Outpost_Place_1st", "Outpost_Place_2nd", "Outpost_Place_3rd",
                                                "Outpost_Place_Top10", "Outpost_Place_Top35"};
      const ::Gift::GiftElement* first = FirstElement();
      // The five outpost prizes must follow each other in the enum, as the first one is subtracted
      // to get the index. Anything outside 0 to 4 leaves the place empty.
      const int32_t index = first ? static_cast<int32_t>(first->Type) -
                                        static_cast<int32_t>(GiftElementType::VikingOutpostPrize1)
                                  : -1;
      const std::string place = index >= 0 && index < 5 ? Text(kPlaces[index]) : std::string();
      SetText("PanelTitle", Text("Outpost_Title_Results"));
      SetText("ContentTitle", place);
      SetDescriptionText(FormatLocalizedText(Text("Outpost_Description_Results"), place));
      break;
    }
    default:
      break;
  }
  // Comes last and clears only the level-up label, so a title left over from the glass window goes
  // away while the ContentTitle just written stays.
  NormalTitleLook();
}

// ---- the frame step -------------------------------------------------------------------------------------

void CelebrationPanel::OnBackgroundClicked() {
  // Touches in the other states do nothing, so a second tap cannot restart an animation. The
  // tutorial's timer calls this method as well and relies on the same test.
  if (m_animState != State::StainedWait) return;
  m_animState = m_stateAfterGlass;
  // A popup that skips the text setup shows its confirm button here: the
  // text setup is where the others show theirs.
  if (m_animState != State::LoopInit)
    if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(true);
  // The waiting glass used the same clock for its glow, so it is set back and the next animation
  // starts from its beginning.
  m_time = 0;
  SoundEngine::TriggerUISound(std::string_view("realm_ui_popup_glass_shatter"));
}

// Advances the popup by one step. The switch handles the current state, and the lines after it
// apply what depends on the state, such as what stays hidden behind the glass.
void CelebrationPanel::PanelFrameStepUpdate(float deltaTime) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state && state->TutorialActive() && !m_tutorialAutoClicked && state->GameTime() >= m_timeShown + 2) {
    // Set before the touch, so it happens once for each showing.
    m_tutorialAutoClicked = true;
    OnBackgroundClicked();
  }
  if (m_sceneBuilding.get()) m_buildingLayout.FramestepUpdate();
  m_textureManager.FramestepUpdate(false);
  const ClientCelebrationSetup* setup = ClientRealm::CelebrationSettings().get();
  // Without settings the prizes turn at a speed of 0.5.
  const float rotationVelocity = setup ? setup->RotationVel : 0.5f;
  switch (m_animState) {
    case State::Init:
      Initialise();
      break;
    case State::StainedWait:
      // The glow rises in a straight line to 0.4 and then swings between 0.05 and 0.75. The sine
      // starts at 0 when the time reaches 0.4, so there is no jump between the two parts.
      if (m_stainedMaterial)
        m_stainedMaterial->set_float("_GlowAmount", m_time <= 0.4f ? m_time : 0.4f + 0.35f * std::sin(m_time - 0.4f));
      // The rise runs at half speed and takes 0.8 seconds. After that the time runs three times as
      // fast, which gives a full swing about every 2.1 seconds.
      m_time += m_time <= 0.4f ? 0.5f * deltaTime : 3 * deltaTime;
      break;
    case State::LoopInit: {
      // The state moves on at once, so the texts, the menu unlocks and the sound happen in a
      // single step.
      m_animState = State::Loop;
      TextSetup();
      if (m_celebrationType == CelebrationType::Gated) {
        // The menu's unlock display is for contents shown with a building backdrop;
        // OnConfirmClicked takes it down again.
        if (m_buildingScene.get() && VorudizovEdade::GatedContent::CanBeUnlocked(m_contentType))
          if (::ZarizadirEzoder::UIManager* ui = UIManager())
            ui->ShowConstructionPanelUnlocks({GetContentPrimaryCellType(m_contentType)});
        SoundEngine::TriggerUISound(std::string_view("realm_ui_new_building_available_popup"));
      }
      if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(true);
      m_time = 0;
      break;
    }
    case State::Loop: {
      // Opens the glow that Initialise collapsed. The map and the duel rank have loops of their
      // own and leave it closed.
      if (engine::Transform* glow = m_glow.get()) glow->set_local_scale(m_glowScale);
      if (engine::Transform* prize = m_sceneModel.get()) {
        const engine::Quaternion rest = engine::Quaternion::euler(m_modelEuler);
        // The factor turns radians into degrees: at speed 0.5 the prize swings 28.6 degrees to
        // either side. The angle is set from the rest pose each time, so no error builds up over
        // the frames.
        prize->set_local_rotation(m_hasRotation ? rest * engine::Quaternion::angle_axis(
                                                             std::sin(m_time) * 57.29578f * rotationVelocity, {0, 1, 0})
                                                : rest);
        prize->set_local_scale(m_modelScale);
      }
      m_time += rotationVelocity * deltaTime;
      break;
    }
    case State::LoopMap:
      UpdateRegionMap();
      // The map's clock runs at half speed, so the fade that begins at 2 in UpdateRegionMap starts
      // after 4 seconds.
      m_time += 0.5f * deltaTime;
      break;
    case State::LoopPVP:
      if (engine::Transform* prize = m_sceneModel.get()) prize->set_local_scale(m_modelScale);
      // The duel's clock runs at one and a half times speed: its mark at 1.5 comes after one
      // second and the one at 3 after two.
      m_time += 1.5f * deltaTime;
      UpdateDuelRank();
      break;
  }
  // After the touch the glass flies apart and the description comes in, also
  // in front of a duel rank or a master's demand, which skip the loop.
  if (m_showLevelUp && (m_animState == State::Loop || m_animState == State::LoopPVP || m_animState == State::LoopMap)) {
    // Initialise set the alpha to 0 for a level-up; adding the step's time brings the text in over
    // one second, and the minimum stops it at 1.
    if (auto* desc = Component("Desc") ? Component("Desc")->scene_object()->get_component<engine::ui::Panel>() : nullptr)
      desc->set_alpha(std::min(1.0f, desc->alpha() + deltaTime));
    FlyGlass(deltaTime);
  }
  // The prize is already placed while the glass waits but must not be seen through it, so it
  // appears with the touch.
  if (engine::Transform* prize = m_sceneModel.get()) {
    const bool shown = m_animState != State::StainedWait;
    if (prize->scene_object()->self_active() != shown) prize->scene_object()->set_active(shown);
  }
  if (engine::Transform* reward = Component("Reward")) {
    // Reads the wish recorded by ShowComponent and HideComponent, so the reward line returns after
    // the glass only if this celebration has one.
    const bool shown = m_animState != State::StainedWait && m_wouldShowComponents.contains("Reward");
    if (reward->scene_object()->self_active() != shown) reward->scene_object()->set_active(shown);
  }
  ShowNumberWhereItBelongs();
  CoverScreen();
  DrawModelsInTheirQueue();
}

// The newest region's crest piece brightens, then its blank piece fades out
// and the crest piece's own colour with it, leaving the glow.
void CelebrationPanel::UpdateRegionMap() {
  if (engine::Transform* map = m_sceneModel.get()) {
    map->set_local_rotation(engine::Quaternion::euler(m_modelEuler));
    map->set_local_scale(m_modelScale);
  }
  engine::Transform* blank = m_modelMapBlank.get();
  engine::Transform* crests = m_modelMapCrest.get();
  // Counted again in each step and checked against the pieces as in SetupRegionMap, so the index
  // cannot run past the model.
  const int32_t n = OpenRegions(ClientRealmState());
  if (!blank || !crests || n < 2 || n - 2 >= blank->child_count() || n - 2 >= crests->child_count()) return;
  engine::Transform* blankPiece = blank->get_child(n - 2);
  engine::Transform* crestPiece = crests->get_child(n - 2);
  const float t = m_time;
  if (t > 2) {
    // The alpha falls from 1 at time 2 to 0 at time 3.
    SetColourBelow(blankPiece, "_Color", {m_colorMapBlank.r, m_colorMapBlank.g, m_colorMapBlank.b, 1 - (t - 2)});
  }
  if (t > 0.5f) {
    // Rises from 0 at time 0.5 to 1 at time 2 and stays there; at 1.25 it is one half.
    const float a = std::min(1.5f, t - 0.5f) / 1.5f;
    SetColourBelow(crestPiece, "_OverColor", {a, a, a, a});
    if (t > 2)
      SetColourBelow(crestPiece, "_Color", {m_colorMapCrest.r, m_colorMapCrest.g, m_colorMapCrest.b, 1 - 3 * (t - 2)});
  }
}

// The earned medal pulses; a new rank shows the rank just left, then the
// new one, while the medals above it go dark.
void CelebrationPanel::UpdateDuelRank() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::PVPRank* rank = state ? state->DuelRank() : nullptr;
  // Without a rank the medals and the number stay as DuelRankStep left them.
  if (!rank) return;
  const int32_t m = rank->MedalIndex();
  const float t = m_time;
  engine::Transform* model = m_sceneModel.get();
  static constexpr const char* kMedals[] = {"RE_pvp_bronze", "RE_pvp_silver", "RE_pvp_gold"};
  // Answers null for an index past the three medals or a missing model, and SetColourBelow passes
  // over null, so callers need no test.
  auto medal = [&](int32_t i) {
    return model && i >= 0 && i < 3 ? TransformHelpers::FindIncludingInactive(model, kMedals[i]) : nullptr;
  };
  if (t < 2.45f) {
    // Starts at 0.1, peaks at 0.6 near time 1.57 and is at about 0.42 when the pulse stops at
    // 2.45. The last value written stays on the medal.
    const float g = 0.5f * std::sin(t) + 0.1f;
    SetColourBelow(medal(m), "_Color", {g, g, g, 1});
  }
  engine::Transform* centre = model ? TransformHelpers::FindIncludingInactive(model, "RE_pvp_center") : nullptr;
  const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get();
  const engine::Color centreColour = ui ? ui->CelebrationPVPCenterColor : engine::Color::black();
  if (m == 0 && t < 3) {
    const float p = std::abs(std::sin(t));
    // Changes the number from the rank just left to the new one. Comparing first makes this a
    // single write rather than one in each step.
    if (t > 1.5f && m_stainedNumber != rank->Rank()) SetStainedNumbers(rank->Rank());
    // Between times 1.5 and 2.5 silver and gold go from lit to dark; at time 2 each of the two
    // colours counts by half.
    const float k = std::min(1.0f, t - 1.5f);
    for (int32_t i = m + 1; i < 3; ++i)
      SetColourBelow(medal(i), "_Color", Sum(Scaled(m_pvpMedalColorOff, k), Scaled(m_pvpMedalColorOn, 1 - k)));
    SetColourBelow(centre, "_Color", Sum(centreColour, {p, p, p, 1}));
  } else {
    SetColourBelow(centre, "_Color", centreColour);
  }
}

// Ends the celebration: sends the orders it owes, releases the building and the texture, hides the
// panel and clears the content. Whatever the orders need must be read before ResetContent.
void CelebrationPanel::OnConfirmClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // The daily reward's pickup waited for this confirm: its take animation
  // starts at the pickups' next update.
  if (m_cellPickup && state)
    if (auto* pickups = dynamic_cast<ClientGridCellPickups*>(state->Services() ? state->Services()->Pickups() : nullptr))
      pickups->RemovePickup(*m_cellPickup);
  // Cleared so that the next confirm does not remove the same pickup again.
  m_cellPickup = nullptr;
  // Only a showing that came through the master's Setup has a master here. It is set back to None,
  // so the accepted order is sent once.
  if (m_displayedMasterType != ::MasterType::None) {
    if (state) state->IssueCompleteMasterAcceptedOrder(m_displayedMasterType);
    m_displayedMasterType = ::MasterType::None;
  }
  if (state) {
    // A purchase and four of the gift types are acknowledged to the realm; the other types send
    // nothing at this point.
    switch (m_celebrationType) {
      case CelebrationType::GoldPurchased:
        state->IssuePurchaseAcknowledgedOrder();
        break;
      case CelebrationType::PlayerGift:
      case CelebrationType::VoucherGift:
      case CelebrationType::ZEVAGift:
      case CelebrationType::OutpostResults:
        state->IssueGiftAcknowledgedOrder();
        break;
      default:
        break;
    }
  }
  m_animState = State::Init;
  if (engine::SceneObject* building = m_sceneBuilding.get()) {
    m_buildingLayout.Clear();
    engine::destroy_now(building);
  }
  m_sceneBuilding = {};
  DestroyItemTexture();
  HideCurrentPanel();
  if (state && m_contentType != G::Count) {
    ClientGatedContent* gates = state->ClientGatedContentRecord();
    // Mirrors the choice made for the offered order in GatedContentStep; the two must stay alike,
    // or the realm would be told of different contents.
    state->IssueUnlockRewardsAcceptedOrder(m_contentType == G::Masters && gates ? gates->FirstMasterUnlock()
                                                                                : m_contentType);
  }
  // The pending mark is cleared only when this popup really showed the window. A region unlock,
  // which skips it, leaves the mark for a later popup.
  if (m_showLevelUp) {
    m_showLevelUp = false;
    if (state) state->ShowLevelUpPending = false;
  }
  if (state) state->OnCelebrationPanelDismissed();
  if (::ZarizadirEzoder::UIManager* ui = UIManager()) ui->HideConstructionPanelUnlocks();
  // This celebration has ended: nothing of it stays for the next.
  ResetContent();
  // ResetContent leaves m_contentType alone, so it can still be read here. A crest unlock leads on
  // to the crest tab, once the popup is hidden.
  if (m_contentType == G::CrestSetup)
    if (auto* manager = dynamic_cast<GamePanelManager*>(&PanelManager()))
      manager->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Crest);
}

// ---- contents ---------------------------------------------------------------------------------------------

std::string CelebrationPanel::GetVoucherRewardString(GiftElementType type, int32_t value) {
  const int32_t index = static_cast<int32_t>(type);
  std::string text;
  std::string suffix;
  // The crest types come first in the enum, up to HarnwickCrestEmblem. The first has a text key of
  // its own, and the others use the localised id 1600 plus their number, so type 3 reads 1603.
  if (index <= static_cast<int32_t>(GiftElementType::HarnwickCrestEmblem)) {
    const std::string crest = index == 0 ? Text("CR_Crest_20")
                                         : std::string(Client::Instance().LanguageManager().GetLocalizedString(
                                               static_cast<LocalizedStringID>(1600 + index)));
    text = FormatLocalizedText(Text("Unlock_RedemptionReward_Crest"), crest);
  } else {
    switch (type) {
      case GiftElementType::Food: suffix = "<Food>"; break;
      case GiftElementType::Gold: suffix = "<Gold>"; break;
      case GiftElementType::Silver: suffix = "<Silver>"; break;
      case GiftElementType::Stone: suffix = "<Stone>"; break;
      case GiftElementType::Wood: suffix = "<Wood>"; break;
      case GiftElementType::CraftingMaterial: suffix = "<Craft>"; break;
      case GiftElementType::SilverBracelets: suffix = "<Bracelet>"; break;
      default: break;
    }
  }
  // 50 gold becomes "<BULLET>50<Gold>", while a crest's text is formatted with the value. A value
  // of 0 or less adds no number.
  if (value > 0) text = text.empty() ? std::to_string(value) : FormatLocalizedText(text, value);
  return "<BULLET>" + text + suffix;
}

int32_t CelebrationPanel::OutpostShare(const BattleSystemSetup::OutpostSetup* outposts, GiftElementType place,
                                       int32_t value) {
  // The prize types must follow each other in the order of the percentage list, since the distance
  // from the first one is the index. Missing settings or an index outside the list give 0.
  const int32_t index = static_cast<int32_t>(place) - static_cast<int32_t>(GiftElementType::VikingOutpostPrize1);
  if (!outposts || !outposts->RewardPercentages || index < 0 ||
      static_cast<std::size_t>(index) >= outposts->RewardPercentages->size())
    return 0;
  const float share = static_cast<float>((*outposts->RewardPercentages)[static_cast<std::size_t>(index)]) / 100.0f;
  // The fraction is cut off, not rounded: 25 percent of 90 is 22.5 and gives 22.
  return static_cast<int32_t>(share * static_cast<float>(value));
}

::GridCellType CelebrationPanel::GetContentPrimaryCellType(GatedContentType content) {
  using C = ::GridCellType;
  // Some names differ between the two enums: Stable is Stables, KnightsManor is KnightsQuarters
  // and Castle is Base. Contents that are not listed give None.
  switch (content) {
    case G::Slums: return C::Slums;
    case G::Mansions: return C::Mansions;
    case G::Tavern: return C::Tavern;
    case G::ArcheryRange: return C::ArcheryRange;
    case G::Market: return C::Market;
    case G::Stable: return C::Stables;
    case G::Harbour: return C::Harbour;
    case G::Workshop: return C::Workshop;
    case G::SheepFarm: return C::SheepFarm;
    case G::KnightsManor: return C::KnightsQuarters;
    case G::CattleFarm: return C::CattleFarm;
    case G::VikingBarracks: return C::VikingBarracks;
    case G::Castle: return C::Base;
    default: return C::None;
  }
}

std::optional<std::vector<std::string>> CelebrationPanel::GetContentImageSpriteNames(
    GatedContentType content) {
  using G = GatedContentType;
  // Returns nothing for contents without a picture. Code that takes the first name without testing
  // must stay within the ranges answered below.
  const auto index = static_cast<int32_t>(content);
  const auto between = [index](G first, G last) {
    return index >= static_cast<int32_t>(first) && index <= static_cast<int32_t>(last);
  };
  const auto one = [](std::string name) {
    return std::optional<std::vector<std::string>>({std::move(name)});
  };
  static constexpr const char* kFeatures[] = {"RE_backgrounds_singleplayer", "RE_backgrounds_battle_quests",
                                              "RE_backgrounds_pvp", "RE_backgrounds_viking_outposts"};
  // A master without a picture gives an empty name, so the list keeps its length.
  const auto master = [](::MasterType type) { return MasterHelpers::GetImageSpriteName(type).value_or(""); };
  // A building's picture is its construction menu button's.
  if (between(G::Slums, G::VikingBarracks) || content == G::Castle)
    return one(ConstructionButtonAction::SpriteName(GetContentPrimaryCellType(content)));
  if (between(G::Missions, G::VikingOutpost))
    return one(kFeatures[index - static_cast<int32_t>(G::Missions)]);
  // Region contents and region icons must run in the same order, as the distance from
  // RegionUnlock2 is added to the first icon.
  if (between(G::RegionUnlock2, G::RegionUnlock6))
    return one(IconTypeInfo::GetIconSpriteName(
        static_cast<::IconType>(static_cast<int32_t>(::IconType::RegionPlateGrasswell) + index -
                                static_cast<int32_t>(G::RegionUnlock2))));
  if (between(G::ArmySlot6, G::AxesCrest04) || between(G::PortraitHelmetMale04, G::GoldReward) ||
      content == G::Crafting || content == G::CrestSetup)
    return one(IconTypeInfo::GetIconSpriteName(::IconType::Gold));
  if (between(G::PortraitFaceMale08, G::PortraitFaceFemale13)) return one("RE_pvp_portrait");
  // The one content with two pictures: the priest and the overseer stand for the masters together.
  if (content == G::Masters)
    return std::optional<std::vector<std::string>>(
        {master(::MasterType::Priest), master(::MasterType::Overseer)});
  if (between(G::MasterOverseer, G::MasterShepherd)) {
    // The master contents list the overseer before the priest.
    const int32_t order = index - static_cast<int32_t>(G::MasterOverseer);
    // Swaps the first two and leaves the rest: order 0 gives master 1, order 1 gives master 0 and
    // order 2 stays 2.
    return one(master(static_cast<::MasterType>(order == 0 ? 1 : order == 1 ? 0 : order)));
  }
  if (content == G::KingsPath) return one(IconTypeInfo::GetIconSpriteName(::IconType::Path));
  if (content == G::RateUs) return one(IconTypeInfo::GetIconSpriteName(::IconType::Arrow));
  return std::nullopt;
}

// Puts one item on the player's own portrait and returns the whole set of values. Contents that
// are not portrait items give nothing, which sends GatedContentStep on to its next branch.
std::optional<std::vector<int32_t>> CelebrationPanel::PortraitItemAttributes(GatedContentType content,
                                                                             const ::PortraitConfig& player) {
  using A = VorudizovEdade::PortraitAttributeType;
  struct Item {
    G Content;
    A Attribute;
    int32_t Number;
  };
  // The numbers are those in the contents' names, counted from 1; SkullCap has none in its name
  // and is helmet 1.
  static constexpr Item kItems[] = {
      {G::SkullCap, A::Helmet, 1},
      {G::PortraitFaceMale08, A::Face, 8},          {G::PortraitFaceMale09, A::Face, 9},
      {G::PortraitFaceFemale12, A::Face, 12},       {G::PortraitFaceFemale13, A::Face, 13},
      {G::PortraitHelmetMale04, A::Helmet, 4},      {G::PortraitHelmetMale05, A::Helmet, 5},
      {G::PortraitHelmetMale07, A::Helmet, 7},      {G::PortraitClothesMale03, A::Clothes, 3},
      {G::PortraitClothesMale06, A::Clothes, 6},    {G::PortraitClothesMale12, A::Clothes, 12},
      {G::PortraitHatFemale01, A::Helmet, 1},       {G::PortraitHatFemale05, A::Helmet, 5},
      {G::PortraitHatFemale07, A::Helmet, 7},       {G::PortraitClothesFemale11, A::Clothes, 11},
      {G::PortraitClothesFemale12, A::Clothes, 12}, {G::PortraitClothesFemale18, A::Clothes, 18}};
  for (const Item& item : kItems) {
    if (item.Content != content) continue;
    std::vector<int32_t> values = player.AttributeValues ? *player.AttributeValues : std::vector<int32_t>();
    const auto at = static_cast<std::size_t>(item.Attribute);
    // A short or missing list is extended just far enough to hold the attribute, with -1 in the
    // places added.
    if (values.size() <= at) values.resize(at + 1, -1);
    // The portrait counts items from 0, so helmet 4 is stored as 3.
    values[at] = item.Number - 1;
    return values;
  }
  return std::nullopt;
}

}  // namespace ZarizadirEzoder
