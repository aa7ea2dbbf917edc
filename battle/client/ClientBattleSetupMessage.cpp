// The battle server's SetupBattle and StartBattle payloads: the simulation,
// the two sides' names, ranks and heraldry, the colours and crests of the
// armies, the battlefield view, and the consumables the armies start with.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "base/Trim.h"
#include "battle/client/BattleSceneServices.h"
#include "battle/client/ClientBattle.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleAnimSetup.h"
#include "battle/sim/BattlefieldModel.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "shell/ClientServices.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizedText.h"
#include "tuning/AvatarTypes.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/SeasonTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

using VorudizovEdade::CrestAttributeType;

// The closing slash matters: clip names are appended directly, and the folder's length is where
// the search for the file suffix starts.
constexpr std::string_view kClipFolder = "Battle/AllAnims/";
constexpr int kCrestTextureSize = 256;
constexpr int kPortraitTextureWidth = 140;
constexpr int kPortraitTextureHeight = 180;

// Running out of lines is an error, but an empty line is returned like any other. The second
// argument ends the error text, as in "the battle setup ends before its header".
std::string RequiredLine(TextReader& reader, std::string_view what) {
  std::optional<std::string> line = reader.ReadLine();
  if (!line) throw FormatError("the battle setup ends before " + std::string(what));
  return *line;
}

// Takes one line per record, so the order of the calls is the order of the payload. A null from
// Deserialize becomes a FormatError, which lets callers dereference the result untested.
template <class Record>
std::unique_ptr<Record> RequiredRecord(TextReader& reader, std::string_view what) {
  std::unique_ptr<Record> record = Record::Deserialize(RequiredLine(reader, what));
  if (!record) throw FormatError("the battle setup has no " + std::string(what));
  return record;
}

// A crest without a value list, or with a list too short for the type, reads as 0. Callers cannot
// tell that from a stored 0.
int32_t Attribute(const CrestConfig& crest, CrestAttributeType type) {
  const auto& values = crest.AttributeValues;
  const auto index = static_cast<size_t>(type);
  return values && index < values->size() ? (*values)[index] : 0;
}

// The list is not grown: a write to a value the crest does not hold is dropped, and Attribute goes
// on reading 0 for it.
void SetAttribute(CrestConfig& crest, CrestAttributeType type, int32_t value) {
  auto& values = crest.AttributeValues;
  const auto index = static_cast<size_t>(type);
  if (values && index < values->size()) (*values)[index] = value;
}

// The crest palette of the shared interface settings; empty without them.
const ClientSharedUISetup* Palette() {
  return ClientBattle::UISettings();
}

// Without a palette no pair counts as a clash, so the crests keep the colours the server sent.
bool AllowedPair(int32_t first, int32_t second) {
  const ClientSharedUISetup* palette = Palette();
  return !palette || palette->IsallowedColourCombo(first, second);
}

// The index can come straight from the server's crest, so a negative or too large one gives
// nullopt and the caller keeps the colour it had.
template <class T>
std::optional<T> PaletteEntry(const std::vector<T>& entries, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return std::nullopt;
  return entries[static_cast<size_t>(index)];
}

// The packaged clips, "Battle/AllAnims/<name>" without the file's suffix.
std::unordered_set<std::string> PackagedClipPaths() {
  std::unordered_set<std::string> packaged;
  for (const std::string& file : engine::Resources::indexed_files()) {
    if (!file.starts_with(kClipFolder)) continue;
    // The search starts behind the folder and cuts at the first dot: "Battle/AllAnims/walk.a.b" is
    // kept as "Battle/AllAnims/walk". A file without a dot is kept whole, since substr accepts
    // npos as the length.
    packaged.insert(file.substr(0, file.find('.', kClipFolder.size())));
  }
  return packaged;
}

