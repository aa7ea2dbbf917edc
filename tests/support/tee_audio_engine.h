#pragma once
// A recording audio engine in front of a real one: the tests read the calls
// from the recording while the real engine (on its loopback output) plays
// them.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/audio_api/recording_engine.h"

namespace test_support {

// Records every call and passes it on to the real engine, whose answers
// (bank ids, playing ids, end-of-event callbacks) are the ones returned.
class TeeAudioEngine : public engine::audio::RecordingAudioEngine {
 public:
  explicit TeeAudioEngine(engine::audio::IAudioEngine& real) : m_real(real) {}
  engine::audio::BankLoad load_bank(std::string_view file) override {
    RecordingAudioEngine::load_bank(file);
    return m_real.load_bank(file);
  }
  engine::audio::AudioResult unload_bank(engine::audio::BankId bank) override {
    RecordingAudioEngine::unload_bank(bank);
    return m_real.unload_bank(bank);
  }
  engine::audio::AudioResult load_bank_by_name(std::string_view file) override {
    RecordingAudioEngine::load_bank_by_name(file);
    return m_real.load_bank_by_name(file);
  }
  engine::audio::AudioResult release_bank_by_name(std::string_view file) override {
    RecordingAudioEngine::release_bank_by_name(file);
    return m_real.release_bank_by_name(file);
  }
  void process_pending_callbacks() override { m_real.process_pending_callbacks(); }
  void cancel_event_callbacks(void* cookie) override { m_real.cancel_event_callbacks(cookie); }
  void set_current_language(std::string_view name) override {
    RecordingAudioEngine::set_current_language(name);
    m_real.set_current_language(name);
  }
  engine::audio::PlayingId post_event(engine::audio::AudioId event, engine::SceneObject* object,
                                      uint32_t flags, engine::audio::EndOfEventCallback callback,
                                      void* cookie) override {
    RecordingAudioEngine::post_event(event, object);
    return m_real.post_event(event, object, flags, std::move(callback), cookie);
  }
  engine::audio::PlayingId post_event(std::string_view event, engine::SceneObject* object, uint32_t flags,
                                      engine::audio::EndOfEventCallback callback, void* cookie) override {
    RecordingAudioEngine::post_event(event, object);
    return m_real.post_event(event, object, flags, std::move(callback), cookie);
  }
  void set_parameter(engine::audio::AudioId parameter, float value, engine::SceneObject* object,
                     int interpolation_ms) override {
    RecordingAudioEngine::set_parameter(parameter, value, object, interpolation_ms);
    m_real.set_parameter(parameter, value, object, interpolation_ms);
  }
  void set_parameter(std::string_view parameter, float value, engine::SceneObject* object,
                     int interpolation_ms) override {
    RecordingAudioEngine::set_parameter(parameter, value, object, interpolation_ms);
    m_real.set_parameter(parameter, value, object, interpolation_ms);
  }
  void set_state(std::string_view group, std::string_view state) override {
    RecordingAudioEngine::set_state(group, state);
    m_real.set_state(group, state);
  }
  void set_switch(std::string_view group, std::string_view value, engine::SceneObject& object) override {
    RecordingAudioEngine::set_switch(group, value, object);
    m_real.set_switch(group, value, object);
  }
  void register_object(engine::SceneObject& object) override { m_real.register_object(object); }
  void unregister_object(engine::SceneObject& object) override { m_real.unregister_object(object); }
  void set_object_position(engine::SceneObject& object, engine::Vector3 position,
                           engine::Vector3 forward) override {
    m_real.set_object_position(object, position, forward);
  }
  void update() override { m_real.update(); }

 private:
  engine::audio::IAudioEngine& m_real;
};

}  // namespace test_support
