/*
 * Answers the audio engine interface by logging calls and keeping enough state for queries. Calls
 * from the game go through record(), while separate maps hold bank users, parameters and states. A
 * posted event stays in playing_ until end_event() removes it and moves its wanted callback to
 * queued_. From there update() or process_pending_callbacks() delivers it, so ending an event
 * never runs the callback itself. Names are kept by id, so that calls made with a bare id can be
 * logged by name.
 */
#include "engine/audio_api/recording_engine.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine::audio {

namespace {
// Packs the generation above the slot index, so the same slot in another generation gets a
// different key: generation 2, slot 5 gives 0x200000005. A null object gives 0, the key for values
// set without one.
uint64_t object_key(const SceneObject* o) {
  if (!o) return 0;
  return (static_cast<uint64_t>(o->slot_generation()) << 32) | o->slot_index();
}
}  // namespace

// The returned reference points into calls_, so callers fill in values through it at once; the
// next recorded call may reallocate the vector.
RecordingAudioEngine::Call& RecordingAudioEngine::record(std::string call, std::string name, AudioId id,
                                                         const SceneObject* object) {
  Call c;
  c.frame = Time::frame_count();
  c.call = std::move(call);
  c.name = std::move(name);
  c.id = id;
  c.object = object ? object->name() : std::string();
  calls_.push_back(std::move(c));
  return calls_.back();
}

void RecordingAudioEngine::remember(std::string_view name) { names_.try_emplace(id_of(name), std::string(name)); }

std::string RecordingAudioEngine::name_of(AudioId id) const {
  auto it = names_.find(id);
  return it == names_.end() ? std::string() : it->second;
}

std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::calls_of(std::string_view call) const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.call == call) out.push_back(c);
  return out;
}

// A call made with an id whose name was not yet remembered is logged with an empty name, so it is
// not counted under the real one.
int RecordingAudioEngine::count(std::string_view call, std::string_view name) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.call == call && c.name == name; }));
}

bool RecordingAudioEngine::is_playing(std::string_view event_name) const {
  AudioId id = id_of(event_name);
  return std::any_of(playing_.begin(), playing_.end(), [&](const Post& p) { return p.event == id; });
}

int RecordingAudioEngine::bank_users(std::string_view file) const {
  auto it = bank_users_.find(file);
  return it == bank_users_.end() ? 0 : it->second;
}

// Looks up the exact pair: a value set without an object is not found when asking for an object,
// which gives nullopt.
std::optional<float> RecordingAudioEngine::parameter(AudioId parameter, const SceneObject* object) const {
  auto it = parameters_.find({parameter, object_key(object)});
  if (it == parameters_.end()) return std::nullopt;
  return it->second;
}

std::string RecordingAudioEngine::state(std::string_view group) const {
  auto it = states_.find(group);
  return it == states_.end() ? std::string() : it->second;
}

void RecordingAudioEngine::end_event(PlayingId playing) {
  auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Post& p) { return p.playing == playing; });
  if (it == playing_.end()) return;
  // Moved out before the erase, which destroys the element that the callback and cookie are read
  // from.
  Post post = std::move(*it);
  playing_.erase(it);
  if ((post.flags & post_end_of_event) && post.callback)
    queued_.push_back({std::move(post.callback), CallbackInfo{post.cookie, post.playing, post.event}});
}

void RecordingAudioEngine::end_events(std::string_view event_name) {
  AudioId id = id_of(event_name);
  // The ids are collected first because end_event() erases from playing_, which would invalidate a
  // loop running over it.
  std::vector<PlayingId> ids;
  for (const auto& p : playing_)
    if (p.event == id) ids.push_back(p.playing);
  for (PlayingId p : ids) end_event(p);
}

BankLoad RecordingAudioEngine::load_bank(std::string_view file) {
  remember(file);
  // Logged before the failure check, so a refused load still shows in calls() but adds no user.
  record("load_bank", std::string(file), id_of(file), nullptr);
  if (failing_banks.count(file)) return {AudioResult::file_not_found, 0};
  ++bank_users_[std::string(file)];
  BankId id = id_of(file);
  bank_files_[id] = std::string(file);
  return {AudioResult::success, id};
}

AudioResult RecordingAudioEngine::unload_bank(BankId bank) {
  auto it = bank_files_.find(bank);
  record("unload_bank", it == bank_files_.end() ? std::string() : it->second, bank, nullptr);
  if (it == bank_files_.end()) return AudioResult::bank_not_loaded;
  // After two loads the first unload leaves 1 and the bank stays known; the second reaches 0 and
  // drops both entries. The user entry goes first, since its key is read through the iterator
  // erased next.
  if (--bank_users_[it->second] <= 0) {
    bank_users_.erase(it->second);
    bank_files_.erase(it);
  }
  return AudioResult::success;
}

