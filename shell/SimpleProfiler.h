#pragma once
// A hierarchical, averaging section profiler. Sections nest by begin/end
// pairs under a root "<Root>"; every FrameCountForAverage frames the tree is
// averaged per frame and sections without calls in that window disappear.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SimpleProfiler {
 public:
  class Section {
   public:
    explicit Section(std::string name) : Name(std::move(name)) {}

    const std::string Name;
    int64_t StartTicks = 0;   // frame stopwatch ticks at the last begin
    int CallCount = 0;        // begins since the last averaging
    float TotalTime = 0;      // seconds since the last averaging
    std::vector<std::unique_ptr<Section>> Children;  // in first-use order
    float AverageTotalTime = 0;  // seconds per frame
    float AverageSelfTime = 0;   // seconds per frame
    int AverageCallCount = 0;    // per frame
  };

  class SectionStatistics {
   public:
    std::string Name;
    float TotalTime = 0;
    int CallCount = 0;
  };

  static constexpr int64_t TicksPerSecond = 10'000'000;

  static inline int FrameCountForAverage = 10;
  static inline int FrameTimeMilliseconds = 0;

  static void BeginFrame();
  // Throws std::logic_error when it must average and no section is open.
  static void EndFrame();
  static void BeginSection(std::string_view sectionName);
  // Throws std::logic_error when no section is open.
  static void EndSection();
  static void Clear();

  // The first section of that name below the open sections, searched from
  // the innermost open one outwards; the innermost open section when none
  // matches; null when no section is open. Valid until the tree changes.
  static Section* GetSection(std::string_view name);
  // The averaged tree below the named section, one line per section.
  static std::string GetHierarchyStatistics(std::string_view name, int level);
  // Averaged times and calls summed by section name, largest time first.
  // Throws std::logic_error when no section is open.
  static std::string GetSectionStatistics();

 private:
  static int64_t ElapsedTicks();
};
