/*
 * Turns the realm's cells, camera, season and selection into sound. Update follows the selection
 * and season every frame but spreads the visible cells over kProcessingSteps frames, which form
 * one cycle: its start clears the requests and amounts, the cells then add to them, and its end
 * matches them against the loops already playing. One-shots are decided while the cells are
 * processed, from two process-wide tables, one per sound and one per family, whose timers move
 * once per cycle. Loops hang under SoundEngine's own node, so Release has to stop them explicitly.
 */
#include "audio/RealmSound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/audio_api/components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/SelectionItem.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/HexGrid.h"

namespace ZarizadirEzoder {

namespace audio = engine::audio;
using engine::Vector3;
using VorudizovEdade::GridCell;

namespace {

constexpr const char* kRealmBank = "Realm.bnk";
constexpr const char* kRealmLocalisedBank = "RealmLocalised.bnk";
constexpr const char* kCameraHeightRTPC = "realm_camera_height";
constexpr const char* kDistantThunder = "realm_element_distant_thunder";
constexpr const char* kDemolished = "realm_ambience_oneshot_demolished";

// The visible window around the picked cell: columns X - 9 to X + 8, rows
// Y - 10 to Y + 4.
constexpr int32_t kWindowLeft = 9, kWindowRight = 8, kWindowBefore = 10, kWindowAfter = 4;
// The visible list is rebuilt once the main camera has moved this far.
constexpr float kRebuildDistance = 30.0f;
// Positioned loops take a request within this distance (x and y).
constexpr float kMatchDistance = 100.0f;
// The forest crossfade: a dead zone, then a fade over this travel.
constexpr float kForestDeadZone = 50.0f;
constexpr float kForestFade = 200.0f;
// Every 30th reselection plays the cell's reselect sound.
constexpr int32_t kReselectPeriod = 30;

// An empty size means that the kind has no size parameter; SendSize then sends nothing.
struct TypeNames {
  const char* play;
  const char* stop;
  const char* size;
};

// Indexed by the value of SoundType, so the rows must keep the order of the enumeration. Only the
// town and the city fire carry a size parameter.
constexpr std::array<TypeNames, RealmSound::kSoundTypeCount> kTypeNames = {{
    {"realm_building_ambience_town_play", "realm_building_ambience_town_stop", "realm_town_amount"},
    {"realm_building_ambience_town_panic_play", "realm_building_ambience_town_panic_stop", ""},
    {"realm_building_ambience_windmill_play", "realm_building_ambience_windmill_stop", ""},
    {"realm_ambience_farm_crickets_play", "realm_ambience_farm_crickets_stop", ""},
    {"realm_building_ambience_woodcutter_play", "realm_building_ambience_woodcutter_stop", ""},
    {"realm_building_ambience_port_play", "realm_building_ambience_port_stop", ""},
    {"realm_element_fire_viking_barracks_play", "realm_element_fire_viking_barracks_stop", ""},
    {"realm_element_fire_watch_tower_play", "realm_element_fire_watch_tower_stop", ""},
    {"realm_element_fire_city_play", "realm_element_fire_city_stop", "realm_fire_amount"},
    {"realm_building_ambience_fire_bell_play", "realm_building_ambience_fire_bell_stop", ""},
    {"realm_element_waterfall_play", "realm_element_waterfall_stop", ""},
    {"realm_building_ambience_quarry_play", "realm_building_ambience_quarry_stop", ""},
}};

// Gives null for a value outside the enumeration, which the three name functions below turn into
// an empty string.
const TypeNames* NamesOf(RealmSound::SoundType type) {
  const auto index = static_cast<int32_t>(type);
  return index >= 0 && index < RealmSound::kSoundTypeCount ? &kTypeNames[static_cast<size_t>(index)] : nullptr;
}

// The cast is unchecked: it relies on the cells of the realm's grid being ClientGridCell objects.
ClientGridCell& AsClient(GridCell* cell) { return *static_cast<ClientGridCell*>(cell); }

// Gives the state name in small letters, so Autumn becomes "autumn". The cast to unsigned char is
// needed because tolower is undefined for negative char values.
std::string SeasonName(SeasonType season) {
  std::string name(engine::EnumNames<SeasonType>::name(season));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

RealmSound::OneShotTable MakeOneShotTable() {
  using S = RealmSound::OneShotSound;
  using F = RealmSound::OneShotCooldownType;
  // A row gives the event, the range from which the sound's own delay is drawn, and the family
  // whose shared cooldown it must respect as well.
  struct Row {
    S sound;
    const char* event;
    float min, max;
    F family;
  };
  // In table order: each entry draws its first delay as it is made.
  static constexpr Row kRows[] = {
      {S::Constructing, "realm_ambience_oneshot_constructing", 1, 5.5f, F::Construction},
      {S::Demolishing, "realm_ambience_oneshot_demolishing", 1, 5.5f, F::Construction},
      {S::ConstructingRoad, "realm_ambience_oneshot_constructing_road", 1, 5.5f, F::Construction},
      {S::DemolishingRoad, "realm_ambience_oneshot_demolishing_road", 1, 5.5f, F::Construction},
      {S::Port, "realm_ambience_oneshot_port", 1, 3.5f, F::Town},
      {S::Farm, "realm_ambience_oneshot_farm", 1, 5.5f, F::Building},
      {S::Cow, "realm_ambience_oneshot_cow", 2.5f, 7.5f, F::Animal},
      {S::Sheep, "realm_ambience_oneshot_sheep", 2.5f, 7.5f, F::Animal},
      {S::Deer, "realm_ambience_oneshot_deer", 2.5f, 7.5f, F::Animal},
      {S::Bear, "realm_ambience_oneshot_bear", 2.5f, 7.5f, F::Animal},
      {S::Boar, "realm_ambience_oneshot_boar", 2.5f, 7.5f, F::Animal},
      {S::Wolf, "realm_ambience_oneshot_wolf", 2.5f, 7.5f, F::Animal},
      {S::DecidForest, "realm_ambience_oneshot_decid_tree", 2, 8, F::Forest},
      {S::PineForest, "realm_ambience_oneshot_pine_tree", 2, 8, F::Forest},
      {S::WoodCutter, "realm_ambience_oneshot_woodcutter", 1.5f, 5, F::Building},
      {S::TreeChop, "realm_ambience_oneshot_tree_chop", 1, 2.5f, F::None},
      {S::Blacksmith, "realm_ambience_oneshot_blacksmith", 1.5f, 5, F::Town},
      {S::Church, "realm_ambience_oneshot_church", 58, 62, F::None},
      {S::Market, "realm_ambience_oneshot_market", 3.5f, 6.5f, F::Town},
      {S::Tavern, "realm_ambience_oneshot_tavern", 2, 6, F::Town},
      {S::Workshop, "realm_ambience_oneshot_workshop", 0, 4, F::Town},
      {S::Stables, "realm_ambience_oneshot_stables", 1, 5.5f, F::Town},
      {S::CoastalWave, "realm_ambience_oneshot_coastal_wave", 1, 4, F::None},
      {S::River, "realm_ambience_oneshot_riverside", 1, 4, F::Animal},
      {S::Thunder, kDistantThunder, 6, 18, F::None},
  };
  // Checks the number of rows only. As each row is stored under its own enumerator, a sound listed
  // twice would pass this check and leave another one with an empty entry.
  static_assert(std::size(kRows) == RealmSound::kOneShotCount);
  RealmSound::OneShotTable table;
  for (const Row& row : kRows)
    table[static_cast<size_t>(row.sound)] = RealmSound::OneShotData(row.event, row.min, row.max, row.family);
  return table;
}

RealmSound::CooldownTable MakeCooldownTable() {
  RealmSound::CooldownTable table;
  table[static_cast<size_t>(RealmSound::OneShotCooldownType::None)] = RealmSound::OneShotCooldownData();
  // The forest family is given 2 and the other four 1, so the two kinds of forest hold each other
  // back for longer than, say, two town sounds do.
  for (auto family : {RealmSound::OneShotCooldownType::Town, RealmSound::OneShotCooldownType::Animal,
                      RealmSound::OneShotCooldownType::Construction, RealmSound::OneShotCooldownType::Forest,
                      RealmSound::OneShotCooldownType::Building})
    table[static_cast<size_t>(family)] =
        RealmSound::OneShotCooldownData(family == RealmSound::OneShotCooldownType::Forest ? 2.0f : 1.0f);
  return table;
}

// The countdown of a sound (or family) that has come due: a random ask of
// the next cycle, drawn from the asks of the cycle just ended.
template <class Entry>
void AdvanceEntry(Entry& entry, float dt) {
  entry.cooldown -= dt;
  // A draw among the asks of the last cycle lets any of the asking cells be the one that sounds,
  // instead of the first in list order each time. A countdown that is still 1 or more is kept, so
  // it goes on falling with the asks of the next cycle.
  if (entry.triggerCountdown < 1 && entry.cooldown <= 0) entry.triggerCountdown = engine::Random::range(1, entry.counter);
  entry.counter = 0;
}

}  // namespace

// ---- the one-shot tables ------------------------------------------------------------

RealmSound::OneShotData::OneShotData(std::string name, float min, float max, OneShotCooldownType cdType)
    : eventName(std::move(name)),
      minTime(min),
      maxTime(max),
      cooldownType(cdType),
      cooldown(engine::Random::range(min, max)) {}

// Made on the first call, when the first delays are drawn, and then shared by all drivers of the
// process. Cooldowns therefore carry over from one realm to the next unless ResetOneShotTables is
// called.
RealmSound::OneShotTable& RealmSound::OneShots() {
  static OneShotTable table = MakeOneShotTable();
  return table;
}

RealmSound::CooldownTable& RealmSound::OneShotCooldowns() {
  static CooldownTable table = MakeCooldownTable();
  return table;
}

void RealmSound::ResetOneShotTables() {
  OneShots() = MakeOneShotTable();
  OneShotCooldowns() = MakeCooldownTable();
}

// Counts one ask and tells whether it is the one to sound. Both the sound and its family must be
// off cooldown and have their countdowns used up. With countdowns of 2 for the sound and 3 for the
// family and no other asks, the first two asks fail, as the family still stands at 1 after the
// second, and the third succeeds. A true result has already started the new cooldowns, so the
// caller must play the sound.
bool RealmSound::ShouldTriggerOneShot(OneShotSound type) {
  OneShotData& e = OneShots()[static_cast<size_t>(type)];
  OneShotCooldownData& f = OneShotCooldowns()[static_cast<size_t>(e.cooldownType)];
  // Counted before the cooldown test, because AdvanceEntry needs the number of asks of the whole
  // cycle, including those made while the sound could not play.
  ++e.counter;
  ++f.counter;
  if (e.cooldown > 0 || f.cooldown > 0) return false;
  --e.triggerCountdown;
  --f.triggerCountdown;
  if (e.triggerCountdown > 0 || f.triggerCountdown > 0) return false;
  // The sound gets a new random delay and the family its fixed one. A cow that sounds thus also
  // silences sheep, deer and the riverside for a while, since they share the Animal family.
  e.cooldown = engine::Random::range(e.minTime, e.maxTime);
  f.cooldown = f.maxTime;
  return true;
}

void RealmSound::TryTriggerOneShot(OneShotSound type, ClientGridCell& cell) {
  if (ShouldTriggerOneShot(type))
    SoundEngine::TriggerOneShotSound(OneShots()[static_cast<size_t>(type)].eventName, cell.Position);
}

// Has to run once per cycle, before any cell asks: the counters it reads and clears must hold a
// complete cycle, or the draws would cover only some of the cells.
void RealmSound::AdvanceOneShotTimers(float deltaRealtime) {
  for (OneShotData& entry : OneShots()) AdvanceEntry(entry, deltaRealtime);
  for (OneShotCooldownData& entry : OneShotCooldowns()) AdvanceEntry(entry, deltaRealtime);
}

// ---- names of the kinds --------------------------------------------------------------

std::string_view RealmSound::TypeToPlayEvent(SoundType type) {
  const TypeNames* names = NamesOf(type);
  return names ? names->play : "";
}

std::string_view RealmSound::TypeToStopEvent(SoundType type) {
  const TypeNames* names = NamesOf(type);
  return names ? names->stop : "";
}

std::string_view RealmSound::TypeToRTPC(SoundType type) {
  const TypeNames* names = NamesOf(type);
  return names ? names->size : "";
}

// ---- positioned loops ----------------------------------------------------------------

RealmSound::Sound::Sound(SoundType type, Vector3 position, uint32_t size) : m_type(type), m_size(size) {
  // Position and size are sent before the play event, so the loop starts in its place and at its
  // size instead of jumping there once it is heard.
  engine::SceneObject& object = engine::SceneObject::create(
      std::string(engine::EnumNames<SoundType>::name(type)) + " Sound", &SoundEngine::SoundGroupNode());
  mObzet = engine::Handle<engine::SceneObject>(&object);
  object.transform().set_position(position);
  object.add_component<audio::SoundObject>().send_position_now();
  if (size != 0) SendSize(size);
  audio::current().post_event(TypeToPlayEvent(type), &object);
}

// Destroys the object without posting the stop event, so a loop that should end properly needs
// Stop first. Stop clears the handle, and nothing is left to do here.
RealmSound::Sound::~Sound() {
  if (engine::SceneObject* object = mObzet.get()) engine::destroy(object);
}

Vector3 RealmSound::Sound::Position() const {
  const engine::SceneObject* object = mObzet.get();
  return object ? object->transform().position() : Vector3();
}

void RealmSound::Sound::SendSize(uint32_t size) {
  const std::string_view parameter = TypeToRTPC(m_type);
  if (engine::SceneObject* object = mObzet.get(); object && !parameter.empty())
    audio::current().set_parameter(parameter, static_cast<float>(size), object, 1000);
}

// Marks the loop as wanted in this cycle; EndProcessingCycle stops those left unmarked. Size 0
// stands for a request without a size and leaves the last size in force, and an unchanged size is
// not sent again.
void RealmSound::Sound::Update(Vector3 position, uint32_t size) {
  m_active = true;
  if (engine::SceneObject* object = mObzet.get()) object->transform().set_position(position);
  if (size != 0 && size != m_size) {
    m_size = size;
    SendSize(size);
  }
}

void RealmSound::Sound::Stop() {
  engine::SceneObject* object = mObzet.get();
  if (!object) return;
  // The stop event needs the living object, so it is posted before the object is destroyed. With
  // the handle cleared, a second Stop does nothing.
  audio::current().post_event(TypeToStopEvent(m_type), object);
  engine::destroy(object);
  mObzet = {};
}

// ---- unpositioned loops ------------------------------------------------------------

RealmSound::Sound2D::Sound2D(std::string_view playEvent, std::string_view stopEvent, std::string_view amountRTPC,
                             std::string_view panningRTPC, std::string_view crossfadeRTPC) {
  engine::SceneObject& object =
      engine::SceneObject::create("2D Sound: " + std::string(playEvent), &SoundEngine::SoundGroupNode());
  object.transform().set_position({});
  mObzet = engine::Handle<engine::SceneObject>(&object);
  mPlayEvent = audio::id_of(playEvent);
  mStopEvent = audio::id_of(stopEvent);
  mAmountRTPC = audio::id_of(amountRTPC);
  mPanningRTPC = audio::id_of(panningRTPC);
  mCameraHeightRTPC = audio::id_of(kCameraHeightRTPC);
  // Without a crossfade name no id is set, and Update takes id 0 to mean that the sound has no
  // crossfade; the sea and the lake are made so.
  if (!crossfadeRTPC.empty()) mCrossfadeRTPC = audio::id_of(crossfadeRTPC);
}

RealmSound::Sound2D::~Sound2D() {
  if (engine::SceneObject* object = mObzet.get()) engine::destroy(object);
}

// Sends a value only when it differs from the last one. An empty last value means that the loop is
// idle: its first value goes out with 0 as the final argument, later changes with 600.
void RealmSound::Sound2D::Send(audio::AudioId parameter, float value, std::optional<float>& last) {
  if (last && *last == value) return;
  if (engine::SceneObject* object = mObzet.get())
    audio::current().set_parameter(parameter, value, object, last ? 600 : 0);
  last = value;
}

void RealmSound::Sound2D::Update(float cameraHeight, float left, float right, float crossfade) {
  const float amount = left + right;
  // Nothing audible in view, or a crossfade that has run out, ends the loop. The test also keeps
  // the division below away from zero.
  if (amount <= 0 || (mCrossfadeRTPC != 0 && crossfade <= 0)) {
    Stop();
    return;
  }
  // Maps the right-hand share to a range from -1, all left, to 1, all right. With left 1 and right
  // 3 the amount is 4 and the panning 3 / 4 * 2 - 1 = 0.5.
  const float panning = right / amount * 2 - 1;
  // Read before the first Send, which fills mAmount. The play event follows after the parameters,
  // so the loop begins with the right values.
  const bool idle = !mAmount;
  Send(mAmountRTPC, amount, mAmount);
  Send(mPanningRTPC, panning, mPanning);
  if (mCrossfadeRTPC != 0) Send(mCrossfadeRTPC, crossfade, mCrossfade);
  Send(mCameraHeightRTPC, cameraHeight, mCameraHeight);
  if (idle)
    if (engine::SceneObject* object = mObzet.get()) audio::current().post_event(mPlayEvent, object);
}

// mAmount doubles as the sign that the loop plays. Clearing the remembered values makes the next
// Update send all of them afresh and post the play event again.
void RealmSound::Sound2D::Stop() {
  if (!mAmount) return;
  if (engine::SceneObject* object = mObzet.get()) audio::current().post_event(mStopEvent, object);
  mAmount.reset();
  mPanning.reset();
  mCrossfade.reset();
  mCameraHeight.reset();
}

void RealmSound::Sound2D::Release() {
  Stop();
  if (engine::SceneObject* object = mObzet.get()) engine::destroy(object);
  mObzet = {};
}

// ---- delayed one-shots ---------------------------------------------------------------

RealmSound::DelayedSound::DelayedSound(ClientGridCell& cell, SoundIsValid validCheck, SoundShouldTrigger shouldTrigger,
                                       std::string event)
    : m_cell(&cell),
      mValidCheck(std::move(validCheck)),
      mShouldTrigger(std::move(shouldTrigger)),
      mEvent(std::move(event)) {}

// True once the state being waited for is over; for a demolition, that is when the cell is no
// longer being demolished.
bool RealmSound::DelayedSound::CanRemove() const { return mValidCheck(*m_cell); }

// The cell is judged as it is when the wait ends. A demolition that was called off leaves a cell
// that is not clear, and no sound is played.
void RealmSound::DelayedSound::OnRemove() const {
  if (mShouldTrigger(*m_cell)) SoundEngine::TriggerOneShotSound(mEvent, m_cell->Position);
}

// ---- the driver ------------------------------------------------------------------------

RealmSound::RealmSound(engine::SceneObject& camera, ClientRealm& clientRealm)
    : RealmSound(camera, *clientRealm.RealmState()) {}

// Starts the realm's sound right away: the banks are added first, then the season state is set,
// then music, wind and rain are triggered. The realm state is kept by pointer and read on every
// Update, so it must stay alive until Release.
RealmSound::RealmSound(engine::SceneObject& camera, ClientRealmState& realmState)
    : mCamera(&camera), mRealmState(&realmState) {
  SoundEngine::TriggerUISound(std::string_view("global_join_realm"));
  SoundEngine::Initialise();
  SoundEngine::LoadGlobalBanks();
  SoundEngine::SetListener(camera, SoundEngine::CameraType::Realm);
  SoundEngine::StopMainMenuMusic();
  // Remembers the season whose sounds were started. FollowSeason and Release go by this copy, so
  // the rain is stopped exactly when it was started, even if the realm state has moved on to
  // another season since.
  mSeason = mRealmState->Season;
  mSoundBankLoader.AddBank(kRealmBank);
  mSoundBankLoader.AddBank(kRealmLocalisedBank);
  SetSeasonState();
  SoundEngine::TriggerUISound(std::string_view("realm_music_start"));
  SoundEngine::TriggerUISound(std::string_view("realm_element_wind_play"));
  if (mSeason == SeasonType::Autumn) SoundEngine::TriggerUISound(std::string_view("realm_element_rain_play"));
  mSeaSound = std::make_unique<Sound2D>("realm_element_sea_play", "realm_element_sea_stop", "realm_sea_amount",
                                        "realm_sea_panning", "");
  mLakeSound = std::make_unique<Sound2D>("realm_element_lake_play", "realm_element_lake_stop", "realm_lake_amount",
                                         "realm_lake_panning", "");
  // The forest fade is measured from here; starting at the camera gives the first forest loop full
  // strength and leaves the second silent.
  mForestPosition = CameraObjectPosition();
  for (auto* forest : {&mForestSoundFirst, &mForestSoundSecond})
    *forest = std::make_unique<Sound2D>("realm_building_ambience_forest_play", "realm_building_ambience_forest_stop",
                                        "realm_forest_amount", "realm_forest_panning", "realm_forest_crossfade");
}

RealmSound::~RealmSound() {
  if (!mReleased) Release();
}

// Ends all sound of the realm and may be called more than once; afterwards Update returns at once.
// The destructor calls it if nobody has.
void RealmSound::Release() {
  if (mReleased) return;
  mReleased = true;
  SoundEngine::TriggerUISound(std::string_view("realm_music_stop"));
  SoundEngine::TriggerUISound(std::string_view("realm_element_wind_stop"));
  SoundEngine::TriggerUISound(std::string_view("global_leave_realm"));
  // The positioned loops and the rain hang under the persistent sound node:
  // they end with the realm rather than play on into the next scene.
  if (mSeason == SeasonType::Autumn) SoundEngine::TriggerUISound(std::string_view("realm_element_rain_stop"));
  // The loops are stopped one by one because clearing the list alone would destroy their objects
  // without posting the stop events.
  for (auto& sounds : mSounds) {
    for (auto& sound : sounds) sound->Stop();
    sounds.clear();
  }
  for (auto* sound : {mSeaSound.get(), mLakeSound.get(), mForestSoundFirst.get(), mForestSoundSecond.get()})
    if (sound) sound->Release();
  // The banks go only after the stop events above have been posted.
  mSoundBankLoader.Release();
  // The cells are the realm state's, which goes before the driver.
  mDelayedSounds.clear();
  // These are plain pointers to cells, so none may be kept once the realm state can go away.
  mVisibleCells.clear();
  mLastSelectedCell = nullptr;
}

void RealmSound::SetSeasonState() { audio::current().set_state("season", SeasonName(mRealmState->Season)); }

// Scales the normalised zoom by 100, so a zoom of 0.25 is sent as 25.
float RealmSound::CameraHeight() const { return mRealmState->CameraNormalisedZoom() * 100.0f; }

Vector3 RealmSound::MainCameraPosition() const {
  const IRealmCamera* camera = mRealmState->RealmCamera();
  return camera ? camera->MainCameraPosition() : Vector3();
}

// The place of the object that carries the listener, from which the forest fade is measured.
// MainCameraPosition asks the realm state's camera instead and serves the window of cells and the
// panning. Both fall back to the origin.
Vector3 RealmSound::CameraObjectPosition() const {
  const engine::SceneObject* camera = mCamera.get();
  return camera ? camera->transform().position() : Vector3();
}

ClientHexGrid* RealmSound::Grid() const { return ClientHexGrid::Of(mRealmState->HexGrid()); }

void RealmSound::Update(float deltaRealtime) {
  if (mReleased) return;
  // Time is gathered over the frames of a cycle and handed to the one-shot timers in one piece
  // when the next cycle starts, so slow cycles don't stretch the delays.
  mDeltaRealtime += deltaRealtime;
  FollowSelection();
  FollowSeason();
  if (engine::SceneObject* camera = mCamera.get())
    audio::current().set_parameter(kCameraHeightRTPC, CameraHeight(), camera, 500);
  if (mProcessingSteps == 0) StartProcessingCycle();
  // Each frame takes every kProcessingSteps-th cell, beginning at its step number, so that a cycle
  // handles each visible cell once. This holds because the list changes only at step 0, before any
  // cell of the cycle is processed.
  for (size_t i = static_cast<size_t>(mProcessingSteps); i < mVisibleCells.size(); i += kProcessingSteps)
    ProcessCell(*mVisibleCells[i]);
  if (++mProcessingSteps == kProcessingSteps) {
    mProcessingSteps = 0;
    EndProcessingCycle();
  }
}

// Tells a new cell from a repeated click on the same one. Clearing the selection forgets the cell,
// so picking it again afterwards counts as a new selection.
void RealmSound::FollowSelection() {
  const std::optional<SelectionItem>& selection = mRealmState->CurrentSelection();
  if (!selection) {
    mLastSelectedCell = nullptr;
    return;
  }
  const uint64_t serial = mRealmState->SelectionSerial();
  ClientGridCell* cell = selection->Cell() ? &AsClient(selection->Cell()) : nullptr;
  if (cell == mLastSelectedCell) {
    // The serial separates a fresh click on the same cell from the same selection merely seen
    // again in the next frame; without it the reselect count would rise every frame.
    if (serial == mLastSelection) return;
    OnSelection(cell, true);
    mLastSelection = serial;
    ++mReselectionCount;
    return;
  }
  OnSelection(cell, false);
  mLastSelection = serial;
  mLastSelectedCell = cell;
  mReselectionCount = 0;
}

void RealmSound::FollowSeason() {
  if (mSeason == mRealmState->Season) return;
  // The rain is stopped by the old season, before mSeason is overwritten.
  if (mSeason == SeasonType::Autumn) SoundEngine::TriggerUISound(std::string_view("realm_element_rain_stop"));
  mSeason = mRealmState->Season;
  SetSeasonState();
  if (mSeason == SeasonType::Autumn) SoundEngine::TriggerUISound(std::string_view("realm_element_rain_play"));
}

void RealmSound::StartProcessingCycle() {
  AdvanceOneShotTimers(mDeltaRealtime);
  const Vector3 cameraPosition = MainCameraPosition();
  // Only travel counts: a camera that turns in place keeps the old list and the old look-at point.
  if (engine::distance(mLastCameraPosition, cameraPosition) >= kRebuildDistance) {
    mLastCameraPosition = cameraPosition;
    UpdateVisibleCellsList();
  }
  // Requests last for one cycle, so a loop must be asked for again in each cycle to keep playing.
  // The visited sets go with them, or groups reached in the last cycle would be skipped in this
  // one.
  for (CellSet& visited : mVisitedGroupedCells) visited.clear();
  for (auto& slot : mRequiredSounds) slot.reset();
  // Thunder belongs to no cell and is placed relative to the look-at point: up to 500 to either
  // side and at a z of at least 850, since z is raised to 750 or more before 100 to 400 is added.
  if (mSeason == SeasonType::Autumn && ShouldTriggerOneShot(OneShotSound::Thunder)) {
    const IRealmCamera* camera = mRealmState->RealmCamera();
    const Vector3 l = camera ? camera->LookAtPos() : Vector3();
    const float r1 = engine::Random::range(100.0f, 400.0f);
    const float r2 = engine::Random::range(-500.0f, 500.0f);
    SoundEngine::TriggerOneShotSound(kDistantThunder, Vector3(l.x + r2, l.y, std::max(l.z, 750.0f) + r1));
  }
  // Due entries are collected first and erased afterwards, because erasing one inside the loop
  // would invalidate the iterator it runs on.
  std::vector<ClientGridCell*> due;
  for (auto& [cell, delayed] : mDelayedSounds)
    if (delayed.CanRemove()) {
      delayed.OnRemove();
      due.push_back(cell);
    }
  for (ClientGridCell* cell : due) mDelayedSounds.erase(cell);
  mNumSeaCellsLeft = mNumSeaCellsRight = 0;
  mNumLakeCellsLeft = mNumLakeCellsRight = 0;
  mNumForestCellsLeft = mNumForestCellsRight = 0;
  mDeltaRealtime = 0;
}

void RealmSound::EndProcessingCycle() {
  // The last argument is the crossfade, which the sea and the lake ignore because they were made
  // without one.
  mSeaSound->Update(CameraHeight(), mNumSeaCellsLeft, mNumSeaCellsRight, 0);
  mLakeSound->Update(CameraHeight(), mNumLakeCellsLeft, mNumLakeCellsRight, 0);

  // The first 50 units of travel change nothing, and the next 200 fade from the first loop to the
  // second. At a distance of 170, f is 120, so the first loop gets 0.4 and the second 0.6.
  float f = std::max(engine::distance(mForestPosition, CameraObjectPosition()) - kForestDeadZone, 0.0f);
  while (f >= kForestFade) {
    // The fade is complete: the louder loop becomes the first, the faded one stops, and measuring
    // restarts at the camera. At a distance of 260, f is 210; after one swap 10 remains, giving
    // 0.95 and 0.05. A long jump of the camera may go round several times.
    std::swap(mForestSoundFirst, mForestSoundSecond);
    mForestSoundSecond->Stop();
    mForestPosition = CameraObjectPosition();
    f -= kForestFade;
  }
  mForestSoundFirst->Update(CameraHeight(), mNumForestCellsLeft, mNumForestCellsRight, 1 - f / kForestFade);
  mForestSoundSecond->Update(CameraHeight(), mNumForestCellsLeft, mNumForestCellsRight, f / kForestFade);

  for (size_t k = 0; k < mSounds.size(); ++k) {
    std::vector<std::unique_ptr<Sound>>& sounds = mSounds[k];
    for (auto& sound : sounds) sound->PreUpdate();
    if (const auto& required = mRequiredSounds[k]) {
      // Each request takes the first free loop within reach, not the nearest. As the centre of a
      // group shifts when cells join or leave it, this lets the running loop move along instead of
      // starting over.
      for (const RequiredSound& wanted : *required) {
        Sound* match = nullptr;
        for (auto& sound : sounds) {
          // An active loop has already been taken by a request in this cycle; skipping it means
          // that two requests close together keep two loops.
          if (sound->Active()) continue;
          const Vector3 at = sound->Position(), to = wanted.Position();
          // Matched on x and y, as the loops have always been.
          if (std::hypot(at.x - to.x, at.y - to.y) < kMatchDistance) {
            match = sound.get();
            break;
          }
        }
        // A newly made loop gets no Update in this cycle, so the filter below keeps it only
        // because it starts out active.
        if (match)
          match->Update(wanted.Position(), wanted.Size());
        else
          sounds.push_back(std::make_unique<Sound>(static_cast<SoundType>(k), wanted.Position(), wanted.Size()));
      }
    }
    std::vector<std::unique_ptr<Sound>> kept;
    for (auto& sound : sounds) {
      if (sound->Active()) {
        kept.push_back(std::move(sound));
      } else {
        // Nobody asked for this loop. It needs an explicit Stop, since its destructor, which runs
        // when the list is replaced, posts no event.
        sound->Stop();
      }
    }
    sounds = std::move(kept);
  }
}

// ---- visible cells and requests -----------------------------------------------------------

void RealmSound::UpdateVisibleCellsList() {
  mVisibleCells.clear();
  const IRealmCamera* camera = mRealmState->RealmCamera();
  const Vector3 origin = camera ? camera->MainCameraPosition() : Vector3();
  const Vector3 direction = camera ? camera->MainCameraForward() : Vector3::forward();
  // Where the line of the view meets the ground plane, in front of the
  // camera or not; the camera itself when the view runs parallel to it.
  Vector3 ground = origin;
  // Scales the direction so that y reaches 0. From a height of 100 with a direction of (0, -0.5,
  // 0.8) the factor is 200, and the ground point lies 160 further along z.
  if (direction.y != 0) ground = origin + direction * (-origin.y / direction.y);
  mLookAtPosition = Vector3(ground.x, 0, ground.z);
  ClientHexGrid* grid = Grid();
  if (!grid) return;
  const ClientGridCell* picked = grid->GetCell(engine::Ray{origin, direction});
  // When the view hits no cell the list stays empty, and so nothing is processed, until the camera
  // has travelled far enough for the next rebuild.
  if (!picked) return;
  // The window holds 18 columns by 15 rows, at most 270 cells; places outside the grid are
  // skipped.
  for (int32_t y = picked->Y - kWindowBefore; y <= picked->Y + kWindowAfter; ++y)
    for (int32_t x = picked->X - kWindowLeft; x <= picked->X + kWindowRight; ++x)
      if (GridCell* cell = grid->GetCell(x, y)) mVisibleCells.push_back(&AsClient(cell));
}

void RealmSound::AddIndividualRequiredSound(RequiredSounds& sounds, ClientGridCell& cell, SoundType type) {
  // Size 0 marks a request without a size, so no size parameter is sent for it.
  auto& slot = sounds[static_cast<size_t>(type)];
  if (!slot) slot.emplace();
  slot->emplace_back(cell.Position, 0u);
}

void RealmSound::AddGroupedRequiredSound(RequiredSounds& sounds, CellSet& visited, ClientGridCell& cell,
                                         SoundType type, const CanVisit& canVisit) {
  // One request stands for a whole connected group: the first cell marks all its members as
  // visited, and the others return here. The caller must have tested the starting cell itself,
  // because canVisit is applied only to neighbours.
  if (visited.count(&cell) != 0) return;
  auto& slot = sounds[static_cast<size_t>(type)];
  if (!slot) slot.emplace();
  slot->push_back(createAverageGroupedSound(cell, visited, canVisit));
}

RealmSound::RequiredSound RealmSound::createAverageGroupedSound(ClientGridCell& cell, CellSet& visited,
                                                                const CanVisit& canVisit) {
  Vector3 sum;
  uint32_t count = 0;
  findCells(cell, visited, canVisit, [&](ClientGridCell& reached) {
    sum = sum + reached.Position;
    ++count;
  });
  // The starting cell is always counted, so the division is never by zero. Three cells at x 0, 10
  // and 20 give one request at 10 with size 3.
  return RequiredSound(sum / static_cast<float>(count), count);
}

// Reports the starting cell and all cells connected to it through neighbours that pass canVisit,
// each once. The search is not limited to the visible window, so a group's size and centre include
// members out of view.
void RealmSound::findCells(ClientGridCell& cell, CellSet& visited, const CanVisit& canVisit, const AddCell& addCell) {
  // Depth first, with an explicit stack so that a large connected area
  // cannot exhaust the call stack; the order is the recursive one.
  struct Frame {
    ClientGridCell* cell;
    size_t next;
  };
  addCell(cell);
  visited.insert(&cell);
  std::vector<Frame> stack{{&cell, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    const std::vector<GridCell*>& neighbours = top.cell->NeighboursList();
    if (top.next >= neighbours.size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before the push below, which may relocate the frames and leave top
    // dangling; top must not be used after that push.
    ClientGridCell& neighbour = AsClient(neighbours[top.next++]);
    if (!canVisit(neighbour) || visited.count(&neighbour) != 0) continue;
    addCell(neighbour);
    visited.insert(&neighbour);
    stack.push_back({&neighbour, 0});
  }
}

void RealmSound::AddPannedAmount(ClientGridCell& cell, float& left, float& right) const {
  const Vector3 c = MainCameraPosition();
  const Vector3 l = mLookAtPosition;
  const Vector3 p = cell.Position;
  // The weight falls to zero 250 units to the side of the camera and 100 units in z from the
  // look-at point, and is then split between the sides. A cell 125 to the right, level with the
  // look-at point, has a = -0.5, a weight of 0.5 and r = 0.75, adding 0.125 to the left and 0.375
  // to the right.
  const float a = (c.x - p.x) / 250.0f;
  const float ws = 1 - std::clamp(std::fabs(a), 0.0f, 1.0f);
  const float wd = 1 - std::clamp(std::fabs(l.z - p.z) / 100.0f, 0.0f, 1.0f);
  const float r = std::clamp((1 - a) * 0.5f, 0.0f, 1.0f);
  left += wd * ws * (1 - r);
  right += wd * ws * r;
}

// ---- the cell rules ----------------------------------------------------------------------

void RealmSound::ProcessCell(ClientGridCell& cell) {
  using T = ::GridCellType;
  // 1. Work on the cell.
  bool upgradeActive = false;
  // The order of the branches matters: a forest being cleared is heard as chopping and never
  // reaches the construction sound below.
  if (cell.IsForestType() && (cell.IsBeingCleared() || cell.IsBeingCollected())) {
    TryTriggerOneShot(OneShotSound::TreeChop, cell);
  } else if (cell.IsBeingDemolished()) {
    TryTriggerOneShot(cell.IsPath() ? OneShotSound::DemolishingRoad : OneShotSound::Demolishing, cell);
    // The cell comes by in every cycle while the demolition lasts, but one entry is enough. It
    // waits for the end of the work and then sounds only if the cell is clear.
    if (mDelayedSounds.count(&cell) == 0)
      mDelayedSounds.emplace(
          &cell, DelayedSound(
                     cell, [](ClientGridCell& c) { return !c.IsBeingDemolished(); },
                     [](ClientGridCell& c) { return c.IsClear(); }, kDemolished));
  } else if (cell.IsBeingConstructed() || cell.IsBeingCleared() || cell.IsBeingUpgraded(upgradeActive)) {
    TryTriggerOneShot(cell.IsPath() ? OneShotSound::ConstructingRoad : OneShotSound::Constructing, cell);
  }

  // 2. Fire and towns.
  const bool burning = cell.IsBeingBurnt();
  if (burning) {
    // Any burning cells that touch form one fire, towns or not. A burning town cell asks for the
    // panic loop as well, grouped separately, so a town that burns in part has panic over the
    // burning cells and the usual ambience over the rest.
    AddGroupedRequiredSound(mRequiredSounds, mVisitedGroupedCells[static_cast<size_t>(SoundType::FireCity)], cell,
                            SoundType::FireCity, [](ClientGridCell& c) { return c.IsBeingBurnt(); });
    if (cell.IsTown() && !cell.IsRuined())
      AddGroupedRequiredSound(mRequiredSounds, mVisitedGroupedCells[static_cast<size_t>(SoundType::TownPanic)], cell,
                              SoundType::TownPanic,
                              [](ClientGridCell& c) { return c.IsTown() && !c.IsRuined() && c.IsBeingBurnt(); });
  } else if (cell.IsTown() && !cell.IsRuined()) {
    AddGroupedRequiredSound(mRequiredSounds, mVisitedGroupedCells[static_cast<size_t>(SoundType::Town)], cell,
                            SoundType::Town,
                            [](ClientGridCell& c) { return c.IsTown() && !c.IsRuined() && !c.IsBeingBurnt(); });
  }

  // 3. Castles: the bell, and the fire bell while one of its buildings burns.
  if (cell.IsCastle()) {
    // Castles and church cells share this one-shot and therefore its delay of 58 to 62, so the
    // bells of several of them don't pile up.
    TryTriggerOneShot(OneShotSound::Church, cell);
    // One burning building is enough; the loop is placed at the castle, and the break keeps it to
    // one request however many burn.
    for (GridCell* building : cell.FindCastlesTownBuildingCells(false))
      if (building->IsBeingBurnt()) {
        AddIndividualRequiredSound(mRequiredSounds, cell, SoundType::FireBell);
        break;
      }
  }

  // 4. Water.
  if (cell.HasWater()) {
    int32_t waterNeighbours = 0;
    bool waterNeighbourAtSeaLevel = false;
    bool sandNeighbour = false;
    for (GridCell* neighbour : cell.NeighboursList()) {
      if (neighbour->HasWater()) {
        ++waterNeighbours;
        if (neighbour->Level() == 0) waterNeighbourAtSeaLevel = true;
      }
      if (neighbour->IsSand()) sandNeighbour = true;
      // The fall is heard at the lower cell, where higher water lies next to it, but not in
      // winter.
      if (neighbour->HasWater() && AsClient(neighbour).GlobalWaterLevelAlign > cell.GlobalWaterLevelAlign &&
          mSeason != SeasonType::Winter) {
        AddIndividualRequiredSound(mRequiredSounds, cell, SoundType::Waterfall);
        break;
      }
    }
    // Exactly two water neighbours, neither at level 0, is taken for a stretch of river.
    if (waterNeighbours == 2 && !waterNeighbourAtSeaLevel) TryTriggerOneShot(OneShotSound::River, cell);
    if (cell.Level() == 0 && sandNeighbour) TryTriggerOneShot(OneShotSound::CoastalWave, cell);
    // Water at level 0, or next to it with a water count of 2 or more, adds to the sea; other
    // water adds to the lake. The lake and the waterfalls fall silent in winter while the sea goes
    // on.
    if (cell.Level() == 0 || (waterNeighbourAtSeaLevel && cell.WaterCount() >= 2))
      AddPannedAmount(cell, mNumSeaCellsLeft, mNumSeaCellsRight);
    else if (cell.WaterCount() >= 1 && mSeason != SeasonType::Winter)
      AddPannedAmount(cell, mNumLakeCellsLeft, mNumLakeCellsRight);
  } else if (cell.IsForestType()) {
    AddPannedAmount(cell, mNumForestCellsLeft, mNumForestCellsRight);
  }

  // 5. Herds.
  if (cell.HasCattle())
    TryTriggerOneShot(OneShotSound::Cow, cell);
  else if (cell.HasSheep())
    TryTriggerOneShot(OneShotSound::Sheep, cell);

  // 6. Buildings and terrain, while they do not burn.
  if (burning) return;
  auto loop = [&](SoundType type) { AddIndividualRequiredSound(mRequiredSounds, cell, type); };
  auto ask = [&](OneShotSound sound) { TryTriggerOneShot(sound, cell); };
  switch (cell.CellType) {
    case T::PineForest: ask(OneShotSound::PineForest); break;
    case T::DecidForest: ask(OneShotSound::DecidForest); break;
    case T::Farm: {
      ask(OneShotSound::Farm);
      loop(SoundType::Windmill);
      int32_t crops = 0;
      // Only crop neighbours raise the count, and the loop ends at the third, so a farm asks for
      // the crickets once even with more crops around it.
      for (GridCell* neighbour : cell.NeighboursList())
        if (neighbour->IsCropType() && ++crops == 3) {
          loop(SoundType::FarmCrickets);
          break;
        }
      break;
    }
    case T::WoodCutter:
      loop(SoundType::WoodCutter);
      ask(OneShotSound::WoodCutter);
      break;
    case T::Quarry: loop(SoundType::Quarry); break;
    case T::Tavern: ask(OneShotSound::Tavern); break;
    case T::Church: ask(OneShotSound::Church); break;
    case T::Market: ask(OneShotSound::Market); break;
    case T::Blacksmith: ask(OneShotSound::Blacksmith); break;
    // Draws on the same entry as a herd of sheep, so a farm cell that also holds sheep asks twice;
    // the cattle farm and cattle do likewise.
    case T::SheepFarm: ask(OneShotSound::Sheep); break;
    case T::CattleFarm: ask(OneShotSound::Cow); break;
    case T::Stables: ask(OneShotSound::Stables); break;
    case T::Workshop: ask(OneShotSound::Workshop); break;
    case T::Harbour:
      loop(SoundType::Port);
      ask(OneShotSound::Port);
      break;
    case T::EnemyTower: loop(SoundType::FireWatchTower); break;
    case T::NaturalFood: ask(OneShotSound::Deer); break;
    case T::HuntingBears: ask(OneShotSound::Bear); break;
    case T::HuntingBoars: ask(OneShotSound::Boar); break;
    case T::HuntingWolves: ask(OneShotSound::Wolf); break;
    case T::VikingOutpost:
    case T::VikingBarracks: loop(SoundType::FireVikingBarracks); break;
    default: break;
  }
}

// ---- selection sounds ----------------------------------------------------------------------

namespace {

struct SelectionPair {
  const char* selection;
  const char* reselect;
};

// Joins string literals at compile time, so name must itself be a literal: "cow" gives
// realm_ui_building_selection_cow and realm_ui_building_reselect_cow.
#define REALM_UI_PAIR(name) SelectionPair{"realm_ui_building_selection_" name, "realm_ui_building_reselect_" name}

// The cell's selection and reselect sounds; none for a ruined cell, a
// harbour in winter and a cell that has no sound.
std::optional<SelectionPair> SelectionSounds(const GridCell& cell, SeasonType season) {
  using T = ::GridCellType;
  // Herds come before the ruin test and the cell type, so an animal is heard whatever stands on
  // the cell.
  if (cell.HasCattle()) return REALM_UI_PAIR("cow");
  if (cell.HasSheep()) return REALM_UI_PAIR("sheep");
  if (cell.IsRuined()) return std::nullopt;
  switch (cell.CellType) {
    case T::Farm: return REALM_UI_PAIR("farm_crop");
    case T::WoodCutter: return REALM_UI_PAIR("sawmill");
    case T::Quarry: return REALM_UI_PAIR("quarry");
    // The bank's names of these reselect sounds are written with a capital B.
    case T::Tavern: return SelectionPair{"realm_ui_building_selection_tavern", "realm_ui_Building_reselect_tavern"};
    case T::Church: return SelectionPair{"realm_ui_building_selection_church", "realm_ui_Building_reselect_church"};
    case T::Market: return SelectionPair{"realm_ui_Building_selection_market", "realm_ui_Building_reselect_market"};
    case T::Blacksmith:
    case T::Workshop: return REALM_UI_PAIR("workshop");
    case T::SheepFarm: return REALM_UI_PAIR("farm_sheep");
    case T::CattleFarm: return REALM_UI_PAIR("farm_cow");
    case T::Barracks:
    case T::ArcheryRange:
    case T::KnightsQuarters:
    case T::VikingOutpost:
    case T::VikingBarracks:
      return SelectionPair{"realm_ui_building_selection_military", "realm_ui_Building_reselect_military"};
    case T::Stables: return REALM_UI_PAIR("stables");
    case T::Harbour:
      if (season == SeasonType::Winter) return std::nullopt;
      return REALM_UI_PAIR("port");
    case T::NaturalFood: return REALM_UI_PAIR("deer");
    case T::NaturalSilver: return REALM_UI_PAIR("merchant");
    case T::HuntingBears: return REALM_UI_PAIR("bear");
    case T::HuntingBoars: return REALM_UI_PAIR("boar");
    case T::HuntingWolves: return REALM_UI_PAIR("wolf");
    default: break;
  }
  // Reached only by cell types without a sound of their own above; a tavern or a market keeps its
  // own.
  if (cell.IsTown()) return REALM_UI_PAIR("city");
  return std::nullopt;
}

#undef REALM_UI_PAIR

}  // namespace

// Plays up to two sounds: a general click for a new selection, and the cell's own sound at its
// position. The click is left out for an enemy tower joined to a castle.
void RealmSound::OnSelection(ClientGridCell* cell, bool reselected) {
  if (!cell) return;
  if (!reselected && !(cell->IsType(::GridCellType::EnemyTower) && cell->IsPathOrEnemyTowerConnectedToCastle()))
    SoundEngine::TriggerUISound(
        std::string_view(cell->HasStructure() ? "realm_ui_select_building" : "realm_ui_select_cell"));
  const std::optional<SelectionPair> sounds = SelectionSounds(*cell, mRealmState->Season);
  if (!sounds) return;
  const char* event = nullptr;
  // The count is raised after this call, so the first repeated click sees 0 and the 30th sees 29,
  // which plays the reselect sound. The other repeated clicks stay silent.
  if (mReselectionCount % kReselectPeriod == kReselectPeriod - 1)
    event = sounds->reselect;
  else if (!reselected)
    event = sounds->selection;
  if (event) SoundEngine::TriggerOneShotSound(std::string_view(event), cell->Position);
}

// ---- the scene's service -------------------------------------------------------------------

std::unique_ptr<IRealmSound> RealmSoundFactory::CreateSound(ClientRealm& realm) {
  // The driver's constructor dereferences the realm state, so this test has to come first. Callers
  // must be ready for a null result.
  if (!realm.RealmState()) {
    engine::log::warning("The realm sound needs the realm state; the realm stays silent");
    return nullptr;
  }
  // The listener and the camera height belong on the camera that shows the
  // realm; the controller's own object only stands in when there is none.
  engine::Camera* main = engine::Camera::main();
  engine::SceneObject& camera = main ? *main->scene_object() : *realm.scene_object();
  return std::make_unique<RealmSound>(camera, realm);
}

}  // namespace ZarizadirEzoder
