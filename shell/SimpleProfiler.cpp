/*
 * Times nested, named sections and turns their per-frame averages into text. BeginSection and
 * EndSection grow a call tree through a stack of open sections, timed against one stopwatch that
 * BeginFrame restarts and EndFrame stops. Once FrameCountForAverage frames have passed, EndFrame
 * turns the gathered times and counts into averages and zeroes them. The statistics texts read
 * only those averages, so they lag behind the running frame. All calls share one unlocked static
 * state and belong on one thread.
 */
#include "shell/SimpleProfiler.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/core/time.h"
#include "base/CompositeFormat.h"

namespace {

// The frame stopwatch: started by BeginFrame, stopped by EndFrame, read by
// the sections in between. Reads the time service's clock, so a manual clock
// drives it exactly in tests.
struct FrameStopwatch {
  bool running = false;
  double startSeconds = 0;
  int64_t stoppedTicks = 0;

  // 0 before the first BeginFrame and frozen after EndFrame, so sections gather time only in
  // between.
  int64_t Elapsed() const {
    if (!running) return stoppedTicks;
    double seconds = engine::Time::clock().steady_seconds() - startSeconds;
    return static_cast<int64_t>(std::llround(seconds * static_cast<double>(SimpleProfiler::TicksPerSecond)));
  }
  void Restart() {
    running = true;
    startSeconds = engine::Time::clock().steady_seconds();
  }
  void Stop() {
    // Must come before running is cleared, or Elapsed would just return the old stoppedTicks.
    stoppedTicks = Elapsed();
    running = false;
  }
};

struct ProfilerState {
  FrameStopwatch stopwatch;
  std::vector<SimpleProfiler::Section*> sections;  // the open sections, innermost last
  // Owns the trees that the raw pointers in sections point into.
  std::vector<std::unique_ptr<SimpleProfiler::Section>> roots;
  int frameCount = 0;
};

ProfilerState& state() {
  static ProfilerState s;
  return s;
}

SimpleProfiler::Section& Top() {
  auto& s = state();
  if (s.sections.empty()) throw std::logic_error("Stack empty.");
  return *s.sections.back();
}

// Total 6 with children totalling 4 over 2 frames gives an average total of 3 and self of 1. The
// call count is an integer division, so 29 calls in 30 frames average to 0.
void Average(SimpleProfiler::Section& section, int frames) {
  const float n = static_cast<float>(frames);
  section.AverageTotalTime = section.TotalTime / n;
  section.AverageCallCount = section.CallCount / frames;
  float self = section.TotalTime;
  section.CallCount = 0;
  section.TotalTime = 0;
  auto& children = section.Children;
  for (size_t i = 0; i < children.size();) {
    // Subtracted before the recursive call, which zeroes the child's TotalTime.
    self -= children[i]->TotalTime;
    if (children[i]->CallCount == 0) {
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Average(*children[i], frames);
    ++i;
  }
  // The root gathers no time while it is open, so its self time would come out negative without
  // the clamp.
  section.AverageSelfTime = std::max(0.0f, self) / n;
}

SimpleProfiler::Section* FindBelow(SimpleProfiler::Section& section, std::string_view name) {
  for (auto& child : section.Children) {
    if (child->Name == name) return child.get();
    if (auto* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// (time / reference x 100 + 0.5) truncated; 0 where the ratio is not finite.
int Percent(float time, float reference) {
  float p = time / reference * 100.0f + 0.5f;
  // Converting an out-of-range float to int is undefined, hence the bounds; a zero reference gives
  // infinity or NaN and ends here too.
  if (!std::isfinite(p) || p >= 2147483648.0f || p <= -2147483648.0f) return 0;
  return static_cast<int>(p);
}

float Milliseconds(float seconds) { return seconds * 1000.0f; }

const char* Plural(int count) { return count == 1 ? "" : "s"; }

void Print(std::string& out, const SimpleProfiler::Section& section, int level, std::optional<float> reference) {
  if (level <= 0) {
    for (const auto& child : section.Children) Print(out, *child, 1, std::nullopt);
    return;
  }
  // The first printed section becomes the 100% for its whole subtree: under a 10 ms section, a 4
  // ms child and a 4 ms grandchild both show 40%.
  if (!reference) reference = section.AverageTotalTime;
  out.append(static_cast<size_t>(level - 1) * 4, ' ');
  out += StringFormat("{0} : total {1}% ({2:F2} ms),", section.Name, Percent(section.AverageTotalTime, *reference),
                      Milliseconds(section.AverageTotalTime));
  if (!section.Children.empty())
    out += StringFormat(" self {0}% ({1:F2} ms), ", Percent(section.AverageSelfTime, *reference),
                        Milliseconds(section.AverageSelfTime));
  out += StringFormat("{0} call{1}\n", section.AverageCallCount, Plural(section.AverageCallCount));
  for (const auto& child : section.Children) Print(out, *child, level + 1, reference);
}

struct Totals {
  std::string name;
  float time = 0;
  int64_t calls = 0;
};

void Sum(const SimpleProfiler::Section& section, std::vector<Totals>& totals) {
  auto it = std::find_if(totals.begin(), totals.end(), [&](const Totals& t) { return t.name == section.Name; });
  if (it == totals.end()) {
    totals.push_back({section.Name, 0, 0});
    it = totals.end() - 1;
  }
  // Added before the recursion, which may grow the vector and invalidate the iterator. Times of 3
  // ms and 2 ms for one name under different parents become a single 5 ms entry.
  it->time += section.AverageTotalTime;
  it->calls += section.AverageCallCount;
  for (const auto& child : section.Children) Sum(*child, totals);
}

}  // namespace

int64_t SimpleProfiler::ElapsedTicks() { return state().stopwatch.Elapsed(); }

void SimpleProfiler::BeginFrame() { state().stopwatch.Restart(); }

void SimpleProfiler::EndFrame() {
  auto& s = state();
  s.stopwatch.Stop();
  FrameTimeMilliseconds = static_cast<int>(s.stopwatch.stoppedTicks / (TicksPerSecond / 1000));
  ++s.frameCount;
  if (s.frameCount >= FrameCountForAverage) {
    // Averages from the innermost open section down, which is the root when every begun section
    // has been ended. Top throws if no section is open.
    Average(Top(), s.frameCount);
    s.frameCount = 0;
  }
}

void SimpleProfiler::BeginSection(std::string_view sectionName) {
  auto& s = state();
  if (s.sections.empty()) {
    s.roots.push_back(std::make_unique<Section>("<Root>"));
    s.sections.push_back(s.roots.back().get());
  }
  Section& parent = *s.sections.back();
  Section* section = nullptr;
  for (auto& child : parent.Children)
    if (child->Name == sectionName) {
      section = child.get();
      break;
    }
  if (!section) {
    parent.Children.push_back(std::make_unique<Section>(std::string(sectionName)));
    section = parent.Children.back().get();
  }
  // Read after the lookup, so that finding or creating the node is not charged to this section.
  section->StartTicks = ElapsedTicks();
  ++section->CallCount;
  s.sections.push_back(section);
}

void SimpleProfiler::EndSection() {
  auto& s = state();
  Section& section = Top();
  s.sections.pop_back();
  section.TotalTime += static_cast<float>(ElapsedTicks() - section.StartTicks) / static_cast<float>(TicksPerSecond);
  // With the root closed nothing can reach the old tree any more.
  if (s.sections.empty()) s.roots.clear();
}

void SimpleProfiler::Clear() {
  auto& s = state();
  // Sections still open are forgotten, so their EndSection must not follow; the frame count and
  // stopwatch carry on.
  s.sections.clear();
  s.roots.clear();
}

SimpleProfiler::Section* SimpleProfiler::GetSection(std::string_view name) {
  auto& s = state();
  if (s.sections.empty()) return nullptr;
  for (auto it = s.sections.rbegin(); it != s.sections.rend(); ++it)
    if (auto* found = FindBelow(**it, name)) return found;
  // A name not found below any open section yields the innermost open one, not null.
  return s.sections.back();
}

std::string SimpleProfiler::GetHierarchyStatistics(std::string_view name, int level) {
  std::string out;
  if (auto* section = GetSection(name)) Print(out, *section, level, std::nullopt);
  return out;
}

std::string SimpleProfiler::GetSectionStatistics() {
  std::vector<Totals> totals;
  Sum(Top(), totals);
  std::stable_sort(totals.begin(), totals.end(), [](const Totals& a, const Totals& b) { return a.time > b.time; });
  // Never empty, since Sum enters at least the top section itself.
  const float largest = totals.front().time;
  std::string out;
  for (const auto& t : totals) {
    int calls = static_cast<int>(std::clamp<int64_t>(t.calls, INT32_MIN, INT32_MAX));
    out += StringFormat("{0} : {1}% ({2:F2} ms), {3} call{4}\n", t.name, Percent(t.time, largest),
                        Milliseconds(t.time), calls, Plural(calls));
  }
  return out;
}
