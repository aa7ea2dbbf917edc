#pragma once
// The component registry: every serialisable type declares its fields once,
// in a visit function, and registers under a name:
//
//   struct ClientSetup : engine::Component {
//     float ServerConnectTimeout = 10;   // the member initialiser is the default
//     std::string SessionID;
//     template <class V> void visit(V& v) {
//       v("ServerConnectTimeout", ServerConnectTimeout); v("SessionID", SessionID);
//     }
//   };
//   ENGINE_COMPONENT(ClientSetup, "ClientSetup", engine::Component);
//
// That one visit function serves JSON reading and writing, instantiate's
// copy, copy_component/copy_fields, blend and field access by name. Base-class
// fields come first. Data assets (DataAsset subclasses) register the same way.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A content file that cannot be read: names the file and the JSON pointer of
// the offending value.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string pointer, const std::string& message);
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, pointer_, reason_;
};

// A record that is not a scene object, loaded from an engine.asset/1 file.
class DataAsset : public Asset {
 public:
  DataAsset() = default;
  ~DataAsset() override = default;
};

// "/a/b" + "c" -> "/a/b/c", escaping '~' and '/'.
std::string json_pointer_append(const std::string& pointer, std::string_view key);
std::string json_pointer_append(const std::string& pointer, size_t index);

struct ReadContext {
  std::string file;
  bool allow_refs = true;
  struct Fixup {
    std::string pointer;
    int64_t id;
    // Stores the target; false when the target is of the wrong kind.
    std::function<bool(Object*)> assign;
  };
  std::vector<Fixup> fixups;

  [[noreturn]] void fail(const std::string& pointer, std::string_view message) const {
    throw ContentError(file, pointer, std::string(message));
  }
};

struct WriteContext {
  // The file-local id of a referenced object, if it is part of what is written.
  std::function<std::optional<int64_t>(const Object*)> id_of;
};

// Replacement target for a reference (the same object when unchanged).
using RemapFn = std::function<Object*(Object*)>;

struct FieldOps {
  void (*read)(void* field, const Json& j, ReadContext& ctx, const std::string& pointer);
  Json (*write)(const void* field, const WriteContext& ctx);
  void (*copy)(void* dst, const void* src);
  void (*blend)(const void* a, const void* b, float t, void* out);  // null: left alone
  void (*remap)(void* field, const RemapFn& fn);                     // null: holds no references
  const std::type_info* type;
};

struct FieldRef {
  std::string_view name;
  void* ptr;
  const FieldOps* ops;
};

// The visitor every visit function is called with.
class FieldCollector {
 public:
  template <class T>
  void operator()(std::string_view name, T& field);
  std::vector<FieldRef> fields;
};

