#pragma once
// Scripted camera instructions played in order: pans to cells and waits.
// While the instructor has work, the realm camera refuses the player.
#include <vector>

#include "engine/core/math.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientRealmState;

enum class CameraInstructionType { Pan = 0, Wait = 1 };

struct CameraInstruction {
  CameraInstructionType Type = CameraInstructionType::Pan;
  // A pan's duration, and the pause before the next instruction.
  float Time = 0;
  // A pan's target; not read for a wait.
  VorudizovEdade::GridCell* Cell = nullptr;
};

class CameraInstructor {
 public:
  explicit CameraInstructor(ClientRealmState* realmState) : m_realmState(realmState) {}
  virtual ~CameraInstructor() = default;

  void AddInstruction(const CameraInstruction& instruction) { m_instructions.push_back(instruction); }
  void AddInstructions(const std::vector<CameraInstruction>& instructions) {
    m_instructions.insert(m_instructions.end(), instructions.begin(), instructions.end());
  }
  bool IsProcessingInstructions() const { return !m_instructions.empty() || m_nextInstructionDelay > 0; }
  // Once per frame with the frame's seconds.
  void FrameStepUpdate(float delta);

  size_t PendingCount() const { return m_instructions.size(); }

 protected:
  // Asks the realm state to pan to the position over the seconds (zoom
  // kept, no completion); false when the camera refuses.
  virtual bool TryPan(engine::Vector3 target, float seconds);

 private:
  float m_nextInstructionDelay = 0;
  ClientRealmState* m_realmState;
  std::vector<CameraInstruction> m_instructions;
};

}  // namespace ZarizadirEzoder