bool IsPackagedClip(std::string_view name, const std::unordered_set<std::string>& packaged) {
  // Separators, colons and ".." are refused before a path is built from the name. A single dot
  // passes here but finds no match later, because the packaged paths were cut at their first dot.
  if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos || name.find("..") != std::string_view::npos)
    return false;
  const std::string path = std::string(kClipFolder) + std::string(name);
  return engine::Resources::validate_path(path) && packaged.contains(path);
}

// Clip names the setup gives that name no packaged clip are cleared, so the
// view never builds a resource path from them; the simulation reads only the
// clips' indices and lengths.
void ClearUnpackagedClipNames(VozazaradAderaz::BattleAnimSetup& animations) {
  int cleared = 0;
  if (!animations.Groups) return;
  // Built once for the whole setup, as it walks the complete resource index.
  const std::unordered_set<std::string> packaged = PackagedClipPaths();
  for (auto& group : *animations.Groups) {
    if (!group || !group->Categories) continue;
    for (auto& category : *group->Categories) {
      if (!category || !category->Variations) continue;
      for (auto& info : *category->Variations) {
        if (!info || !info->Name || IsPackagedClip(*info->Name, packaged)) continue;
        // The entry itself stays in its place and loses just its name, so the indices of the
        // variations after it do not shift.
        info->Name.reset();
        ++cleared;
      }
    }
  }
  if (cleared > 0)
    engine::log::warning("ClientBattle: {} animation clip names of the battle setup name no packaged clip", cleared);
}

}  // namespace

bool ClientBattle::IsPackagedBattleClip(std::string_view name) {
  // Each call builds the set of packaged clips anew. To test many names, build the set once and
  // use IsPackagedClip, as ClearUnpackagedClipNames does.
  return IsPackagedClip(name, PackagedClipPaths());
}

