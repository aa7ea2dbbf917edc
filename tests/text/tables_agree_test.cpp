#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"
#include "text/LocalizedStringsGerman.h"
#include "text/LocalizedStringsSpanish.h"
#include "text/TextTableChecker.h"

// The four tables say the same thing where a row carries a unit, a name or a
// fact of the game that every language must show alike.
namespace {

using L = LocalizedStringID;

std::size_t At(L id) { return static_cast<std::size_t>(static_cast<int>(id)); }
std::string Name(L id) { return std::string(engine::EnumNames<L>::name(id)); }

struct Table {
  const char* language;
  std::span<const std::string_view> texts;
};

const Table kTables[] = {
    {"English", LocalizedStringsEnglish::Strings},
    {"French", LocalizedStringsFrench::Strings},
    {"German", LocalizedStringsGerman::Strings},
    {"Spanish", LocalizedStringsSpanish::Strings},
};

std::string_view English(L id) { return LocalizedStringsEnglish::Strings[At(id)]; }

// The unit after a worker's remaining hours, the watchtower lords and the Pict
// chieftain are written alike everywhere.
TEST(TablesAgree, UnitsAndNamesReadAsInEnglish) {
  const L ids[] = {L::Infopanel_WorkerLifetime, L::Watchtower_Grasswell_Name, L::Watchtower_Wedgeford_Name,
                   L::Watchtower_Brookshire_Name, L::Watchtower_Leythorpe_Name, L::Watchtower_Avamore_Name, L::QT23};
  EXPECT_EQ(English(L::Infopanel_WorkerLifetime), "h");
  for (const auto& t : kTables)
    for (L id : ids) EXPECT_EQ(t.texts[At(id)], English(id)) << t.language << " " << Name(id);
}

// The masters keep their proper names in every language; only titles and
// epithets are translated.
TEST(TablesAgree, MastersKeepTheirNames) {
  struct Master {
    L id;
    std::vector<std::string_view> names;
  };
  const Master masters[] = {
      {L::Masters_RecruitingSergeant_Name, {"Strong"}},
      {L::Masters_MerchantGuildmaster_Name, {"Lambert"}},
      {L::Masters_Priest_Name, {"Anselm"}},
      {L::Masters_PictWarchief_Name, {"Brom", "Rogeric"}},
      {L::Masters_Shepherd_Name, {"Wat"}},
      {L::Masters_OldSeaCaptain_Name, {"Jack", "Grover"}},
      {L::Masters_FrenchCarpenter_Name, {"Petyr", "Castillon"}},
      {L::Masters_KnightInstructor_Name, {"Geoffrey"}},
      {L::Masters_Bishop_Name, {"Osmund"}},
  };
  for (const auto& m : masters)
    for (const auto& t : kTables)
      for (std::string_view name : m.names)
        EXPECT_NE(t.texts[At(m.id)].find(name), std::string_view::npos) << t.language << " " << Name(m.id);
  // Names without a title read as in English.
  for (L id : {L::Masters_Surveyor_Name, L::Masters_Overseer_Name, L::Masters_IrrigationMaster_Name,
               L::Masters_Hunter_Name, L::Masters_Ferryman_Name, L::Masters_MasterBrewer_Name, L::Masters_Gambler_Name})
    for (const auto& t : kTables) EXPECT_EQ(t.texts[At(id)], English(id)) << t.language << " " << Name(id);
}

// What the game does, said alike: a quarry's yields joined by a slash, the
// rage and saviour bonuses as plain points, the warning before the castle's
// demolition question, the way to more gold through the path.
TEST(TablesAgree, RowsSayWhatTheGameDoes) {
  for (const auto& t : kTables) {
    const auto text = [&t](L id) { return t.texts[At(id)]; };
    EXPECT_NE(text(L::Upgrade_Quarry_Benefit2).find("<StoneSmall>/<SilverSmall>"), std::string_view::npos)
        << t.language;
    EXPECT_NE(text(L::Upgrade_Quarry_Benefit3).find("<GoldSmall>/<CraftingMaterialSmall>"), std::string_view::npos)
        << t.language;
    for (L id : {L::UnitCustomise_Skill_Enrage_Rank, L::UnitCustomise_Skill_Saviors_Rank})
      EXPECT_EQ(text(id).find('%'), std::string_view::npos) << t.language << " " << Name(id) << ": a bonus in points";
    EXPECT_NE(text(L::UnitCustomise_Skill_Saviors_Rank).find("+{0}"), std::string_view::npos) << t.language;
    EXPECT_TRUE(text(L::Demolish_Info_Castle_Warning).ends_with("! ")) << t.language;
    // The path's name without its article.
    for (auto [gold, path] : {std::pair{L::Gold_Message_HowToAcquire, L::Kings_Path_Title},
                              std::pair{L::Gold_Message_HowToAcquire_Female, L::Kings_Path_Title_Female}}) {
      const std::string_view title = text(path);
      const std::string_view name = title.substr(title.find(' ') + 1);
      EXPECT_NE(text(gold).find(name), std::string_view::npos) << t.language << " " << Name(gold) << ": " << name;
    }
  }
}

}  // namespace
