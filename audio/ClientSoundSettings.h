/*
 * Declares records of settings whose member defaults stand until something writes to them. Each
 * record describes itself through visit, which hands a visitor the name and a mutable reference of
 * each field in turn; one visit can therefore serve reading, writing and lookup by name. The
 * capability records are nested in ClientSoundSettings, and its getters search one of them each,
 * never the others. The ambience record is a separate component and shares no state with them.
 */
#pragma once
// The sound settings: the listener offsets, the limits of the battle's
// animation-event sounds, the random ranges of the battle's vocal and
// voice-over timers, and the sound event of each structure and herd
// capability of the realm's option dialogs. One exists per process, made
// from the resource "Sound/ClientSoundSettings" by the sound facade.
//
// The per-battlefield ambience record sits beside it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"

namespace ZarizadirEzoder {

// Event played when a structure capability's button is clicked; empty for none.
struct StructureActionButtonSounds {
  // A field starts as an empty string, so a capability that is listed here but has no event set
  // yields "" from the getter, while a name that is not listed yields no value at all.
  std::string AdvisorsMenu;
  std::string TrainWorkersMenu;
  std::string PowersSetupMenu;
  std::string CustomiseUnitMenu;
  std::string Battle;
  std::string BuySheep;
  std::string BuyCattle;
  std::string ShearSheep;
  std::string ButcherSheep;
  std::string TradeCattle;
  std::string SkinCattle;
  std::string AssignSkilledWorker;
  std::string ReplaceSkilledWorker;
  std::string AssignWorker;
  std::string ReplaceWorker;
  std::string ExchangeMenu;
  std::string Complete;
  std::string CraftMenu;
  std::string PledgeMenu;
  std::string Harvest;
  std::string RushedHarvest;
  std::string Fell;
  std::string RushedFell;
  std::string Mine;
  std::string Track;
  std::string Upgrade;
  std::string Hunt;
  std::string FillDam;
  std::string ExtractFish;
  std::string ExtractFishFromHut;
  std::string ExtractTombTreasure;
  std::string ExtractNaturalFood;
  std::string ExtractNaturalWood;
  std::string ExtractNaturalStone;
  std::string ExtractNaturalSilver;
  std::string ConnectPath;
  std::string Clear;
  std::string CancelBuySheep;
  std::string CancelBuyCattle;
  std::string CancelDemolish;
  std::string CancelConstruction;
  std::string CancelFillDam;
  std::string CancelClear;
  std::string CancelUpgrade;
  std::string CancelCollect;
  std::string CancelExtract;
  std::string CancelTracking;
  std::string CancelHunting;
  std::string AssignMasterMenu;
  std::string UnassignMaster;
  std::string BuildWall;
  std::string DestroyWall;
  std::string ModifyWalls;
  std::string Demolish;
  std::string Prospect;
  std::string Dig;
  std::string CancelDigging;

