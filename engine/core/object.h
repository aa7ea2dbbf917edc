#pragma once
// Objects, components and transforms: the scene graph every scene, prefab and
// game system is built from.
//
// Ownership: a scene owns its root objects, an object owns its components and
// (through its transform) its children. Everything else holds Handle<T>,
// which reads as null once the target is destroyed. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class SceneObject;
class Transform;
class Component;
class Behaviour;
class Scene;
class Prefab;

#define ENGINE_OBJECT_FLAGS_VALUES(V, A) V(none) V(hidden_transient)
ENGINE_ENUM(ObjectFlags, uint32_t, ENGINE_OBJECT_FLAGS_VALUES)
constexpr ObjectFlags operator|(ObjectFlags a, ObjectFlags b) {
  return static_cast<ObjectFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool has_flag(ObjectFlags set, ObjectFlags f) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) != 0;
}

#define ENGINE_SPACE_VALUES(V, A) V(self) V(world)
ENGINE_ENUM(Space, int, ENGINE_SPACE_VALUES)

namespace detail {
// The global slot table behind every handle.
uint32_t slot_acquire(Object* object, uint32_t& generation);
void slot_release(uint32_t index);
Object* slot_get(uint32_t index, uint32_t generation);
}  // namespace detail

// Base of every engine object.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t instance_id() const { return instance_id_; }
  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string name) { name_ = std::move(name); }

  ObjectFlags flags = ObjectFlags::none;

  uint32_t slot_index() const { return slot_; }
  uint32_t slot_generation() const { return generation_; }

 private:
  std::string name_;
  int32_t instance_id_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A weak reference: a slot index and a generation. get() gives null once the
// target is destroyed. Compares by identity and hashes.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      index_ = target->slot_index();
      generation_ = target->slot_generation();
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : index_(other.slot_index()), generation_(other.slot_generation()) {}

  T* get() const { return static_cast<T*>(detail::slot_get(index_, generation_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  uint32_t slot_index() const { return index_; }
  uint32_t slot_generation() const { return generation_; }

  friend bool operator==(const Handle& a, const Handle& b) {
    return a.index_ == b.index_ && a.generation_ == b.generation_;
  }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: the null handle
};

// A handle of another type to the same object, or null when it is not a T.
template <class T, class U>
Handle<T> handle_cast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.get()));
}

// Hook bits: which lifecycle hooks a behaviour type overrides.
enum HookBits : uint32_t {
  hook_create = 1u << 0,
  hook_enable = 1u << 1,
  hook_start = 1u << 2,
  hook_update = 1u << 3,
  hook_after_update = 1u << 4,
  hook_disable = 1u << 5,
  hook_destroy = 1u << 6,
  hook_focus = 1u << 7,
  hook_quit = 1u << 8,
  hook_all = 0x1ffu,
};

class Component : public Object {
 public:
  SceneObject* scene_object() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const override;
  void set_name(std::string name) override;

  template <class T>
  T* get_component() const;

  // True once destroy() was called on this component or an object above it.
  bool is_pending_destroy() const;

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class Transform;
  friend struct ObjectWorld;
  SceneObject* owner_ = nullptr;
  bool pending_destroy_ = false;
  bool destroying_ = false;
};

class Task;
class TaskHandle;

