#pragma once
// The queue through which transport threads hand replies and failures to a
// scene controller's main thread.
//
// Push is the only thing a transport thread does with the queue, and it holds
// the queue's lock only for the append. The main thread takes everything
// queued so far in one step (TakeAll) and handles it after the lock is
// released, so a handler may send, disconnect or switch scenes without any
// transport thread waiting on a lock the handler holds.
#include <deque>
#include <memory>
#include <mutex>

#include "net/HTTPResponse.h"

namespace ZarizadirEzoder {

class HTTPReplyQueue {
 public:
  HTTPReplyQueue() : m_state(std::make_shared<State>()) {}

  // Thread-safe. A missing response becomes status 404 "ERROR" without a body.
  void Push(std::shared_ptr<HTTPResponse> response) { Push(*m_state, std::move(response)); }

  // Callbacks for the transport. They share the queue's storage, so they stay
  // safe to call after the queue object itself is gone.
  IoCompletedDelegate ReceiveCallback() const {
    return [state = m_state](const std::string&, std::shared_ptr<HTTPResponse> response) {
      Push(*state, std::move(response));
    };
  }
  IoCompletedDelegate ErrorCallback() const { return ReceiveCallback(); }

  // Main thread: everything queued so far, oldest first.
  std::deque<std::shared_ptr<HTTPResponse>> TakeAll() {
    std::deque<std::shared_ptr<HTTPResponse>> out;
    std::lock_guard lock(m_state->lock);
    out.swap(m_state->queue);
    return out;
  }

  size_t Size() const {
    std::lock_guard lock(m_state->lock);
    return m_state->queue.size();
  }

 private:
  struct State {
    std::mutex lock;
    std::deque<std::shared_ptr<HTTPResponse>> queue;
  };

  static void Push(State& state, std::shared_ptr<HTTPResponse> response) {
    if (!response) response = HTTPResponse::CreateResponse(404, kMessageError, 0);
    std::lock_guard lock(state.lock);
    state.queue.push_back(std::move(response));
  }

  std::shared_ptr<State> m_state;
};

}  // namespace ZarizadirEzoder
