#pragma once
// Button-script runners: drive the interface by themselves from a text asset,
// one object name a line, clicking that object's button (or switching its
// toggle) every CommandExecuteDelay seconds. "Repeat" goes back to the first
// line.
//
// AutoRunner waits on a line until an object of that name exists;
// AutoRunnerTestMem skips a line whose object is missing (a soak driver for
// memory tests).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace ZarizadirEzoder {

class AutoRunnerBase : public engine::Behaviour {
 public:
  engine::AssetRef<engine::TextData> CommandsScript;
  float CommandExecuteDelay = 0.5f;

  template <class V>
  void visit(V& v) {
    v("CommandsScript", CommandsScript);
    v("CommandExecuteDelay", CommandExecuteDelay);
    v("m_commandIndex", m_commandIndex);
    v("m_executeDelay", m_executeDelay);
    v("m_commands", m_commands);
  }

  const std::vector<std::string>& Commands() const { return m_commands; }
  int CommandIndex() const { return m_commandIndex; }

  void on_create() override;
  // Takes the commands from the text (one object name a line) instead of
  // the script asset, starting from the first.
  void SetCommands(std::string_view text);

 protected:
  // Clicks the button of the object named `name`; false when no such object exists.
  static bool ClickObject(const std::string& name);
  // Clicks the object's button, or switches its toggle when it has no button.
  static void Click(engine::SceneObject& target);

  int m_commandIndex = 0;
  float m_executeDelay = 0;
  std::vector<std::string> m_commands;
};

class AutoRunner : public AutoRunnerBase {
 public:
  void on_update() override;
};

class AutoRunnerTestMem : public AutoRunnerBase {
 public:
  void on_update() override;
};

}  // namespace ZarizadirEzoder
