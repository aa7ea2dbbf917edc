#pragma once
// The battlefield's gusting wind. The battle scene names its season on its
// camera node (a root object whose name contains "BA_Camera"); the wind
// takes that season's gusts from the battle's wind settings and writes the
// season in the battle's record.
#include <string_view>

#include "battle/setup/BattleScene.h"
#include "render/scene/Wind.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

// The first of "autumn", "spring", "summer", "winter" (in that order) that
// the name contains; None when it contains none of them.
SeasonType BattleCameraSeason(std::string_view cameraNodeName);

// The battle's wind: the first root object of the loaded scenes whose name
// contains "BA_Camera" gives the season, written to the record's Season,
// and the wind starts with that season's gusts (the record's
// BattleWindSettings, their defaults while none are loaded) and the
// record's WindSettings. Without such an object, or when its name has no
// season, the wind stays at rest and the season is left as it was.
Wind CreateBattlefieldWind(BattleSceneRecord& record);

}  // namespace ZarizadirEzoder