namespace detail {

template <class T>
struct is_handle : std::false_type {};
template <class T>
struct is_handle<Handle<T>> : std::true_type {};
template <class T>
struct is_asset_ref : std::false_type {};
template <class T>
struct is_asset_ref<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {};
template <class T>
struct is_std_vector : std::false_type {};
template <class T, class A>
struct is_std_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_std_array : std::false_type {};
template <class T, size_t N>
struct is_std_array<std::array<T, N>> : std::true_type {};

template <class T>
concept Record = requires(T& t, FieldCollector& c) { t.visit(c); };

template <class T>
constexpr bool is_math_v =
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Vector2Int> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
    std::is_same_v<T, Matrix4x4>;

template <class T>
constexpr bool is_blendable_v = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                                std::is_same_v<T, Color>;

const char* json_type_name(const Json& j);
[[noreturn]] void wrong_type(const ReadContext& ctx, const std::string& pointer, std::string_view expected,
                             const Json& j);

void read_floats(const Json& j, float* out, size_t n, ReadContext& ctx, const std::string& pointer,
                 std::string_view what);
void read_math(Vector2& v, const Json& j, ReadContext& ctx, const std::string& p);
void read_math(Vector3& v, const Json& j, ReadContext& ctx, const std::string& p);
void read_math(Vector4& v, const Json& j, ReadContext& ctx, const std::string& p);
void read_math(Vector2Int& v, const Json& j, ReadContext& ctx, const std::string& p);
void read_math(Quaternion& v, const Json& j, ReadContext& ctx, const std::string& p);
void read_math(Color& v, const Json& j, ReadContext& ctx, const std::string& p);
void read_math(Matrix4x4& v, const Json& j, ReadContext& ctx, const std::string& p);
Json write_math(const Vector2& v);
Json write_math(const Vector3& v);
Json write_math(const Vector4& v);
Json write_math(const Vector2Int& v);
Json write_math(const Quaternion& v);
Json write_math(const Color& v);
Json write_math(const Matrix4x4& v);

// Reads {"ref": id} (or null) and records the fixup.
void read_ref(const Json& j, ReadContext& ctx, const std::string& pointer, std::function<bool(Object*)> assign);
// Reads {"asset": "path"} (or null) and loads it with `load`.
std::shared_ptr<Asset> read_asset_path(const Json& j, ReadContext& ctx, const std::string& pointer,
                                       std::string& path_out);
void warn_missing_asset(const ReadContext& ctx, const std::string& pointer, const std::string& path);

// Reads a record's fields from a JSON object: unknown keys are rejected,
// missing ones keep their value.
void read_fields(std::vector<FieldRef>& fields, const Json& j, ReadContext& ctx, const std::string& pointer);
Json write_fields(const std::vector<FieldRef>& fields, const WriteContext& ctx);

// Adapts a target to a Handle<T>'s type: a component's object for object
// handles, an object's first T for component handles.
template <class T>
T* adapt_target(Object* o) {
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  if constexpr (std::is_same_v<T, SceneObject>) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->scene_object();
  } else if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so->get_component<T>();
  }
  return nullptr;
}

// Layer masks: a list of layer names (unknown names are an error) or a number.
LayerMask read_layer_mask(const Json& j, ReadContext& ctx, const std::string& p);
Json write_layer_mask(LayerMask mask);

template <class T>
void read_value(T& f, const Json& j, ReadContext& ctx, const std::string& p);
template <class T>
Json write_value(const T& f, const WriteContext& ctx);
template <class T>
void remap_value(T& f, const RemapFn& fn);
template <class T>
void blend_value(const T& a, const T& b, float t, T& out);

template <class T>
constexpr bool may_hold_refs() {
  if constexpr (is_handle<T>::value) return true;
  else if constexpr (is_std_vector<T>::value || is_std_array<T>::value) return may_hold_refs<typename T::value_type>();
  else if constexpr (Record<T>) return true;
  else return false;
}

template <class T>
constexpr bool may_blend() {
  if constexpr (is_blendable_v<T>) return true;
  else if constexpr (is_std_vector<T>::value || is_std_array<T>::value) return may_blend<typename T::value_type>();
  else if constexpr (Record<T>) return true;
  else return false;
}

