#pragma once
// A one-line text entry. A press selects it (the toolkit's selected object
// then receives the keys); while it is selected the text typed in each frame
// (Input::text_input) is appended, Backspace removes the last character,
// Return submits and Escape deselects.
//
// Typed text is checked one character at a time before it reaches the
// value, and so is text set from code: control characters and every kind of
// line break never get in, so the value is always a single line; the
// validation narrows the characters further, `rejected_characters` bars the
// ones a consumer uses as field separators, and `char_limit` caps the length
// in characters. What does not pass is dropped, the rest is kept.
//
// The label shows the value with its markup escaped (a typed "[FF0000]" is
// shown as written), dots for a password field, or the default text while
// the value is empty and the field is not selected.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"

namespace engine::ui {

// integer: digits, a minus sign first; decimal: the same with one point;
// alphanumeric: ASCII letters and digits; name: letters of any script,
// digits, single blanks between words, apostrophes and hyphens.
#define ENGINE_UI_INPUT_VALIDATION_VALUES(V, A) V(none) V(integer) V(decimal) V(alphanumeric) V(name)
ENGINE_ENUM(InputValidation, int, ENGINE_UI_INPUT_VALIDATION_VALUES)

class InputField : public Behaviour, public PointerHandler {
 public:
  Handle<Label> label;  // none: the label on this object or below it
  std::string default_text;
  int char_limit = 0;  // characters; 0: no limit
  InputValidation validation = InputValidation::none;
  // UTF-8; each character in it is refused.
  std::string rejected_characters;
  bool password = false;
  Color active_text_color = Color::white();
  std::vector<std::function<void()>> on_submit;
  std::vector<std::function<void()>> on_change;

  const std::string& value() const { return value_; }
  // Replaces the value with what of `text` passes the checks; calls
  // on_change when the value changed.
  void set_value(std::string_view text);
  bool is_selected() const { return selected_; }
  // Selects (taking the toolkit's selection and the platform's text input)
  // or deselects.
  void set_selected(bool selected);
  // Whether the character may follow `before` (the value so far).
  bool accepts(std::u32string_view before, char32_t c) const;
  // The field raising the current callbacks.
  static InputField* current();

  template <class V>
  void visit(V& v) {
    v("label", label);
    v("value", value_);
    v("default_text", default_text);
    v("char_limit", char_limit);
    v("validation", validation);
    v("rejected_characters", rejected_characters);
    v("password", password);
    v("active_text_color", active_text_color);
  }

  void on_start() override;
  void on_update() override;
  void on_disable() override;
  void on_select(bool selected) override;
  void on_key(Key key) override;

 private:
  Label* target_label() const;
  // Appends what of `text` passes; true when anything was appended.
  bool append(std::string_view text);
  void apply_selection(bool selected);
  void changed();
  void submit();
  void update_label();

  std::string value_;
  bool selected_ = false;
  bool label_colour_known_ = false;
  Color default_label_color_ = Color::white();
};

// UTF-8 of one code point.
void append_utf8(std::string& out, char32_t c);

}  // namespace engine::ui
