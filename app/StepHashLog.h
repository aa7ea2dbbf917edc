#pragma once
// The duel time line of this client written to a file, for comparing two
// clients' battles step by step: one line per computed step, "step N HASH"
// (the battle state's digest at the start of step N, in hexadecimal), one
// per carried-out order, "order N L|R TEXT", and one per rollback,
// "rollback STAMP REACHED". A replayed step is written again with its new
// digest; the last line of a step is its final value.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/client/BattleSceneServices.h"

namespace ZarizadirEzoder {

class StepHashLog final : public IBattleStepObserver {
 public:
  // False when the file cannot be written.
  bool Open(const std::filesystem::path& file);
  bool Watching() const override { return m_out.is_open(); }
  void OnStep(int32_t step, uint64_t stateHash) override;
  void OnOrder(int32_t step, bool leftSide, const std::string& order) override;
  void OnRollback(int32_t stamp, int32_t reachedStep) override;

 private:
  std::ofstream m_out;
};

}  // namespace ZarizadirEzoder