  // The text passed first is the key that the lookup compares with, so it has to match the
  // capability's spelling, capitals included. A field declared above but left out here would never
  // be found.
  template <class V>
  void visit(V& v) {
    v("AdvisorsMenu", AdvisorsMenu);
    v("TrainWorkersMenu", TrainWorkersMenu);
    v("PowersSetupMenu", PowersSetupMenu);
    v("CustomiseUnitMenu", CustomiseUnitMenu);
    v("Battle", Battle);
    v("BuySheep", BuySheep);
    v("BuyCattle", BuyCattle);
    v("ShearSheep", ShearSheep);
    v("ButcherSheep", ButcherSheep);
    v("TradeCattle", TradeCattle);
    v("SkinCattle", SkinCattle);
    v("AssignSkilledWorker", AssignSkilledWorker);
    v("ReplaceSkilledWorker", ReplaceSkilledWorker);
    v("AssignWorker", AssignWorker);
    v("ReplaceWorker", ReplaceWorker);
    v("ExchangeMenu", ExchangeMenu);
    v("Complete", Complete);
    v("CraftMenu", CraftMenu);
    v("PledgeMenu", PledgeMenu);
    v("Harvest", Harvest);
    v("RushedHarvest", RushedHarvest);
    v("Fell", Fell);
    v("RushedFell", RushedFell);
    v("Mine", Mine);
    v("Track", Track);
    v("Upgrade", Upgrade);
    v("Hunt", Hunt);
    v("FillDam", FillDam);
    v("ExtractFish", ExtractFish);
    v("ExtractFishFromHut", ExtractFishFromHut);
    v("ExtractTombTreasure", ExtractTombTreasure);
    v("ExtractNaturalFood", ExtractNaturalFood);
    v("ExtractNaturalWood", ExtractNaturalWood);
    v("ExtractNaturalStone", ExtractNaturalStone);
    v("ExtractNaturalSilver", ExtractNaturalSilver);
    v("ConnectPath", ConnectPath);
    v("Clear", Clear);
    v("CancelBuySheep", CancelBuySheep);
    v("CancelBuyCattle", CancelBuyCattle);
    v("CancelDemolish", CancelDemolish);
    v("CancelConstruction", CancelConstruction);
    v("CancelFillDam", CancelFillDam);
    v("CancelClear", CancelClear);
    v("CancelUpgrade", CancelUpgrade);
    v("CancelCollect", CancelCollect);
    v("CancelExtract", CancelExtract);
    v("CancelTracking", CancelTracking);
    v("CancelHunting", CancelHunting);
    v("AssignMasterMenu", AssignMasterMenu);
    v("UnassignMaster", UnassignMaster);
    v("BuildWall", BuildWall);
    v("DestroyWall", DestroyWall);
    v("ModifyWalls", ModifyWalls);
    v("Demolish", Demolish);
    v("Prospect", Prospect);
    v("Dig", Dig);
    v("CancelDigging", CancelDigging);
  }
};

// Event played when a structure capability's order is sent; empty for none.
struct StructureActionDeferredSounds {
  std::string ShearSheep;
  std::string ButcherSheep;
  std::string TradeCattle;
  std::string SkinCattle;
  std::string Harvest;
  std::string Fell;
  std::string Mine;
  std::string Track;
  std::string FillDam;
  std::string ConnectPath;
  std::string BuildWall;
  std::string DestroyWall;

  // This record covers fewer capabilities than the button record. "Mine" is in both, but "Upgrade"
  // is only in the button record, so GetStructureActionDeferredSound("Upgrade") returns no value,
  // which differs from a field that is present and empty.
  template <class V>
  void visit(V& v) {
    v("ShearSheep", ShearSheep);
    v("ButcherSheep", ButcherSheep);
    v("TradeCattle", TradeCattle);
    v("SkinCattle", SkinCattle);
    v("Harvest", Harvest);
    v("Fell", Fell);
    v("Mine", Mine);
    v("Track", Track);
    v("FillDam", FillDam);
    v("ConnectPath", ConnectPath);
    v("BuildWall", BuildWall);
    v("DestroyWall", DestroyWall);
  }
};

// Event played when a herd capability's order is sent; empty for none.
struct GrazerActionButtonSounds {
  std::string Clear;
  std::string CancelClear;
  std::string CancelShearing;
  std::string CancelButchering;
  std::string CancelSkinning;
  std::string CancelTrading;
  std::string Complete;

  // Clear, CancelClear and Complete are also keys of the structure button record. The two sets
  // stay apart because a getter passes just one record to the lookup, so the same capability can
  // have another event for a herd.
  template <class V>
  void visit(V& v) {
    v("Clear", Clear);
    v("CancelClear", CancelClear);
    v("CancelShearing", CancelShearing);
    v("CancelButchering", CancelButchering);
    v("CancelSkinning", CancelSkinning);
    v("CancelTrading", CancelTrading);
    v("Complete", Complete);
  }
};

class ClientSoundSettings : public engine::Component {
 public:
  float ListenerOffsetBattle = 10;
  float ListenerOffsetRealm = 200;
  int32_t NumberOfAnimationSoldiers = 20;
  float MaxAnimationDistance = 60;
  // The vocal and voice-over times come in pairs, the Min field first and its Max after it. Keep
  // Min at or below Max when changing one, as they are meant as the two ends of a random range.
  float BattleVocalIdleHumanMinTime = 2;
  float BattleVocalIdleHumanMaxTime = 5;
  float BattleVocalIdleHorseMinTime = 2;
  float BattleVocalIdleHorseMaxTime = 5;
  float BattleVocalChargeHumanMinTime = 1;
  float BattleVocalChargeHumanMaxTime = 3;
  float BattleVOFightingMinTime = 2;
  float BattleVOFightingMaxTime = 5;
  float BattleVOTauntingMinTime = 2;
  float BattleVOTauntingMaxTime = 5;
  // The member has the same name as its type, so the type is written with its namespace. Inside
  // the class the plain name means the member, and using it for both would give one name two
  // meanings in the same scope.
  ZarizadirEzoder::GrazerActionButtonSounds GrazerActionButtonSounds;
  ZarizadirEzoder::StructureActionButtonSounds StructureActionButtonSounds;
  ZarizadirEzoder::StructureActionDeferredSounds StructureActionDeferredSounds;

