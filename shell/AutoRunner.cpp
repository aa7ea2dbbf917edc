/*
 * Turns a text into a list of object names and clicks through them over many frames. The base
 * class parses and clicks; the two runners differ in how on_update treats a missing object and the
 * repeat line. Both keep their place in m_commandIndex and the time left in m_executeDelay, and
 * past the last command they do nothing until SetCommands starts the list again.
 */
#include "shell/AutoRunner.h"

#include "base/Trim.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "shell/UIButtonClick.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(AutoRunnerBase, "AutoRunnerBase", engine::Behaviour);
ENGINE_COMPONENT(AutoRunner, "AutoRunner", AutoRunnerBase);
ENGINE_COMPONENT(AutoRunnerTestMem, "AutoRunnerTestMem", AutoRunnerBase);

namespace {

constexpr const char* kRepeat = "Repeat";

}  // namespace

void AutoRunnerBase::SetCommands(std::string_view text) {
  m_commands.clear();
  size_t start = 0;
  // With "A\nB" the first pass ends at 1 and the second at the size, 3, which puts start at 4 and
  // leaves the loop. Blank lines are dropped, as is the empty rest after a final newline.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(Trim(text.substr(start, end - start)));
    if (!line.empty()) m_commands.push_back(std::move(line));
    start = end + 1;
  }
  m_commandIndex = 0;
}

void AutoRunnerBase::on_create() {
  m_commands.clear();
  if (CommandsScript) SetCommands(CommandsScript->text());
  m_commandIndex = 0;
  m_executeDelay = CommandExecuteDelay;
  // The runner drives every scene the script walks through.
  engine::SceneObject* object = scene_object();
  if (object && !object->transform().parent()) engine::keep_across_loads(*object);
}

bool AutoRunnerBase::ClickObject(const std::string& name) {
  engine::SceneObject* target = engine::find(name);
  if (!target) return false;
  Click(*target);
  return true;
}

void AutoRunnerBase::Click(engine::SceneObject& target) {
  if (auto* button = target.get_component<UIButtonClick>())
    button->OnClick();
  else if (auto* toggle = target.get_component<engine::ui::Toggle>())
    toggle->set_value(!toggle->value);
}

void AutoRunner::on_update() {
  if (m_commandIndex >= static_cast<int>(m_commands.size())) return;
  if (m_commands[m_commandIndex] == kRepeat) m_commandIndex = 0;
  const std::string& command = m_commands[m_commandIndex];
  engine::SceneObject* target = engine::find(command);
  // Leaving here also holds the countdown, so the delay still left runs on once the object is
  // there.
  if (!target) return;  // wait until the object exists
  if (m_executeDelay <= 0) {
    Click(*target);
    m_executeDelay = CommandExecuteDelay;
    ++m_commandIndex;
  }
  m_executeDelay -= static_cast<float>(engine::Time::delta_time());
}

void AutoRunnerTestMem::on_update() {
  if (m_commandIndex >= static_cast<int>(m_commands.size())) return;
  // Unlike in AutoRunner, going back takes a frame of its own; the first command waits for the
  // next update.
  if (m_commands[m_commandIndex] == kRepeat) {
    m_commandIndex = 0;
  } else if (m_executeDelay <= 0) {
    ClickObject(m_commands[m_commandIndex]);  // a missing object is skipped
    m_executeDelay = CommandExecuteDelay;
    ++m_commandIndex;
  }
  m_executeDelay -= static_cast<float>(engine::Time::delta_time());
}

}  // namespace ZarizadirEzoder
