#pragma once
// Reads a battle's input recording back: the seed, the two army
// configurations and the orders by the step they were executed at.
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

namespace battle_test {

struct RecordedOrder {
  bool left = true;
  std::string text;
};

struct InputRecording {
  int32_t seed = 0;
  std::string left;
  std::string right;
  std::multimap<int32_t, RecordedOrder> orders;  // by step, in execution order
};

inline InputRecording ReadInputRecording(const std::string& text) {
  InputRecording r;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t first = line.find(';');
    if (first == std::string::npos) continue;
    const std::string head = line.substr(0, first);
    const std::string rest = line.substr(first + 1);
    if (head == "Seed") {
      r.seed = std::stoi(rest);
    } else if (head == "Left") {
      r.left = rest;
    } else if (head == "Right") {
      r.right = rest;
    } else if (head != "Consumable") {
      const std::size_t second = rest.find(';');
      RecordedOrder o;
      o.left = rest.substr(0, second) == "True";
      o.text = second == std::string::npos ? std::string() : rest.substr(second + 1);
      r.orders.emplace(std::stoi(head), std::move(o));
    }
  }
  return r;
}

}  // namespace battle_test