  // The event of the field named exactly like the capability (letter case
  // counts); none when no field has that name, "" when the field is empty.
  std::optional<std::string> GetStructureActionButtonSound(std::string_view capability) const;
  // Searches the record of orders that are sent, not that of button clicks; a capability can have
  // an event in one and none in the other.
  std::optional<std::string> GetStructureActionDeferredSound(std::string_view capability) const;
  std::optional<std::string> GetGrazerActionButtonSound(std::string_view capability) const;

  // The three records are passed whole, each under its own name. A visitor that wants the fields
  // inside has to call visit on the record it receives; it doesn't see them as fields of this
  // class.
  template <class V>
  void visit(V& v) {
    v("ListenerOffsetBattle", ListenerOffsetBattle);
    v("ListenerOffsetRealm", ListenerOffsetRealm);
    v("NumberOfAnimationSoldiers", NumberOfAnimationSoldiers);
    v("MaxAnimationDistance", MaxAnimationDistance);
    v("BattleVocalIdleHumanMinTime", BattleVocalIdleHumanMinTime);
    v("BattleVocalIdleHumanMaxTime", BattleVocalIdleHumanMaxTime);
    v("BattleVocalIdleHorseMinTime", BattleVocalIdleHorseMinTime);
    v("BattleVocalIdleHorseMaxTime", BattleVocalIdleHorseMaxTime);
    v("BattleVocalChargeHumanMinTime", BattleVocalChargeHumanMinTime);
    v("BattleVocalChargeHumanMaxTime", BattleVocalChargeHumanMaxTime);
    v("BattleVOFightingMinTime", BattleVOFightingMinTime);
    v("BattleVOFightingMaxTime", BattleVOFightingMaxTime);
    v("BattleVOTauntingMinTime", BattleVOTauntingMinTime);
    v("BattleVOTauntingMaxTime", BattleVOTauntingMaxTime);
    v("GrazerActionButtonSounds", GrazerActionButtonSounds);
    v("StructureActionButtonSounds", StructureActionButtonSounds);
    v("StructureActionDeferredSounds", StructureActionDeferredSounds);
  }
};

// The enumerations of the battlefield ambience record (its season is its
// own, ordered unlike the realm's).
#define SONQ_AMBIENCE_VALUES(V, A) V(Default) V(Beach)
// ENGINE_ENUM receives the name of the list macro and not its expansion, so a value is written
// once, in the list. The same pattern repeats for the enumerations below.
ENGINE_ENUM(SonqAmbience, int32_t, SONQ_AMBIENCE_VALUES)
#define SONQ_SEASON_VALUES(V, A) V(Spring) V(Summer) V(Autumn) V(Winter)
ENGINE_ENUM(SonqSeason, int32_t, SONQ_SEASON_VALUES)
#define SONQ_WIND_TYPE_VALUES(V, A) V(Warm) V(Cold)
ENGINE_ENUM(SonqWindType, int32_t, SONQ_WIND_TYPE_VALUES)
#define SONQ_GROUND_TYPE_VALUES(V, A) V(Grass) V(Snow)
ENGINE_ENUM(SonqGroundType, int32_t, SONQ_GROUND_TYPE_VALUES)

// The surroundings of one battlefield, carried by its battle camera.
class SonqAmbientSoundSettings : public engine::Component {
 public:
  using Ambience = SonqAmbience;
  using Season = SonqSeason;
  using WindType = SonqWindType;
  using GroundType = SonqGroundType;

  // Left untouched, the record describes a default summer field with warm wind over grass, without
  // thunder or rain.
  Ambience ambience = Ambience::Default;
  Season season = Season::Summer;
  WindType windType = WindType::Warm;
  GroundType groundType = GroundType::Grass;
  bool playThunder = false;
  bool playRain = false;
  // Refers to a prefab asset; the record holds no instance of it.
  engine::AssetRef<engine::Prefab> ambienceMoldex;

  // These keys begin with a small letter, as the members do, whereas those of ClientSoundSettings
  // begin with a capital. A comparison by exact name has to keep to that.
  template <class V>
  void visit(V& v) {
    v("ambience", ambience);
    v("season", season);
    v("windType", windType);
    v("groundType", groundType);
    v("playThunder", playThunder);
    v("playRain", playRain);
    v("ambienceMoldex", ambienceMoldex);
  }
};

}  // namespace ZarizadirEzoder
