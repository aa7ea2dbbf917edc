/*
 * Turns script text into a list of Commands. parse cuts the text into lines, split_words cuts a
 * line into words, and read_command picks the verb and fills one Command with the help of the
 * small readers. Failure travels upward: a reader gives nullopt, read_command turns that into a
 * message, and parse puts the line number in front and stops. Only the form of a line is judged
 * here; condition, node and key names pass through as written.
 */
#include "engine/script/script.h"

#include <charconv>

#include "engine/core/format.h"

namespace engine::script {

namespace {

// A carriage return counts as blank, so lines ending in "\r\n" lose it although parse cuts at '\n'
// alone.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The whole word must be the number: "12px", "+5" and an empty word give nullopt. from_chars
// ignores the locale, so the decimal sign is a point everywhere.
std::optional<float> read_float(std::string_view word) {
  float value = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || p != word.data() + word.size()) return std::nullopt;
  return value;
}

// Same whole-word rule, so "8.5" is refused at its point; a value too large for int is refused
// too.
std::optional<int> read_int(std::string_view word) {
  int value = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || p != word.data() + word.size()) return std::nullopt;
  return value;
}

// "12", "12.5" or "40%".
std::optional<ScriptCoordinate> read_coordinate(std::string_view word) {
  // "40%" becomes 0.4 with fraction set, which resolve() turns into 512 on an axis of 1280 pixels.
  // A lone "%" leaves an empty word and is refused.
  if (!word.empty() && word.back() == '%') {
    auto v = read_float(word.substr(0, word.size() - 1));
    if (!v) return std::nullopt;
    return ScriptCoordinate{*v / 100.0f, true};
  }
  auto v = read_float(word);
  if (!v) return std::nullopt;
  return ScriptCoordinate{*v, false};
}

// Needs the words at `at` and `at + 1`. Each axis is read by itself, so "50% 360" mixes a fraction
// with pixels.
std::optional<ScriptPoint> read_point(const std::vector<std::string>& words, size_t at) {
  if (at + 1 >= words.size()) return std::nullopt;
  auto x = read_coordinate(words[at]);
  auto y = read_coordinate(words[at + 1]);
  if (!x || !y) return std::nullopt;
  return ScriptPoint{*x, *y};
}

// "2s", "0.5s": seconds; nullopt for anything else.
std::optional<double> read_seconds(std::string_view word) {
  // The "s" is required: it is what tells "wait 2s" from a wait for a condition. A lone "s" is too
  // short to hold a number.
  if (word.size() < 2 || word.back() != 's') return std::nullopt;
  auto v = read_float(word.substr(0, word.size() - 1));
  if (!v || *v < 0) return std::nullopt;
  return static_cast<double>(*v);
}

