#pragma once
// Sound bank descriptions (engine.bank/1): buses, game parameters, states,
// switches, sounds, containers and events, read from JSON and checked
// before anything plays. Names are kept as written; lookups go through ids
// (audio::id_of), so they are case-insensitive.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio_api/audio_engine.h"

namespace engine::audio {

// A piecewise-linear curve: points sorted by x; constant beyond either end.
struct Curve {
  std::vector<std::pair<float, float>> points;
  float evaluate(float x) const;
};

#define ENGINE_AUDIO_CURVE_PROPERTY_VALUES(V, A) V(volume) V(pitch) V(pan)
ENGINE_ENUM(CurveProperty, int, ENGINE_AUDIO_CURVE_PROPERTY_VALUES)

struct ParameterCurve {
  std::string parameter;
  AudioId parameter_id = 0;
  CurveProperty property = CurveProperty::volume;
  Curve curve;
};

struct BusDef {
  std::string name;
  float volume = 1;
  // The bus's volume follows a global game parameter through a curve.
  std::string parameter;
  AudioId parameter_id = 0;
  Curve curve;
};

struct ParameterDef {
  std::string name;
  float min = 0, max = 100, default_value = 0;
};

struct SoundDef {
  std::string name;
  std::string file;  // relative to the bank's media folder
  bool loop = false;
  std::string bus;
  AudioId bus_id = 0;
  bool spatial = false;  // "3d"
  float volume = 1, pitch = 1, pan = 0;
  float min_distance = 1, max_distance = 500;
  std::vector<ParameterCurve> curves;
};

#define ENGINE_AUDIO_CONTAINER_TYPE_VALUES(V, A) V(random) V(switch_) V(state)
ENGINE_ENUM(ContainerType, int, ENGINE_AUDIO_CONTAINER_TYPE_VALUES)

struct ContainerDef {
  std::string name;
  ContainerType type = ContainerType::random;
  std::vector<std::string> children;  // random
  int avoid_repeat = 0;
  std::string group;  // switch or state group
  AudioId group_id = 0;
  std::map<AudioId, std::string> cases;  // switch or state value id -> child
  std::string default_child;             // empty: nothing plays
};

#define ENGINE_AUDIO_ACTION_TYPE_VALUES(V, A) V(play) V(stop) V(stop_bus) V(set_state) V(set_parameter)
ENGINE_ENUM(ActionType, int, ENGINE_AUDIO_ACTION_TYPE_VALUES)

struct ActionDef {
  ActionType type = ActionType::play;
  std::string target;  // play and stop: a sound or container; stop: empty = every voice of the object
  AudioId target_id = 0;
  bool everywhere = false;  // stop: on every object, not just the posting one
  int delay_ms = 0;         // play
  int fade_ms = 0;          // play: fade-in; stop and stop_bus: fade-out
  std::string bus;          // stop_bus
  AudioId bus_id = 0;
  std::string group, state;  // set_state
  std::string parameter;     // set_parameter
  AudioId parameter_id = 0;
  float value = 0;
  int interpolation_ms = 0;
  bool global = false;  // set_parameter: the global value even when posted on an object
};

struct EventDef {
  std::string name;
  std::vector<ActionDef> actions;
};

struct BankDef {
  std::string media;  // folder below media/ (and media/<language>/ when localised)
  bool localised = false;
  std::vector<BusDef> buses;
  std::vector<ParameterDef> parameters;
  std::map<AudioId, std::vector<AudioId>> states;    // group -> state ids
  std::map<AudioId, std::vector<AudioId>> switches;  // group -> value ids
  std::unordered_map<AudioId, SoundDef> sounds;
  std::unordered_map<AudioId, ContainerDef> containers;
  std::unordered_map<AudioId, EventDef> events;
  // Every name of the bank as written, by id (events, sounds, containers,
  // parameters, groups and their values).
  std::unordered_map<AudioId, std::string> names;
};

// The limits a description is held to.
inline constexpr int kMaxBankMs = 10 * 60 * 1000;  // delays, fades and ramps
inline constexpr int kMaxContainerDepth = 8;

// Reads and checks a bank description. Throws FormatError-like
// std::runtime_error (through ContentError) naming `file` and the JSON
// pointer of the first problem: unknown keys, wrong types, values out of
// range, a relative media path that leaves its folder, a play target or
// container child that the bank does not define, a container cycle.
BankDef parse_bank(std::string_view json_text, const std::string& file);

// True when `path` is relative, uses "/" only, and has no empty, "." or
// ".." segment: such a path stays inside whatever folder it is joined to.
bool is_confined_path(std::string_view path);

}  // namespace engine::audio