// Reads the payload strictly in order into locals, builds the simulation from them, and then
// replaces the battle's members. The crest attributes are settled before the textures are made,
// and the textures are requested before the view, which receives the view setup. Queuing
// SetupBattleDone comes last, so the server hears of it after a setup that ran through.
void ClientBattle::ProcessServerBattleSetup(TextReader& reader) {
  // 1. The header: tutorial, players, local id, gold, bracelets, then the seed.
  const std::string header = RequiredLine(reader, "its header");
  TextViewReader words(header);
  const bool tutorial = ParsingHelpers::ParseBool(ParsingHelpers::ReadWord(words));
  const int32_t players = ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(words));
  const int32_t localClientID = ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(words));
  const int32_t gold = ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(words));
  const int32_t bracelets = ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(words));
  // The seed is whatever follows the fifth word, up to the end of the header line.
  const int32_t seed = ParsingHelpers::ParseInt32(std::string_view(words.ReadToEnd()));
  // Client 0 plays the left side and client 1 the right. Later code tests the id sometimes as != 0
  // and sometimes as == 1; the two agree because no other value gets past this check.
  if (localClientID != 0 && localClientID != 1)
    throw FormatError("the battle setup names local client " + std::to_string(localClientID));

  // 2. The six setup records.
  auto global = RequiredRecord<VozazaradAderaz::BattleSimulationGlobalSetup>(reader, "the global setup");
  auto charge = RequiredRecord<VozazaradAderaz::BattleSimulationChargeSetup>(reader, "the charge setup");
  auto range = RequiredRecord<VozazaradAderaz::BattleSimulationRangeSetup>(reader, "the range setup");
  auto ai = RequiredRecord<VozazaradAderaz::BattleSimulationAISetup>(reader, "the AI setup");
  std::shared_ptr<const BattleSystemSetup> system = RequiredRecord<BattleSystemSetup>(reader, "the battle system setup");
  auto animations = RequiredRecord<VozazaradAderaz::BattleAnimSetup>(reader, "the animation setup");

  // 3. The two sides.
  struct Side {
    std::string Name;
    PVPRank Rank;
    std::unique_ptr<CrestConfig> Crest;
    std::unique_ptr<PortraitConfig> Portrait;
    std::string Army;
  };
  // Five lines per side: name, rank, crest, portrait, army. Each line must be there, but a rank
  // that does not deserialize leaves the default rank, and a null crest or portrait is accepted;
  // the later steps test for it.
  auto readSide = [&reader](std::string_view which) {
    Side side;
    side.Name = RequiredLine(reader, std::string(which) + " name");
    if (auto rank = PVPRank::Deserialize(RequiredLine(reader, std::string(which) + " rank"))) side.Rank = *rank;
    side.Crest = CrestConfig::Deserialize(RequiredLine(reader, std::string(which) + " crest"));
    side.Portrait = PortraitConfig::Deserialize(RequiredLine(reader, std::string(which) + " portrait"));
    side.Army = RequiredLine(reader, std::string(which) + " army");
    return side;
  };
  // Both calls draw on the same reader, so the left side has to be read first.
  Side left = readSide("the left side's");
  Side right = readSide("the right side's");

  // Done before the simulation is built from these animations, so the view made over that
  // simulation meets the cleared names.
  ClearUnpackagedClipNames(*animations);

  // 4. The simulation (made before anything is kept: a failure keeps nothing).
  const bool isPvP = players > 1;
  // A reference into one of the two sides. Their names are moved into the members further down, so
  // it must not be read after that.
  const std::string& playerName = localClientID != 0 ? right.Name : left.Name;
  auto simulation = std::make_unique<VozazaradAderaz::BattleSimulation>(
      false, seed, *global, *charge, *range, *ai, system, *animations, left.Army, right.Army, nullptr, tutorial,
      localClientID, playerName, isPvP);

  m_tutorialBattle = tutorial;
  IsPvP = isPvP;
  LocalClientID = localClientID;
  m_goldAmount = gold;
  m_braceletAmount = bracelets;
  m_leftName = std::move(left.Name);
  m_rightName = std::move(right.Name);
  m_leftPvPRank = left.Rank;
  m_rightPvPRank = right.Rank;
  m_leftCrestConfig = std::move(left.Crest);
  m_rightCrestConfig = std::move(right.Crest);
  m_leftPortraitConfig = std::move(left.Portrait);
  m_rightPortraitConfig = std::move(right.Portrait);
  // A repeated setup replaces the battle: its sound goes with its view.
  if (m_battleSound) {
    m_battleSound->Release();
    m_battleSound.reset();
  }
  // The view was created over the old simulation and the sound over the view. They go in the
  // reverse order: sound, view, and with the next line the simulation.
  m_battlefieldView.reset();
  m_simulation = std::move(simulation);

  // 5, 6. Season and the armies' own colours.
  SeasonType season = SeasonTypeInfo::GetSeason(engine::Scenes::active().name());
  // Starting from a fresh setup drops the colours and crest textures of an earlier battle. A scene
  // name that gives no season counts as summer.
  m_viewSetup = BattleViewSetup{};
  m_viewSetup.Season = season == SeasonType::None ? SeasonType::Summer : season;
  m_viewSetup.Rotated = localClientID != 0;
  m_viewSetup.PlayerSide = localClientID != 0 ? VozazaradAderaz::SideType::Right : VozazaradAderaz::SideType::Left;

  // 7. Two crests of clashing primary colours: the opponent's gives way.
  if (m_leftCrestConfig && m_rightCrestConfig) {
    // The local player's crest stays untouched, so in a duel each client may show the other side
    // in a changed colour. The simulation is already built by now and is given none of this.
    const CrestConfig& mine = localClientID == 0 ? *m_leftCrestConfig : *m_rightCrestConfig;
    CrestConfig& theirs = localClientID == 0 ? *m_rightCrestConfig : *m_leftCrestConfig;
    const int32_t primary = Attribute(mine, CrestAttributeType::PrimaryColour);
    if (!AllowedPair(primary, Attribute(theirs, CrestAttributeType::PrimaryColour))) {
      const int32_t secondary = Attribute(theirs, CrestAttributeType::SecondaryColour);
      // Example: mine is 3, theirs is 3 with secondary 5, and 3 with 3 is not allowed. If 3 with 5
      // is allowed, theirs becomes 5; otherwise a random palette index allowed beside 3 is drawn.
      // When no index is allowed, 5 is used despite the clash.
      int32_t replacement = secondary;
      if (!AllowedPair(primary, secondary)) {
        std::vector<int32_t> allowed;
        const ClientSharedUISetup* palette = Palette();
        const auto count = palette ? static_cast<int32_t>(palette->CrestColours.size()) : 0;
        for (int32_t c = 0; c < count; ++c)
          if (AllowedPair(primary, c)) allowed.push_back(c);
        if (!allowed.empty())
          replacement = allowed[static_cast<size_t>(engine::Random::range(0, static_cast<int>(allowed.size())))];
      }
      SetAttribute(theirs, CrestAttributeType::PrimaryColour, replacement);
    }
  }

  // 8. The computer opponent's crest in a mission.
  if (!isPvP && m_rightCrestConfig) {
    // Comes after the clash step, because the colour pair below is looked up by the primary colour
    // which that step may have replaced.
    CrestConfig& crest = *m_rightCrestConfig;
    // Brings three values into range: background 0 becomes 1, a negative emblem becomes 0, and a
    // layout such as 20 becomes 16.
    if (Attribute(crest, CrestAttributeType::Background) == 0) SetAttribute(crest, CrestAttributeType::Background, 1);
    if (Attribute(crest, CrestAttributeType::Emblem) < 0) SetAttribute(crest, CrestAttributeType::Emblem, 0);
    if (Attribute(crest, CrestAttributeType::Layout) > 16) SetAttribute(crest, CrestAttributeType::Layout, 16);
    const ClientSharedUISetup* palette = Palette();
    if (auto pair = palette ? PaletteEntry(palette->CrestRandomColours,
                                           Attribute(crest, CrestAttributeType::PrimaryColour))
                            : std::nullopt) {
      const auto x = static_cast<int32_t>(pair->x);
      const auto y = static_cast<int32_t>(pair->y);
      // Compared with 0, not 1, because -7 % 2 is -1 in C++. Seed 7 gives x as secondary and y as
      // emblem colour, seed 8 the reverse; the same seed and primary colour repeat the same crest.
      const bool odd = (seed % 2) != 0;
      SetAttribute(crest, CrestAttributeType::SecondaryColour, odd ? x : y);
      SetAttribute(crest, CrestAttributeType::EmblemColour, odd ? y : x);
    }
  }

  // 9. Colours and crest textures.
  CrestCreate();

  // 10. The view, when one is installed.
  m_battlefieldView = BattleSceneServices::Get().View->CreateView(Scene(), *m_simulation, m_viewSetup);
  // The sound driver hears the clips the view loads: it is made before any.
  if (m_battlefieldView)
    m_battleSound = BattleSceneServices::Get().Sound->CreateSound(*scene_object(), *m_battlefieldView);
  // With no view there is no sound and nothing to preload, yet the setup goes on and is still
  // reported as done.
  if (m_battlefieldView) m_battlefieldView->PreloadAnimations();
  CreateCameraManager();
  CreateTutorial();

  // 15. The loading overlay goes once the battle is set up.
  if (ILoadingPanel* overlay = LoadingPanel()) overlay->Hide(0.5f);

  // 17.
  SendClientMessageASAP(
      std::string(engine::EnumNames<BattleClientMessageType>::name(BattleClientMessageType::SetupBattleDone)));
}

