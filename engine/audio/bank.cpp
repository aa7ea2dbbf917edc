/*
 * Turns bank JSON into a BankDef, or throws a ContentError carrying the file and a JSON pointer,
 * so a half-read bank never reaches the caller. parse_bank walks the document section by section,
 * while Reader checks types and ranges before values are stored. The order of sections matters:
 * containers are checked against the sounds, and play actions against both, so sounds come first
 * and events last. Ids and the table of written names are filled along the way.
 */
#include "engine/audio/bank.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/registry.h"

namespace engine::audio {

// Finds the first point at or beyond x and interpolates from the point before it. With (0, 0) and
// (100, 1), x = 25 gives 0 + 1 * (25 / 100) = 0.25. An empty curve gives 1, which changes nothing
// when used as a factor.
float Curve::evaluate(float x) const {
  if (points.empty()) return 1;
  if (x <= points.front().first) return points.front().second;
  if (x >= points.back().first) return points.back().second;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto& [x1, y1] = points[i];
    // Where two points share an x the curve steps, and the first of them wins at that exact x:
    // with (0, 0), (5, 1), (5, 2), (10, 3), x = 5 gives 1, and values just above 5 start from 2.
    if (x <= x1) {
      const auto& [x0, y0] = points[i - 1];
      float span = x1 - x0;
      // With points in rising x, x is already above x0 here and the span is positive. The check
      // keeps a curve filled in any other order from dividing by zero.
      if (span <= 0) return y1;
      return y0 + (y1 - y0) * ((x - x0) / span);
    }
  }
  // Reached when x is NaN, since every comparison above is then false.
  return points.back().second;
}

bool is_confined_path(std::string_view path) {
  // Bank texts are already capped at 256 by Reader::text, so the 512 limit matters to other
  // callers, such as the engine settings.
  if (path.empty() || path.front() == '/' || path.size() > 512) return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The comparison includes path.size() so that a trailing slash is caught: for "a/" start becomes
  // 2, equal to the size, and the empty last segment is refused. For "a/b" start ends at 4, past
  // the size of 3, and the loop stops.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

namespace {

using J = nlohmann::json;

// Checks one JSON value at a time and reports a failure under the pointer passed in as `p`. It
// keeps a reference to the file name, so it must not outlive that string. Since fail() always
// throws, code after a check may rely on it having passed.
struct Reader {
  const std::string& file;

  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const {
    throw ContentError(file, pointer, message);
  }

  static std::string at(const std::string& pointer, std::string_view key) {
    return json_pointer_append(pointer, key);
  }
  static std::string at(const std::string& pointer, size_t index) { return json_pointer_append(pointer, index); }

  const J& object(const J& j, const std::string& p) const {
    if (!j.is_object()) fail(p, "expected an object");
    return j;
  }
  const J& array(const J& j, const std::string& p) const {
    if (!j.is_array()) fail(p, "expected an array");
    return j;
  }
  // Rejects keys outside `allowed`.
  void keys(const J& j, const std::string& p, std::initializer_list<std::string_view> allowed) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
        fail(at(p, it.key()), "unknown key \"" + it.key() + "\"");
    }
  }
  std::string text(const J& j, const std::string& p) const {
    if (!j.is_string()) fail(p, "expected a text");
    std::string s = j.get<std::string>();
    if (s.size() > 256) fail(p, "a name is at most 256 characters");
    return s;
  }
  std::string name(const J& j, const std::string& p) const {
    std::string s = text(j, p);
    if (s.empty()) fail(p, "a name may not be empty");
    return s;
  }
  float number(const J& j, const std::string& p, float lo, float hi) const {
    if (!j.is_number()) fail(p, "expected a number");
    double v = j.get<double>();
    // The range is tested on the double, before narrowing, so a value such as 1e300 is refused
    // rather than overflowing the float. Both bounds are inclusive.
    if (!std::isfinite(v) || v < lo || v > hi)
      fail(p, "the value must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return static_cast<float>(v);
  }
  int milliseconds(const J& j, const std::string& p) const {
    // Judges the JSON type, not the value: 250 passes, while 250.0 is a floating-point number and
    // fails.
    if (!j.is_number_integer() && !j.is_number_unsigned()) fail(p, "expected whole milliseconds");
    int64_t v = j.get<int64_t>();
    // An unsigned value too large for int64_t turns negative in the conversion above and is
    // refused here as well. The upper bound of 600000 also makes the cast to int lossless.
    if (v < 0 || v > kMaxBankMs) fail(p, "milliseconds must lie between 0 and " + std::to_string(kMaxBankMs));
    return static_cast<int>(v);
  }
  bool boolean(const J& j, const std::string& p) const {
    if (!j.is_boolean()) fail(p, "expected true or false");
    return j.get<bool>();
  }
  Curve curve(const J& j, const std::string& p) const {
    array(j, p);
    if (j.empty() || j.size() > 64) fail(p, "a curve has 1 to 64 points");
    Curve c;
    for (size_t i = 0; i < j.size(); ++i) {
      std::string pi = at(p, i);
      if (!j[i].is_array() || j[i].size() != 2) fail(pi, "a curve point is [x, y]");
      float x = number(j[i][0], at(pi, 0), -1e6f, 1e6f);
      float y = number(j[i][1], at(pi, 1), -1e6f, 1e6f);
      // Only a falling x is refused. Equal neighbours are allowed and form a step, and the
      // resulting order is what Curve::evaluate relies on.
      if (!c.points.empty() && x < c.points.back().first) fail(pi, "curve points go in rising x");
      c.points.emplace_back(x, y);
    }
    return c;
  }
};

}  // namespace