template <class T>
void read_value(T& f, const Json& j, ReadContext& ctx, const std::string& p) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) wrong_type(ctx, p, "a boolean", j);
    f = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) ctx.fail(p, "integer out of range");
      f = static_cast<T>(v);
    } else if (j.is_number_integer()) {
      auto v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0) ctx.fail(p, "integer out of range");
        if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
          ctx.fail(p, "integer out of range");
      } else {
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max()))
          ctx.fail(p, "integer out of range");
      }
      f = static_cast<T>(v);
    } else {
      wrong_type(ctx, p, "an integer", j);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) wrong_type(ctx, p, "a number", j);
    double d = j.get<double>();
    if constexpr (sizeof(T) < sizeof(double)) {
      // Converting a double beyond the float range is undefined behaviour.
      if (d > static_cast<double>(std::numeric_limits<T>::max()) ||
          d < -static_cast<double>(std::numeric_limits<T>::max()))
        ctx.fail(p, "number out of range");
    }
    f = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) wrong_type(ctx, p, "a string", j);
    f = j.get<std::string>();
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(NamedEnum<T>, "enum fields need ENGINE_ENUM names");
    std::optional<T> v;
    if (j.is_string()) {
      v = EnumNames<T>::parse(j.get<std::string>());
    } else if (j.is_number_integer()) {
      v = EnumNames<T>::parse(j.dump());
    } else {
      wrong_type(ctx, p, "an enumeration name", j);
    }
    if (!v) ctx.fail(p, "not a " + std::string(EnumNames<T>::type_name()) + ": " + j.dump());
    f = *v;
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    f = read_layer_mask(j, ctx, p);
  } else if constexpr (is_math_v<T>) {
    read_math(f, j, ctx, p);
  } else if constexpr (is_handle<T>::value) {
    using Target = std::remove_pointer_t<decltype(f.get())>;
    f = T();
    read_ref(j, ctx, p, [&f](Object* o) {
      Target* t = adapt_target<Target>(o);
      f = T(t);
      return o == nullptr || t != nullptr;
    });
  } else if constexpr (is_asset_ref<T>::value) {
    using Target = typename T::element_type;
    std::string path;
    auto asset = read_asset_path(j, ctx, p, path);
    f = asset ? std::dynamic_pointer_cast<Target>(asset) : nullptr;
    if (!f && !path.empty()) {
      // A missing asset leaves the reference null; the content checker
      // reports it, and the rest of the file still loads.
      f = Resources::load<Target>(path);
      if (!f) warn_missing_asset(ctx, p, path);
    }
  } else if constexpr (is_std_vector<T>::value) {
    if (!j.is_array()) wrong_type(ctx, p, "an array", j);
    f.clear();
    f.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) read_value(f[i], j[i], ctx, json_pointer_append(p, i));
  } else if constexpr (is_std_array<T>::value) {
    if (!j.is_array()) wrong_type(ctx, p, "an array", j);
    if (j.size() != f.size()) ctx.fail(p, "expected " + std::to_string(f.size()) + " elements");
    for (size_t i = 0; i < f.size(); ++i) read_value(f[i], j[i], ctx, json_pointer_append(p, i));
  } else if constexpr (Record<T>) {
    if (!j.is_object()) wrong_type(ctx, p, "an object", j);
    FieldCollector c;
    f.visit(c);
    read_fields(c.fields, j, ctx, p);
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}

template <class T>
Json write_value(const T& f, const WriteContext& ctx) {
  if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(f);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(EnumNames<T>::to_string(f));
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    return write_layer_mask(f);
  } else if constexpr (is_math_v<T>) {
    return write_math(f);
  } else if constexpr (is_handle<T>::value) {
    Object* o = f.get();
    if (!o || !ctx.id_of) return nullptr;
    auto id = ctx.id_of(o);
    if (!id) return nullptr;
    return Json{{"ref", *id}};
  } else if constexpr (is_asset_ref<T>::value) {
    if (!f || f->path().empty()) return nullptr;
    return Json{{"asset", f->path()}};
  } else if constexpr (is_std_vector<T>::value || is_std_array<T>::value) {
    Json a = Json::array();
    for (const auto& e : f) a.push_back(write_value(e, ctx));
    return a;
  } else if constexpr (Record<T>) {
    FieldCollector c;
    const_cast<T&>(f).visit(c);
    return write_fields(c.fields, ctx);
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}

template <class T>
void remap_value(T& f, const RemapFn& fn) {
  if constexpr (is_handle<T>::value) {
    using Target = std::remove_pointer_t<decltype(f.get())>;
    if (Object* o = f.get()) {
      Object* r = fn(o);
      if (r != o) f = T(dynamic_cast<Target*>(r));
    }
  } else if constexpr (is_std_vector<T>::value || is_std_array<T>::value) {
    for (auto& e : f) remap_value(e, fn);
  } else if constexpr (Record<T>) {
    FieldCollector c;
    f.visit(c);
    for (auto& r : c.fields)
      if (r.ops->remap) r.ops->remap(r.ptr, fn);
  }
}

