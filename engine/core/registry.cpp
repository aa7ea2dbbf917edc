/*
 * Holds the run-time half of field reflection: a table of registered types, and routines that act
 * on a type's fields without knowing their C++ types. Registration puts a TypeInfo in the shared
 * table. A later call looks up an object's exact type there and runs its collect function, which
 * yields a list of FieldRef entries pointing into that object. Reading, writing, copying, blending
 * and remapping then go through each entry's ops table. JSON errors are thrown as ContentError
 * with a pointer built up on the way down, while references by id are only queued in the
 * ReadContext for later resolution.
 */
#include "engine/core/registry.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/prefab_refs.h"

namespace engine {

namespace {
// Builds "level.json: /a/0: bad value". An empty pointer, meaning the document root, drops the
// middle part, and an empty file name becomes "<content>".
std::string error_text(const std::string& file, const std::string& pointer, const std::string& message) {
  std::string out = file.empty() ? std::string("<content>") : file;
  if (!pointer.empty()) out += ": " + pointer;
  out += ": " + message;
  return out;
}

// The list owns the entries and keeps registration order; both maps hold plain pointers into it.
// Each TypeInfo has its own heap allocation, so those pointers survive the list growing.
struct RegistryState {
  std::vector<std::unique_ptr<TypeInfo>> list;
  std::unordered_map<std::string, TypeInfo*> by_name;
  std::unordered_map<std::type_index, TypeInfo*> by_type;
};

// Created on the first call, so registrations running in static initialisers work whatever order
// the translation units start in.
RegistryState& registry_state() {
  static RegistryState* s = new RegistryState;  // filled by static initialisers, read until exit
  return *s;
}
}  // namespace

// The base class is initialised first, so error_text sees file and pointer before the member
// initialisers move them away.
ContentError::ContentError(std::string file, std::string pointer, const std::string& message)
    : std::runtime_error(error_text(file, pointer, message)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      reason_(message) {}

std::string json_pointer_append(const std::string& pointer, std::string_view key) {
  std::string out = pointer;
  out += '/';
  // Each character is escaped once in a single pass, so an escape just written is never escaped
  // again: "a/b" gives "a~1b" and "~/" gives "~0~1".
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string json_pointer_append(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

namespace detail {

const char* json_type_name(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  // Must come before the is_number test, which is also true for integers.
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// Never returns, because fail throws. Callers depend on that and go on to use the value as the
// type they checked for.
void wrong_type(const ReadContext& ctx, const std::string& pointer, std::string_view expected, const Json& j) {
  ctx.fail(pointer, "expected " + std::string(expected) + ", found " + json_type_name(j));
}

// The length is checked before anything is written, so out needs room for exactly n floats. A bad
// element throws with its own index in the pointer, possibly after earlier ones are stored; the
// read_math functions therefore read into a local array and assign v only once all have succeeded.
void read_floats(const Json& j, float* out, size_t n, ReadContext& ctx, const std::string& pointer,
                 std::string_view what) {
  if (!j.is_array() || j.size() != n)
    ctx.fail(pointer, "expected " + std::string(what) + " (an array of " + std::to_string(n) + " numbers)");
  for (size_t i = 0; i < n; ++i) {
    read_value(out[i], j[i], ctx, json_pointer_append(pointer, i));
  }
}

// Names are combined into bits: layers with indices 0 and 3 give 1 | 8 = 9, a repeated name
// changes nothing, and an empty list gives 0. A negative number is not unsigned, so it ends in the
// wrong-type error.
LayerMask read_layer_mask(const Json& j, ReadContext& ctx, const std::string& p) {
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    // Checked before the cast, which would silently drop the high bits and turn 0x100000001 into
    // 1.
    if (v > 0xFFFFFFFFull) ctx.fail(p, "layer mask out of range");
    return LayerMask(static_cast<uint32_t>(v));
  }
  if (!j.is_array()) wrong_type(ctx, p, "a list of layer names", j);
  uint32_t bits = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    auto ep = json_pointer_append(p, i);
    if (!j[i].is_string()) wrong_type(ctx, ep, "a layer name", j[i]);
    int layer = Layers::index(j[i].get<std::string>());
    if (layer < 0) ctx.fail(ep, "unknown layer \"" + j[i].get<std::string>() + "\"");
    bits |= 1u << layer;
  }
  return LayerMask(bits);
}

// The result is either all names, in layer order, or one number, never a mixture; read_layer_mask
// accepts both forms.
Json write_layer_mask(LayerMask mask) {
  Json names = Json::array();
  for (int layer = 0; layer < Layers::count; ++layer) {
    if (!mask.contains(layer)) continue;
    auto name = Layers::name(layer);
    if (name.empty()) return Json(mask.bits);  // a bit without a name: only the number says it
    names.push_back(std::string(name));
  }
  return names;
}

void read_math(Vector2& v, const Json& j, ReadContext& ctx, const std::string& p) {
  float f[2];
  read_floats(j, f, 2, ctx, p, "a 2-vector");
  v = {f[0], f[1]};
}
void read_math(Vector3& v, const Json& j, ReadContext& ctx, const std::string& p) {
  float f[3];
  read_floats(j, f, 3, ctx, p, "a 3-vector");
  v = {f[0], f[1], f[2]};
}
void read_math(Vector4& v, const Json& j, ReadContext& ctx, const std::string& p) {
  float f[4];
  read_floats(j, f, 4, ctx, p, "a 4-vector");
  v = {f[0], f[1], f[2], f[3]};
}
void read_math(Vector2Int& v, const Json& j, ReadContext& ctx, const std::string& p) {
  // Does not go through read_floats, since a float cannot hold every 32-bit integer exactly.
  // Reading as int32_t also rejects 1.5 and values out of range.
  if (!j.is_array() || j.size() != 2) ctx.fail(p, "expected an integer 2-vector (an array of 2 integers)");
  int32_t c[2];
  for (size_t i = 0; i < 2; ++i) read_value(c[i], j[i], ctx, json_pointer_append(p, i));
  v = {c[0], c[1]};
}
void read_math(Quaternion& v, const Json& j, ReadContext& ctx, const std::string& p) {
  float f[4];
  read_floats(j, f, 4, ctx, p, "a rotation [x, y, z, w]");
  // Only the proportions of the four numbers matter: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
  v = Quaternion(f[0], f[1], f[2], f[3]).normalized();
}
void read_math(Color& v, const Json& j, ReadContext& ctx, const std::string& p) {
  if (j.is_string()) {
    auto c = Color::from_hex(j.get<std::string>());
    if (!c) ctx.fail(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + j.dump());
    v = *c;
    return;
  }
  // Three numbers mean an opaque colour with alpha 1. Everything that is neither a string nor a
  // triple falls through to the four-number read, which reports the error.
  if (j.is_array() && j.size() == 3) {
    float f[3];
    read_floats(j, f, 3, ctx, p, "a colour");
    v = {f[0], f[1], f[2], 1};
    return;
  }
  float f[4];
  read_floats(j, f, 4, ctx, p, "a colour [r, g, b, a]");
  v = {f[0], f[1], f[2], f[3]};
}
void read_math(Matrix4x4& v, const Json& j, ReadContext& ctx, const std::string& p) {
  float f[16];
  read_floats(j, f, 16, ctx, p, "a matrix (16 numbers, column by column)");
  // Column c, row r sits at c * 4 + r, so column 1, row 2 is f[6]. The matrix write_math emits the
  // same order; change both together.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) v.m[c][r] = f[c * 4 + r];
}

Json write_math(const Vector2& v) { return Json::array({v.x, v.y}); }
Json write_math(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
Json write_math(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
Json write_math(const Vector2Int& v) { return Json::array({v.x, v.y}); }
Json write_math(const Quaternion& v) { return Json::array({v.x, v.y, v.z, v.w}); }
Json write_math(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
Json write_math(const Matrix4x4& v) {
  Json a = Json::array();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) a.push_back(v.m[c][r]);
  return a;
}

// Null returns without calling assign, so the caller must have cleared the handle beforehand, as
// read_value does. A prefab reference is assigned at once, whereas {"ref": id} is queued because
// its target may not exist yet.
void read_ref(const Json& j, ReadContext& ctx, const std::string& pointer, std::function<bool(Object*)> assign) {
  if (j.is_null()) return;
  if (j.is_object() && j.contains("asset")) {
    if (!ctx.allow_refs) ctx.fail(pointer, "object references are only allowed in prefabs and scenes");
    if (!assign(read_prefab_root_ref(j, ctx, pointer)))
      ctx.fail(pointer, "the root of prefab " + j["asset"].dump() + " is of the wrong kind");
    return;
  }
  if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_number_integer())
    ctx.fail(pointer, "expected a reference {\"ref\": id} or null");
  if (!ctx.allow_refs) ctx.fail(pointer, "object references are only allowed in prefabs and scenes");
  // The assign made by read_value captures the field's address, so the field must not move or die
  // before the fixup runs. This is why read_value resizes a vector before reading its elements.
  ctx.fixups.push_back({pointer, j["ref"].get<int64_t>(), std::move(assign)});
}

// Only parses and validates: the returned pointer is null on every path and the real result is
// path_out. It is empty for a null reference; otherwise read_value loads the asset from it with
// the right type.
std::shared_ptr<Asset> read_asset_path(const Json& j, ReadContext& ctx, const std::string& pointer,
                                       std::string& path_out) {
  path_out.clear();
  if (j.is_null()) return nullptr;
  if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
    ctx.fail(pointer, "expected an asset reference {\"asset\": \"path\"} or null");
  path_out = j["asset"].get<std::string>();
  // An empty path_out already means "no reference", so an empty path in the file has to be an
  // error.
  if (path_out.empty()) ctx.fail(pointer, "empty asset path");
  return nullptr;
}

void warn_missing_asset(const ReadContext& ctx, const std::string& pointer, const std::string& path) {
  log::warning("{}: {}: asset \"{}\" not found (or of another kind); the reference stays empty", ctx.file, pointer,
               path);
}

// Walks the JSON keys rather than the fields, which is why absent fields keep their values.
// Nothing is rolled back on a throw: fields read before the failing key stay changed.
void read_fields(std::vector<FieldRef>& fields, const Json& j, ReadContext& ctx, const std::string& pointer) {
  if (!j.is_object()) wrong_type(ctx, pointer, "an object of fields", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldRef* f = find_field(fields, it.key());
    std::string p = json_pointer_append(pointer, it.key());
    if (!f) ctx.fail(p, "unknown field \"" + it.key() + "\"");
    f->ops->read(f->ptr, it.value(), ctx, p);
  }
}

Json write_fields(const std::vector<FieldRef>& fields, const WriteContext& ctx) {
  Json out = Json::object();
  for (auto& f : fields) out[std::string(f.name)] = f.ops->write(f.ptr, ctx);
  return out;
}

// The first match wins, and the result points into the given vector, so it is valid only while
// that vector lives unchanged.
const FieldRef* find_field(const std::vector<FieldRef>& fields, std::string_view name) {
  for (auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace detail

// Looked up on each call rather than stored, so a base may register after its derived type. Null
// while the base is unregistered.
const TypeInfo* TypeInfo::base() const {
  auto& s = registry_state();
  auto it = s.by_type.find(base_type);
  return it == s.by_type.end() ? nullptr : it->second;
}

bool ComponentRegistry::add_type(TypeInfo info) {
  auto& s = registry_state();
  // The type is tested before the name, so repeating a registration from several translation units
  // succeeds quietly and the first entry stays. Only a different type under a taken name is
  // refused.
  if (s.by_type.count(info.type)) return true;
  auto named = s.by_name.find(info.name);
  if (named != s.by_name.end()) {
    log::error("Two component types are registered as \"{}\"; the second is ignored", info.name);
    return false;
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  // Taken before owned is moved into the list; the map keys are read through it because info has
  // been moved from.
  TypeInfo* p = owned.get();
  s.list.push_back(std::move(owned));
  s.by_name.emplace(p->name, p);
  s.by_type.emplace(p->type, p);
  return true;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) {
  auto& s = registry_state();
  auto it = s.by_name.find(std::string(name));
  return it == s.by_name.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::find(const std::type_info& type) {
  auto& s = registry_state();
  auto it = s.by_type.find(std::type_index(type));
  return it == s.by_type.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> ComponentRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& t : registry_state().list) out.push_back(t.get());
  return out;
}

// The entries point into c and must not outlive it. An unregistered type gives an empty list.
std::vector<FieldRef> ComponentRegistry::fields(Component& c) {
  FieldCollector fc;
  const TypeInfo* info = of(c);
  // collect casts the void pointer back to Component*, so it must be made from a Component*, and a
  // data asset's entry must not be used here.
  if (info && !info->is_data_asset) info->collect(static_cast<void*>(&c), fc);
  return std::move(fc.fields);
}

std::vector<FieldRef> ComponentRegistry::fields(DataAsset& a) {
  FieldCollector fc;
  const TypeInfo* info = of(a);
  if (info && info->is_data_asset) info->collect(static_cast<void*>(&a), fc);
  return std::move(fc.fields);
}

namespace {
// Works like detail::read_fields but names the type in the error. With a null info the field list
// is empty, so an empty object passes and the first key fails.
void read_typed_fields(std::vector<FieldRef> fields, const TypeInfo* info, const Json& j, ReadContext& ctx,
                       const std::string& pointer) {
  if (!j.is_object()) detail::wrong_type(ctx, pointer, "an object of fields", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldRef* f = detail::find_field(fields, it.key());
    std::string p = json_pointer_append(pointer, it.key());
    if (!f)
      ctx.fail(p, "unknown field \"" + it.key() + "\" of " + (info ? info->name : std::string("an unregistered type")));
    f->ops->read(f->ptr, it.value(), ctx, p);
  }
}
}  // namespace

void ComponentRegistry::read_fields(Component& c, const Json& j, ReadContext& ctx, const std::string& pointer) {
  read_typed_fields(fields(c), of(c), j, ctx, pointer);
}

void ComponentRegistry::read_fields(DataAsset& a, const Json& j, ReadContext& ctx, const std::string& pointer) {
  read_typed_fields(fields(a), of(a), j, ctx, pointer);
}

Json ComponentRegistry::write_fields(const Component& c, const WriteContext& ctx) {
  // The cast is needed because FieldRef holds a mutable pointer; the write operation takes it as
  // const.
  return detail::write_fields(fields(const_cast<Component&>(c)), ctx);
}

Json ComponentRegistry::write_fields(const DataAsset& a, const WriteContext& ctx) {
  return detail::write_fields(fields(const_cast<DataAsset&>(a)), ctx);
}

void ComponentRegistry::remap_references(Component& c, const RemapFn& fn) {
  for (auto& f : fields(c))
    if (f.ops->remap) f.ops->remap(f.ptr, fn);
}

Component* copy_component(const Component& src, SceneObject& dst_object) {
  const TypeInfo* info = ComponentRegistry::of(src);
  // create_component is empty for abstract types, types without a default constructor and data
  // assets.
  if (!info || !info->create_component) return nullptr;
  std::unique_ptr<Component> c = info->create_component();
  copy_fields(src, *c);
  c->flags = src.flags;
  if (auto* sb = dynamic_cast<const Behaviour*>(&src)) {
    auto* db = static_cast<Behaviour*>(c.get());
    if (!sb->enabled()) {
      // Disabled before it is attached, so it is never enabled on the way.
      db->set_enabled(false);
    }
  }
  // Attached last, once fields, flags and enabled state are set. Ownership passes to dst_object;
  // the caller gets a plain pointer.
  return &dst_object.attach_component(std::move(c));
}

// Objects of one type have matching lists and are paired by index, which returns true even with no
// fields. Different types are paired by name.
bool copy_fields(const Component& src, Component& dst) {
  auto sf = ComponentRegistry::fields(const_cast<Component&>(src));
  auto df = ComponentRegistry::fields(dst);
  if (typeid(src) == typeid(dst)) {
    for (size_t i = 0; i < sf.size() && i < df.size(); ++i) df[i].ops->copy(df[i].ptr, sf[i].ptr);
    return true;
  }
  bool any = false;
  for (auto& d : df)
    if (const FieldRef* s = detail::find_field(sf, d.name); s && s->ops == d.ops) {
      d.ops->copy(d.ptr, s->ptr);
      any = true;
    }
  return any;
}

// The three types must be identical, since the field lists are matched by index alone. Floats use
// a + (b - a) * t: 2 and 6 at t = 0.25 give 3, and t is not clamped here, so 1.5 gives 8.
bool blend(const Component& a, const Component& b, float t, Component& out) {
  if (typeid(a) != typeid(b) || typeid(a) != typeid(out)) return false;
  auto fa = ComponentRegistry::fields(const_cast<Component&>(a));
  auto fb = ComponentRegistry::fields(const_cast<Component&>(b));
  auto fo = ComponentRegistry::fields(out);
  for (size_t i = 0; i < fo.size(); ++i)
    if (fo[i].ops->blend) fo[i].ops->blend(fa[i].ptr, fb[i].ptr, t, fo[i].ptr);
  return true;
}

}  // namespace engine