// ---- crests ----------------------------------------------------------------------------------

void ClientBattle::CrestCreate() {
  // Clearing first makes a repeated call replace the textures instead of leaving the old ones
  // registered with the manager. The callbacks below capture this object, so they must not run
  // after it is gone.
  CrestDestroy();
  // The soldiers start with their army's colour; CreateCrest overrides it when the palette has an
  // entry for the crest.
  m_viewSetup.LeftSoldierColour = m_viewSetup.LeftArmyColour;
  m_viewSetup.RightSoldierColour = m_viewSetup.RightArmyColour;
  // Crests are made for both sides or for neither, while each portrait depends on its own side
  // alone.
  if (m_leftCrestConfig && m_rightCrestConfig) {
    m_leftCrest = m_dynamicTextureManager.CreateTexture([this] { return CreateCrest(true); });
    m_rightCrest = m_dynamicTextureManager.CreateTexture([this] { return CreateCrest(false); });
  }
  if (m_leftPortraitConfig)
    m_leftPortrait = m_dynamicTextureManager.CreateTexture([this] { return CreatePortrait(true); });
  if (m_rightPortraitConfig)
    m_rightPortrait = m_dynamicTextureManager.CreateTexture([this] { return CreatePortrait(false); });
}

std::shared_ptr<IRenderTexture> ClientBattle::CreatePortrait(bool left) {
  const PortraitConfig* portrait = left ? m_leftPortraitConfig.get() : m_rightPortraitConfig.get();
  if (!portrait) return nullptr;
  std::shared_ptr<IRenderTexture> texture =
      ClientServices::Get().Graphics->CreateRenderTexture(kPortraitTextureWidth, kPortraitTextureHeight);
  // A portrait without attribute values leaves the texture undrawn. If no texture could be made,
  // the null is stored and returned all the same.
  if (texture && portrait->AttributeValues)
    ClientServices::Get().Portraits->RenderPortrait(*texture, *portrait->AttributeValues);
  (left ? m_leftPortraitTexture : m_rightPortraitTexture) = texture;
  // A texture made again after a lost device goes to the plates at once.
  if (m_showingPortraits) ShowPortraits();
  return texture;
}