// A capture name is one plain file name: letters, digits, "-", "_" and ".",
// not starting with "." (so it can name nothing outside the capture folder).
bool plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Reads one line's words into `command`; an error message when it cannot.
std::string read_command(const std::vector<std::string>& words, Command& command) {
  // The caller must pass at least one word; parse skips lines without any.
  const std::string& verb = words[0];
  const size_t count = words.size();
  if (verb == "click" || verb == "tap") {
    command.kind = verb == "click" ? CommandKind::click : CommandKind::tap;
    command.seconds = kDefaultWaitSeconds;
    // Three words can mean two things, and a point is tried first. "click 640 360" reads as a
    // point; in "click StartButton 30s" that fails and leaves point empty, so the last word is
    // tried as a time.
    if (count == 3) {
      command.point = read_point(words, 1);
      if (command.point) return {};
      // A node and the bound of the wait for it.
      if (auto bound = read_seconds(words[2])) {
        command.node = words[1];
        command.seconds = *bound;
        return {};
      }
      return engine::format("{} needs a point (two numbers) or one node name and at most a bound", verb);
    }
    if (count == 2) {
      // A single word is taken as a node name even if it looks like a number.
      command.node = words[1];
      return {};
    }
    return engine::format("{} needs a point (X Y) or one node name", verb);
  }
  if (verb == "dismiss") {
    command.kind = CommandKind::dismiss;
    if (count != 2 && count != 3) return "dismiss needs one node name and at most a bound";
    command.node = words[1];
    command.seconds = kDefaultDismissSeconds;
    if (count == 3) {
      auto bound = read_seconds(words[2]);
      if (!bound) return "dismiss's bound must be a time (\"5s\")";
      command.seconds = *bound;
    }
    return {};
  }
  if (verb == "drag") {
    command.kind = CommandKind::drag;
    // The counts include the verb: 5 is the two points alone, 6 adds the steps. Without steps the
    // Command keeps its default.
    if (count != 5 && count != 6) return "drag needs X1 Y1 X2 Y2 and at most a number of steps";
    command.point = read_point(words, 1);
    command.to = read_point(words, 3);
    if (!command.point || !command.to) return "drag needs X1 Y1 X2 Y2 as numbers";
    if (count == 6) {
      auto steps = read_int(words[5]);
      if (!steps || *steps < 1 || *steps > 600) return "drag's steps must be a whole number from 1 to 600";
      command.steps = *steps;
    }
    return {};
  }
  if (verb == "wheel") {
    command.kind = CommandKind::wheel;
    if (count != 2 && count != 4) return "wheel needs a number of notches and at most a point";
    // Notches may be negative or fractional; the sign is kept for the direction.
    auto notches = read_float(words[1]);
    if (!notches) return "wheel needs a number of notches";
    command.notches = *notches;
    if (count == 4) {
      command.point = read_point(words, 2);
      if (!command.point) return "wheel's point must be two numbers";
    }
    return {};
  }
  if (verb == "key") {
    command.kind = CommandKind::key;
    if (count != 2) return "key needs one key name";
    command.key = words[1];
    return {};
  }
  if (verb == "type") {
    command.kind = CommandKind::type;
    if (count != 2) return "type needs one text (in quotes when it holds blanks)";
    command.typed = words[1];
    return {};
  }
  if (verb == "wait") {
    if (count < 2) return "wait needs a time (\"2s\") or a condition";
    if (count == 2) {
      // A time as the only word makes a pause; any other single word falls through and is a
      // condition without arguments.
      if (auto pause = read_seconds(words[1])) {
        command.kind = CommandKind::pause;
        command.seconds = *pause;
        return {};
      }
    }
    command.kind = CommandKind::wait;
    size_t end = count;
    command.seconds = kDefaultWaitSeconds;
    // The last word is the bound if it reads as a time, and is then kept out of the arguments:
    // "wait scene Menu 20s" gives seconds 20, end 3 and the one argument "Menu". Quotes are
    // already gone here, so a quoted "20s" counts as a bound too. `count > 2` keeps words[1] for
    // the condition.
    if (auto bound = read_seconds(words.back()); bound && count > 2) {
      command.seconds = *bound;
      --end;
    }
    command.condition = words[1];
    command.arguments.assign(words.begin() + 2, words.begin() + static_cast<std::ptrdiff_t>(end));
    return {};
  }
  if (verb == "assert") {
    command.kind = CommandKind::assert_that;
    if (count < 2) return "assert needs a condition";
    command.condition = words[1];
    // No bound is looked for: every word after the condition is an argument, "5s" included.
    command.arguments.assign(words.begin() + 2, words.end());
    return {};
  }
  if (verb == "capture") {
    command.kind = CommandKind::capture;
    if (count != 2) return "capture needs one name";
    if (!plain_file_name(words[1]))
      return engine::format("capture name \"{}\" must be a plain file name (letters, digits, -, _, .)", words[1]);
    command.name = words[1];
    return {};
  }
  return engine::format("unknown command \"{}\"", verb);
}

}  // namespace

// Quotes and "#" are special only where a word starts: a#b is one word, and ab"c d" gives ab"c and
// d". A closing quote ends the word even with no blank after it. `error` is written only on
// failure.
std::optional<std::vector<std::string>> split_words(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) break;
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "a quoted word is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !is_blank(line[i])) word += line[i++];
    }
    // An empty pair of quotes still gives a word, so `type ""` has its argument.
    words.push_back(std::move(word));
  }
  return words;
}

// On an error the commands read before it stay in the result, so callers must look at ok() before
// using them.
ParseResult parse(std::string_view text) {
  ParseResult result;
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A last line without a newline puts start one past the size, which ends the loop.
    start = end + 1;
    // Counted before blank and comment lines are skipped, so numbers match the lines of the text.
    ++number;
    std::string error;
    auto words = split_words(line, error);
    if (!words) {
      result.error = engine::format("line {}: {}", number, error);
      return result;
    }
    if (words->empty()) continue;
    Command command;
    command.line = number;
    size_t b = 0, e = line.size();
    while (b < e && is_blank(line[b])) ++b;
    while (e > b && is_blank(line[e - 1])) --e;
    // The trimmed line keeps its quotes and any trailing comment, since messages show it as
    // written.
    command.text = std::string(line.substr(b, e - b));
    error = read_command(*words, command);
    if (!error.empty()) {
      result.error = engine::format("line {}: {}", number, error);
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

}  // namespace engine::script
