/*
 * Swaps a text id for its female or winter variant and derives the short language code, reading
 * the active realm and the account through ClientServices. Both substitutions hand back the id
 * they were given when no variant applies, so a caller can pass any id.
 */
#include "shell/LocalizationHelpers.h"

#include <array>
#include <string>

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

constexpr std::array<L, 6> kGenderTranslations = {
    L::Gold_Message_HowToAcquire, L::Kings_Path_Title,    L::Kings_Path_Advisor1,
    L::Kings_Path_Advisor2,       L::Kings_Path_Advisor4, L::Kings_Path_Advisor5,
};

}  // namespace

bool LocalizationHelpers::HasGenderTranslation(LocalizedStringID id) {
  for (L candidate : kGenderTranslations)
    if (candidate == id) return true;
  return false;
}

LocalizedStringID LocalizationHelpers::GenderTranslation(LocalizedStringID maleVersion) {
  // The table is tested first, so an id outside it never touches the active realm.
  if (!HasGenderTranslation(maleVersion) || !ClientServices::Get().ActiveRealm->IsAvatarFemale()) return maleVersion;
  std::string name(engine::EnumNames<L>::name(maleVersion));
  name += "_Female";
  // Kings_Path_Title is looked up as Kings_Path_Title_Female; a name without an enumerator keeps
  // the male id.
  return engine::EnumNames<L>::parse(name, {.accept_numbers = false}).value_or(maleVersion);
}

// SeasonalTranslation takes an unchanged id to mean that there is no ice variant.
LocalizedStringID LocalizationHelpers::WinterVariant(LocalizedStringID id) {
  switch (id) {
    case L::Structure_Condition_ClearHex: return L::Building_Message_ThickIce;
    case L::LowerTerrain_Message_CantLowerWater: return L::Lower_Message_Ice;
    case L::Raise_Message_FloodedTerrain: return L::Raise_Message_Ice;
    default: return id;
  }
}

std::string_view LocalizationHelpers::GetShortClientLanguage() {
  switch (ClientServices::Get().Account->StoredLanguage()) {
    case Language::French: return "fr";
    case Language::German: return "de";
    case Language::Spanish: return "es";
    default: return "en";
  }
}

}  // namespace ZarizadirEzoder