template <class T>
void blend_value(const T& a, const T& b, float t, T& out) {
  if constexpr (std::is_same_v<T, float>) {
    out = a + (b - a) * t;
  } else if constexpr (is_blendable_v<T>) {
    out = lerp(a, b, t);
  } else if constexpr (is_std_vector<T>::value) {
    if (a.size() != b.size() || a.size() != out.size()) return;
    for (size_t i = 0; i < a.size(); ++i) blend_value(a[i], b[i], t, out[i]);
  } else if constexpr (is_std_array<T>::value) {
    for (size_t i = 0; i < a.size(); ++i) blend_value(a[i], b[i], t, out[i]);
  } else if constexpr (Record<T>) {
    FieldCollector ca, cb, co;
    const_cast<T&>(a).visit(ca);
    const_cast<T&>(b).visit(cb);
    out.visit(co);
    for (size_t i = 0; i < co.fields.size(); ++i)
      if (co.fields[i].ops->blend) co.fields[i].ops->blend(ca.fields[i].ptr, cb.fields[i].ptr, t, co.fields[i].ptr);
  }
}

template <class T>
const FieldOps& field_ops() {
  static const FieldOps ops = [] {
    FieldOps o{};
    o.read = [](void* f, const Json& j, ReadContext& ctx, const std::string& p) {
      read_value(*static_cast<T*>(f), j, ctx, p);
    };
    o.write = [](const void* f, const WriteContext& ctx) { return write_value(*static_cast<const T*>(f), ctx); };
    o.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    if constexpr (may_blend<T>())
      o.blend = [](const void* a, const void* b, float t, void* out) {
        blend_value(*static_cast<const T*>(a), *static_cast<const T*>(b), t, *static_cast<T*>(out));
      };
    if constexpr (may_hold_refs<T>())
      o.remap = [](void* f, const RemapFn& fn) { remap_value(*static_cast<T*>(f), fn); };
    o.type = &typeid(T);
    return o;
  }();
  return ops;
}

template <class T>
constexpr bool declares_own_visit() {
  if constexpr (requires { &T::template visit<FieldCollector>; })
    return std::is_same_v<typename member_class<decltype(&T::template visit<FieldCollector>)>::type, T>;
  else
    return false;
}

}  // namespace detail

template <class T>
void FieldCollector::operator()(std::string_view name, T& field) {
  fields.push_back({name, &field, &detail::field_ops<T>()});
}

// One registered type.
struct TypeInfo {
  std::string name;
  std::type_index type;
  std::type_index base_type;
  bool is_behaviour = false;
  bool is_data_asset = false;
  uint32_t hooks = 0;
  std::function<std::unique_ptr<Component>()> create_component;
  std::function<std::shared_ptr<DataAsset>()> create_data_asset;
  // Appends the type's fields (base-class fields first). `object` is a
  // Component* or a DataAsset*, as the type is.
  std::function<void(void* object, FieldCollector&)> collect;

  const TypeInfo* base() const;
};

class ComponentRegistry {
 public:
  template <class T, class Base>
  static bool add(std::string name);

  static const TypeInfo* find(std::string_view name);
  static const TypeInfo* find(const std::type_info& type);
  // The exact dynamic type of a component or data asset, if registered.
  static const TypeInfo* of(const Component& c) { return find(typeid(c)); }
  static const TypeInfo* of(const DataAsset& a) { return find(typeid(a)); }
  static std::vector<const TypeInfo*> all();

  static std::vector<FieldRef> fields(Component& c);
  static std::vector<FieldRef> fields(DataAsset& a);

