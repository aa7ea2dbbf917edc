#pragma once
// A list of every object of one kind in existence, kept by a member of each:
// it joins when the object is made and leaves when it is destroyed. The
// renderer reads its renderers, lights, cameras, projectors and camera
// listeners from these instead of walking every object of every scene each
// frame; what a walk would skip (inactive, hidden, waiting for destruction,
// prototypes) is checked by whoever reads the list.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class Existing {
 public:
  explicit Existing(T* self) : self_(self), index_(entries().size()) { entries().push_back(this); }
  ~Existing() {
    // The last entry takes the leaving one's place.
    auto& all = entries();
    Existing* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
  }
  Existing(const Existing&) = delete;
  Existing& operator=(const Existing&) = delete;

  // Every one in existence, in no particular order.
  static std::vector<T*> all() {
    std::vector<T*> out;
    out.reserve(entries().size());
    for (const Existing* e : entries()) out.push_back(e->self_);
    return out;
  }
  static size_t count() { return entries().size(); }

 private:
  // Never destroyed: objects of cached prefabs are destroyed during exit,
  // after a function-local list would have gone.
  static std::vector<Existing*>& entries() {
    static auto* list = new std::vector<Existing*>();
    return *list;
  }
  T* self_;
  size_t index_;
};

}  // namespace engine