AudioResult RecordingAudioEngine::load_bank_by_name(std::string_view file) {
  remember(file);
  record("load_bank_by_name", std::string(file), id_of(file), nullptr);
  if (failing_banks.count(file)) return AudioResult::file_not_found;
  ++bank_users_[std::string(file)];
  bank_files_[id_of(file)] = std::string(file);
  return AudioResult::success;
}

AudioResult RecordingAudioEngine::release_bank_by_name(std::string_view file) {
  record("release_bank_by_name", std::string(file), id_of(file), nullptr);
  auto it = bank_users_.find(file);
  if (it == bank_users_.end()) return AudioResult::bank_not_loaded;
  // Shares the count with load_bank() and unload_bank(), so a bank loaded once each way needs two
  // releases of either kind.
  if (--it->second <= 0) {
    bank_files_.erase(id_of(file));
    bank_users_.erase(it);
  }
  return AudioResult::success;
}

void RecordingAudioEngine::process_pending_callbacks() {
  record("process_pending_callbacks", {}, 0, nullptr);
  deliver_queued();
}

void RecordingAudioEngine::deliver_queued() {
  // A callback may post or end events; those queue for the next call.
  auto queued = std::move(queued_);
  queued_.clear();
  for (auto& q : queued) q.callback(q.info.cookie, CallbackType::end_of_event, q.info);
}

void RecordingAudioEngine::cancel_event_callbacks(void* cookie) {
  record("cancel_event_callbacks", {}, 0, nullptr);
  queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const Queued& q) { return q.info.cookie == cookie; }),
                queued_.end());
  // These posts keep playing; with an empty callback, end_event() finds nothing to queue for them.
  for (auto& p : playing_)
    if (p.cookie == cookie) p.callback = {};
}

void RecordingAudioEngine::set_current_language(std::string_view name) {
  record("set_current_language", std::string(name), 0, nullptr);
  language_ = std::string(name);
}

PlayingId RecordingAudioEngine::post_event(AudioId event, SceneObject* object, uint32_t flags,
                                           EndOfEventCallback callback, void* cookie) {
  std::string name = name_of(event);
  record("post_event", name, event, object);
  Post p;
  p.playing = next_playing_++;
  p.event = event;
  p.name = std::move(name);
  p.object = Handle<SceneObject>(object);
  p.flags = flags;
  p.callback = std::move(callback);
  p.cookie = cookie;
  playing_.push_back(std::move(p));
  return playing_.back().playing;
}

PlayingId RecordingAudioEngine::post_event(std::string_view event, SceneObject* object, uint32_t flags,
                                           EndOfEventCallback callback, void* cookie) {
  // Remembered before the id overload runs, because that one looks the name up by id and does the
  // only recording.
  remember(event);
  return post_event(id_of(event), object, flags, std::move(callback), cookie);
}

void RecordingAudioEngine::set_parameter(AudioId parameter, float value, SceneObject* object, int interpolation_ms) {
  record("set_parameter", name_of(parameter), parameter, object).values = {value, static_cast<float>(interpolation_ms)};
  // The new value is readable at once; the interpolation time is only logged.
  parameters_[{parameter, object_key(object)}] = value;
}

void RecordingAudioEngine::set_parameter(std::string_view parameter, float value, SceneObject* object,
                                         int interpolation_ms) {
  remember(parameter);
  set_parameter(id_of(parameter), value, object, interpolation_ms);
}

void RecordingAudioEngine::set_state(std::string_view group, std::string_view state) {
  remember(group);
  record("set_state", std::string(group), id_of(group), nullptr).value = std::string(state);
  states_[std::string(group)] = std::string(state);
}

void RecordingAudioEngine::set_switch(std::string_view group, std::string_view value, SceneObject& object) {
  remember(group);
  // Switch values are only logged, unlike states, which state() can read back.
  record("set_switch", std::string(group), id_of(group), &object).value = std::string(value);
}

void RecordingAudioEngine::register_object(SceneObject& object) {
  record("register_object", {}, 0, &object);
}

void RecordingAudioEngine::unregister_object(SceneObject& object) {
  record("unregister_object", {}, 0, &object);
}

void RecordingAudioEngine::set_object_position(SceneObject& object, Vector3 position, Vector3 forward) {
  // Six values, position first, so forward starts at index 3.
  record("set_object_position", {}, 0, &object).values = {position.x, position.y, position.z,
                                                          forward.x,  forward.y,  forward.z};
}

// Phase 9 delivers the callbacks too; only the game's own calls are recorded.
void RecordingAudioEngine::update() { deliver_queued(); }

}  // namespace engine::audio
