#pragma once
// One writing interface for the client's text output: the event log file,
// encrypting streams and memory buffers. Text is written as UTF-8, lines end
// with a line feed. A failed write throws std::ios_base::failure.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class ZidizadirStreamWriter {
 public:
  // Opens or creates the file, appending when append is true and replacing it
  // otherwise; a file that cannot be opened throws std::ios_base::failure.
  ZidizadirStreamWriter(const std::string& fileName, bool append);
  // Writes into an encrypting stream, owning it.
  explicit ZidizadirStreamWriter(std::unique_ptr<std::ostream> stream);
  // Writes into a stream the caller keeps (a memory buffer).
  explicit ZidizadirStreamWriter(std::ostream& stream);
  virtual ~ZidizadirStreamWriter();

  ZidizadirStreamWriter(const ZidizadirStreamWriter&) = delete;
  ZidizadirStreamWriter& operator=(const ZidizadirStreamWriter&) = delete;

  // The wrapped stream; none once closed.
  std::ostream* Stream() { return m_stream; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void Flush();
  void Close();
  virtual void Dispose();

 private:
  void Check();
  std::unique_ptr<std::ostream> m_owned;
  std::ostream* m_stream = nullptr;
};