// Besides drawing the banner, this sets the side's army and soldier colours in the view setup, so
// a crest that is made again refreshes them too.
std::shared_ptr<IRenderTexture> ClientBattle::CreateCrest(bool left) {
  const CrestConfig* crest = left ? m_leftCrestConfig.get() : m_rightCrestConfig.get();
  if (!crest) return nullptr;
  const int32_t primary = Attribute(*crest, CrestAttributeType::PrimaryColour);
  if (const ClientSharedUISetup* palette = Palette()) {
    engine::Color& army = left ? m_viewSetup.LeftArmyColour : m_viewSetup.RightArmyColour;
    engine::Color& soldier = left ? m_viewSetup.LeftSoldierColour : m_viewSetup.RightSoldierColour;
    // The soldier and army colours come from two lists under the same primary colour index. An
    // index outside one list leaves that colour as it was, and alpha is set to 1 whatever the
    // palette holds.
    if (auto colour = PaletteEntry(palette->CrestMenColours, primary)) soldier = {colour->r, colour->g, colour->b, 1};
    if (auto colour = PaletteEntry(palette->CrestColours, primary)) army = {colour->r, colour->g, colour->b, 1};
  }
  std::shared_ptr<IRenderTexture> texture =
      ClientServices::Get().Graphics->CreateRenderTexture(kCrestTextureSize, kCrestTextureSize);
  if (texture && crest->AttributeValues)
    ClientServices::Get().Crests->RenderCrest(*texture, *crest->AttributeValues, CrestPreviewType::Banner);
  (left ? m_viewSetup.LeftCrest : m_viewSetup.RightCrest) = texture;
  // A crest made before the view exists reaches it through the view setup; one made later is
  // handed over here. The call takes both sides, so the unchanged one is passed along.
  if (m_battlefieldView) m_battlefieldView->SetCrestTexture(m_viewSetup.LeftCrest, m_viewSetup.RightCrest);
  return texture;
}

// The handles are set to null after their textures are destroyed, so a second call does nothing.
// The shared pointers are dropped as well, or this object would keep the destroyed textures alive.
void ClientBattle::CrestDestroy() {
  if (m_leftCrest) m_dynamicTextureManager.DestroyTexture(m_leftCrest);
  if (m_rightCrest) m_dynamicTextureManager.DestroyTexture(m_rightCrest);
  if (m_leftPortrait) m_dynamicTextureManager.DestroyTexture(m_leftPortrait);
  if (m_rightPortrait) m_dynamicTextureManager.DestroyTexture(m_rightPortrait);
  m_leftCrest = m_rightCrest = m_leftPortrait = m_rightPortrait = nullptr;
  m_viewSetup.LeftCrest.reset();
  m_viewSetup.RightCrest.reset();
  m_leftPortraitTexture.reset();
  m_rightPortraitTexture.reset();
}

