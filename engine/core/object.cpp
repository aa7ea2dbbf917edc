/*
 * Runs the life of engine objects, from creation and cloning through behaviour hooks to
 * destruction and lookup. Scenes own root objects, each Transform owns its child objects, and each
 * object owns its components; other references are meant to be handles checked against a slot
 * table. ObjectWorld::refresh compares a behaviour's state with its surroundings and fires create,
 * enable and disable hooks, feeding the start queue and enabled list that the frame phases read.
 * The start phase must come before the updates, since it sets the cutoff they use. Hooks may
 * destroy anything, so handles are rechecked after them.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cxxabi.h>
#include <cassert>
#include <cstdlib>
#include <thread>
#include <exception>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/object_world.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

// ---- slot table ------------------------------------------------------------------

namespace {
// generation counts how often the slot was handed out. A handle stores the index and generation it
// was given, and both must still match.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
// Freed indexes are reused last in, first out, so the table grows only when none is free.
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used: the null handle
  std::vector<uint32_t> free;
  int32_t next_instance_id = 1;
};
SlotTable& slot_table() {
  static SlotTable* t = new SlotTable;  // outlives every static object
  return *t;
}
}  // namespace

namespace detail {
uint32_t slot_acquire(Object* object, uint32_t& generation) {
  auto& t = slot_table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  // Taken after the possible push_back, which can move the whole vector.
  Slot& s = t.slots[index];
  // Skips 0 on wraparound because slot_get treats generation 0 as null. The bump makes handles to
  // the slot's former object fail.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.object = object;
  generation = s.generation;
  return index;
}

// Keeps the generation and clears the pointer, so old handles read null at once, even before the
// slot is reused.
void slot_release(uint32_t index) {
  auto& t = slot_table();
  if (index == 0 || index >= t.slots.size()) return;
  t.slots[index].object = nullptr;
  t.free.push_back(index);
}

// If slot 5 was handed out with generation 3, freed, and reused with generation 4, the old pair
// (5, 3) gives null and (5, 4) the new object.
Object* slot_get(uint32_t index, uint32_t generation) {
  if (generation == 0) return nullptr;
  auto& t = slot_table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

Object::Object() {
  auto& t = slot_table();
  instance_id_ = t.next_instance_id;
  // Wraps through unsigned arithmetic; ids only need to be unique per run.
  t.next_instance_id = static_cast<int32_t>(static_cast<uint32_t>(t.next_instance_id) + 1u);
  slot_ = detail::slot_acquire(this, generation_);
}

// The base destructor runs last, so the slot still resolves while derived destructors are running.
Object::~Object() { detail::slot_release(slot_); }

// ---- hook dispatch -------------------------------------------------------------------

std::string component_type_name(const Component& c) {
  // A registered name is preferred; otherwise the C++ type name is demangled, falling back to the
  // raw mangled one.
  if (const TypeInfo* info = ComponentRegistry::of(c)) return info->name;
  const char* mangled = typeid(c).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates with malloc, so free is the matching release; free accepts the null
  // of a failed call.
  std::free(demangled);
  return out;
}

// Catches whatever the hook throws and logs it, so one failing behaviour does not stop the phase
// or destruction that called it.
void call_hook(Behaviour& b, const char* hook, void (*fn)(Behaviour&, void*), void* arg) {
  // A hook can destroy its own component before throwing. The report therefore goes through this
  // handle and does not touch b.
  Handle<Behaviour> h(&b);
  auto report = [&](const char* what) {
    if (Behaviour* alive = h.get()) {
      SceneObject* o = alive->scene_object();
      log::exception("Exception in {}.{} on \"{}\": {}", component_type_name(*alive), hook,
                     o ? o->path() : std::string(), what);
    } else {
      log::exception("Exception in {} of a component destroyed during the call: {}", hook, what);
    }
  };
  try {
    fn(b, arg);
  } catch (const std::exception& e) {
    report(e.what());
  } catch (...) {
    report("unknown exception");
  }
}

namespace {
// The hook is a template argument, so the lambda captures nothing and can convert to the plain
// function pointer call_hook takes.
template <void (Behaviour::*Hook)()>
void call_simple(Behaviour& b, const char* name) {
  call_hook(b, name, [](Behaviour& x, void*) { (x.*Hook)(); }, nullptr);
}
}  // namespace

// ---- world -------------------------------------------------------------------------

namespace {
// Objects are main-thread only; debug builds check it where objects are
// created, changed in structure or destroyed.
void assert_main_thread() {
#ifndef NDEBUG
  // The first caller defines the main thread, so the first object operation must happen there.
  static const std::thread::id main_thread = std::this_thread::get_id();
  assert(std::this_thread::get_id() == main_thread && "engine objects are main-thread only");
#endif
}
}  // namespace

// Builds the starting state on first use: one unnamed active scene, plus a persistent scene kept
// outside the scenes list.
ObjectWorld& ObjectWorld::get() {
  static ObjectWorld* w = [] {
    auto* world = new ObjectWorld;  // outlives every static object
    world->scenes.push_back(std::unique_ptr<Scene>(new Scene("")));
    world->active = world->scenes.back().get();
    world->persistent.reset(new Scene("persistent"));
    world->persistent->persistent_ = true;
    return world;
  }();
  return *w;
}

// Returns the world to the state get() builds. Objects are freed by their destructors, with no
// on_disable or on_destroy; next_seq is not restarted.
void ObjectWorld::reset() {
  auto& w = get();
  // Free without hooks; scenes first so no object outlives its scene.
  w.scenes.clear();
  w.persistent.reset();
  w.unloaded.clear();
  w.enabled.clear();
  w.stale_enabled = 0;
  w.start_queue.clear();
  w.destroys.clear();
  w.scene_requests.clear();
  w.scenes.push_back(std::unique_ptr<Scene>(new Scene("")));
  w.active = w.scenes.back().get();
  w.persistent.reset(new Scene("persistent"));
  w.persistent->persistent_ = true;
}

std::vector<Scene*> ObjectWorld::scenes_in_search_order() {
  auto& w = get();
  std::vector<Scene*> out;
  // The persistent scene comes first, so its objects win when a name or tag occurs in several
  // scenes.
  out.push_back(w.persistent.get());
  for (auto& s : w.scenes) out.push_back(s.get());
  return out;
}

// The new object has no scene yet. refresh ignores it in that state, so it can be filled in before
// any hook runs.
std::unique_ptr<SceneObject> ObjectWorld::new_object(std::string name) {
  std::unique_ptr<SceneObject> o(new SceneObject());
  o->set_name(std::move(name));
  return o;
}

// Hands ownership to the caller; dropping the result destroys the whole subtree. Gives null for an
// object in no list. scene_ keeps its old value until attach sets it.
std::unique_ptr<SceneObject> ObjectWorld::detach(SceneObject& o) {
  std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
  Transform& t = *o.transform_;
  // The parent is checked first because a child also has a scene, but only roots are listed in
  // roots_.
  if (t.parent_) list = &t.parent_->children_;
  else if (o.scene_) list = &o.scene_->roots_;
  if (!list) return nullptr;
  for (auto it = list->begin(); it != list->end(); ++it)
    if (it->get() == &o) {
      // Moved out before the erase, which would otherwise destroy the object.
      std::unique_ptr<SceneObject> owned = std::move(*it);
      list->erase(it);
      t.parent_ = nullptr;
      t.invalidate_world();
      return owned;
    }
  return nullptr;
}

// Takes ownership and links the subtree in, but runs no hooks; callers refresh afterwards where
// activity may have changed. Without a parent, scene must not be null.
void ObjectWorld::attach(std::unique_ptr<SceneObject> o, Transform* parent, Scene* scene, int index) {
  SceneObject& ref = *o;
  std::vector<std::unique_ptr<SceneObject>>* list;
  if (parent) {
    list = &parent->children_;
    ref.transform_->parent_ = parent;
    // The parent decides the scene, whatever was passed in; callers pass null in that case.
    scene = parent->owner_->scene_;
  } else {
    list = &scene->roots_;
    ref.transform_->parent_ = nullptr;
  }
  ref.transform_->invalidate_world();
  // A negative or too large index means append.
  if (index < 0 || index >= static_cast<int>(list->size())) list->push_back(std::move(o));
  else list->insert(list->begin() + index, std::move(o));
  set_scene(ref, scene);
}

void ObjectWorld::set_scene(SceneObject& o, Scene* scene) {
  o.scene_ = scene;
  for (auto& c : o.transform_->children_) set_scene(*c, scene);
}

// refresh and the destroy functions skip flagged objects, so prefab contents run no hooks and
// can't be destroyed singly.
void ObjectWorld::set_prototype(SceneObject& o, bool prototype) {
  o.prototype_ = prototype;
  for (auto& c : o.transform_->children_) set_prototype(*c, prototype);
}

// Unlike attach_component this does not refresh, so cloning can finish the whole tree before any
// hook sees it.
void ObjectWorld::add_component_quiet(SceneObject& o, std::unique_ptr<Component> c) {
  c->owner_ = &o;
  o.components_.push_back(std::move(c));
}

// Depth first, with an object's own behaviours before its children's. This order decides whose
// on_create runs first. Handles are stored because hooks may destroy later entries.
void ObjectWorld::collect_behaviours(SceneObject& root, std::vector<Handle<Behaviour>>& out) {
  for (auto& c : root.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
  for (auto& child : root.transform_->children_) collect_behaviours(*child, out);
}

// Builds a detached copy and records each source object, transform and copied component against
// its counterpart in map. References still point at the originals until remap_tree runs. The
// prototype mark is not copied, so a prefab yields ordinary objects.
std::unique_ptr<SceneObject> ObjectWorld::clone_tree(const SceneObject& src,
                                                     std::unordered_map<const Object*, Object*>& map) {
  auto o = new_object(src.name());
  o->layer = src.layer;
  o->tag = src.tag;
  o->flags = src.flags;
  o->self_active_ = src.self_active_;
  Transform& t = *o->transform_;
  const Transform& st = *src.transform_;
  t.local_position_ = st.local_position_;
  t.local_rotation_ = st.local_rotation_;
  t.local_scale_ = st.local_scale_;
  map[&src] = o.get();
  map[&st] = &t;
  for (auto& c : src.components_) {
    // The new object already has its own Transform, filled in above.
    if (c.get() == src.transform_) continue;
    const TypeInfo* info = ComponentRegistry::of(*c);
    if (!info || !info->create_component) {
      log::warning("Component {} on \"{}\" is not registered and is left out of the copy", component_type_name(*c),
                   src.path());
      continue;
    }
    std::unique_ptr<Component> copy = info->create_component();
    auto src_fields = ComponentRegistry::fields(*c);
    auto dst_fields = ComponentRegistry::fields(*copy);
    // Both lists describe the same component type and are paired by index; the shorter one sets
    // the limit.
    for (size_t i = 0; i < src_fields.size() && i < dst_fields.size(); ++i)
      dst_fields[i].ops->copy(dst_fields[i].ptr, src_fields[i].ptr);
    copy->flags = c->flags;
    if (auto* sb = dynamic_cast<const Behaviour*>(c.get())) {
      auto* db = static_cast<Behaviour*>(copy.get());
      // Only the enabled switch and the hook mask are carried over. Created and started states are
      // not, so the copy goes through its own on_create and on_start.
      db->enabled_ = sb->enabled_;
      db->hooks_ = sb->hooks_;
    }
    map[c.get()] = copy.get();
    add_component_quiet(*o, std::move(copy));
  }
  for (auto& child : st.children_) {
    auto cc = clone_tree(*child, map);
    // Linked by hand because the copy has no scene yet; attach later sets the scene for the whole
    // tree.
    cc->transform_->parent_ = &t;
    t.children_.push_back(std::move(cc));
  }
  return o;
}

// Must follow a complete clone_tree, since a component can refer to an object that is copied after
// it.
void ObjectWorld::remap_tree(SceneObject& root, const std::unordered_map<const Object*, Object*>& map) {
  RemapFn fn = [&map](Object* o) -> Object* {
    auto it = map.find(o);
    // A reference to something inside the source tree becomes the matching copy. One to an outside
    // object, or null, is not in the map and stays as it is.
    return it == map.end() ? o : it->second;
  };
  for (auto& c : root.components_)
    if (c.get() != root.transform_) ComponentRegistry::remap_references(*c, fn);
  for (auto& child : root.transform_->children_) remap_tree(*child, map);
}

// ---- lifecycle -----------------------------------------------------------------------

void ObjectWorld::refresh(Behaviour& b) {
  // Brings one behaviour into line with its current state: on_create once, when it is first active
  // in a scene, then on_enable or on_disable when its live state changes. Calling it again with
  // nothing changed fires no hook.
  SceneObject* o = b.owner_;
  if (!o || !o->scene_ || o->prototype_) return;
  // Deactivation stops tasks whether or not the behaviour is enabled.
  if (!o->active_in_tree()) b.stop_all_tasks();
  if (b.is_pending_destroy()) return;
  Handle<Behaviour> h(&b);
  if (!b.created_ && o->active_in_tree()) {
    // Set before the hook, so a nested refresh from inside on_create can't run it twice. on_create
    // does not wait for enabled_.
    b.created_ = true;
    if (b.hooks_ & hook_create) {
      call_simple<&Behaviour::on_create>(b, "on_create");
      // The hook may have freed b, so the handle is tested before b is read.
      if (!h || b.is_pending_destroy()) return;
    }
  }
  // Worked out after on_create, which may have switched the behaviour or its object off.
  bool desired = b.created_ && b.enabled_ && o->active_in_tree();
  if (desired == b.live_) return;
  auto& w = get();
  b.live_ = desired;
  if (desired) {
    // Each enabling gets a new number. List entries from an earlier enabling no longer match and
    // are passed over.
    b.enable_seq_ = ++w.next_seq;
    w.enabled.push_back({h, b.enable_seq_});
    // start_queued_ stops a second entry when the behaviour is switched off and on again before
    // the start phase.
    if (!b.started_ && !b.start_queued_) {
      b.start_queued_ = true;
      w.start_queue.push_back(h);
    }
    if (b.hooks_ & hook_enable) call_simple<&Behaviour::on_enable>(b, "on_enable");
  } else {
    // The list entry is left in place and merely stops matching; compact_enabled removes it later.
    b.enable_seq_ = 0;
    ++w.stale_enabled;
    if (b.hooks_ & hook_disable) call_simple<&Behaviour::on_disable>(b, "on_disable");
  }
}

// Collects everything first, so hooks can add or destroy objects without upsetting the loop.
// Behaviours that are gone by their turn are skipped.
void ObjectWorld::refresh_subtree(SceneObject& root) {
  std::vector<Handle<Behaviour>> list;
  collect_behaviours(root, list);
  for (auto& h : list)
    if (Behaviour* b = h.get()) refresh(*b);
}

// Destroys a subtree in stages: mark it, run on_disable throughout, run on_destroy throughout,
// then free it. During on_destroy the other behaviours have therefore already been disabled.
void ObjectWorld::destroy_object_now(SceneObject& o) {
  if (o.destroying_ || o.prototype_) return;
  Handle<SceneObject> root(&o);
  std::vector<Handle<Behaviour>> list;
  std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
    // Marking the whole subtree first makes a nested destroy of it return early, and makes
    // is_pending_destroy true for the hooks.
    x.destroying_ = true;
    for (auto& child : x.transform_->children_) mark(*child);
  };
  mark(o);
  collect_behaviours(o, list);
  auto& w = get();
  for (auto& h : list) {
    Behaviour* b = h.get();
    if (!b || !b->live_) continue;
    b->live_ = false;
    b->enable_seq_ = 0;
    ++w.stale_enabled;
    b->stop_all_tasks();
    if (b->hooks_ & hook_disable) call_simple<&Behaviour::on_disable>(*b, "on_disable");
  }
  for (auto& h : list) {
    Behaviour* b = h.get();
    // A behaviour that was never active had no on_create, so it gets no on_destroy either.
    if (!b || !b->created_) continue;
    b->created_ = false;
    if (b->hooks_ & hook_destroy) call_simple<&Behaviour::on_destroy>(*b, "on_destroy");
  }
  // Stops tasks again because the hooks above may have started new ones.
  for (auto& h : list)
    if (Behaviour* b = h.get()) b->stop_all_tasks();
  if (!root) return;
  auto owned = detach(o);
  // Frees the subtree here, once it is out of its parent's or scene's list.
  owned.reset();
}

// Follows the same stages as destroy_object_now for one component. A Transform is refused because
// an object can't exist without it.
void ObjectWorld::destroy_component_now(Component& c) {
  if (c.destroying_ || dynamic_cast<Transform*>(&c)) return;
  SceneObject* o = c.owner_;
  if (!o || o->prototype_) return;
  c.destroying_ = true;
  Handle<Component> h(&c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->live_) {
      b->live_ = false;
      b->enable_seq_ = 0;
      ++get().stale_enabled;
      b->stop_all_tasks();
      if (b->hooks_ & hook_disable) call_simple<&Behaviour::on_disable>(*b, "on_disable");
    }
    // on_disable may have destroyed the component, so the handle guards each later step.
    if (h && b->created_) {
      b->created_ = false;
      if (b->hooks_ & hook_destroy) call_simple<&Behaviour::on_destroy>(*b, "on_destroy");
    }
    if (h) b->stop_all_tasks();
  }
  if (!h) return;
  o = c.owner_;
  for (auto it = o->components_.begin(); it != o->components_.end(); ++it)
    if (it->get() == &c) {
      // The component is destroyed when this pointer goes out of scope, after the list has been
      // closed up, so its destructor sees a consistent list.
      std::unique_ptr<Component> owned = std::move(*it);
      o->components_.erase(it);
      return;
    }
}

void ObjectWorld::destroy_scene_objects(Scene& scene, bool keep_hidden) {
  // Destroying or moving a root changes roots_, and hooks can destroy other roots, so the loop
  // runs over handles.
  std::vector<Handle<SceneObject>> roots;
  for (auto& r : scene.roots_) roots.emplace_back(r.get());
  for (auto& h : roots) {
    SceneObject* r = h.get();
    if (!r) continue;
    if (keep_hidden && has_flag(r->flags, ObjectFlags::hidden_transient)) {
      // Their owner destroys them; they outlive the scene in the persistent one.
      auto owned = detach(*r);
      if (owned) attach(std::move(owned), nullptr, get().persistent.get());
      continue;
    }
    destroy_object_now(*r);
  }
}

// ---- frame phases ----------------------------------------------------------------------

void ObjectWorld::compact_enabled() {
  auto& w = get();
  // Cleans up only when more than half the entries are stale, which spreads the cost. With 10
  // entries, 5 stale ones are left and 6 trigger it. The remaining entries keep their enabling
  // order.
  if (w.stale_enabled * 2 <= w.enabled.size()) return;
  std::erase_if(w.enabled, [](const EnabledEntry& e) {
    Behaviour* b = e.handle.get();
    return !b || b->enable_seq_ != e.seq;
  });
  w.stale_enabled = 0;
}

// Calls fn in enabling order for live behaviours whose hook mask has bit. With frame_driven set,
// it also requires that the behaviour has started and was enabled by the start phase.
void ObjectWorld::for_each_live(uint32_t bit, bool frame_driven, void (*fn)(Behaviour&, void*), void* arg) {
  compact_enabled();
  auto& w = get();
  // A copy, because a hook can enable behaviours and so grow the list during the loop.
  auto snapshot = w.enabled;
  for (auto& e : snapshot) {
    Behaviour* b = e.handle.get();
    // The number check skips a behaviour that was disabled and enabled again during the loop; its
    // new entry is not in this snapshot.
    if (!b || b->enable_seq_ != e.seq || !b->live_ || !(b->hooks_ & bit)) continue;
    // With a limit of 12, a behaviour enabled as number 13 by an update hook waits for a later
    // frame.
    if (frame_driven && (!b->started_ || e.seq > w.frame_seq_limit)) continue;
    if (b->is_pending_destroy()) continue;
    fn(*b, arg);
  }
}

void ObjectWorld::run_start_phase() {
  auto& w = get();
  // Taken before any on_start runs, so what those hooks enable stays out of this frame's updates.
  w.frame_seq_limit = w.next_seq;
  // The queue is moved out so that behaviours enabled by on_start join the next one instead of
  // this loop.
  auto queue = std::move(w.start_queue);
  w.start_queue.clear();
  for (auto& h : queue) {
    Behaviour* b = h.get();
    if (!b) continue;
    // Cleared even when the start is skipped. A behaviour that is disabled now can then be queued
    // again when it is next enabled.
    b->start_queued_ = false;
    if (!b->live_ || b->started_ || b->is_pending_destroy()) continue;
    b->started_ = true;
    if (b->hooks_ & hook_start) call_simple<&Behaviour::on_start>(*b, "on_start");
  }
}

void ObjectWorld::run_update_phase() {
  for_each_live(hook_update, true, [](Behaviour& b, void*) { call_simple<&Behaviour::on_update>(b, "on_update"); },
                nullptr);
}

// Takes its own snapshot, so a behaviour disabled during the update phase gets no after-update
// call.
void ObjectWorld::run_after_update_phase() {
  for_each_live(
      hook_after_update, true,
      [](Behaviour& b, void*) { call_simple<&Behaviour::on_after_update>(b, "on_after_update"); }, nullptr);
}

// Not tied to the frame, so behaviours still waiting for on_start are told too. The address of the
// local flag is good because the calls finish before this returns.
void ObjectWorld::deliver_focus(bool focused) {
  for_each_live(
      hook_focus, false,
      [](Behaviour& b, void* arg) {
        call_hook(b, "on_focus", [](Behaviour& x, void* a) { x.on_focus(*static_cast<bool*>(a)); }, arg);
      },
      &focused);
}

void ObjectWorld::deliver_quit() {
  for_each_live(hook_quit, false, [](Behaviour& b, void*) { call_simple<&Behaviour::on_quit>(b, "on_quit"); },
                nullptr);
}

void ObjectWorld::process_destroys() {
  auto& w = get();
  // Destroys asked for by on_destroy hooks with no delay still happen this frame.
  for (int pass = 0; pass < 64 && !w.destroys.empty(); ++pass) {
    // The pass limit ends a chain in which each on_destroy asks for another destroy; what is left
    // waits for the next call.
    double now = Time::time();
    // Due targets are gathered before any is destroyed, since the hooks can add to w.destroys. A
    // destroy requested at time 10 with a delay of 2 becomes due at 12.
    std::vector<Handle<Object>> due;
    std::erase_if(w.destroys, [&](const PendingDestroy& d) {
      if (!d.target) return true;
      if (d.due <= now) {
        due.push_back(d.target);
        return true;
      }
      return false;
    });
    if (due.empty()) break;
    // An earlier entry may have taken this one with it, as a parent does its child.
    for (auto& h : due)
      if (Object* o = h.get()) destroy_now(o);
  }
}

// ---- Component / Behaviour ------------------------------------------------------------

Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }

const std::string& Component::name() const {
  // Gives a component without an owner something lasting to return by reference.
  static const std::string empty;
  return owner_ ? owner_->name() : empty;
}

void Component::set_name(std::string name) {
  if (owner_) owner_->set_name(std::move(name));
}

bool Component::is_pending_destroy() const {
  return pending_destroy_ || destroying_ || (owner_ && owner_->is_pending_destroy());
}

// Hooks run before this returns. On an inactive object only the switch changes, and it takes
// effect on activation.
void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ObjectWorld::refresh(*this);
}

// ---- SceneObject ---------------------------------------------------------------------

SceneObject::SceneObject() {
  // The Transform is the first component and stays so; transform_ is a plain pointer to what
  // components_ owns.
  std::unique_ptr<Transform> t(new Transform());
  t->owner_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Children first, then components in reverse order, the transform last.
  transform_->children_.clear();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

SceneObject& SceneObject::create(std::string name, Transform* parent) {
  assert_main_thread();
  auto o = ObjectWorld::new_object(std::move(name));
  // Moving the unique_ptr passes on ownership without moving the object, so this reference stays
  // good.
  SceneObject& ref = *o;
  if (parent && parent->owner_->prototype_) {
    log::warning("Cannot create \"{}\" under the prefab object \"{}\"; it becomes a scene root", ref.name(),
                 parent->owner_->name());
    parent = nullptr;
  }
  ObjectWorld::attach(std::move(o), parent, parent ? nullptr : &Scenes::active());
  return ref;
}

bool SceneObject::active_in_tree() const {
  for (const Transform* t = transform_; t; t = t->parent_)
    if (!t->owner_->self_active_) return false;
  return true;
}

void SceneObject::set_active(bool active) {
  if (self_active_ == active) return;
  // Compares the effective state before and after. Under an inactive parent, changing this
  // object's own switch makes no difference and fires no hooks.
  bool was = active_in_tree();
  self_active_ = active;
  if (was != active_in_tree()) ObjectWorld::refresh_subtree(*this);
}

std::string SceneObject::path() const {
  std::string p = name();
  for (const Transform* t = transform_->parent_; t; t = t->parent_) p = t->owner_->name() + "/" + p;
  return p;
}

bool SceneObject::is_pending_destroy() const {
  for (const Transform* t = transform_; t; t = t->parent_)
    if (t->owner_->pending_destroy_ || t->owner_->destroying_) return true;
  return false;
}

bool SceneObject::is_prototype() const { return prototype_; }

// Unlike add_component_quiet this refreshes at once, so on_create and on_enable can run before the
// caller gets the reference.
Component& SceneObject::attach_component(std::unique_ptr<Component> component) {
  assert_main_thread();
  Component& ref = *component;
  component->owner_ = this;
  components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(&ref)) ObjectWorld::refresh(*b);
  return ref;
}

std::vector<Component*> SceneObject::components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (auto& c : components_) out.push_back(c.get());
  return out;
}

// Visits this object and then its descendants, parents first, until visit returns true. A doomed
// or excluded object hides everything below it.
void SceneObject::walk_below(bool include_inactive, const std::function<bool(const SceneObject&)>& visit) const {
  std::function<bool(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (o.pending_destroy_ || o.destroying_) return false;
    if (!include_inactive && !o.self_active_) return false;
    if (visit(o)) return true;
    for (auto& c : o.transform_->children_)
      if (walk(*c)) return true;
    return false;
  };
  // Ancestors are checked once here; the recursion then needs only each object's own flags.
  if (is_pending_destroy()) return;
  if (!include_inactive && !active_in_tree()) return;
  if (visit(*this)) return;
  for (auto& c : transform_->children_)
    if (walk(*c)) return;
}

// ---- Transform -----------------------------------------------------------------------

Transform* Transform::get_child(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return children_[static_cast<size_t>(index)]->transform_;
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
  SceneObject* o = owner_;
  if (parent == parent_) return;
  // An object counts as its own descendant here, so this also refuses parenting it to itself.
  if (parent && parent->is_descendant_of(this)) {
    log::warning("Cannot parent \"{}\" under its own descendant \"{}\"", o->path(), parent->owner_->path());
    return;
  }
  if (o->prototype_ || (parent && parent->owner_->prototype_)) {
    log::warning("Cannot move \"{}\" between a prefab and a scene", o->path());
    return;
  }
  if (!o->scene_) return;
  // World values must be read before the move, while the old parent still defines them.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = world_scale();
  bool was_active = o->active_in_tree();
  Scene* scene = o->scene_;
  auto owned = ObjectWorld::detach(*o);
  if (!owned) return;
  ObjectWorld::attach(std::move(owned), parent, parent ? nullptr : scene);
  if (world_position_stays) {
    set_position(pos);
    set_rotation(rot);
    // World scale is a per-axis product, so the local one comes from division: world 2 under a
    // parent of 4 gives 0.5. Where the parent's scale is 0, the world value is kept as the local
    // one.
    Vector3 ps = parent ? parent->world_scale() : Vector3::one();
    local_scale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                    ps.z != 0 ? scale.z / ps.z : scale.z};
    invalidate_world();
  }
  if (was_active != o->active_in_tree()) ObjectWorld::refresh_subtree(*o);
}

int Transform::child_index() const {
  const std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
  if (parent_) list = &parent_->children_;
  else if (owner_->scene_) list = &owner_->scene_->roots_;
  // Returns 0 for an object in no list, the same as for a first child.
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::set_child_index(int index) {
  std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
  if (parent_) list = &parent_->children_;
  else if (owner_->scene_) list = &owner_->scene_->roots_;
  if (!list || list->empty()) return;
  int from = child_index();
  // The index is the final position. Moving A to 2 in A, B, C, D gives B, C, A, D, and values out
  // of range go to the nearest end.
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  auto owned = std::move((*list)[static_cast<size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(owned));
}

void Transform::move_to_last() { set_child_index(1 << 30); }

void Transform::unparent_children() {
  // set_parent removes entries from children_, so the loop needs its own list.
  std::vector<Transform*> kids;
  for (auto& c : children_) kids.push_back(c->transform_);
  for (auto* k : kids) k->set_parent(nullptr, true);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as its own descendant.
bool Transform::is_descendant_of(const Transform* other) const {
  if (!other) return false;
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Searches downwards from this transform one name at a time and does include inactive children. It
// follows the first live child with a matching name and does not return to try a namesake.
Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    // Paths such as "a//b" and "a/" contain an empty segment and find nothing.
    if (seg.empty()) return nullptr;
    const Transform* next = nullptr;
    for (auto& c : t->children_)
      if (!c->is_pending_destroy() && c->name() == seg) {
        next = c->transform_;
        break;
      }
    if (!next) return nullptr;
    t = next;
    start = end + 1;
    if (end == path.size()) break;
  }
  return const_cast<Transform*>(t);
}

Vector3 Transform::position() const {
  return parent_ ? parent_->local_to_world().multiply_point3x4(local_position_) : local_position_;
}

void Transform::set_position(Vector3 p) {
  local_position_ = parent_ ? parent_->world_to_local().multiply_point3x4(p) : p;
  invalidate_world();
}

Quaternion Transform::rotation() const {
  // Normalising at each level keeps rounding from building up along a deep chain.
  return parent_ ? (parent_->rotation() * local_rotation_).normalized() : local_rotation_;
}

void Transform::set_rotation(Quaternion q) {
  // World is parent times local, so local is the parent's inverse times world.
  local_rotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  invalidate_world();
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is approximate when a
// rotated child sits under an uneven scale.
Vector3 Transform::world_scale() const {
  Vector3 s = local_scale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = scale(s, t->local_scale_);
  return s;
}

Matrix4x4 Transform::local_to_world() const {
  if (!world_valid_) {
    const Matrix4x4 local = Matrix4x4::trs(local_position_, local_rotation_, local_scale_);
    // Computing this matrix also makes the ancestors' matrices valid. A valid transform thus has
    // no invalid ancestor, and invalidation relies on that to stop early.
    world_ = parent_ ? parent_->local_to_world() * local : local;
    world_valid_ = true;
  }
  return world_;
}

namespace {
Transform::WorldChanged g_world_changed = nullptr;
}  // namespace

// There is a single callback for all transforms; setting another replaces it and null turns it
// off.
void Transform::set_world_changed(WorldChanged f) { g_world_changed = f; }

void Transform::invalidate_world_now() {
  // Below an invalid one everything is invalid already.
  world_valid_ = false;
  // Runs before the children are invalidated, so their cached matrices are still the old ones at
  // this point.
  if (world_watchers_ > 0 && g_world_changed) g_world_changed(*this);
  for (auto& c : children_) c->transform_->invalidate_world();
}

// Inverted afresh on each call; only the forward matrix is cached.
Matrix4x4 Transform::world_to_local() const { return local_to_world().inverse(); }

void Transform::translate(Vector3 v, Space space) {
  if (space == Space::self) set_position(position() + transform_direction(v));
  else set_position(position() + v);
}

void Transform::rotate(Vector3 euler, Space space) {
  Quaternion q = Quaternion::euler(euler);
  // On the right, q acts first and so turns about the object's own axes. On the left, in the other
  // case, it turns about the world's.
  if (space == Space::self) set_local_rotation(local_rotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::rotate_around(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angle_axis(degrees, axis);
  // Turns the offset from the point: at (0, 0, 1) around the origin, 90 degrees about up leads to
  // (1, 0, 0). The orientation then turns by the same amount.
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::look_at(Vector3 target, Vector3 up) {
  Vector3 d = target - position();
  // A target at the same position gives no direction, so the rotation is left alone.
  if (d.sqr_magnitude() == 0) return;
  set_rotation(Quaternion::look_rotation(d, up));
}

// ---- destroy, lookup, persistence --------------------------------------------------------

void destroy(Object* target, double delay) {
  // Marks the target and queues it; process_destroys does the freeing. destroy_now frees before it
  // returns.
  assert_main_thread();
  if (!target) return;
  auto& w = ObjectWorld::get();
  // Tested first because a Transform is also a Component and would pass the later cast.
  if (auto* t = dynamic_cast<Transform*>(target)) {
    log::warning("Destroying the Transform of \"{}\" is not allowed; destroy the object instead",
                 t->scene_object()->path());
    return;
  }
  if (auto* o = dynamic_cast<SceneObject*>(target)) {
    if (o->is_prototype()) {
      log::warning("\"{}\" belongs to a prefab and cannot be destroyed on its own", o->path());
      return;
    }
    // The first request stands; a later one, even with a shorter delay, is ignored.
    if (ObjectWorld::pending_flag(*o)) return;
    ObjectWorld::pending_flag(*o) = true;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c->scene_object() && c->scene_object()->is_prototype()) {
      log::warning("A component of the prefab object \"{}\" cannot be destroyed", c->scene_object()->path());
      return;
    }
    if (ObjectWorld::pending_flag(*c)) return;
    ObjectWorld::pending_flag(*c) = true;
  } else {
    return;
  }
  w.destroys.push_back({Handle<Object>(target), Time::time() + delay});
}

void destroy_now(Object* target) {
  assert_main_thread();
  if (!target) return;
  if (auto* t = dynamic_cast<Transform*>(target)) {
    log::warning("Destroying the Transform of \"{}\" is not allowed; destroy the object instead",
                 t->scene_object()->path());
    return;
  }
  if (auto* o = dynamic_cast<SceneObject*>(target)) {
    if (o->is_prototype()) {
      log::warning("\"{}\" belongs to a prefab and cannot be destroyed on its own", o->path());
      return;
    }
    ObjectWorld::destroy_object_now(*o);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    ObjectWorld::destroy_component_now(*c);
  }
}

void keep_across_loads(SceneObject& root) {
  if (root.transform().parent()) {
    log::warning("keep_across_loads only works on root objects: \"{}\" has a parent", root.path());
    return;
  }
  if (root.is_prototype() || !root.scene()) return;
  auto& w = ObjectWorld::get();
  if (root.scene() == w.persistent.get()) return;
  // No refresh is needed: a root's activity does not depend on which scene holds it.
  auto owned = ObjectWorld::detach(root);
  if (owned) ObjectWorld::attach(std::move(owned), nullptr, w.persistent.get());
}

namespace detail {
// Visits scene by scene, parents before children, until visit returns true. Objects being
// destroyed or flagged hidden_transient are left out with everything below them.
void walk_all(bool include_inactive, const std::function<bool(SceneObject&)>& visit) {
  std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
    if (o.is_pending_destroy() || has_flag(o.flags, ObjectFlags::hidden_transient)) return false;
    if (!include_inactive && !o.self_active()) return false;
    if (visit(o)) return true;
    for (int i = 0; i < o.transform().child_count(); ++i)
      if (walk(*o.transform().get_child(i)->scene_object())) return true;
    return false;
  };
  for (Scene* s : ObjectWorld::scenes_in_search_order())
    for (SceneObject* r : s->roots())
      if (walk(*r)) return;
}
}  // namespace detail

namespace {
bool findable(const SceneObject& o, bool include_inactive) {
  if (o.is_pending_destroy() || has_flag(o.flags, ObjectFlags::hidden_transient)) return false;
  return include_inactive || o.self_active();
}

// i is the next segment to match. When a matching child leads nowhere, the loop goes on to its
// namesakes, so the first complete path is found.
SceneObject* find_path_below(SceneObject& o, const std::vector<std::string_view>& segs, size_t i,
                             bool include_inactive) {
  if (i == segs.size()) return &o;
  for (int c = 0; c < o.transform().child_count(); ++c) {
    SceneObject& child = *o.transform().get_child(c)->scene_object();
    if (child.name() != segs[i] || !findable(child, include_inactive)) continue;
    if (SceneObject* found = find_path_below(child, segs, i + 1, include_inactive)) return found;
  }
  return nullptr;
}

SceneObject* find_impl(std::string_view name_or_path, bool include_inactive) {
  // A plain name matches at any depth, while a path must start at a root. "/Player" therefore
  // finds only a root, and "Player" can find a child.
  if (name_or_path.find('/') == std::string_view::npos) {
    SceneObject* found = nullptr;
    detail::walk_all(include_inactive, [&](SceneObject& o) {
      if (o.name() != name_or_path) return false;
      found = &o;
      return true;
    });
    return found;
  }
  if (name_or_path.front() == '/') name_or_path.remove_prefix(1);
  std::vector<std::string_view> segs;
  size_t start = 0;
  while (true) {
    size_t end = name_or_path.find('/', start);
    if (end == std::string_view::npos) end = name_or_path.size();
    segs.push_back(name_or_path.substr(start, end - start));
    if (segs.back().empty()) return nullptr;
    if (end == name_or_path.size()) break;
    start = end + 1;
  }
  for (Scene* s : ObjectWorld::scenes_in_search_order())
    for (SceneObject* r : s->roots()) {
      if (r->name() != segs[0] || !findable(*r, include_inactive)) continue;
      if (SceneObject* found = find_path_below(*r, segs, 1, include_inactive)) return found;
    }
  return nullptr;
}
}  // namespace

SceneObject* find(std::string_view name_or_path) { return find_impl(name_or_path, false); }
SceneObject* find_including_inactive(std::string_view path) { return find_impl(path, true); }

SceneObject* find_by_tag(std::string_view tag) {
  SceneObject* found = nullptr;
  detail::walk_all(false, [&](SceneObject& o) {
    if (o.tag != tag) return false;
    found = &o;
    return true;
  });
  return found;
}

std::vector<SceneObject*> find_all_by_tag(std::string_view tag) {
  std::vector<SceneObject*> out;
  detail::walk_all(false, [&](SceneObject& o) {
    if (o.tag == tag) out.push_back(&o);
    // Returning false keeps the walk going, so all matches are collected.
    return false;
  });
  return out;
}

// ---- instantiate ------------------------------------------------------------------------

SceneObject* instantiate(const SceneObject& original, Transform* parent, bool in_world_space) {
  if (parent && parent->scene_object()->is_prototype()) {
    log::warning("Cannot instantiate \"{}\" under the prefab object \"{}\"", original.name(),
                 parent->scene_object()->path());
    return nullptr;
  }
  std::unordered_map<const Object*, Object*> map;
  auto copy = ObjectWorld::clone_tree(original, map);
  // The order matters: references are remapped, then the copy is attached and placed, and hooks
  // run last. on_create therefore sees the finished tree in its final position.
  ObjectWorld::remap_tree(*copy, map);
  copy->set_name(original.name() + "(Clone)");
  SceneObject* r = copy.get();
  ObjectWorld::attach(std::move(copy), parent, parent ? nullptr : &Scenes::active());
  // Without this the copy keeps the original's local values, now relative to the new parent.
  if (in_world_space) {
    r->transform().set_position(original.transform().position());
    r->transform().set_rotation(original.transform().rotation());
  }
  ObjectWorld::refresh_subtree(*r);
  return r;
}

SceneObject* instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  if (parent && parent->scene_object()->is_prototype()) return nullptr;
  std::unordered_map<const Object*, Object*> map;
  auto copy = ObjectWorld::clone_tree(original, map);
  ObjectWorld::remap_tree(*copy, map);
  copy->set_name(original.name() + "(Clone)");
  SceneObject* r = copy.get();
  ObjectWorld::attach(std::move(copy), parent, parent ? nullptr : &Scenes::active());
  // Both are world values, so they are set after attaching, when the parent is known, and before
  // the hooks run.
  r->transform().set_position(position);
  r->transform().set_rotation(rotation);
  ObjectWorld::refresh_subtree(*r);
  return r;
}

SceneObject* instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab.root()) return nullptr;
  // The copy keeps the prefab root's local placement under the given parent.
  return instantiate(*prefab.root(), parent, false);
}

}  // namespace engine
