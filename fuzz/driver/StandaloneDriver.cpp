// Runs a libFuzzer target without libFuzzer: every file of the corpus folder
// given on the command line, then a seeded batch of inputs made by mutating the
// corpus (byte flips, insertions, deletions, splices). Deterministic, so a
// failure reproduces; exits non-zero only through a crash or a sanitizer report.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Everything funnels into this function, which the linked fuzz target defines. The corpus is
// loaded into memory once, replayed unchanged, and then serves both as starting points and as
// splice material for the mutated inputs. One random generator drives the choice of seed and every
// edit, so adding, removing or reordering a single draw changes all inputs after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> read_corpus(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory order is unspecified, and seeds are picked by index; sorting keeps the same draw
  // pointing at the same file.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

void run(const std::string& input) {
  // Copy into an exact-size heap buffer so AddressSanitizer sees overreads.
  std::vector<uint8_t> buf(input.begin(), input.end());
  // An empty input arrives as a null pointer with size zero, so a target must check the size
  // before reading a byte.
  LLVMFuzzerTestOneInput(buf.empty() ? nullptr : buf.data(), buf.size());
}

std::string mutate(std::mt19937& rng, const std::vector<std::string>& corpus, std::string s) {
  static constexpr std::string_view kInteresting[] = {
      " ", ",", ";", "\n", "\"", "-", "0", "-1", "2147483647", "-2147483648", "99999999999999999999",
      "True", "False", "x", "v", "_", "|", "Z|", "\t", "\r\n", "\0", "\xff"};
  std::uniform_int_distribution<int> op_dist(0, 5);
  int ops = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < ops; ++i) {
    // The position may equal the size, which is valid for an insertion at the end; overwriting and
    // erasing skip that case.
    size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (op_dist(rng)) {
      case 0:
        if (!s.empty() && pos < s.size()) s[pos] = static_cast<char>(rng() & 0xff);
        break;
      case 1:
        // The length stays within the remaining bytes: with 10 bytes and position 7 the modulus is
        // 3, so one to three bytes go. The position check also keeps the modulus above zero.
        if (!s.empty() && pos < s.size()) s.erase(pos, 1 + rng() % std::min<size_t>(8, s.size() - pos));
        break;
      case 2: {
        auto tok = kInteresting[rng() % std::size(kInteresting)];
        s.insert(pos, tok.data(), tok.size());
        break;
      }
      case 3:
        s.insert(pos, 1, static_cast<char>(rng() & 0xff));
        break;
      case 4:
        if (!corpus.empty()) {
          const std::string& other = corpus[rng() % corpus.size()];
          if (!other.empty()) {
            size_t from = rng() % other.size();
            // substr stops at the end of the source, so a start at 8 of 10 bytes yields at most
            // two.
            s.insert(pos, other.substr(from, 1 + rng() % 32));
          }
        }
        break;
      default:
        if (!s.empty()) {
          size_t from = rng() % s.size();
          s.insert(pos, s.substr(from, 1 + rng() % 16));
        }
        break;
    }
  }
  // Applied after all edits, so splices cannot grow an input past this size; corpus files
  // themselves are replayed uncut.
  if (s.size() > 4096) s.resize(4096);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path corpus_dir;
  long runs = 10000;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.rfind("--runs=", 0) == 0)
      runs = std::strtol(argv[i] + 7, nullptr, 10);
    else
      corpus_dir = arg;
  }
  auto corpus = read_corpus(corpus_dir);
  for (const auto& input : corpus) run(input);
  run("");
  std::mt19937 rng(0x4d61726b);
  for (long i = 0; i < runs; ++i) {
    // Without a corpus each input starts empty and only the inserting edits can fill it.
    std::string seed = corpus.empty() ? std::string() : corpus[rng() % corpus.size()];
    run(mutate(rng, corpus, std::move(seed)));
  }
  std::printf("fuzz replay: %zu corpus inputs, %ld mutated inputs, no crash\n", corpus.size(), runs);
  return 0;
}