// ---- the start of the fight and the opponent ---------------------------------------------------

ConsumableType ClientBattle::ParseConsumable(TextReader& reader) {
  std::optional<std::string> line = reader.ReadLine();
  // The end of the message and a blank line both mean that no consumable was chosen.
  if (!line) return ConsumableType::None;
  const std::string_view text = Trim(*line);
  if (text.empty()) return ConsumableType::None;
  // Numbers are refused, so a line such as "2" ends in the FormatError below, just like an unknown
  // name.
  if (auto type = engine::EnumNames<ConsumableType>::parse(text, {.accept_numbers = false})) return *type;
  throw FormatError("\"" + std::string(text) + "\" names no consumable");
}

void ClientBattle::ProcessStartBattleServerMessage(TextReader& reader) {
  // The opponent's choice comes first in the payload. Both lines are parsed before anything is
  // stored, so an unknown name changes neither the local choice nor the armies.
  const ConsumableType enemy = ParseConsumable(reader);
  const ConsumableType local = ParseConsumable(reader);
  m_localConsumable = local;
  // Without a simulation the local choice is still remembered, but no army receives a consumable.
  if (!m_simulation) return;
  VozazaradAderaz::BattlefieldModel& field = m_simulation->Battlefield();
  // For client 0 the opponent's consumable goes to the right army and the local one to the left;
  // for client 1 it is the other way round.
  const bool localIsLeft = LocalClientID == 0;
  (localIsLeft ? field.RightArmy : field.LeftArmy)->Consumable(enemy);
  (localIsLeft ? field.LeftArmy : field.RightArmy)->Consumable(local);
}

std::string ClientBattle::OpponentDisplayName() const {
  // Client 1 plays the right side, so its opponent bears the left name. Escaping makes markup
  // inside a name show as plain text in a label.
  return engine::ui::escape_markup(LocalClientID == 1 ? m_leftName : m_rightName);
}

void ClientBattle::OpponentConnected(bool connected) {
  // Only a lost opponent in a duel is announced: first one of four lines chosen at random, with
  // the name filled in, then the PlayerDisconnectAI line.
  if (!IsPvP || connected) return;
  static constexpr LocalizedStringID kDisconnect[] = {
      LocalizedStringID::Battle_Message_PlayerDisconnect1, LocalizedStringID::Battle_Message_PlayerDisconnect2,
      LocalizedStringID::Battle_Message_PlayerDisconnect3, LocalizedStringID::Battle_Message_PlayerDisconnect4};
  // The indexing relies on range leaving out its upper bound, giving 0 to 3 for the four entries.
  const LocalizedStringID id = kDisconnect[engine::Random::range(0, 4)];
  // The name comes from the other player: it is shown as written.
  ShowMessage(FormatLocalizedText(LanguageManager().GetLocalizedString(id), LocalClientID == 1 ? m_leftName : m_rightName),
              0);
  ShowMessage(LocalizedStringID::Battle_Message_PlayerDisconnectAI, 0);
}

std::optional<std::string> ClientBattle::GetRankSpriteName(int32_t rank) {
  // The sprite numbers run one ahead of the ranks, and ranks 2 and 3 share the third icon. Any
  // other rank, negative ones included, has no sprite, so the caller must test the result.
  switch (rank) {
    case 0:
      return "BA_panel_rank1_icon";
    case 1:
      return "BA_panel_rank2_icon";
    case 2:
    case 3:
      return "BA_panel_rank3_icon";
    default:
      return std::nullopt;
  }
}

}  // namespace ZarizadirEzoder
