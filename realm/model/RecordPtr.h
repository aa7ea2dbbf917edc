#pragma once
// Owning pointer to a record whose class is defined above the realm model
// (the rules, the gated content, the crafting manager). The deleter is
// captured by MakeRecordPtr where the class is complete, so the model can own
// the record without seeing its definition.
#include <memory>

namespace VorudizovEdade {

template <class T>
using RecordPtr = std::unique_ptr<T, void (*)(T*)>;

template <class T>
RecordPtr<T> NullRecordPtr() {
  return RecordPtr<T>(nullptr, nullptr);
}

template <class T>
RecordPtr<T> MakeRecordPtr(std::unique_ptr<T> record) {
  return RecordPtr<T>(record.release(), [](T* p) { delete p; });
}

}  // namespace VorudizovEdade
