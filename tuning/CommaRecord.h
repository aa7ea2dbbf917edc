#pragma once
// The comma-separated one-line text form shared by every server-sent tuning
// and configuration record: a flat run of words joined by ",", read back word
// by word through a running index. The text carries no field names, so the
// reader and writer of a record must visit its fields in the same order.
//
// A record type describes its fields once, in text order, and gets its
// Serialize / Deserialize from CommaRecord:
//
//   struct PairSetup : CommaRecord<PairSetup> {
//     int32_t A = 0;
//     CommaArray<int32_t> Values;                 // nullable array
//     std::unique_ptr<OtherSetup> Nested;         // nullable nested record
//     template <class Self, class Io>
//     static void CommaFields(Self& self, Io& io) {
//       io(self.A);
//       io(self.Values);
//       io(self.Nested);
//     }
//   };
//
//   std::string line = PairSetup::Serialize(record);           // "v,5,2,1,2,x"
//   std::unique_ptr<PairSetup> r = PairSetup::Deserialize(line); // null for "x"
//
// CommaFields runs with Io = CommaWriter (Self const) and Io = CommaReader.
// Both offer operator() for every supported field kind:
//   int32_t, bool, any ENGINE_ENUM enumeration, CommaString (nullable string),
//   std::unique_ptr<R> for a nested record R (R has CommaFields),
//   CommaArray<E> and CommaArray2D<E> of any of those element kinds.
// A record that needs hand-written steps may also call the named primitives
// (WriteInt / ReadInt, ...) directly.
//
// Reading raises FormatError (shell/FormatError.h) saying what was expected
// and at which word; no partial record is returned. Counts are checked
// against the words that remain before they size anything.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "base/FormatError.h"
#include "base/Trim.h"

// A nullable string field: std::nullopt travels as "x".
using CommaString = std::optional<std::string>;

// A two-dimensional array stored row by row (the second index varies fastest).
template <class T>
struct Array2D {
  int32_t Rows = 0;
  int32_t Cols = 0;
  std::vector<T> Cells;

  Array2D() = default;
  Array2D(int32_t rows, int32_t cols)
      : Rows(rows), Cols(cols), Cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {}

  bool InRange(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < Rows && c < Cols; }
  T& operator()(int32_t r, int32_t c) { return Cells[static_cast<std::size_t>(r) * Cols + c]; }
  const T& operator()(int32_t r, int32_t c) const { return Cells[static_cast<std::size_t>(r) * Cols + c]; }
};

// Nullable arrays: std::nullopt travels as "-1".
template <class T>
using CommaArray = std::optional<std::vector<T>>;
template <class T>
using CommaArray2D = std::optional<Array2D<T>>;

class CommaWriter {
 public:
  // Primitives: each appends one word (a nested record appends all of its own).
  void WriteMarker(bool present) { Word(present ? "v" : "x"); }
  void WriteInt(int32_t value);
  void WriteBool(bool value) { Word(value ? "True" : "False"); }
  // Raises FormatError("Nesting too deep") for a string holding ";".
  void WriteString(const CommaString& value);
  template <engine::NamedEnum E>
  void WriteEnum(E value) {
    Word(engine::EnumNames<E>::to_string(value));
  }
  template <class R>
  void WriteRecord(const R* record) {
    WriteMarker(record != nullptr);
    if (record) R::CommaFields(*record, *this);
  }

  // Field visitors used by CommaFields.
  void operator()(int32_t v) { WriteInt(v); }
  void operator()(bool v) { WriteBool(v); }
  void operator()(const CommaString& v) { WriteString(v); }
  template <engine::NamedEnum E>
  void operator()(E v) {
    WriteEnum(v);
  }
  template <class R>
  void operator()(const std::unique_ptr<R>& r) {
    WriteRecord(r.get());
  }
  template <class T>
  void operator()(const CommaArray<T>& a) {
    if (!a) {
      WriteInt(-1);
      return;
    }
    WriteCount(a->size());
    for (const auto& e : *a) (*this)(static_cast<const T&>(e));
  }
  template <class T>
  void operator()(const CommaArray2D<T>& a) {
    if (!a) {
      WriteInt(-1);
      return;
    }
    WriteInt(a->Rows);
    WriteInt(a->Cols);
    for (const auto& e : a->Cells) (*this)(static_cast<const T&>(e));
  }

  // The line: the words joined by "," (no trailing comma).
  const std::string& Text() const { return text_; }

 private:
  void Word(std::string_view w);
  void WriteCount(std::size_t n);
  std::string text_;
  bool first_ = true;
};

