/*
 * Writes text to a stream that is either owned or only borrowed: m_stream is the write target in
 * both cases, and m_owned is set only when the writer must also destroy it. The write methods and
 * Flush act first and then call Check, which turns a closed writer or a failed stream into an
 * exception.
 */
#include "base/ZidizadirStreamWriter.h"

#include <fstream>

ZidizadirStreamWriter::ZidizadirStreamWriter(const std::string& fileName, bool append) {
  auto mode = std::ios::binary | std::ios::out | (append ? std::ios::app : std::ios::trunc);
  auto file = std::make_unique<std::ofstream>(fileName, mode);
  if (!file->is_open()) throw std::ios_base::failure("cannot open '" + fileName + "' for writing");
  m_owned = std::move(file);
  m_stream = m_owned.get();
}

// Relies on m_owned being declared before m_stream, so that get() sees the moved-in stream.
ZidizadirStreamWriter::ZidizadirStreamWriter(std::unique_ptr<std::ostream> stream)
    : m_owned(std::move(stream)), m_stream(m_owned.get()) {}

ZidizadirStreamWriter::ZidizadirStreamWriter(std::ostream& stream) : m_stream(&stream) {}

// A borrowed stream must still exist here, as it is flushed too. Check is not called, since a
// destructor must not throw.
ZidizadirStreamWriter::~ZidizadirStreamWriter() {
  if (m_stream) m_stream->flush();
}

void ZidizadirStreamWriter::Check() {
  if (!m_stream) throw std::ios_base::failure("the writer is closed");
  if (!*m_stream) throw std::ios_base::failure("write failed");
}

void ZidizadirStreamWriter::Write(std::string_view text) {
  if (m_stream) m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
  Check();
}

void ZidizadirStreamWriter::WriteLine(std::string_view text) {
  if (m_stream) {
    m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    m_stream->put('\n');
  }
  Check();
}

void ZidizadirStreamWriter::Flush() {
  if (m_stream) m_stream->flush();
  Check();
}

void ZidizadirStreamWriter::Close() {
  if (!m_stream) return;
  m_stream->flush();
  if (auto* file = dynamic_cast<std::ofstream*>(m_owned.get())) file->close();
  // A borrowed stream is only flushed and released. With m_stream null, a second Close returns at
  // once.
  m_owned.reset();
  m_stream = nullptr;
}

void ZidizadirStreamWriter::Dispose() { Close(); }