// A component with lifecycle hooks. Only the hooks a type overrides are
// dispatched.
//   on_create        once, when the component first sits on an object active in
//                    the hierarchy (at add_component, after instantiate's whole
//                    copy, or after a scene is built); deferred while inactive;
//                    runs even when disabled
//   on_enable        after on_create when enabled, and at every change to
//                    enabled-and-active
//   on_start         once, in the start phase of the next frame
//   on_update, on_after_update
//                    every frame while enabled-and-active, in the order of last
//                    enabling; skipped once destroy() was called
//   on_disable       at every change away from enabled-and-active, and before
//                    on_destroy
//   on_destroy       at destruction, if on_create ran
//   on_focus, on_quit
//                    window focus changes; once at quit, before every scene goes
// An exception escaping a hook is logged (level Exception, with the type and
// the object's path) and the frame goes on.
class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and created.
  bool is_active_and_enabled() const { return live_; }

  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  virtual void on_update() {}
  virtual void on_after_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_focus(bool focused) {}
  virtual void on_quit() {}

  // Frame tasks (see engine/core/task.h).
  TaskHandle start_task(Task task);
  void stop_task(const TaskHandle& handle);
  void stop_all_tasks();

  uint32_t hook_mask() const { return hooks_; }

 private:
  friend struct ObjectWorld;
  friend class SceneObject;
  friend class ComponentRegistry;
  bool enabled_ = true;
  bool created_ = false;     // on_create ran
  bool live_ = false;        // on_enable ran without a matching on_disable
  bool started_ = false;     // on_start ran
  bool start_queued_ = false;
  uint64_t enable_seq_ = 0;  // order of last enabling; 0 while not live
  uint32_t hooks_ = hook_all;
  std::unique_ptr<struct TaskList> tasks_;
};

namespace detail {
template <class C>
struct member_class;
template <class C, class R, class... A>
struct member_class<R (C::*)(A...)> {
  using type = C;
};
template <class C, class R, class... A>
struct member_class<R (C::*)(A...) noexcept> {
  using type = C;
};
template <class C, class R, class... A>
struct member_class<R (C::*)(A...) const> {
  using type = C;
};

// True unless T still has Behaviour's own version of the hook (or the hook is
// out of reach, in which case it is dispatched to be safe).
#define ENGINE_HOOK_OVERRIDDEN_(hook)                                                      \
  template <class T>                                                                      \
  constexpr bool overrides_##hook() {                                                     \
    if constexpr (requires { &T::hook; })                                                 \
      return !std::is_same_v<typename member_class<decltype(&T::hook)>::type, Behaviour>; \
    else                                                                                  \
      return true;                                                                        \
  }
ENGINE_HOOK_OVERRIDDEN_(on_create)
ENGINE_HOOK_OVERRIDDEN_(on_enable)
ENGINE_HOOK_OVERRIDDEN_(on_start)
ENGINE_HOOK_OVERRIDDEN_(on_update)
ENGINE_HOOK_OVERRIDDEN_(on_after_update)
ENGINE_HOOK_OVERRIDDEN_(on_disable)
ENGINE_HOOK_OVERRIDDEN_(on_destroy)
ENGINE_HOOK_OVERRIDDEN_(on_focus)
ENGINE_HOOK_OVERRIDDEN_(on_quit)
#undef ENGINE_HOOK_OVERRIDDEN_
}  // namespace detail

template <class T>
constexpr uint32_t hook_mask_of() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    uint32_t m = 0;
    if (detail::overrides_on_create<T>()) m |= hook_create;
    if (detail::overrides_on_enable<T>()) m |= hook_enable;
    if (detail::overrides_on_start<T>()) m |= hook_start;
    if (detail::overrides_on_update<T>()) m |= hook_update;
    if (detail::overrides_on_after_update<T>()) m |= hook_after_update;
    if (detail::overrides_on_disable<T>()) m |= hook_disable;
    if (detail::overrides_on_destroy<T>()) m |= hook_destroy;
    if (detail::overrides_on_focus<T>()) m |= hook_focus;
    if (detail::overrides_on_quit<T>()) m |= hook_quit;
    return m;
  }
}

