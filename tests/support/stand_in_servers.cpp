#include "tests/support/stand_in_servers.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tests/battle_view/battle_view_fixture.h"
#include "tests/support/battle_setup_payload.h"
#include "tests/support/test_crafting_manager.h"
#include "tuning/AdvisorEffectType.h"
#include "tuning/ArmyExperience.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/GoldCostType.h"
#include "tuning/MasterEffectType.h"
#include "tuning/MasterType.h"

namespace test_support {

std::shared_ptr<BattleSystemSetup> StandInServers::TownBattleSettings() {
  auto tuning = Tuning();
  tuning->AdvisorEffectPercentages = std::vector<int32_t>(static_cast<size_t>(AdvisorEffectType::Count), 10);
  // A price for every named gold cost.
  tuning->GoldCosts = std::vector<int32_t>(static_cast<size_t>(GoldCostType::Count), 10);
  // Every unit's stats rise by 5, 10 and 15 over its three ranks; a unit
  // without upgrades has strength 1, so the town's five levies and their
  // power rank 5.
  for (auto* limits : {&tuning->NonchargeStatLimits, &tuning->ChargeStatLimits}) {
    limits->emplace();
    auto band = std::make_unique<BattleSystemSetup::StatLimitSetup>();
    band->Max = 1000;
    band->RankValues = std::vector<int32_t>{5, 10, 15};
    (*limits)->push_back(std::move(band));
  }
  tuning->StatExperienceCost = 10;
  tuning->RankExperienceCost = std::vector<int32_t>{0, 100, 200, 400};
  tuning->SkillExperienceCosts = std::vector<int32_t>{50, 100, 150, 200, 250, 300};
  tuning->ExperiencePoints = std::vector<int32_t>(16, 10);
  // Every master, with no effect and no building of its own.
  tuning->MasterTypeDetails.emplace();
  for (int32_t m = 0; m < static_cast<int32_t>(::MasterType::Count); ++m)
    tuning->MasterTypeDetails->push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
        static_cast<::MasterType>(m), nullptr, MasterEffectType::None, 0, std::vector<GridCellType>{}));
  // An army of rank r finds a mission of rank r normal, r + 1 challenging and
  // r + 2 or r + 3 brutal; silver grows with the army's rank.
  auto& rewards = *tuning->RewardTable;
  for (int32_t r = 0; r < rewards.ArmyVsMissionRanks->Rows; ++r) {
    const int32_t bounds[] = {r - 2, r, r + 1, r + 2, r + 4};
    for (int32_t c = 0; c < 5; ++c) (*rewards.ArmyVsMissionRanks)(r, c) = bounds[c];
    (*rewards.Silver)[static_cast<size_t>(r)] = 100 + 20 * r;
  }
  *rewards.SilverModifier = std::vector<int32_t>{-50, 0, 25, 50, 100};
  // Ten missions against levies and spearmen; the realm's three mission
  // slots (4, 7 and 9) hold a normal grassland, a challenging beach and a
  // brutal forest mission for the town's army. Slot 4 is the mission the
  // battle server plays.
  tuning->Missions.emplace();
  const BattlefieldType fields[] = {BattlefieldType::Grassland, BattlefieldType::Beach, BattlefieldType::Forest};
  for (int32_t i = 0; i < 10; ++i) {
    auto mission = std::make_unique<BattleSystemSetup::MissionSetup>();
    mission->Name = i == 4 ? std::string(MissionName) : "StandInMission" + std::to_string(i);
    mission->NameStringID = "MT" + std::to_string(10 * (i + 1));
    mission->Battlefield = i == 4 ? BattlefieldType::Grassland : i == 7 ? BattlefieldType::Beach : fields[i % 3];
    mission->ArmyRank = i == 4 ? 5 : i == 7 ? 6 : i == 9 ? 8 : i;
    mission->ResourceReward = ResourceType::Silver;
    (*mission->UnitTypes)(0, 0) = UnitType::Levies;
    (*mission->UnitTypes)(0, 1) = UnitType::Levies;
    (*mission->UnitTypes)(1, 1) = UnitType::Spearmen;
    tuning->Missions->push_back(std::move(mission));
  }
  // The shop's starter pack and five gold packs, by item number.
  tuning->ShopPackages.emplace();
  const int32_t packs[][2] = {{500, 199}, {100, 99}, {550, 499}, {1200, 999}, {2500, 1999}, {6500, 4999}};
  for (const auto& [gold, cents] : packs) {
    auto pack = std::make_unique<BattleSystemSetup::ShopPackageSetup>();
    pack->GoldAmount = gold;
    pack->CostCentsInUsd = cents;
    pack->CostCentsInGbp = cents * 4 / 5;
    pack->CostCentsInEur = cents * 9 / 10;
    tuning->ShopPackages->push_back(std::move(pack));
  }
  // The blacksmith's crafting: its stages, costs and grades, and what the
  // grades craft (a T1, T2 or T3 item adds 1, 2 or 3, a medal 5; each
  // costs 10 gold).
  tuning->CraftingSettings = std::move(testing_realm::CraftingTuning()->CraftingSettings);
  tuning->Equipments.emplace();
  for (int32_t i = 0; i < static_cast<int32_t>(EquipmentItemType::Count); ++i) {
    auto item = std::make_unique<BattleSystemSetup::EquipmentSetup>();
    item->Value = i == 0 ? 0 : i < 17 ? (i - 1) % 4 : 5;
    item->Cost = 10;
    tuning->Equipments->push_back(std::move(item));
  }
  return tuning;
}

