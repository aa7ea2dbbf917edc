#include "realm/display/CameraInstructor.h"

#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"

namespace ZarizadirEzoder {

bool CameraInstructor::TryPan(engine::Vector3 target, float seconds) {
  return m_realmState && m_realmState->TryPanCamera(target, seconds, -1.0f, nullptr);
}

void CameraInstructor::FrameStepUpdate(float delta) {
  m_nextInstructionDelay -= delta;
  if (m_nextInstructionDelay > 0) return;
  m_nextInstructionDelay = 0;
  if (m_instructions.empty()) return;
  const CameraInstruction instruction = m_instructions.front();
  m_nextInstructionDelay = instruction.Time;
  if (instruction.Type == CameraInstructionType::Wait) {
    m_instructions.erase(m_instructions.begin());
    return;
  }
  // A pan without a drawn cell has nowhere to go: it is dropped.
  const auto* cell = ClientGridCell::Of(instruction.Cell);
  if (!cell) {
    m_instructions.erase(m_instructions.begin());
    return;
  }
  // A refused pan stays first and is tried again after its own duration.
  if (TryPan(cell->Position, instruction.Time)) m_instructions.erase(m_instructions.begin());
}

}  // namespace ZarizadirEzoder
