/*
 * Turns prefab and data asset JSON into objects and registers a loader for each kind with
 * Resources. A prefab passes from text through a nesting check and the parser to TreeReader, which
 * builds a detached object tree, notes ids on the way and resolves references only once the tree
 * is complete. Prefabs can contain or refer to other prefabs, so one read may start another
 * through Resources::load. Process-wide stacks follow the reads in progress, both to find cycles
 * and to gather the prefabs that must stay alive. A ContentError ends a read; the loaders log it
 * and return null.
 */
#include "engine/core/prefab.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object_world.h"
#include "engine/core/prefab_refs.h"

namespace engine {

namespace {
constexpr std::string_view kPrefabFormat = "engine.prefab/1";
constexpr std::string_view kAssetFormat = "engine.asset/1";

// Expects j to be a JSON object, since iterator keys exist only there; callers check that first.
// Stops at the first key outside the allowed list, so a misspelt optional key is reported instead
// of silently leaving a default in place.
void check_keys(const Json& j, std::initializer_list<std::string_view> allowed, ReadContext& ctx,
                const std::string& pointer) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      ctx.fail(json_pointer_append(pointer, it.key()), "unknown key \"" + it.key() + "\"");
}

// The checks build on one another: find needs an object, the type test needs an entry, and get_ref
// needs a string. Each therefore relies on the failure before it not returning.
void check_format(const Json& doc, std::string_view expected, ReadContext& ctx) {
  if (!doc.is_object()) ctx.fail("", "expected a JSON object");
  auto it = doc.find("format");
  if (it == doc.end()) ctx.fail("/format", "missing \"format\"; expected \"" + std::string(expected) + "\"");
  if (!it->is_string())
    ctx.fail("/format", "expected \"" + std::string(expected) + "\", found " + detail::json_type_name(*it));
  if (it->get_ref<const std::string&>() != expected)
    ctx.fail("/format", "expected \"" + std::string(expected) + "\", found " + it->dump());
}

// The result refers into j, so it is valid only as long as the document is alive and unchanged.
const std::string& string_at(const Json& j, const std::string& pointer, ReadContext& ctx) {
  if (!j.is_string()) detail::wrong_type(ctx, pointer, "a string", j);
  return j.get_ref<const std::string&>();
}

// Resource paths of the prefabs being read, innermost last: a prefab that
// contains itself (directly or not) is an error, not an endless recursion.
std::vector<std::string>& loading_stack() {
  // Shared by the whole process rather than held per thread, so nested loads see the paths of the
  // loads around them. That also means prefabs are to be read on one thread at a time.
  static std::vector<std::string> stack;
  return stack;
}

using KeptPrefabs = std::vector<std::shared_ptr<Asset>>;

// The prefabs that references of the prefabs being read point into, one
// list per prefab read in progress, innermost last.
std::vector<KeptPrefabs>& referenced_while_reading() {
  static std::vector<KeptPrefabs> frames;
  return frames;
}

// What each loaded prefab keeps for its references into other prefabs.
std::unordered_map<const Prefab*, KeptPrefabs>& kept_by_prefab() {
  // Allocated once and not freed, because a prefab released during static destruction still looks
  // itself up here in its destructor.
  static auto* kept = new std::unordered_map<const Prefab*, KeptPrefabs>;  // read until exit
  return *kept;
}

// One prefab read in progress; the list it gathered is taken or dropped.
class ReadingFrame {
 public:
  // A nested prefab read pushes its own list and pops it before control returns, so the last list
  // belongs to the innermost read. The destructor also pops when a read ends in an exception,
  // which keeps the lists of the outer reads in place.
  ReadingFrame() { referenced_while_reading().emplace_back(); }
  ~ReadingFrame() { referenced_while_reading().pop_back(); }
  // A copy would pop a second list, one that belongs to an outer read.
  ReadingFrame(const ReadingFrame&) = delete;
  ReadingFrame& operator=(const ReadingFrame&) = delete;
  // Moves the list out but leaves its emptied slot on the stack for the destructor to pop.
  KeptPrefabs take() { return std::move(referenced_while_reading().back()); }
};
}  // namespace

Json read_json_file(const std::filesystem::path& file, const std::string& label) {
  // Binary mode hands the bytes to the parser without line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(label, "", "cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_json_text(ss.str(), label);
}