BankDef parse_bank(std::string_view json_text, const std::string& file) {
  Reader r{file};
  // With exceptions switched off, a syntax error yields a discarded value, which the next line
  // reports as a ContentError like other faults in the document.
  J doc = J::parse(json_text.begin(), json_text.end(), nullptr, false);
  if (doc.is_discarded()) r.fail("", "not valid JSON");
  r.object(doc, "");
  r.keys(doc, "", {"format", "media", "localised", "buses", "parameters", "states", "switches", "sounds",
                   "containers", "events"});
  // contains() has to come before the [] lookup, here and below: on a const object a missing key
  // is undefined behaviour, and on a mutable one it would insert a null.
  if (!doc.contains("format") || doc["format"] != "engine.bank/1") r.fail("/format", "expected \"engine.bank/1\"");

  BankDef bank;
  // Gives the id of a name and records its spelling. try_emplace keeps the first spelling met, so
  // a later one that differs only in case gets the same id without replacing the text.
  auto name_id = [&bank](const std::string& name) {
    AudioId id = id_of(name);
    bank.names.try_emplace(id, name);
    return id;
  };

  if (doc.contains("media")) {
    bank.media = r.text(doc["media"], "/media");
    // An empty media folder is allowed, but is_confined_path refuses empty paths, so that case is
    // let through first.
    if (!bank.media.empty() && !is_confined_path(bank.media))
      r.fail("/media", "the media folder must be a relative path inside the media root");
  }
  if (doc.contains("localised")) bank.localised = r.boolean(doc["localised"], "/localised");

  if (doc.contains("buses")) {
    const J& buses = r.object(doc["buses"], "/buses");
    for (auto it = buses.begin(); it != buses.end(); ++it) {
      std::string p = Reader::at("/buses", it.key());
      r.object(*it, p);
      r.keys(*it, p, {"volume", "parameter", "curve"});
      BusDef bus;
      bus.name = it.key();
      if (it->contains("volume")) bus.volume = r.number((*it)["volume"], Reader::at(p, "volume"), 0, 16);
      if (it->contains("parameter")) {
        bus.parameter = r.name((*it)["parameter"], Reader::at(p, "parameter"));
        bus.parameter_id = name_id(bus.parameter);
        if (!it->contains("curve")) r.fail(p, "a bus with a parameter needs a curve");
        bus.curve = r.curve((*it)["curve"], Reader::at(p, "curve"));
      }
      // The name must be registered before the next line moves the bus away.
      name_id(bus.name);
      bank.buses.push_back(std::move(bus));
    }
  }

  if (doc.contains("parameters")) {
    const J& params = r.object(doc["parameters"], "/parameters");
    for (auto it = params.begin(); it != params.end(); ++it) {
      std::string p = Reader::at("/parameters", it.key());
      r.object(*it, p);
      r.keys(*it, p, {"min", "max", "default"});
      ParameterDef def;
      def.name = it.key();
      if (it->contains("min")) def.min = r.number((*it)["min"], Reader::at(p, "min"), -1e6f, 1e6f);
      if (it->contains("max")) def.max = r.number((*it)["max"], Reader::at(p, "max"), -1e6f, 1e6f);
      // Runs with the defaults filled in, so giving only "min": 200 fails against the default max
      // of 100.
      if (def.max < def.min) r.fail(p, "max is below min");
      if (it->contains("default"))
        def.default_value = r.number((*it)["default"], Reader::at(p, "default"), def.min, def.max);
      else
        def.default_value = std::clamp(0.0f, def.min, def.max);
      name_id(def.name);
      bank.parameters.push_back(std::move(def));
    }
  }

  // States and switches have the same shape, a group name mapped to a list of value names, so one
  // reader fills either map with ids. An absent section leaves its map empty.
  auto groups = [&](const char* key, std::map<AudioId, std::vector<AudioId>>& out) {
    if (!doc.contains(key)) return;
    std::string base = std::string("/") + key;
    const J& g = r.object(doc[key], base);
    for (auto it = g.begin(); it != g.end(); ++it) {
      std::string p = Reader::at(base, it.key());
      r.array(*it, p);
      std::vector<AudioId> values;
      for (size_t i = 0; i < it->size(); ++i) values.push_back(name_id(r.name((*it)[i], Reader::at(p, i))));
      out[name_id(it.key())] = std::move(values);
    }
  };
  groups("states", bank.states);
  groups("switches", bank.switches);

  if (doc.contains("sounds")) {
    const J& sounds = r.object(doc["sounds"], "/sounds");
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
      std::string p = Reader::at("/sounds", it.key());
      const J& s = r.object(*it, p);
      r.keys(s, p, {"file", "loop", "bus", "spatial", "volume", "pitch", "pan", "min_distance", "max_distance",
                    "curves"});
      SoundDef def;
      def.name = it.key();
      if (!s.contains("file")) r.fail(p, "a sound needs a file");
      def.file = r.text(s["file"], Reader::at(p, "file"));
      if (!is_confined_path(def.file)) r.fail(Reader::at(p, "file"), "a media file must be a relative path inside its folder");
      if (s.contains("loop")) def.loop = r.boolean(s["loop"], Reader::at(p, "loop"));
      if (s.contains("bus")) {
        def.bus = r.name(s["bus"], Reader::at(p, "bus"));
        // A sound without a bus keeps bus_id 0. A named bus is not looked up in the bank's own
        // buses, so it need not be declared here.
        def.bus_id = name_id(def.bus);
      }
      if (s.contains("spatial")) {
        std::string sp = r.text(s["spatial"], Reader::at(p, "spatial"));
        if (sp != "2d" && sp != "3d") r.fail(Reader::at(p, "spatial"), "expected \"2d\" or \"3d\"");
        def.spatial = sp == "3d";
      }
      if (s.contains("volume")) def.volume = r.number(s["volume"], Reader::at(p, "volume"), 0, 16);
      if (s.contains("pitch")) def.pitch = r.number(s["pitch"], Reader::at(p, "pitch"), 0.125f, 8);
      if (s.contains("pan")) def.pan = r.number(s["pan"], Reader::at(p, "pan"), -1, 1);
      if (s.contains("min_distance"))
        def.min_distance = r.number(s["min_distance"], Reader::at(p, "min_distance"), 0.001f, 1e6f);
      if (s.contains("max_distance"))
        def.max_distance = r.number(s["max_distance"], Reader::at(p, "max_distance"), 0.001f, 1e6f);
      // Compares after defaults too: a min_distance of 600 alone fails against the default
      // max_distance of 500.
      if (def.max_distance < def.min_distance) r.fail(p, "max_distance is below min_distance");
      if (s.contains("curves")) {
        const J& curves = r.array(s["curves"], Reader::at(p, "curves"));
        for (size_t i = 0; i < curves.size(); ++i) {
          std::string cp = Reader::at(Reader::at(p, "curves"), i);
          r.object(curves[i], cp);
          r.keys(curves[i], cp, {"parameter", "property", "points"});
          ParameterCurve pc;
          if (!curves[i].contains("parameter") || !curves[i].contains("property") || !curves[i].contains("points"))
            r.fail(cp, "a curve needs a parameter, a property and points");
          pc.parameter = r.name(curves[i]["parameter"], Reader::at(cp, "parameter"));
          pc.parameter_id = name_id(pc.parameter);
          auto prop = EnumNames<CurveProperty>::parse(r.text(curves[i]["property"], Reader::at(cp, "property")),
                                                      {.accept_numbers = false});
          if (!prop) r.fail(Reader::at(cp, "property"), "expected \"volume\", \"pitch\" or \"pan\"");
          pc.property = *prop;
          pc.curve = r.curve(curves[i]["points"], Reader::at(cp, "points"));
          def.curves.push_back(std::move(pc));
        }
      }
      // Taken into a local first, because def and its name are moved in the next line.
      AudioId id = name_id(def.name);
      // Keys in a parsed object are already distinct as written, so this catches two spellings
      // that lead to one id, such as names differing only in case.
      if (!bank.sounds.emplace(id, std::move(def)).second) r.fail(p, "two sounds share one name");
    }
  }

  if (doc.contains("containers")) {
    const J& containers = r.object(doc["containers"], "/containers");
    for (auto it = containers.begin(); it != containers.end(); ++it) {
      std::string p = Reader::at("/containers", it.key());
      const J& c = r.object(*it, p);
      ContainerDef def;
      def.name = it.key();
      if (!c.contains("type")) r.fail(p, "a container needs a type");
      // The type is read before the keys are checked, because the set of allowed keys depends on
      // it.
      std::string type = r.text(c["type"], Reader::at(p, "type"));
      if (type == "random") {
        r.keys(c, p, {"type", "children", "avoid_repeat"});
        def.type = ContainerType::random;
        if (!c.contains("children")) r.fail(p, "a random container needs children");
        const J& ch = r.array(c["children"], Reader::at(p, "children"));
        if (ch.empty() || ch.size() > 256) r.fail(Reader::at(p, "children"), "a random container has 1 to 256 children");
        for (size_t i = 0; i < ch.size(); ++i) def.children.push_back(r.name(ch[i], Reader::at(Reader::at(p, "children"), i)));
        if (c.contains("avoid_repeat")) {
          // Three children allow 0 to 2. The subtraction cannot wrap round, since an empty list
          // was refused above. A fraction is cut off by the cast, so 1.5 becomes 1.
          def.avoid_repeat = static_cast<int>(
              r.number(c["avoid_repeat"], Reader::at(p, "avoid_repeat"), 0, static_cast<float>(def.children.size() - 1)));
        }
      } else if (type == "switch" || type == "state") {
        const char* group_key = type == "switch" ? "switch" : "state";
        r.keys(c, p, {"type", group_key, "cases", "default"});
        def.type = type == "switch" ? ContainerType::switch_ : ContainerType::state;
        if (!c.contains(group_key)) r.fail(p, std::string("a ") + type + " container names its " + group_key + " group");
        def.group = r.name(c[group_key], Reader::at(p, group_key));
        def.group_id = name_id(def.group);
        if (c.contains("cases")) {
          const J& cases = r.object(c["cases"], Reader::at(p, "cases"));
          for (auto ci = cases.begin(); ci != cases.end(); ++ci) {
            std::string child = r.name(*ci, Reader::at(Reader::at(p, "cases"), ci.key()));
            def.cases[name_id(ci.key())] = child;
            // Cases and the default also go into children, so that the existence and nesting
            // checks further down cover every container type through one list.
            def.children.push_back(child);
          }
        }
        if (c.contains("default")) {
          def.default_child = r.name(c["default"], Reader::at(p, "default"));
          def.children.push_back(def.default_child);
        }
      } else {
        r.fail(Reader::at(p, "type"), "expected \"random\", \"switch\" or \"state\"");
      }
      AudioId id = name_id(def.name);
      // Children and play targets are looked up by id among both sounds and containers, so one id
      // in both maps would be ambiguous.
      if (bank.sounds.count(id)) r.fail(p, "a container may not share a sound's name");
      if (!bank.containers.emplace(id, std::move(def)).second) r.fail(p, "two containers share one name");
    }
    // Children exist, and no container reaches itself.
    for (const auto& [id, def] : bank.containers) {
      std::string p = Reader::at("/containers", def.name);
      for (const auto& child : def.children) {
        AudioId cid = id_of(child);
        if (!bank.sounds.count(cid) && !bank.containers.count(cid))
          r.fail(p, "\"" + child + "\" is no sound or container of this bank");
      }
    }
    for (const auto& [id, def] : bank.containers) {
      // Depth-first over container children, bounded by the depth limit.
      std::vector<std::pair<AudioId, int>> stack{{id, 0}};
      std::set<std::pair<AudioId, int>> seen;
      while (!stack.empty()) {
        auto [cur, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxContainerDepth)
          r.fail(Reader::at("/containers", def.name), "containers nest deeper than " +
                                                          std::to_string(kMaxContainerDepth) + " levels, or in a cycle");
        // Keyed by id and depth together. By id alone, a container first met on a short path would
        // be skipped on a longer one, and the limit could be missed. The pairs still bound the
        // work when many containers share children.
        if (!seen.insert({cur, depth}).second) continue;
        auto it = bank.containers.find(cur);
        // Sounds have no children, so the walk ends there.
        if (it == bank.containers.end()) continue;
        for (const auto& child : it->second.children) stack.push_back({id_of(child), depth + 1});
      }
    }
  }

  if (doc.contains("events")) {
    const J& events = r.object(doc["events"], "/events");
    for (auto it = events.begin(); it != events.end(); ++it) {
      std::string p = Reader::at("/events", it.key());
      const J& list = r.array(*it, p);
      if (list.size() > 64) r.fail(p, "an event has at most 64 actions");
      EventDef ev;
      ev.name = it.key();
      for (size_t i = 0; i < list.size(); ++i) {
        std::string ap = Reader::at(p, i);
        const J& a = r.object(list[i], ap);
        if (!a.contains("action")) r.fail(ap, "an action needs an \"action\"");
        auto type = EnumNames<ActionType>::parse(r.text(a["action"], Reader::at(ap, "action")), {.accept_numbers = false});
        if (!type) r.fail(Reader::at(ap, "action"), "expected play, stop, stop_bus, set_state or set_parameter");
        ActionDef act;
        act.type = *type;
        // Each action type has its own allowed keys, so a key that belongs to another type, such
        // as delay_ms on a stop, is an error instead of being ignored.
        switch (act.type) {
          case ActionType::play:
            r.keys(a, ap, {"action", "target", "delay_ms", "fade_ms"});
            if (!a.contains("target")) r.fail(ap, "a play action needs a target");
            act.target = r.name(a["target"], Reader::at(ap, "target"));
            // id_of is enough here: the target must exist in the bank, so its name was recorded
            // when its sound or container was read.
            act.target_id = id_of(act.target);
            if (!bank.sounds.count(act.target_id) && !bank.containers.count(act.target_id))
              r.fail(Reader::at(ap, "target"), "\"" + act.target + "\" is no sound or container of this bank");
            if (a.contains("delay_ms")) act.delay_ms = r.milliseconds(a["delay_ms"], Reader::at(ap, "delay_ms"));
            if (a.contains("fade_ms")) act.fade_ms = r.milliseconds(a["fade_ms"], Reader::at(ap, "fade_ms"));
            break;
          case ActionType::stop:
            r.keys(a, ap, {"action", "target", "everywhere", "fade_ms"});
            // Unlike a play target, a stop target is optional and is not checked against the bank.
            // Left out, target stays empty and target_id stays 0.
            if (a.contains("target")) {
              act.target = r.name(a["target"], Reader::at(ap, "target"));
              act.target_id = id_of(act.target);
            }
            if (a.contains("everywhere")) act.everywhere = r.boolean(a["everywhere"], Reader::at(ap, "everywhere"));
            if (a.contains("fade_ms")) act.fade_ms = r.milliseconds(a["fade_ms"], Reader::at(ap, "fade_ms"));
            break;
          case ActionType::stop_bus:
            r.keys(a, ap, {"action", "bus", "fade_ms"});
            if (!a.contains("bus")) r.fail(ap, "a stop_bus action needs a bus");
            act.bus = r.name(a["bus"], Reader::at(ap, "bus"));
            act.bus_id = id_of(act.bus);
            if (a.contains("fade_ms")) act.fade_ms = r.milliseconds(a["fade_ms"], Reader::at(ap, "fade_ms"));
            break;
          case ActionType::set_state:
            r.keys(a, ap, {"action", "group", "state"});
            if (!a.contains("group") || !a.contains("state")) r.fail(ap, "a set_state action needs a group and a state");
            // Group and state are kept as text only; no ids are derived for them here.
            act.group = r.name(a["group"], Reader::at(ap, "group"));
            act.state = r.name(a["state"], Reader::at(ap, "state"));
            break;
          case ActionType::set_parameter:
            r.keys(a, ap, {"action", "parameter", "value", "interpolation_ms", "global"});
            if (!a.contains("parameter") || !a.contains("value"))
              r.fail(ap, "a set_parameter action needs a parameter and a value");
            act.parameter = r.name(a["parameter"], Reader::at(ap, "parameter"));
            // Uses name_id rather than id_of, so the parameter's spelling is recorded even if the
            // bank does not declare it under "parameters".
            act.parameter_id = name_id(act.parameter);
            act.value = r.number(a["value"], Reader::at(ap, "value"), -1e6f, 1e6f);
            if (a.contains("interpolation_ms"))
              act.interpolation_ms = r.milliseconds(a["interpolation_ms"], Reader::at(ap, "interpolation_ms"));
            if (a.contains("global")) act.global = r.boolean(a["global"], Reader::at(ap, "global"));
            break;
        }
        ev.actions.push_back(std::move(act));
      }
      AudioId id = name_id(ev.name);
      // Events have their own map, so an event may share a name with a sound or container; only
      // two events with one id clash.
      if (!bank.events.emplace(id, std::move(ev)).second) r.fail(p, "two events share one id");
    }
  }
  return bank;
}

}  // namespace engine::audio
