#pragma once
// The interpreter of battle order texts, read as a BattleOrderDescription
// (a line of words, the first naming a BattleOrderType). Every order is checked in full
// before it acts, so it acts completely or not at all; an order that cannot
// be read or fails a check is dropped in silence, alike on every machine.
#include <string>
#include <string_view>
#include <vector>

namespace VozazaradAderaz {

class BattlefieldModel;

class BattleOrderProcessor {
 public:
  BattleOrderProcessor(BattlefieldModel& battlefield, bool isTutorialBattle)
      : m_battlefield(&battlefield), m_isTutorialBattle(isTutorialBattle) {}

  void ExecuteOrder(std::string_view orderDescription, bool leftSide);

  // The words of an order text, split at every single space (empty words kept).
  static std::vector<std::string_view> SplitWords(std::string_view orderDescription);

 private:
  BattlefieldModel* m_battlefield;
  bool m_isTutorialBattle;
};

}  // namespace VozazaradAderaz