namespace {
// How deeply arrays and objects nest in a JSON text (brackets inside strings
// do not count). Measured before parsing: copying or printing a parsed value
// recurses once per level.
int json_nesting(std::string_view text) {
  int depth = 0, deepest = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      // Skips the escaped character, so the quote in \" does not end the string and expose later
      // brackets to the count.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

Json parse_json_text(std::string_view text, const std::string& label) {
  // Nesting of exactly kMaxJsonDepth levels is still accepted.
  if (json_nesting(text) > kMaxJsonDepth)
    throw ContentError(label, "", "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Parser errors become ContentError, so callers handle a single type for bad content, with the
    // label naming its source.
    throw ContentError(label, "", std::string("not valid JSON: ") + e.what());
  }
}

// ---- tree reader ------------------------------------------------------------------

namespace detail {

// Objects and components share one id space within a reader: an object with id 5 and a component
// with id 5 are duplicates. The map holds plain pointers, which stay valid when the owning
// unique_ptr is moved.
void TreeReader::note_id(const Json& id, const std::string& pointer, Object* target) {
  if (!id.is_number_integer()) wrong_type(ctx_, pointer, "an integer id", id);
  int64_t v = id.get<int64_t>();
  if (!ids_.emplace(v, target).second) ctx_.fail(pointer, "duplicate id " + std::to_string(v));
}

// Absent keys leave the object as it is. A new object thus keeps its defaults, while a prefab
// instance keeps what the prefab gave its root, which makes the same keys work as overrides.
void TreeReader::read_pose(SceneObject& o, const Json& node, const std::string& pointer) {
  Transform& t = o.transform();
  if (auto it = node.find("active"); it != node.end()) {
    bool active = true;
    read_value(active, *it, ctx_, json_pointer_append(pointer, "active"));
    // Detached: no hooks run here.
    o.set_active(active);
  }
  // A layer is given either as a number from 0 to Layers::count - 1 or as a name, which
  // Layers::index turns into a number, negative if unknown.
  if (auto it = node.find("layer"); it != node.end()) {
    std::string p = json_pointer_append(pointer, "layer");
    if (it->is_number_integer()) {
      int layer = 0;
      read_value(layer, *it, ctx_, p);
      if (layer < 0 || layer >= Layers::count) ctx_.fail(p, "layer out of range");
      o.layer = layer;
    } else {
      const std::string& name = string_at(*it, p, ctx_);
      int layer = Layers::index(name);
      if (layer < 0) ctx_.fail(p, "unknown layer \"" + name + "\"");
      o.layer = layer;
    }
  }
  if (auto it = node.find("tag"); it != node.end())
    o.tag = string_at(*it, json_pointer_append(pointer, "tag"), ctx_);
  if (auto it = node.find("position"); it != node.end()) {
    Vector3 p;
    read_math(p, *it, ctx_, json_pointer_append(pointer, "position"));
    t.set_local_position(p);
  }
  // Both keys set the same local rotation, so giving both is an error rather than a matter of
  // order. Presence is tested first because operator[] on a const node requires the key to exist.
  bool has_euler = node.contains("euler"), has_rotation = node.contains("rotation");
  if (has_euler && has_rotation) ctx_.fail(json_pointer_append(pointer, "rotation"), "give \"euler\" or \"rotation\", not both");
  if (has_euler) {
    Vector3 e;
    read_math(e, node["euler"], ctx_, json_pointer_append(pointer, "euler"));
    t.set_local_rotation(Quaternion::euler(e));
  }
  if (has_rotation) {
    Quaternion q;
    read_math(q, node["rotation"], ctx_, json_pointer_append(pointer, "rotation"));
    t.set_local_rotation(q);
  }
  if (auto it = node.find("scale"); it != node.end()) {
    Vector3 s;
    read_math(s, *it, ctx_, json_pointer_append(pointer, "scale"));
    t.set_local_scale(s);
  }
}

// Depth counts from 1 at the root. The maximum seen here becomes the prefab's depth, which lets an
// instance be checked without walking its tree.
void TreeReader::reached(int depth, const std::string& pointer) {
  if (depth > kMaxTreeDepth)
    ctx_.fail(pointer, "objects nest deeper than " + std::to_string(kMaxTreeDepth) + " levels");
  max_depth_ = std::max(max_depth_, depth);
}

std::unique_ptr<SceneObject> TreeReader::read_prefab_instance(const Json& node, const std::string& pointer,
                                                              int depth) {
  // "components" and "children" are not accepted on an instance: its tree comes from the prefab,
  // and only the root can be changed, through the keys listed here.
  check_keys(node, {"prefab", "id", "name", "active", "layer", "tag", "position", "euler", "rotation", "scale", "fields"},
             ctx_, pointer);
  std::string pp = json_pointer_append(pointer, "prefab");
  const std::string& path = string_at(node["prefab"], pp, ctx_);
  auto& stack = loading_stack();
  // Checked before loading, so a cycle is reported at the node that closes it. If A contains B and
  // B contains A, the stack holds A and B when B's node naming A is read.
  if (std::find(stack.begin(), stack.end(), path) != stack.end())
    ctx_.fail(pp, "prefab \"" + path + "\" contains itself");
  auto prefab = Resources::load<Prefab>(path);
  if (!prefab || !prefab->root()) ctx_.fail(pp, "prefab \"" + path + "\" not found or not readable");
  // The instance's root takes the place of this node, hence the minus one: a prefab of depth 4
  // placed at depth 3 reaches 3 + 4 - 1 = 6. Checked before the tree is cloned.
  reached(depth + prefab->depth() - 1, pp);
  // clone_tree records which copy stands for which prefab object, and remap_tree uses that so
  // references inside the prefab lead to the copies. Overrides are applied afterwards and so win
  // over the prefab's values.
  std::unordered_map<const Object*, Object*> map;
  auto copy = ObjectWorld::clone_tree(*prefab->root(), map);
  ObjectWorld::remap_tree(*copy, map);
  if (auto it = node.find("name"); it != node.end())
    copy->set_name(string_at(*it, json_pointer_append(pointer, "name"), ctx_));
  read_pose(*copy, node, pointer);
  // Only the instance's root gets an id here. Ids used inside the prefab's own file belong to
  // another reader and cannot be referred to from this document.
  if (auto it = node.find("id"); it != node.end()) note_id(*it, json_pointer_append(pointer, "id"), copy.get());
  if (auto it = node.find("fields"); it != node.end()) {
    std::string fp = json_pointer_append(pointer, "fields");
    if (!it->is_object()) wrong_type(ctx_, fp, "an object keyed by component type", *it);
    for (auto f = it->begin(); f != it->end(); ++f) {
      std::string tp = json_pointer_append(fp, f.key());
      const TypeInfo* info = ComponentRegistry::find(f.key());
      if (!info) ctx_.fail(tp, "unknown component type \"" + f.key() + "\"");
      Component* target = nullptr;
      // Matches the exact type, not a base class, and takes the first hit: with two components of
      // one type, only the first can be overridden.
      for (Component* c : copy->components())
        if (std::type_index(typeid(*c)) == info->type) {
          target = c;
          break;
        }
      if (!target) ctx_.fail(tp, "the root of prefab \"" + path + "\" has no " + f.key());
      ComponentRegistry::read_fields(*target, f.value(), ctx_, tp);
    }
  }
  return copy;
}

std::unique_ptr<SceneObject> TreeReader::read_node(const Json& node, const std::string& pointer) {
  auto root = read_object(node, pointer, 1);
  // read_object does not descend, so the children are read separately. An instance node has no
  // "children" key by then, and read_children returns at once for it.
  read_children(node, pointer, *root, 1);
  return root;
}

std::unique_ptr<SceneObject> TreeReader::read_object(const Json& node, const std::string& pointer, int depth) {
  if (!node.is_object()) wrong_type(ctx_, pointer, "an object node", node);
  if (node.contains("prefab")) return read_prefab_instance(node, pointer, depth);
  reached(depth, pointer);
  check_keys(node,
             {"id", "name", "active", "layer", "tag", "position", "euler", "rotation", "scale", "components", "children"},
             ctx_, pointer);
  std::string name = "New Object";
  if (auto it = node.find("name"); it != node.end()) name = string_at(*it, json_pointer_append(pointer, "name"), ctx_);
  auto o = ObjectWorld::new_object(std::move(name));
  read_pose(*o, node, pointer);
  if (auto it = node.find("id"); it != node.end()) note_id(*it, json_pointer_append(pointer, "id"), o.get());

  if (auto it = node.find("components"); it != node.end()) {
    std::string cp = json_pointer_append(pointer, "components");
    if (!it->is_array()) wrong_type(ctx_, cp, "an array of components", *it);
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& cj = (*it)[i];
      std::string p = json_pointer_append(cp, i);
      if (!cj.is_object()) wrong_type(ctx_, p, "a component object", cj);
      check_keys(cj, {"type", "id", "enabled", "fields"}, ctx_, p);
      if (!cj.contains("type")) ctx_.fail(p, "missing \"type\"");
      const std::string& type = string_at(cj["type"], json_pointer_append(p, "type"), ctx_);
      const TypeInfo* info = ComponentRegistry::find(type);
      if (!info || info->is_data_asset)
        ctx_.fail(json_pointer_append(p, "type"), "unknown component type \"" + type + "\"");
      if (!info->create_component)
        ctx_.fail(json_pointer_append(p, "type"), "component type \"" + type + "\" cannot be created");
      std::unique_ptr<Component> c = info->create_component();
      if (auto e = cj.find("enabled"); e != cj.end()) {
        bool enabled = true;
        read_value(enabled, *e, ctx_, json_pointer_append(p, "enabled"));
        // Only a Behaviour has an enabled state. For other components "enabled": true is accepted
        // without effect, and false is an error.
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->set_enabled(enabled);
        else if (!enabled) ctx_.fail(json_pointer_append(p, "enabled"), type + " cannot be disabled");
      }
      if (auto f = cj.find("fields"); f != cj.end())
        ComponentRegistry::read_fields(*c, *f, ctx_, json_pointer_append(p, "fields"));
      if (auto id = cj.find("id"); id != cj.end()) note_id(*id, json_pointer_append(p, "id"), c.get());
      ObjectWorld::add_component_quiet(*o, std::move(c));
    }
  }
  return o;
}

void TreeReader::read_children(const Json& node, const std::string& pointer, SceneObject& parent, int depth) {
  auto it = node.find("children");
  if (it == node.end()) return;
  std::string chp = json_pointer_append(pointer, "children");
  if (!it->is_array()) wrong_type(ctx_, chp, "an array of nodes", *it);
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& child_node = (*it)[i];
    std::string cp = json_pointer_append(chp, i);
    // Checked before descending, so the recursion stops at kMaxTreeDepth.
    reached(depth + 1, cp);
    auto child = read_object(child_node, cp, depth + 1);
    // The reference outlives the move below, because attach takes over ownership while the object
    // stays at its address. The null scene keeps the tree detached.
    SceneObject& placed = *child;
    ObjectWorld::attach(std::move(child), &parent.transform(), nullptr);
    read_children(child_node, cp, placed, depth + 1);
  }
}

// Runs after the whole tree is read, so a reference may name an id that appears later in the
// document. assign refuses a target of the wrong kind by returning false.
void TreeReader::resolve() {
  for (auto& f : ctx_.fixups) {
    auto it = ids_.find(f.id);
    if (it == ids_.end()) ctx_.fail(f.pointer, "no object or component has id " + std::to_string(f.id));
    if (!f.assign(it->second)) ctx_.fail(f.pointer, "id " + std::to_string(f.id) + " is of the wrong kind");
  }
  ctx_.fixups.clear();
}

}  // namespace detail

