#pragma once
// One slot of a service registry: the implementation a higher layer
// installed, or else a fallback. A fallback that merely stands in for a
// missing implementation names what is missing in the log the first time the
// slot is used, once; a fallback that is a working implementation of its own
// (the transport over the connection pool, the system clock) says nothing.
// Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace ZarizadirEzoder {

template <class Interface>
class ServiceSlot {
 public:
  // The fallback stands in for a missing implementation; missingLine is
  // logged at the first use while nothing is installed.
  ServiceSlot(std::unique_ptr<Interface> fallback, std::string missingLine)
      : m_fallback(std::move(fallback)), m_missingLine(std::move(missingLine)) {}
  // The fallback is a working implementation: nothing is logged.
  explicit ServiceSlot(std::unique_ptr<Interface> fallback) : m_fallback(std::move(fallback)) {}

  ServiceSlot(ServiceSlot&&) noexcept = default;
  ServiceSlot& operator=(ServiceSlot&&) noexcept = default;

  // The installed implementation, or the fallback.
  Interface& Get() const {
    if (m_installed) return *m_installed;
    if (!m_reported && !m_missingLine.empty()) {
      m_reported = true;
      engine::log::warning("{}", m_missingLine);
    }
    return *m_fallback;
  }
  Interface* operator->() const { return &Get(); }
  Interface& operator*() const { return Get(); }

  // The slot owns the implementation from now on.
  void Install(std::unique_ptr<Interface> implementation) {
    m_owned = std::move(implementation);
    m_installed = m_owned.get();
  }
  // An implementation the caller keeps alive while it is installed (test
  // doubles); the registry's reset lets go of it.
  void Use(Interface& implementation) {
    m_owned.reset();
    m_installed = &implementation;
  }
  bool IsInstalled() const { return m_installed != nullptr; }

 private:
  std::unique_ptr<Interface> m_owned;
  Interface* m_installed = nullptr;
  std::unique_ptr<Interface> m_fallback;
  std::string m_missingLine;
  mutable bool m_reported = false;
};

}  // namespace ZarizadirEzoder
