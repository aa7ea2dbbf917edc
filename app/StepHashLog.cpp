/*
 * Each call adds one text line to the file stream opened by Open, so the file keeps the order in
 * which the calls came.
 */
#include "app/StepHashLog.h"

#include <cinttypes>
#include <cstdio>

#include "engine/core/log.h"

namespace ZarizadirEzoder {

bool StepHashLog::Open(const std::filesystem::path& file) {
  m_out.open(file, std::ios::binary | std::ios::trunc);
  return m_out.is_open();
}

void StepHashLog::OnStep(int32_t step, uint64_t stateHash) {
  char hex[17];
  // Sixteen zero-padded digits and the terminator fill the 17 bytes exactly.
  std::snprintf(hex, sizeof hex, "%016" PRIx64, stateHash);
  m_out << "step " << step << " " << hex << "\n";
}

void StepHashLog::OnOrder(int32_t step, bool leftSide, const std::string& order) {
  m_out << "order " << step << " " << (leftSide ? "L" : "R") << " " << order << "\n";
}

void StepHashLog::OnRollback(int32_t stamp, int32_t reachedStep) {
  m_out << "rollback " << stamp << " " << reachedStep << "\n";
  // The log of the run says it too, with the depth.
  engine::log::info("Duel rollback to step {} from step {} ({} steps)", stamp, reachedStep, reachedStep - stamp);
  // Flushed here so that everything up to the rollback reaches the file without waiting for the
  // buffer to fill.
  m_out.flush();
}

}  // namespace ZarizadirEzoder