namespace detail {

// Returns a pointer that owns nothing, into the other prefab's tree; the list of the read in
// progress is what keeps that prefab alive. Unlike a missing nested prefab, a missing target is
// only a warning and leaves the reference null.
Object* read_prefab_root_ref(const Json& j, ReadContext& ctx, const std::string& pointer) {
  if (j.size() != 1 || !j["asset"].is_string())
    ctx.fail(pointer, "expected a reference {\"ref\": id}, {\"asset\": \"prefab path\"} or null");
  if (referenced_while_reading().empty())
    ctx.fail(pointer, "references to another prefab are only allowed in prefabs");
  const std::string& path = j["asset"].get_ref<const std::string&>();
  if (path.empty()) ctx.fail(pointer, "empty asset path");
  auto& stack = loading_stack();
  if (std::find(stack.begin(), stack.end(), path) != stack.end())
    ctx.fail(pointer, "prefab \"" + path + "\" refers to itself");
  auto prefab = Resources::load<Prefab>(path);
  if (!prefab || !prefab->root()) {
    warn_missing_asset(ctx, pointer, path);
    return nullptr;
  }
  // The list is fetched after the load, since nested reads push onto the outer vector and may move
  // its elements.
  referenced_while_reading().back().push_back(prefab);
  return prefab->root();
}

}  // namespace detail