  // Reads "fields" objects: unknown names and wrong types throw ContentError;
  // missing fields keep their values.
  static void read_fields(Component& c, const Json& fields, ReadContext& ctx, const std::string& pointer);
  static void read_fields(DataAsset& a, const Json& fields, ReadContext& ctx, const std::string& pointer);
  static Json write_fields(const Component& c, const WriteContext& ctx = {});
  static Json write_fields(const DataAsset& a, const WriteContext& ctx = {});

  // Rewrites every reference field through fn.
  static void remap_references(Component& c, const RemapFn& fn);

 private:
  static bool add_type(TypeInfo info);
};

// Adds a component of src's exact type to dst_object and copies every field.
// Null when the type is not registered (or is a Transform).
Component* copy_component(const Component& src, SceneObject& dst_object);
// Copies every field src and dst share; false when their types differ and no field matched.
bool copy_fields(const Component& src, Component& dst);
// Lerps every float, vector and colour field of a and b into out (all three
// of one type); other fields are left alone.
bool blend(const Component& a, const Component& b, float t, Component& out);

namespace detail {
const FieldRef* find_field(const std::vector<FieldRef>& fields, std::string_view name);
}

template <class T>
std::optional<T> get_field(const Component& c, std::string_view name) {
  auto fields = ComponentRegistry::fields(const_cast<Component&>(c));
  const FieldRef* f = detail::find_field(fields, name);
  if (!f || *f->ops->type != typeid(T)) return std::nullopt;
  return *static_cast<const T*>(f->ptr);
}

template <class T>
bool set_field(Component& c, std::string_view name, const T& value) {
  auto fields = ComponentRegistry::fields(c);
  const FieldRef* f = detail::find_field(fields, name);
  if (!f || *f->ops->type != typeid(T)) return false;
  *static_cast<T*>(f->ptr) = value;
  return true;
}

template <class T, class Base>
bool ComponentRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of the type");
  constexpr bool is_asset = std::is_base_of_v<DataAsset, T>;
  static_assert(is_asset || std::is_base_of_v<Component, T>, "registered types are components or data assets");
  TypeInfo info{std::move(name), std::type_index(typeid(T)), std::type_index(typeid(Base)), false, false, 0, {}, {}, {}};
  info.is_data_asset = is_asset;
  info.is_behaviour = std::is_base_of_v<Behaviour, T>;
  info.hooks = hook_mask_of<T>();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    if constexpr (is_asset) {
      info.create_data_asset = [] { return std::make_shared<T>(); };
    } else {
      info.create_component = []() -> std::unique_ptr<Component> {
        auto c = std::make_unique<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(*c).hooks_ = hook_mask_of<T>();
        return c;
      };
    }
  }
  using Root = std::conditional_t<is_asset, DataAsset, Component>;
  info.collect = [](void* object, FieldCollector& fc) {
    Root* root = static_cast<Root*>(object);
    T& self = static_cast<T&>(*root);
    if constexpr (!std::is_same_v<Base, Root> && !std::is_same_v<Base, Behaviour>) {
      if (const TypeInfo* b = find(typeid(Base))) {
        b->collect(object, fc);
      } else if constexpr (detail::declares_own_visit<Base>()) {
        static_cast<Base&>(self).visit(fc);
      }
    }
    if constexpr (detail::declares_own_visit<T>()) self.visit(fc);
  };
  return add_type(std::move(info));
}

}  // namespace engine

#define ENGINE_CONCAT_INNER_(a, b) a##b
#define ENGINE_CONCAT_(a, b) ENGINE_CONCAT_INNER_(a, b)
// Registers Type (a component or data asset) under Name, with Base (the
// registered base class, or engine::Component / engine::Behaviour /
// engine::DataAsset). Safe to use in a header: registration is idempotent.
#define ENGINE_COMPONENT(Type, Name, Base)                          \
  [[maybe_unused]] static const bool ENGINE_CONCAT_(engine_registered_type_, __COUNTER__) = \
      ::engine::ComponentRegistry::add<Type, Base>(Name)
