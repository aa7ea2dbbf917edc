#pragma once
// A multicast event: listeners added with a token, called in the order added.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = int;

  Token add(Listener listener) {
    listeners_.emplace_back(++last_token_, std::move(listener));
    return last_token_;
  }
  void remove(Token token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == token) {
        listeners_.erase(it);
        return;
      }
  }
  void clear() { listeners_.clear(); }
  // Listeners added or removed while the event runs take effect next time.
  void operator()(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [token, fn] : snapshot) fn(args...);
  }

 private:
  std::vector<std::pair<Token, Listener>> listeners_;
  Token last_token_ = 0;
};

}  // namespace engine