ScriptedRealmServer::Script StandInServers::TownRealm(std::chrono::milliseconds lifetime) {
  ScriptedRealmServer::Script script;
  script.Layout = ScriptedRealmServer::fixture("realm/town_realm_layout.txt");
  // The realm's tuning with the battle settings its missions, army and
  // masters are priced and ranked by.
  const std::shared_ptr<BattleSystemSetup> battle = TownBattleSettings();
  script.Tuning = ScriptedRealmServer::fixture("realm/town_realm_tuning.txt") + "\nBattleSystemSettings\n" +
                  BattleSystemSetup::Serialize(*battle) + "\n";
  // A purchase gives its pack's gold.
  for (const auto& pack : *battle->ShopPackages) script.ShopGold.push_back(pack->GoldAmount);
  script.State = ScriptedRealmServer::fixture("realm/town_realm_state.txt");
  script.Lifetime = lifetime;
  script.Mission = MissionName;
  return script;
}

namespace {

// An experience record of a mission at normal difficulty.
std::string ExperienceRecord(bool won) {
  ArmyExperience record;
  record.Difficulty = DifficultyType::Normal;
  record.Won = won;
  (*record.ExperienceCounts)[won ? ArmyExperience::WonNormal : ArmyExperience::Lost] = 1;
  (*record.ExperiencePoints)[won ? ArmyExperience::WonNormal : ArmyExperience::Lost] = won ? 60 : 10;
  if (won) {
    (*record.ExperienceCounts)[ArmyExperience::EnemyUnitsKilled] = 1;
    (*record.ExperiencePoints)[ArmyExperience::EnemyUnitsKilled] = 25;
  }
  return ArmyExperience::Serialize(record);
}

}  // namespace

ScriptedBattleServer::Script StandInServers::Mission(std::chrono::milliseconds lifetime) {
  SetupOptions setup;
  // The computer side is named by a text of the game, as the realm server
  // names it: the camp the mission is fought against.
  setup.RightName = "Infopanel_BanditCamp";
  setup.LeftArmy = battle_test::ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Macemen, 0, 1}},
                                         {{PowerType::WarCry, 1}});
  setup.RightArmy = battle_test::ArmyText({{UnitType::Levies, 0, 0}});
  // The packaged soldier clips, and the advisors' bonuses the report shows.
  setup.Animations = battle_view_test::AnimTable();
  auto system = Tuning();
  system->AdvisorEffectPercentages = std::vector<int32_t>(static_cast<size_t>(AdvisorEffectType::Count), 10);
  setup.System = system;
  ScriptedBattleServer::Script script;
  script.Setup = SetupPayload(setup);
  script.Plays = ScriptedBattleServer::Script::Mission{.ConsumablesSeconds = 10,
                                                       .WinRecord = ExperienceRecord(true),
                                                       .LossRecord = ExperienceRecord(false)};
  script.Lifetime = lifetime;
  return script;
}

DuelBattleServer::Script StandInServers::DuelBattle(const Options& options) {
  SetupOptions setup;
  setup.Players = 2;
  setup.LeftName = "Aelfric";
  setup.RightName = "Wulfstan";
  setup.LeftArmy = battle_test::ArmyText({{UnitType::LongbowArchers, 1, 0}, {UnitType::Swordsmen, 0, 1}});
  setup.RightArmy = battle_test::ArmyText({{UnitType::LongbowArchers, 1, 0}, {UnitType::Swordsmen, 0, 1}});
  setup.Animations = battle_view_test::AnimTable();
  DuelBattleServer::Script script;
  script.Setup = SetupPayload(setup);
  script.ConsumablesSeconds = 10;
  script.WinRecord = ExperienceRecord(true);
  script.LossRecord = ExperienceRecord(false);
  script.ShortestDelay = options.DuelShortestDelay;
  script.LongestDelay = options.DuelLongestDelay;
  script.LateOrder = options.DuelLateOrder;
  script.Lifetime = options.Lifetime;
  return script;
}