// ---- Prefab ------------------------------------------------------------------------

Prefab::Prefab() = default;
// Lets go of the prefabs this one refers to. Without an entry, extract returns an empty node and
// nothing else happens.
Prefab::~Prefab() {
  // Taken out before it is released: a prefab released here runs this too.
  auto kept = kept_by_prefab().extract(this);
}

std::shared_ptr<Prefab> Prefab::from_json(const Json& doc, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  ReadingFrame frame;
  check_format(doc, kPrefabFormat, ctx);
  check_keys(doc, {"format", "root"}, ctx, "");
  if (!doc.contains("root")) ctx.fail("/root", "missing \"root\"");
  detail::TreeReader reader(ctx);
  auto root = reader.read_node(doc["root"], "/root");
  // Must follow read_node, which fills in both the ids and the references waiting for them.
  reader.resolve();
  ObjectWorld::set_prototype(*root, true);
  auto prefab = std::make_shared<Prefab>();
  prefab->root_ = std::move(root);
  prefab->depth_ = reader.max_depth();
  // Taken last, when every reference has been read. Prefabs without references into others get no
  // entry.
  if (KeptPrefabs kept = frame.take(); !kept.empty()) kept_by_prefab().emplace(prefab.get(), std::move(kept));
  return prefab;
}

