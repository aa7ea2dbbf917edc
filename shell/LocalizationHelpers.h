#pragma once
// The id substitutions of the text lookup (female and winter variants) and
// the short language code sent to web services.
#include <string_view>
#include <type_traits>

#include "shell/ClientServices.h"
#include "text/LocalizedStringID.h"

namespace ZarizadirEzoder {

class LocalizationHelpers {
 public:
  // The ids whose female variant the lookup uses for a female avatar:
  // Gold_Message_HowToAcquire, Kings_Path_Title and Kings_Path_Advisor1, 2, 4
  // and 5 (not 3).
  static bool HasGenderTranslation(LocalizedStringID id);

  // For a female avatar and an id with a female variant, the id named
  // like it with "_Female" appended; otherwise the id itself.
  static LocalizedStringID GenderTranslation(LocalizedStringID maleVersion);

  // In winter, on a cell not connected to the sea, a terrain message becomes
  // its ice variant: Structure_Condition_ClearHex -> Building_Message_ThickIce,
  // LowerTerrain_Message_CantLowerWater -> Lower_Message_Ice,
  // Raise_Message_FloodedTerrain -> Raise_Message_Ice. The cell is the realm's
  // grid cell (anything answering IsConnectedToSea ()); a null cell keeps the id.
  template <class Cell>
  static LocalizedStringID SeasonalTranslation(LocalizedStringID normalVersion, Cell&& cell) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<Cell>>) {
      if (cell == nullptr) return normalVersion;
      return SeasonalTranslation(normalVersion, *cell);
    } else {
      LocalizedStringID winter = WinterVariant(normalVersion);
      if (winter == normalVersion) return normalVersion;
      if (!ClientServices::Get().ActiveRealm->IsRealmInWinter()) return normalVersion;
      if (cell.IsConnectedToSea()) return normalVersion;
      return winter;
    }
  }

  // The ice variant of a terrain message, or the id itself.
  static LocalizedStringID WinterVariant(LocalizedStringID id);

  // "fr", "de", "es" for the stored French, German, Spanish; "en" otherwise.
  static std::string_view GetShortClientLanguage();
};

}  // namespace ZarizadirEzoder