class Transform final : public Component {
 public:
  // ---- hierarchy
  Transform* parent() const { return parent_; }
  // Refused (with a warning) when it would make a cycle or mix a prefab's
  // prototype tree with live objects.
  void set_parent(Transform* parent, bool world_position_stays = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  Transform* get_child(int index) const;  // null out of range
  int child_index() const;                // position among its siblings (or scene roots)
  void set_child_index(int index);
  void move_to_first() { set_child_index(0); }
  void move_to_last();
  // Makes every child a root of this object's scene, keeping world poses.
  void unparent_children();
  Transform& root();
  bool is_descendant_of(const Transform* other) const;  // true for itself
  // Relative path, one child level per segment, inactive children included.
  Transform* find(std::string_view path) const;

  // ---- pose
  Vector3 local_position() const { return local_position_; }
  void set_local_position(Vector3 p) {
    local_position_ = p;
    invalidate_world();
  }
  Quaternion local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quaternion q) {
    local_rotation_ = q.normalized();
    invalidate_world();
  }
  Vector3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vector3 e) {
    local_rotation_ = Quaternion::euler(e);
    invalidate_world();
  }
  Vector3 local_scale() const { return local_scale_; }
  void set_local_scale(Vector3 s) {
    local_scale_ = s;
    invalidate_world();
  }

  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vector3 e) { set_rotation(Quaternion::euler(e)); }
  // The product of the scales up the hierarchy (exact without rotated shear).
  Vector3 world_scale() const;

  // Kept from the last call until this transform or one above it changes
  // (its pose or its parent): the same product the chain of poses gives.
  Matrix4x4 local_to_world() const;
  Matrix4x4 world_to_local() const;

  // Renderer use: told, for a transform watched by a count above zero, when
  // its world matrix (kept or not) stops being what it was; the count is
  // the watchers' own.
  using WorldChanged = void (*)(Transform&);
  static void set_world_changed(WorldChanged f);
  void watch_world(int delta) { world_watchers_ += delta; }

  // ---- directions and motion
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 transform_point(Vector3 p) const { return local_to_world().multiply_point3x4(p); }
  Vector3 transform_direction(Vector3 d) const { return rotation() * d; }
  Vector3 transform_vector(Vector3 v) const { return local_to_world().multiply_vector(v); }
  Vector3 inverse_transform_point(Vector3 p) const { return world_to_local().multiply_point3x4(p); }
  Vector3 inverse_transform_direction(Vector3 d) const { return rotation().inverse() * d; }
  Vector3 inverse_transform_vector(Vector3 v) const { return world_to_local().multiply_vector(v); }
  void translate(Vector3 v, Space space = Space::self);
  void rotate(Vector3 euler, Space space = Space::self);
  void rotate_around(Vector3 point, Vector3 axis, float degrees);
  void look_at(Vector3 target, Vector3 up = Vector3::up());
  void look_at(const Transform& target, Vector3 up = Vector3::up()) { look_at(target.position(), up); }

 private:
  friend class SceneObject;
  friend struct ObjectWorld;
  Transform() = default;

  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::one();
  // The world matrix once computed; a valid one means every one above is
  // valid too, so an invalid one has only invalid ones below it.
  mutable Matrix4x4 world_;
  mutable bool world_valid_ = false;
  int world_watchers_ = 0;
  // This one and every one below it recomputed on next use.
  void invalidate_world() {
    if (world_valid_) invalidate_world_now();
  }
  void invalidate_world_now();
};

class SceneObject final : public Object {
 public:
  // A new active object: the last child of `parent`, or the last root of the
  // active scene.
  static SceneObject& create(std::string name = "New Object", Transform* parent = nullptr);
  ~SceneObject() override;

  bool self_active() const { return self_active_; }
  bool active_in_tree() const;
  void set_active(bool active);

  int layer = 0;
  std::string tag = "Untagged";

  // Null for objects of a prefab's prototype tree.
  Scene* scene() const { return scene_; }
  Transform& transform() const { return *transform_; }
  // "Root/Child/Name".
  std::string path() const;

  // True once destroy() was called on it or on an object above it.
  bool is_pending_destroy() const;
  // Part of a prefab's prototype tree (never gets hooks).
  bool is_prototype() const;