std::shared_ptr<Prefab> Prefab::load_file(const ResourceFile& file) {
  std::string label = file.path.string();
  try {
    return from_json(parse_json_text(file.contents, label), label);
  } catch (const ContentError& e) {
    log::error("{}", e.what());
    return nullptr;
  }
}

// ---- data assets --------------------------------------------------------------------

std::shared_ptr<DataAsset> read_data_asset(const Json& doc, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  // No tree is read here, so there are no ids that a reference could be resolved against.
  ctx.allow_refs = false;
  check_format(doc, kAssetFormat, ctx);
  check_keys(doc, {"format", "type", "fields"}, ctx, "");
  if (!doc.contains("type")) ctx.fail("/type", "missing \"type\"");
  const std::string& type = string_at(doc["type"], "/type", ctx);
  const TypeInfo* info = ComponentRegistry::find(type);
  if (!info || !info->is_data_asset || !info->create_data_asset)
    ctx.fail("/type", "unknown data asset type \"" + type + "\"");
  auto asset = info->create_data_asset();
  // Without "fields" the asset keeps the values it was created with.
  if (auto f = doc.find("fields"); f != doc.end()) ComponentRegistry::read_fields(*asset, *f, ctx, "/fields");
  return asset;
}

// ---- loaders -------------------------------------------------------------------------

void register_content_loaders() {
  Resources::register_loader(".prefab.json",
                             [](const ResourceFile& file, std::string_view resource_path) -> std::shared_ptr<Asset> {
                               auto& stack = loading_stack();
                               std::string path(resource_path);
                               if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
                                 log::error("{}: prefab \"{}\" contains itself", file.path.string(), path);
                                 return nullptr;
                               }
                               // The resource path is pushed, not the file path, because prefabs
                               // name each other by resource path and the cycle checks compare
                               // those strings.
                               stack.push_back(path);
                               auto prefab = Prefab::load_file(file);
                               stack.pop_back();
                               return prefab;
                             });
  Resources::register_loader(".asset.json",
                             [](const ResourceFile& file, std::string_view) -> std::shared_ptr<Asset> {
                               std::string label = file.path.string();
                               try {
                                 return read_data_asset(parse_json_text(file.contents, label), label);
                               } catch (const ContentError& e) {
                                 log::error("{}", e.what());
                                 return nullptr;
                               }
                             });
}

namespace {
// The comma expression runs the registration while this unit's globals are initialised; the bool
// exists only to hold that call.
[[maybe_unused]] const bool loaders_registered = (register_content_loaders(), true);
}  // namespace

}  // namespace engine
