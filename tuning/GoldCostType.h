#pragma once
// The keys of the tuning record's gold price list: the named prices, then one
// per portrait item and one per crest item.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define GOLD_COST_TYPE_VALUES(V, A) \
  V(Speedup) V(GoldconvertiontoSC) V(Heal1Unit) V(Advisor1Day) V(Advisor7Day) V(Advisor30Day) \
  V(Macemen) V(Axemen) V(GreatSwordKnights) V(GreatAxeKnights) V(KnightsCavalry) \
  V(CompositeBowArchers) V(Crossbowmen) V(Mangonel) V(Trebuchet) V(FlamingArrows) \
  V(FieldBlacksmith) V(SaxonMercenaries) V(ChallengeMapTicket) V(ThroneWarTicket) \
  V(PerfectPoliticalAction) V(AstrologerCard) V(UnitSkillReset) V(Portrait_Face_Male_01) \
  V(Portrait_Face_Male_02) V(Portrait_Face_Male_03) V(Portrait_Face_Male_04) \
  V(Portrait_Face_Male_05) V(Portrait_Face_Male_06) V(Portrait_Face_Male_07) \
  V(Portrait_Face_Male_08) V(Portrait_Face_Male_09) V(Portrait_Face_Male_10) \
  V(Portrait_Face_Male_11) V(Portrait_Face_Male_12) V(Portrait_Face_Male_13) \
  V(Portrait_Face_Male_14) V(Portrait_Face_Male_15) V(Portrait_Face_Male_16) \
  V(Portrait_Hair_Male_01) V(Portrait_Hair_Male_02) V(Portrait_Hair_Male_03) \
  V(Portrait_Hair_Male_04) V(Portrait_Hair_Male_05) V(Portrait_Hair_Male_06) \
  V(Portrait_Hair_Male_07) V(Portrait_Hair_Male_08) V(Portrait_Hair_Male_09) \
  V(Portrait_Hair_Male_10) V(Portrait_Hair_Male_11) V(Portrait_Hair_Male_12) \
  V(Portrait_Hair_Male_13) V(Portrait_HairColour_Male_01) V(Portrait_HairColour_Male_02) \
  V(Portrait_HairColour_Male_03) V(Portrait_HairColour_Male_04) V(Portrait_HairColour_Male_05) \
  V(Portrait_HairColour_Male_06) V(Portrait_HairColour_Male_07) V(Portrait_HairColour_Male_08) \
  V(Portrait_Helmet_Male_01) V(Portrait_Helmet_Male_02) V(Portrait_Helmet_Male_03) \
  V(Portrait_Helmet_Male_04) V(Portrait_Helmet_Male_05) V(Portrait_Helmet_Male_06) \
  V(Portrait_Helmet_Male_07) V(Portrait_Helmet_Male_08) V(Portrait_FacialHair_Male_01) \
  V(Portrait_FacialHair_Male_02) V(Portrait_FacialHair_Male_03) V(Portrait_FacialHair_Male_04) \
  V(Portrait_FacialHair_Male_05) V(Portrait_FacialHair_Male_06) V(Portrait_FacialHair_Male_07) \
  V(Portrait_FacialHair_Male_08) V(Portrait_Clothes_Male_01) V(Portrait_Clothes_Male_02) \
  V(Portrait_Clothes_Male_03) V(Portrait_Clothes_Male_04) V(Portrait_Clothes_Male_05) \
  V(Portrait_Clothes_Male_06) V(Portrait_Clothes_Male_07) V(Portrait_Clothes_Male_08) \
  V(Portrait_Clothes_Male_09) V(Portrait_Clothes_Male_10) V(Portrait_Clothes_Male_11) \
  V(Portrait_Clothes_Male_12) V(Portrait_Clothes_Male_13) V(Portrait_Clothes_Male_14) \
  V(Portrait_Clothes_Male_15) V(Portrait_Clothes_Male_16) V(Portrait_Clothes_Male_17) \
  V(Portrait_Clothes_Male_18) V(Portrait_Clothes_Male_19) V(Portrait_Clothes_Male_20) \
  V(Portrait_Clothes_Male_21) V(Portrait_Face_Female_01) V(Portrait_Face_Female_02) \
  V(Portrait_Face_Female_03) V(Portrait_Face_Female_04) V(Portrait_Face_Female_05) \
  V(Portrait_Face_Female_06) V(Portrait_Face_Female_07) V(Portrait_Face_Female_08) \
  V(Portrait_Face_Female_09) V(Portrait_Face_Female_10) V(Portrait_Face_Female_11) \
  V(Portrait_Face_Female_12) V(Portrait_Face_Female_13) V(Portrait_Hair_Female_01) \
  V(Portrait_Hair_Female_02) V(Portrait_Hair_Female_03) V(Portrait_Hair_Female_04) \
  V(Portrait_Hair_Female_05) V(Portrait_Hair_Female_06) V(Portrait_HairColour_Female_01) \
  V(Portrait_HairColour_Female_02) V(Portrait_HairColour_Female_03) \
  V(Portrait_HairColour_Female_04) V(Portrait_HairColour_Female_05) \
  V(Portrait_HairColour_Female_06) V(Portrait_HairColour_Female_07) \
  V(Portrait_HairColour_Female_08) V(Portrait_Hat_Female_01) V(Portrait_Hat_Female_02) \
  V(Portrait_Hat_Female_03) V(Portrait_Hat_Female_04) V(Portrait_Hat_Female_05) \
  V(Portrait_Hat_Female_06) V(Portrait_Hat_Female_07) V(Portrait_Hat_Female_08) \
  V(Portrait_Clothes_Female_01) V(Portrait_Clothes_Female_02) V(Portrait_Clothes_Female_03) \
  V(Portrait_Clothes_Female_04) V(Portrait_Clothes_Female_05) V(Portrait_Clothes_Female_06) \
  V(Portrait_Clothes_Female_07) V(Portrait_Clothes_Female_08) V(Portrait_Clothes_Female_09) \
  V(Portrait_Clothes_Female_10) V(Portrait_Clothes_Female_11) V(Portrait_Clothes_Female_12) \
  V(Portrait_Clothes_Female_13) V(Portrait_Clothes_Female_14) V(Portrait_Clothes_Female_15) \
  V(Portrait_Clothes_Female_16) V(Portrait_Clothes_Female_17) V(Portrait_Clothes_Female_18) \
  V(Portrait_Background_01) V(Portrait_Background_02) V(Portrait_Background_03) \
  V(Portrait_Background_04) V(Portrait_Background_05) V(Portrait_Background_06) \
  V(Portrait_Background_07) V(Portrait_Background_08) V(Portrait_Background_09) \
  V(Portrait_Background_10) V(Portrait_Background_11) V(Portrait_Background_12) \
  V(Portrait_Background_13) V(CR_Charge_01) V(CR_Charge_02) V(CR_Charge_03) V(CR_Charge_04) \
  V(CR_Charge_05) V(CR_Charge_06) V(CR_Charge_07) V(CR_Charge_08) V(CR_Charge_09) V(CR_Charge_10) \
  V(CR_Charge_11) V(CR_Charge_12) V(CR_Charge_13) V(CR_Charge_14) V(CR_Charge_15) V(CR_Charge_16) \
  V(CR_Charge_17) V(CR_Charge_18) V(CR_Charge_19) V(CR_Charge_20) V(CR_Charge_21) V(CR_Charge_22) \
  V(CR_Charge_23) V(CR_Charge_24) V(CR_Charge_25) V(CR_Charge_26) V(CR_Charge_27) V(CR_Charge_28) \
  V(CR_Charge_29) V(CR_Charge_30) V(CR_Charge_31) V(CR_Colour_01) V(CR_Colour_02) V(CR_Colour_03) \
  V(CR_Colour_04) V(CR_Colour_05) V(CR_Colour_06) V(CR_Colour_07) V(CR_Colour_08) V(CR_Colour_09) \
  V(CR_Colour_10) V(CR_Colour_11) V(CR_Colour_12) V(CR_Colour_13) V(CR_Colour_14) V(CR_Colour_15) \
  V(CR_Colour_16) V(CR_Colour_17) V(CR_Colour_18) V(CR_Crest_01) V(CR_Crest_02) V(CR_Crest_03) \
  V(CR_Crest_04) V(CR_Crest_05) V(CR_Crest_06) V(CR_Crest_07) V(CR_Crest_08) V(CR_Crest_09) \
  V(CR_Crest_10) V(CR_Crest_11) V(CR_Crest_12) V(CR_Crest_13) V(CR_Crest_14) V(CR_Crest_15) \
  V(CR_Crest_16) V(CR_Crest_17) V(CR_Crest_18) V(CR_Crest_19) V(CR_Crest_20) V(CR_Crest_21) \
  V(CR_Crest_22) V(CR_Crest_23) V(CR_Crest_24) V(CR_Crest_25) V(CR_Crest_26) V(CR_Crest_27) \
  V(CR_Crest_28) V(CR_Crest_29) V(CR_Crest_30) V(CR_Crest_31) V(CR_Crest_32) V(CR_Crest_33) \
  V(CR_Crest_34) V(CR_Crest_35) V(CR_Crest_36) V(CR_Crest_37) V(CR_Crest_38) V(CR_Crest_39) \
  V(CR_Crest_40) V(CR_Crest_41) V(CR_Crest_42) V(CR_Crest_43) V(CR_Crest_44) V(CR_Crest_45) \
  V(CR_Crest_46) V(CR_Crest_47) V(CR_Crest_48) V(CR_Crest_49) V(CR_Crest_50) V(CR_Crest_51) \
  V(CR_Crest_52) V(CR_Crest_53) V(CR_Crest_54) V(CR_Crest_55) V(CR_Crest_56) V(CR_Crest_57) \
  V(CR_Crest_58) V(CR_Position_01) V(CR_Position_02) V(CR_Position_03) V(CR_Position_04) \
  V(CR_Position_05) V(CR_Position_06) V(CR_Position_07) V(CR_Position_08) V(CR_Position_09) \
  V(CR_Position_10) V(CR_Position_11) V(CR_Position_12) V(CR_Position_13) V(CR_Position_14) \
  V(CR_Position_15) V(CR_Position_16) V(CR_Position_17) V(CR_Position_18) V(CR_Position_19) \
  V(CR_Position_20) V(CR_Position_21) V(CR_Position_22) V(CR_Position_23) V(CR_Position_24) \
  V(CR_Position_25) V(CR_Position_26) V(CR_Position_27) V(CR_Position_28) V(CR_Position_29) \
  V(CR_Position_30) V(CR_Position_31) V(CR_Position_32) V(CR_Position_33) V(CR_Position_34) \
  V(Count)
// clang-format on
ENGINE_ENUM(GoldCostType, int32_t, GOLD_COST_TYPE_VALUES)
