// The reader of the realm server's replies: key-prefixed lines, the message
// types and the realm layout.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "quests/shared/Gift.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/ClientServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientTuningRecords.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/model/HexGrid.h"
#include "realm/rules/CraftingRules.h"
#include "shell/Client.h"
#include "shell/ClientProfile.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "engine/core/log.h"
#include "base/Trim.h"
#include "tuning/MilitaryConfig.h"

namespace ZarizadirEzoder {

using VorudizovEdade::RealmServerMessageType;

namespace {

// The overlay leaves the realm this long after the layout is read.
constexpr float kLoadingHideDelaySeconds = 0.1f;

// The text after the first "=" up to the next "=" (or the end).
std::string BetweenEquals(std::string_view line) {
  const size_t first = line.find('=');
  if (first == std::string_view::npos) return {};
  const std::string_view rest = line.substr(first + 1);
  return std::string(rest.substr(0, rest.find('=')));
}

std::string AfterEquals(std::string_view line) {
  const size_t first = line.find('=');
  return first == std::string_view::npos ? std::string() : std::string(line.substr(first + 1));
}

// The message lines are trimmed of blanks, tabs and line ends only.
std::string Trimmed(std::string_view text) { return std::string(Trim(text, " \t\r\n")); }

std::string RequireLine(TextReader& reader, RealmServerMessageType type) {
  std::optional<std::string> line = reader.ReadLine();
  if (!line)
    throw FormatError("The realm server message " +
                      std::string(engine::EnumNames<RealmServerMessageType>::name(type)) + " ends early");
  return *line;
}

template <engine::NamedEnum E>
E ParseName(const std::string& text) {
  auto value = engine::EnumNames<E>::parse(Trimmed(text));
  if (!value) throw FormatError("'" + text + "' is no " + std::string(engine::EnumNames<E>::type_name()));
  return *value;
}

std::vector<std::string> SplitOn(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool IsDecimal(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool ClientRealm::ProcessServerMessage(const std::string& message) {
  StringTextReader reader(message);
  bool layoutRead = false;
  while (std::optional<std::string> read = reader.ReadLine()) {
    const std::string& line = *read;
    if (line.empty()) continue;
    ClientSetup& settings = *Client::ClientSettings();
    if (line.starts_with("BATTLE_BOX")) {
      if (m_requestingBattleServerAddress) {
        m_requestingBattleServerAddress = false;
        settings.BattleBoxAddress = BetweenEquals(line);
        ResetAcksendReceive();
        m_battlefieldToLoad = settings.Battlefield;
      }
    } else if (line.starts_with("SESSION")) {
      settings.SessionID = BetweenEquals(line);
    } else if (line.find("_SESSION=") != std::string::npos) {
      // The session of another realm mode: not used by this client.
    } else if (line.starts_with("REALM_BOX")) {
      settings.RealmBoxAddress = AfterEquals(line);
      // The scene reloads once the frame's replies are read: leaving now
      // would destroy this controller under the reply being read.
      m_gotoRealmAfterReplies = true;
    } else if (line.starts_with("GUID")) {
      MorbekID = Trimmed(AfterEquals(line));
    } else if (line.starts_with("REALMID")) {
      // The realm's id is not used by the client.
    } else {
      std::optional<RealmServerMessageType> type = engine::EnumNames<RealmServerMessageType>::parse(line);
      if (!type) {
        if (IsDecimal(line)) continue;  // a message type of a later server
        throw FormatError("Unknown realm server message '" + WithoutSession(line) + "'");
      }
      if (*type == RealmServerMessageType::ClientRealm) {
        DeserializeClientRealm(reader);
        layoutRead = true;
      } else if (!m_clientHexGrid) {
        // Nothing but the layout can be read before the realm exists.
        return false;
      } else {
        ProcessMessage(*type, reader);
      }
    }
  }
  if (Destroyed || m_gotoRealmAfterReplies || !m_clientRealmState) return layoutRead;
  if (auto* crafting = m_clientRealmState->CraftingManager())
    crafting->SetBattleSystemSettings(m_tuning.BattleSystemSettings());
  m_clientRealmState->PostRealmDeserialization(m_ackSendReceive ? m_ackSendReceive->LastMessageID() : 0,
                                               m_firstPanelSetup);
  m_firstPanelSetup = false;
  return layoutRead;
}

void ClientRealm::ProcessMessage(RealmServerMessageType type, TextReader& reader) {
  using T = RealmServerMessageType;
  switch (type) {
    case T::ClientRealm:
      DeserializeClientRealm(reader);
      return;
    case T::ClientTuning: {
      // A message without the section leaves the state's ranges as they are.
      StructureCollectionRanges ranges = m_clientRealmState->StructureCollectionRangesTable();
      m_tuning.DeserializeTuningParameters(reader, &ranges);
      m_clientRealmState->SetStructureCollectionRanges(std::move(ranges));
      return;
    }
    case T::ClientRealmState:
      DeserializeClientRealmState(reader);
      return;
    case T::StartPvEBattle: {
      const std::vector<std::string> parts = SplitOn(RequireLine(reader, type), ';');
      if (parts.size() < 2) throw FormatError("StartPvEBattle needs a mission and the realm information");
      StartPvEBattle(Trimmed(parts[0]), Trimmed(parts[1]));
      return;
    }
    case T::StartDuelBattle: {
      const std::vector<std::string> parts = SplitOn(RequireLine(reader, type), ';');
      if (parts.size() < 6) throw FormatError("StartDuelBattle needs six fields");
      std::unique_ptr<PortraitConfig> portrait = PortraitConfig::Deserialize(parts[2]);
      std::unique_ptr<MilitaryConfig> army = MilitaryConfig::Deserialize(parts[3]);
      const int32_t mapNumber = ParsingHelpers::ParseInt32(Trimmed(parts[5]));
      // The realm state hears of the found opponent from the hand-over.
      StartPvPBattle(Trimmed(parts[0]), parts[1], portrait.get(), army.get(), Trimmed(parts[4]), mapNumber);
      return;
    }
    case T::MatchmakingCancelled: {
      const bool failed = ParsingHelpers::ParseBool(RequireLine(reader, type));
      const auto response = ParseName<FriendlyDuelResponseType>(RequireLine(reader, type));
      m_clientRealmState->OnMatchmakingEnded(false, failed, response, std::string(), nullptr, nullptr);
      return;
    }
    case T::AddFriendStatusChanged: {
      const int32_t id = ParsingHelpers::ParseInt32(RequireLine(reader, type));
      const std::string name = RequireLine(reader, type);
      m_clientRealmState->OnAddFriendStatusChanged(id, name, Trimmed(RequireLine(reader, type)));
      return;
    }
    case T::RemoveFriendCompleted: {
      const int32_t id = ParsingHelpers::ParseInt32(RequireLine(reader, type));
      m_clientRealmState->OnRemoveFriendCompleted(id, ParsingHelpers::ParseBool(RequireLine(reader, type)));
      return;
    }
    case T::ConfirmFriendCompleted:
      m_clientRealmState->OnConfirmFriendCompleted(ParsingHelpers::ParseInt32(RequireLine(reader, type)));
      return;
    case T::RemovedAsFriend:
      m_clientRealmState->OnRemovedAsFriend(ParsingHelpers::ParseInt32(RequireLine(reader, type)));
      return;
    case T::FriendOnlineStatusChanged:
      m_clientRealmState->OnFriendConnectionStatusChanged();
      return;
    case T::FriendlyDuelRequest: {
      const int32_t id = ParsingHelpers::ParseInt32(RequireLine(reader, type));
      m_clientRealmState->OnIncomingFriendlyDuelRequest(
          id, ParsingHelpers::ParseInt32(RequireLine(reader, type)));
      return;
    }
    case T::ShopTransactionCompleted: {
      // A line that does not read stores nothing and reaches no shop; the
      // rest of the reply is still read, so the shop state that follows it
      // ends the transaction instead of the client stopping.
      const std::string line = RequireLine(reader, type);
      std::optional<ShopTransactionResult> result;
      try {
        result = ShopTransactionResult::Deserialize(line);
      } catch (const FormatError& error) {
        engine::log::warning("Refused shop transaction result: {}", WithoutSession(error.what()));
        return;
      }
      m_clientRealmState->LastShopTransactionResult = std::move(result);
      if (IRealmShop* shop = Shop())
        shop->OnServerCompletedTransaction(*m_clientRealmState,
                                           m_clientRealmState->LastShopTransactionResult
                                               ? &*m_clientRealmState->LastShopTransactionResult
                                               : nullptr);
      return;
    }
    case T::GiftReceived:
      if (std::unique_ptr<Gift> gift = Gift::Deserialize(RequireLine(reader, type)))
        m_clientRealmState->LastGiftResult = std::move(gift);
      return;
    case T::RedeemVoucherError: {
      const std::string status = Trimmed(RequireLine(reader, type));
      LocalizedStringID text = LocalizedStringID::None;
      if (status == "ErrorUsed") text = LocalizedStringID::RedeemCode_Message_AlreadyRedeemed;
      else if (status == "ErrorExpired") text = LocalizedStringID::RedeemCode_Message_CodeExpired;
      else if (status == "ErrorInvalid") text = LocalizedStringID::RedeemCode_Message_InvalidCode;
      m_clientRealmState->OnRedeemVoucherError(text);
      return;
    }
    case T::OK:
    case T::FriendMessage:
      return;
    case T::FinalizeTransaction:
      if (IRealmShop* shop = Shop()) shop->FinalizeTransaction();
      return;
    case T::DeveloperPayload: {
      const std::string payload = RequireLine(reader, type);
      if (IRealmShop* shop = Shop()) shop->OnPayloadReceived(payload);
      return;
    }
    case T::LiveOpsMessage:
      m_clientRealmState->OnIncomingOperationsMessage(RequireLine(reader, type), type);
      return;
    case T::MotdMessage: {
      std::string text = RequireLine(reader, type);
      static constexpr std::string_view kLineBreak = "[ENDLINE]";
      std::string lines;
      for (size_t from = 0;;) {
        const size_t at = text.find(kLineBreak, from);
        lines.append(text, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
        lines += '\n';
        from = at + kLineBreak.size();
      }
      m_clientRealmState->OnIncomingOperationsMessage(lines, type);
      return;
    }
    case T::ProspectingFailed:
      m_clientRealmState->OnProspectingFailed();
      return;
    case T::AlternativeRealmCreated: {
      const std::string session = Trimmed(RequireLine(reader, type));
      ClientServices::Get().Transport->DisconnectAll();
      ClientProfile::SetLastSession(session);
      Client::ClientSettings()->SessionID = session;
      ReloadRealm = true;
      return;
    }
    case T::ShowRegistration:
      m_clientRealmState->ShowRegistration = true;
      return;
  }
}

void ClientRealm::DeserializeClientRealm(TextReader& reader) {
  constexpr auto type = RealmServerMessageType::ClientRealm;
  const auto realmMode = ParsingHelpers::ReadToken<RealmModeType>(reader, true);
  // The word reader takes the line break after the flag with it.
  UnlockContent = ParsingHelpers::ReadTokenBool(reader, true);
  if (auto portrait = PortraitConfig::Deserialize(RequireLine(reader, type)))
    AvatarPortraitConfig() = *portrait;
  if (auto crest = CrestConfig::Deserialize(RequireLine(reader, type))) CreateFlagTexture(*crest);
  const std::optional<std::vector<std::string>> counts = ParsingHelpers::ReadLine(reader);
  if (!counts || counts->size() < 5) throw FormatError("The realm layout needs four cell counts and a currency");
  const int32_t cellCountX = ParsingHelpers::ParseInt32((*counts)[0]);
  const int32_t cellCountY = ParsingHelpers::ParseInt32((*counts)[1]);
  const int32_t regionCellCountX = ParsingHelpers::ParseInt32((*counts)[2]);
  const int32_t regionCellCountY = ParsingHelpers::ParseInt32((*counts)[3]);
  const auto currency = ParseName<CurrencyType>((*counts)[4]);
  if (cellCountX < 0 || cellCountY < 0 || cellCountX > VorudizovEdade::HexGrid::MaxCellCount ||
      cellCountY > VorudizovEdade::HexGrid::MaxCellCount)
    throw FormatError("Realm cell counts outside 0.." + std::to_string(VorudizovEdade::HexGrid::MaxCellCount));
  SetCurrency(currency);
  ClientMobilesSetup::DeserializeMobileSetups(reader);
  ClientStructuresSetup::DeserializeStructureSetups(reader);
  ClientSystemManagersSetup::DeserializeSystemManagerSetups(reader);
  reader.SkipRestOfLine();  // the rest of the line of the last tuning word
  const int32_t regionCountX = regionCellCountX > 0 ? cellCountX / regionCellCountX : 0;
  const int32_t regionCountY = regionCellCountY > 0 ? cellCountY / regionCellCountY : 0;
  std::unique_ptr<VorudizovEdade::RegionGrid> regionGrid = m_context.Services().Displays->CreateRegionGrid(
      regionCellCountX, regionCellCountY, regionCountX, regionCountY);
  if (!regionGrid) throw std::logic_error("The display factory made no region grid");
  regionGrid->DeserializeRegionSection(reader);
  // A second layout replaces the realm made by the first; the old state
  // goes before the grids it points into, and its advisor before it.
  DestroyAdvisor();
  m_clientRealmState.reset();
  m_clientHexGrid.reset();
  m_regionGrid = std::move(regionGrid);
  CreateRealm(realmMode, cellCountX, cellCountY);
  m_layoutRead = true;
  ResetTimeSinceConnect();
  if (ILoadingPanel* overlay = LoadingPanel()) overlay->Hide(kLoadingHideDelaySeconds);
}

void ClientRealm::CreateRealm(RealmModeType realmMode, int32_t cellCountX, int32_t cellCountY) {
  const ServiceSlot<IRealmDisplayFactory>& displays = m_context.Services().Displays;
  IRealmDisplayFactory& factory = displays.Get();
  if (!displays.IsInstalled()) throw std::logic_error("The realm layout arrived but no client grid can be made");
  m_realmMode = realmMode;
  m_clientHexGrid = factory.CreateGrid(cellCountX, cellCountY, *m_regionGrid);
  if (!m_clientHexGrid) throw std::logic_error("The client grid factory made no grid");
  m_clientRealmState = std::make_unique<ClientRealmState>(m_services.get(), realmMode, *m_clientHexGrid);
  OnRealmCreated();
  if (Client::ResolutionConfirmRequired) {
    m_clientRealmState->ShowConfirmResolutionPanel();
    Client::ResolutionConfirmRequired = false;
  }
  if (Client::MetricsBenchmarkFPS >= 1) {
    const std::string entries[] = {"FullDeviceID", ClientFullDeviceInfo(), "BenchmarkFPS",
                                   std::to_string(Client::MetricsBenchmarkFPS)};
    m_clientRealmState->SendMetrics("Benchmark_Pass", entries);
    Client::MetricsBenchmarkFPS = 0;
  }
}

void ClientRealm::DeserializeClientRealmState(TextReader& reader) {
  const ClientRealmState::CellSet changed = m_clientRealmState->DeserializeState(reader);
  // A rejected stream leaves the state as it was; the realm counts as known
  // once a stream has been read.
  if (m_clientRealmState->LastStreamError()) return;
  m_firstStateRead = true;
  // The renderer rebuilds what the stream flagged and the burnable
  // structures take their displays anew; during a season change both wait
  // for the change's own rebuild.
  if (m_pendingSeasonChange != SeasonType::None) return;
  if (m_realmRenderer) m_realmRenderer->Update(&changed);
  if (IRealmDisplays* displays = m_sceneParts.Displays.get()) displays->RecreateBurnableStructureDisplays();
}

}  // namespace ZarizadirEzoder