  template <class T>
  T& add_component() {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    if constexpr (std::is_base_of_v<Behaviour, T>) ref.hooks_ = hook_mask_of<T>();
    attach_component(std::move(owned));
    return ref;
  }
  // Adds an already built component (the registry's factories use this).
  Component& attach_component(std::unique_ptr<Component> component);

  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Every component in order, the transform first.
  std::vector<Component*> components() const;
  int component_count() const { return static_cast<int>(components_.size()); }

  // The object itself first, then its descendants in pre-order.
  template <class T>
  T* find_component_below(bool include_inactive = false) const {
    T* found = nullptr;
    walk_below(include_inactive, [&](const SceneObject& o) {
      found = o.get_component<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> find_components_below(bool include_inactive = false) const {
    std::vector<T*> out;
    walk_below(include_inactive, [&](const SceneObject& o) {
      for (auto* t : o.get_components<T>()) out.push_back(t);
      return false;
    });
    return out;
  }
  // The object itself first, then its ancestors.
  template <class T>
  T* find_component_above() const;

 private:
  friend class Transform;
  friend struct ObjectWorld;
  SceneObject();
  // Pre-order walk; stops when visit returns true. Skips objects waiting for
  // destruction, and inactive ones unless asked.
  void walk_below(bool include_inactive, const std::function<bool(const SceneObject&)>& visit) const;

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  bool self_active_ = true;
  bool pending_destroy_ = false;
  bool destroying_ = false;
  bool prototype_ = false;
};

template <class T>
T* Component::get_component() const {
  return owner_ ? owner_->get_component<T>() : nullptr;
}

template <class T>
T* SceneObject::find_component_above() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->scene_object()->get_component<T>()) return c;
  return nullptr;
}

// ---- destroy, lookup, persistence --------------------------------------------

// Marks an object or a component for destruction at the end of the first frame
// in which `delay` seconds of game time have passed. Until then it stays valid
// but gets no hooks and is not found. Destroying twice does nothing;
// destroying a Transform is refused with a warning.
void destroy(Object* target, double delay = 0);
inline void destroy(Object& target, double delay = 0) { destroy(&target, delay); }
// The same, at once.
void destroy_now(Object* target);
inline void destroy_now(Object& target) { destroy_now(&target); }

// Moves a root object into the persistent scene, which no single load unloads.
void keep_across_loads(SceneObject& root);

// Objects active in the hierarchy, in every loaded scene; a path starts at a
// root and goes one child level per segment.
SceneObject* find(std::string_view name_or_path);
SceneObject* find_including_inactive(std::string_view path);
SceneObject* find_by_tag(std::string_view tag);
std::vector<SceneObject*> find_all_by_tag(std::string_view tag);

namespace detail {
// Pre-order over every object of every loaded scene; stops when visit returns true.
void walk_all(bool include_inactive, const std::function<bool(SceneObject&)>& visit);
}  // namespace detail

template <class T>
T* find_first() {
  T* found = nullptr;
  detail::walk_all(false, [&](SceneObject& o) {
    for (auto* c : o.get_components<T>())
      if (!c->is_pending_destroy()) {
        found = c;
        return true;
      }
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> find_all(bool include_inactive = false) {
  std::vector<T*> out;
  detail::walk_all(include_inactive, [&](SceneObject& o) {
    for (auto* c : o.get_components<T>())
      if (!c->is_pending_destroy()) out.push_back(c);
    return false;
  });
  return out;
}

// ---- instantiate ---------------------------------------------------------------

// Deep copies: the object, its children and components in order with every
// registered field; references inside the copied subtree are remapped to the
// copies. The root's name gets "(Clone)". The copy becomes the last child of
// `parent`, or the last root of the active scene. on_create/on_enable run for
// its active components before this returns.
SceneObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
SceneObject* instantiate(const SceneObject& original, Transform* parent = nullptr, bool in_world_space = false);
SceneObject* instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

// The type name used in logs: the registered name, else the C++ name.
std::string component_type_name(const Component& c);

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
  size_t operator()(const engine::Handle<T>& h) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(h.slot_generation()) << 32) | h.slot_index());
  }
};