class CommaReader {
 public:
  // Trims the whole line and splits it on every "," (empty words are kept).
  explicit CommaReader(std::string_view line);
  // Reads an already split word array (not copied: it must outlive the
  // reader) from the given running index.
  explicit CommaReader(const std::vector<std::string>& words, std::size_t index = 0);
  CommaReader(std::vector<std::string>&&, std::size_t = 0) = delete;
  CommaReader(const CommaReader&) = delete;
  CommaReader& operator=(const CommaReader&) = delete;

  // Running index: the next word to read.
  std::size_t Index() const { return index_; }
  std::size_t Remaining() const { return index_ < words_->size() ? words_->size() - index_ : 0; }
  const std::vector<std::string>& Words() const { return *words_; }

  // Primitives: each consumes one word.
  bool ReadMarker();  // false for exactly "x" (a missing record)
  int32_t ReadInt();
  bool ReadBool();
  CommaString ReadString();
  template <engine::NamedEnum E>
  E ReadEnum() {
    const std::string& w = Next("an enumeration value");
    engine::EnumParseOptions opts;
    opts.allow_undefined = true;
    auto v = engine::EnumNames<E>::parse(Trim(w), opts);
    if (!v) Fail(std::string("a ") + std::string(engine::EnumNames<E>::type_name()) + " name or number", w);
    return *v;
  }
  // A nested record at the running index; null for "x".
  template <class R>
  std::unique_ptr<R> ReadRecord() {
    if (!ReadMarker()) return nullptr;
    auto r = std::make_unique<R>();
    R::CommaFields(*r, *this);
    return r;
  }
  // An array count: -1 for any negative (missing) count; otherwise checked
  // so that count elements of at least one word each still fit in the text.
  int32_t ReadCount();

  // Field visitors used by CommaFields.
  void operator()(int32_t& v) { v = ReadInt(); }
  void operator()(bool& v) { v = ReadBool(); }
  void operator()(CommaString& v) { v = ReadString(); }
  template <engine::NamedEnum E>
  void operator()(E& v) {
    v = ReadEnum<E>();
  }
  template <class R>
  void operator()(std::unique_ptr<R>& r) {
    r = ReadRecord<R>();
  }
  template <class T>
  void operator()(CommaArray<T>& a) {
    int32_t n = ReadCount();
    if (n < 0) return;  // missing: the constructor's value stays
    std::vector<T> v(static_cast<std::size_t>(n));
    if constexpr (std::is_same_v<T, bool>) {
      for (std::size_t i = 0; i < v.size(); ++i) v[i] = ReadBool();
    } else {
      for (auto& e : v) (*this)(e);
    }
    a = std::move(v);
  }
  template <class T>
  void operator()(CommaArray2D<T>& a) {
    int32_t rows = ReadInt();
    if (rows < 0) return;  // missing: the constructor's value stays
    int32_t cols = ReadInt();
    CheckGrid(rows, cols);
    Array2D<T> g(rows, cols);
    if constexpr (std::is_same_v<T, bool>) {
      for (std::size_t i = 0; i < g.Cells.size(); ++i) g.Cells[i] = ReadBool();
    } else {
      for (auto& e : g.Cells) (*this)(e);
    }
    a = std::move(g);
  }

  [[noreturn]] void Fail(const std::string& expected, std::string_view found) const;

 private:
  const std::string& Next(const char* expected);
  void CheckGrid(int32_t rows, int32_t cols);

  std::vector<std::string> owned_;
  const std::vector<std::string>* words_;
  std::size_t index_ = 0;
};

// The static Serialize / Deserialize of a record type R with CommaFields.
template <class R>
struct CommaRecord {
  static std::string Serialize(const R* record) {
    CommaWriter w;
    w.WriteRecord(record);
    return w.Text();
  }
  static std::string Serialize(const R& record) { return Serialize(&record); }
  static std::string Serialize(const std::unique_ptr<R>& record) { return Serialize(record.get()); }
  // Null when the first word is "x"; FormatError on malformed text.
  static std::unique_ptr<R> Deserialize(std::string_view text) {
    CommaReader in(text);
    return in.ReadRecord<R>();
  }
  // Reads one record at the reader's running index, leaving it on the next word.
  static std::unique_ptr<R> Deserialize(CommaReader& in) { return in.ReadRecord<R>(); }
  // The same over a split word array and a running index passed by reference.
  static std::unique_ptr<R> Deserialize(const std::vector<std::string>& words, std::size_t& index) {
    CommaReader in(words, index);
    auto r = in.ReadRecord<R>();
    index = in.Index();
    return r;
  }
};

// The only string conversions of the comma records.
// EncodeString raises FormatError("Nesting too deep") for a string holding ";".
std::string EncodeString(const CommaString& value);
CommaString DecodeString(std::string_view word);
