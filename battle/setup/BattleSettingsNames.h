#pragma once
// The battle's settings resource and the nodes of its banner templates that
// the unit views find by name. The battle, the unit views and the content
// completeness check read them from here, so the check asks the content for
// exactly what the battle loads and looks up.
#include <array>

namespace ZarizadirEzoder::BattleSettingsNames {

inline constexpr const char* SettingsResource = "Battle/ClientBattleSettings";

// Every banner template (the ClientBattleSetup fields "Banner...Moldex")
// holds these among its children: the pole that is raised and lowered, the
// flag in the army's colour, and the two pennants shown for a power and a
// skill.
inline constexpr const char* BannerPole = "BA_banner_pole";
inline constexpr const char* BannerFlag = "BA_banner_flag";
inline constexpr const char* BannerPennant = "BA_banner_pennant";
inline constexpr const char* BannerSkillPennant = "BA_banner_pennant02";
inline constexpr std::array<const char*, 4> BannerNodes{BannerPole, BannerFlag, BannerPennant, BannerSkillPennant};

}  // namespace ZarizadirEzoder::BattleSettingsNames