StandInServers::StandInServers(Options options) : m_authority("Hexmarch Stand-in Authority") {
  m_battle = std::make_unique<ScriptedBattleServer>(m_authority.loopback(), Mission(options.Lifetime));
  ScriptedRealmServer::Script realm = TownRealm(options.Lifetime);
  realm.MissionAtFirstConnect = options.MissionAtFirstConnect;
  // The realm reports the mission as the battle server saw it end, with the
  // experience of its record.
  realm.BattleResults = [battle = m_battle.get()] {
    const std::vector<std::string> lines = battle->lines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      const bool won = line->find(",BattleEnd,Win ") != std::string::npos;
      if (!won && line->find(",BattleEnd,Lose ") == std::string::npos) continue;
      CompletedBattleInfo result;
      result.BattleID = MissionName;
      result.PlayerWon = won;
      result.Experience = won ? 85 : 10;
      result.Difficulty = static_cast<int32_t>(DifficultyType::Normal);
      return result.SerializeForClient();
    }
    return std::string();
  };
  m_realm = std::make_unique<ScriptedRealmServer>(m_authority.loopback(), std::move(realm));
  m_login = std::make_unique<LoginServerStandIn>(m_authority, options.Lifetime);
  m_login->RealmBox = m_realm->address();
  m_login->BattleBox = m_battle->address();
  m_login->RefuseWith = options.RefuseLoginsWith;
  m_terms = std::make_unique<TermsServiceStandIn>(m_authority, options.Lifetime);
  if (!options.Duel) return;
  m_duel = std::make_unique<DuelBattleServer>(m_authority.loopback(), DuelBattle(options));
  // Each realm server offers its player the duel against the other.
  auto offer = [this](const std::string& opponent, const std::string& info) {
    return m_duel->address() + ";" + opponent + ";x;x;" + info + ";0";
  };
  ScriptedRealmServer::Script second = TownRealm(options.Lifetime);
  second.Mission.clear();
  second.DuelAtFirstConnect = offer("Aelfric", "stand-in-duel-2");
  m_secondRealm = std::make_unique<ScriptedRealmServer>(m_authority.loopback(), std::move(second));
  m_secondLogin = std::make_unique<LoginServerStandIn>(m_authority, options.Lifetime);
  m_secondLogin->RealmBox = m_secondRealm->address();
  m_secondLogin->SessionPrefix = "session-second-";
  m_secondLogin->BattleBox = m_duel->address();
  m_secondTerms = std::make_unique<TermsServiceStandIn>(m_authority, options.Lifetime);
  ScriptedRealmServer::Script first = TownRealm(options.Lifetime);
  first.Mission.clear();
  first.DuelAtFirstConnect = offer("Wulfstan", "stand-in-duel-1");
  m_realm = std::make_unique<ScriptedRealmServer>(m_authority.loopback(), std::move(first));
  m_login->RealmBox = m_realm->address();
  m_login->BattleBox = m_duel->address();
}

StandInServers::~StandInServers() {
  m_secondTerms.reset();
  m_secondLogin.reset();
  m_secondRealm.reset();
  m_duel.reset();
  m_terms.reset();
  m_login.reset();
  m_realm.reset();
  m_battle.reset();
}

std::filesystem::path StandInServers::WriteDeployment(const std::filesystem::path& folder) const {
  return Write(folder, "deployment.json", *m_login, *m_terms);
}

std::filesystem::path StandInServers::WriteSecondDeployment(const std::filesystem::path& folder) const {
  if (!m_secondLogin) throw std::runtime_error("the stand-ins serve one player");
  return Write(folder, "deployment-2.json", *m_secondLogin, *m_secondTerms);
}

std::filesystem::path StandInServers::Write(const std::filesystem::path& folder, const std::string& name,
                                            const LoginServerStandIn& login, const TermsServiceStandIn& terms) const {
  std::filesystem::create_directories(folder);
  const std::filesystem::path anchor = folder / "ca.pem";
  {
    std::ofstream out(anchor, std::ios::binary | std::ios::trunc);
    out << m_authority.ca_pem();
    if (!out) throw std::runtime_error("cannot write " + anchor.string());
  }
  // The account service's address is the host of its base address.
  std::string account = login.AuthServerAddress();
  if (account.starts_with("https://")) account = account.substr(8);
  if (account.ends_with("/")) account.pop_back();
  nlohmann::ordered_json doc = {
      {"format", "hexmarch.deployment/1"},
      {"ClientSettings", {{"LoginBoxHost", login.LoginServerAddress()}, {"AccountServiceAddress", account}}},
      {"AccountSettings", {{"TermsServiceAddress", terms.BaseAddress()}}},
      {"TrustAnchors", {"ca.pem"}}};
  const std::filesystem::path file = folder / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << doc.dump(2) << "\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace test_support
