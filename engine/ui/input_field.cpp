/*
 * Keeps a one-line text value and shows it in a label. Text from the keyboard, from code and from
 * content passes through append, which asks accepts about each character against the value built
 * so far. Selection arrives through on_select or set_selected, and both end in apply_selection,
 * which switches the platform's text input. After an edit the label is refreshed before the
 * on_change callbacks run, so they see the field up to date.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/ui/font.h"

namespace engine::ui {

ENGINE_COMPONENT(InputField, "ui::InputField", engine::Behaviour);

namespace {

InputField* g_current = nullptr;

// The list is copied so a callback may add or remove entries while it runs. The previous field is
// put back afterwards, so when one field's callback changes another, current() is right again for
// the rest of the outer list.
void run_callbacks(InputField& field, const std::vector<std::function<void()>>& list) {
  InputField* before = g_current;
  g_current = &field;
  auto copy = list;
  for (auto& cb : copy)
    if (cb) cb();
  g_current = before;
}

// Characters that end a line or steer the terminal or the reader: C0 and C1
// controls (U+0085 among them), DEL, and the line and paragraph separators.
bool is_control_or_break(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool is_ascii_digit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool is_ascii_letter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Works in code points, so limits and Backspace count "é" (U+00E9) as one character although it
// takes two bytes.
std::u32string decode(std::string_view text) {
  std::u32string out;
  for (uint32_t c : decode_utf8(text)) out.push_back(static_cast<char32_t>(c));
  return out;
}

}  // namespace

// Expects a valid code point; decode_utf8 has already replaced surrogates. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
  auto byte = [&](uint32_t b) { out.push_back(static_cast<char>(b)); };
  uint32_t cp = static_cast<uint32_t>(c);
  if (cp < 0x80) {
    byte(cp);
  } else if (cp < 0x800) {
    byte(0xC0 | (cp >> 6));
    byte(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    byte(0xE0 | (cp >> 12));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  } else {
    byte(0xF0 | (cp >> 18));
    byte(0x80 | ((cp >> 12) & 0x3F));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  }
}

InputField* InputField::current() {
  return g_current;
}

bool InputField::accepts(std::u32string_view before, char32_t c) const {
  if (is_control_or_break(c)) return false;
  if (char_limit > 0 && static_cast<int>(before.size()) >= char_limit) return false;
  if (!rejected_characters.empty()) {
    std::u32string rejected = decode(rejected_characters);
    if (rejected.find(c) != std::u32string::npos) return false;
  }
  switch (validation) {
    case InputValidation::none:
      return true;
    case InputValidation::integer:
      return is_ascii_digit(c) || (c == '-' && before.empty());
    case InputValidation::decimal:
      // A point may come first, and a second one is dropped: "1.2.3" becomes "1.23".
      if (c == '.') return before.find(U'.') == std::u32string_view::npos;
      return is_ascii_digit(c) || (c == '-' && before.empty());
    case InputValidation::alphanumeric:
      return is_ascii_digit(c) || is_ascii_letter(c);
    case InputValidation::name: {
      if (is_ascii_digit(c) || is_ascii_letter(c)) return true;
      // Letters outside ASCII (accents, other scripts), without the
      // invisible spaces, joiners and direction marks of general punctuation
      // and the specials block; other scripts' punctuation is not told apart.
      if (c >= 0x2000 && c <= 0x206F) return false;
      if (c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF)) return false;
      // Takes everything from U+00C0 up except the multiplication and division signs, so the range
      // refusals above must come first.
      if (c >= 0xC0 && c != 0xD7 && c != 0xF7) return true;
      // Separators depend on the character before them: "Ann  O'-Neil" loses its second space and
      // the hyphen, giving "Ann O'Neil".
      const char32_t last = before.empty() ? U'\0' : before.back();
      if (c == ' ') return !before.empty() && last != ' ';
      if (c == '\'' || c == '-') return !before.empty() && last != '\'' && last != '-' && last != ' ';
      return false;
    }
  }
  return false;
}

// Each character is judged against the value including those just added, so limits and position
// rules hold inside one pasted text too.
bool InputField::append(std::string_view text) {
  std::u32string value = decode(value_);
  bool any = false;
  for (char32_t c : decode(text))
    if (accepts(value, c)) {
      value.push_back(c);
      any = true;
    }
  if (!any) return false;
  value_.clear();
  for (char32_t c : value) append_utf8(value_, c);
  return true;
}

void InputField::set_value(std::string_view text) {
  const std::string before = value_;
  // Cleared first, so the new text is checked as if typed into an empty field. The old value is
  // kept to avoid raising on_change when the result is the same.
  value_.clear();
  append(text);
  update_label();
  if (value_ != before) changed();
}

void InputField::changed() {
  run_callbacks(*this, on_change);
}

void InputField::submit() {
  run_callbacks(*this, on_submit);
}

void InputField::set_selected(bool selected) {
  SceneObject* self = scene_object();
  if (selected) {
    if (EventCamera::selected_object.get() != self) {
      SceneObject* old = EventCamera::selected_object.get();
      // The new selection is stored before the old object is told. If that is also an input field,
      // it stops text input, so this field must start it afterwards, in apply_selection below.
      EventCamera::selected_object = self;
      EventCamera::send(old, [](PointerHandler& h) { h.on_select(false); });
    }
  } else if (EventCamera::selected_object.get() == self) {
    EventCamera::selected_object = {};
  }
  apply_selection(selected);
}

void InputField::apply_selection(bool selected) {
  // Lets text input start or stop on a real change alone, as the same state can arrive from both
  // set_selected and on_select.
  if (selected == selected_) return;
  selected_ = selected;
  if (selected)
    Input::start_text_input();
  else
    Input::stop_text_input();
  update_label();
}

Label* InputField::target_label() const {
  if (Label* l = label.get()) return l;
  return scene_object()->find_component_below<Label>(true);
}

void InputField::update_label() {
  Label* l = target_label();
  if (!l) return;
  // The label's own colour is remembered once, before the first set_color overwrites it, so the
  // default text can get it back.
  if (!label_colour_known_) {
    default_label_color_ = l->color;
    label_colour_known_ = true;
  }
  if (value_.empty() && !selected_) {
    l->set_color(default_label_color_);
    l->set_text(escape_markup(default_text));
    return;
  }
  std::string shown;
  if (password) {
    // One star for each character, not for each byte.
    shown.assign(decode(value_).size(), '*');
  } else {
    shown = escape_markup(value_);
  }
  // The caret goes on after escaping and is never part of the value.
  if (selected_) shown += '|';
  l->set_color(active_text_color);
  l->set_text(std::move(shown));
}

void InputField::on_start() {
  // A value written in content passes the same checks as a typed one.
  std::string initial = std::move(value_);
  value_.clear();
  // Runs without calling on_change, as nothing has been edited yet.
  append(initial);
  update_label();
}

void InputField::on_update() {
  if (!selected_) return;
  std::string_view typed = Input::text_input();
  if (typed.empty()) return;
  if (append(typed)) {
    update_label();
    changed();
  }
}

void InputField::on_disable() {
  // Gives up the selection as well as text input, so selected_object does not keep naming a
  // disabled field.
  if (selected_) set_selected(false);
}

void InputField::on_select(bool selected) {
  apply_selection(selected);
}

void InputField::on_key(Key key) {
  if (!selected_) return;
  switch (key) {
    case Key::Backspace: {
      std::u32string value = decode(value_);
      if (value.empty()) return;
      // Removes a whole code point, since dropping one byte could leave a broken sequence. A
      // combining accent goes on its own, before its base letter.
      value.pop_back();
      value_.clear();
      for (char32_t c : value) append_utf8(value_, c);
      update_label();
      changed();
      return;
    }
    case Key::Return:
    case Key::KeypadEnter:
      // The field stays selected and keeps its value after submitting; a callback must clear it if
      // that is wanted.
      submit();
      return;
    case Key::Escape:
      set_selected(false);
      return;
    default:
      return;
  }
}

}  // namespace engine::ui
