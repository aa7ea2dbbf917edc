/*
 * Sends HTTP GET queries to game servers over pooled TLS connections and hands the replies to
 * callbacks. WebRequest forwards to one process-wide ConnectionPool, which keeps a request object
 * per host and port; that object's own thread connects, writes queued queries and feeds what it
 * reads to HttpReplyParser. Connect, Disconnect, Stop and the end of a session raise a generation
 * number, and a session holding an older number stops without reporting. A closed object moves
 * from the pool's map to a retired list and is joined later by a calling thread. Locks nest in the
 * order delivery, pool, connection state, and user callbacks run with neither of the last two
 * held.
 */
#include "net/WebRequest.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <mutex>
#include <optional>
#include <system_error>

#include "base/ParsingHelpers.h"
#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "net/HttpReplyParser.h"

namespace ZarizadirEzoder {

namespace {

using Clock = std::chrono::steady_clock;
using engine::net::TlsStatus;

// Set once at the top of Run. ReapRetired reads it, so a callback that sends through the pool from
// an I/O thread does not start joining I/O threads.
thread_local bool t_onTransportThread = false;

// Changes ASCII letters only, so the result does not depend on the process locale.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A query or host that would break the request's lines (request splitting).
bool safe_request_text(std::string_view text) {
  // Refuses control characters, the space and DEL; bytes from 0x80 up pass. An empty text passes
  // too, so ConnectionPool::Send tests for emptiness separately.
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

// Leaves port untouched on failure, so a default the caller has put there survives.
bool parse_port(std::string_view text, int& port) {
  const std::optional<int> number = ParsingHelpers::TryParseNumber<int>(text, 1, 65535);
  if (number) port = *number;
  return number.has_value();
}

// Builds the map key, for example "host:443". The host is used as spelled, so two spellings that
// differ in case get two connections. Sixteen characters hold any 32-bit int, whose longest form
// has 11.
std::string pool_key(const std::string& host, int port) {
  char digits[16];
  auto res = std::to_chars(digits, digits + sizeof digits, port);
  return host + ":" + std::string(digits, res.ptr);
}

}  // namespace

namespace {

// One lock covers both deployment lists. All three objects are function-local statics, built on
// first use, so they can be called during the start-up of other translation units.
std::mutex& DeploymentAnchorsLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& DeploymentAnchors() {
  static std::vector<std::string> anchors;
  return anchors;
}

std::vector<std::string>& DeploymentHosts() {
  static std::vector<std::string> hosts;
  return hosts;
}

}  // namespace

// Replaces both lists under one lock, so TransportTrust never pairs new anchors with old hosts. A
// pool holds on to the TLS context it was built with; a change here reaches only trust sets put
// together afterwards.
void SetDeploymentTrustAnchors(std::vector<std::string> pemTexts, std::vector<std::string> hosts) {
  std::lock_guard lock(DeploymentAnchorsLock());
  DeploymentAnchors() = std::move(pemTexts);
  DeploymentHosts() = std::move(hosts);
}

namespace {

#ifndef HEXMARCH_TRUSTED_ANCHOR_DIGESTS
#define HEXMARCH_TRUSTED_ANCHOR_DIGESTS ""
#endif

std::mutex& PackagedDigestsLock() {
  static std::mutex lock;
  return lock;
}

// The build's list: comma-separated SHA-256 digests (hex).
std::vector<std::string>& PackagedDigests() {
  // Parsed once, on first use. Empty items are skipped, so "AB,,cd" gives "ab" and "cd"; blanks
  // around an item are kept and become part of it.
  static std::vector<std::string> digests = [] {
    std::vector<std::string> out;
    std::string_view list = HEXMARCH_TRUSTED_ANCHOR_DIGESTS;
    while (!list.empty()) {
      const size_t comma = list.find(',');
      std::string digest(list.substr(0, comma));
      for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!digest.empty()) out.push_back(std::move(digest));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return out;
  }();
  return digests;
}

}  // namespace

// Replaces the whole list. Entries are stored as given and later compared character by character,
// so they must be spelled exactly as anchor_digests() spells them.
void SetPackagedAnchorDigests(std::vector<std::string> digests) {
  std::lock_guard lock(PackagedDigestsLock());
  PackagedDigests() = std::move(digests);
}

// Collects the anchors in two steps: packaged files filtered by digest, then the deployment's
// anchors tied to their hosts. The packaged lock is released before the deployment lock is taken,
// so the two are never held together.
engine::net::TlsTrust TransportTrust(const std::filesystem::path& contentRoot) {
  engine::net::TlsTrust trust;
  if (!contentRoot.empty()) {
    // A file in the content folder is trusted only when the build lists
    // every certificate it holds: dropping a file there trusts nothing.
    engine::net::TlsTrust packaged;
    packaged.add_anchor_files(contentRoot / "settings" / "trust");
    std::lock_guard lock(PackagedDigestsLock());
    const std::vector<std::string>& listed = PackagedDigests();
    for (const std::string& pem : packaged.extra_anchors_pem) {
      engine::net::TlsTrust one;
      // Each text gets a trust set of its own so that the digests belong to that text alone. A
      // text with two certificates, one of them unlisted, is left out as a whole.
      one.extra_anchors_pem = {pem};
      const std::vector<std::string> digests = one.anchor_digests();
      // all_of is true for an empty range, so without the emptiness test a text that yields no
      // digest would count as fully listed.
      const bool all_listed = !digests.empty() && std::all_of(digests.begin(), digests.end(), [&](const auto& d) {
        return std::find(listed.begin(), listed.end(), d) != listed.end();
      });
      if (all_listed) {
        trust.extra_anchors_pem.push_back(pem);
      } else {
        // Remembers what was reported for the life of the process, since this function can run
        // many times. The key is the text's first digest; all texts without a digest share one key
        // and so give one warning between them.
        static std::mutex warnedLock;
        static std::vector<std::string> warned;
        std::lock_guard w(warnedLock);
        const std::string key = digests.empty() ? std::string("unreadable") : digests.front();
        if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
          warned.push_back(key);
          engine::log::warning("TLS trust: an anchor in {} that the build does not list is ignored (SHA-256 {})",
                               (contentRoot / "settings" / "trust").string(), key);
        }
      }
    }
  }
  std::lock_guard lock(DeploymentAnchorsLock());
  // The deployment's anchors vouch for its own servers only.
  if (!DeploymentAnchors().empty() && !DeploymentHosts().empty()) {
    // Needs both lists: anchors configured without hosts are left out and do not widen to every
    // server.
    trust.scoped_anchors_pem = DeploymentAnchors();
    trust.scoped_hosts = DeploymentHosts();
  }
  return trust;
}

// A cache of one entry: asking again with an equal trust returns the same context, while
// alternating between two trusts builds anew each time. The lock is held during the build, so
// threads asking at once for the same trust share one result.
std::shared_ptr<const engine::net::TlsContext> SharedTlsContext(const engine::net::TlsTrust& trust,
                                                               std::string* error) {
  struct Built {
    engine::net::TlsTrust trust;
    std::shared_ptr<const engine::net::TlsContext> context;
  };
  static std::mutex lock;
  static std::optional<Built> last;
  std::lock_guard guard(lock);
  // Compares field by field. A field added to TlsTrust must be added here as well, or a changed
  // trust would get the context built for the previous one.
  if (last && last->trust.use_system_store == trust.use_system_store &&
      last->trust.extra_anchors_pem == trust.extra_anchors_pem && last->trust.pinned_sha1 == trust.pinned_sha1 &&
      last->trust.scoped_anchors_pem == trust.scoped_anchors_pem && last->trust.scoped_hosts == trust.scoped_hosts)
    return last->context;
  std::shared_ptr<const engine::net::TlsContext> context = engine::net::TlsContext::create(trust, error);
  // A failed build is not stored, so the next call tries again and the last good entry stays in
  // place.
  if (context) last = Built{trust, context};
  return context;
}

namespace {

// The trust of a pool that was given none: the system store plus the
// anchors packaged with the content the application was started with
// (never a folder of the machine the client was built on). Logged once.
std::shared_ptr<const engine::net::TlsContext> default_tls() {
  const engine::net::TlsTrust trust = TransportTrust(engine::ApplicationInfo::config().content_root);
  // Logged when the set is first built (and again only if it changes).
  static std::mutex logLock;
  // The optional tells "nothing logged yet" from "logged with no anchors", so an empty set is
  // still reported the first time.
  static std::optional<std::vector<std::string>> logged;
  const std::vector<std::string> digests = trust.anchor_digests();
  {
    std::lock_guard lock(logLock);
    if (!logged || *logged != digests) {
      logged = digests;
      std::string list;
      for (const auto& digest : digests) list += (list.empty() ? "" : ", ") + digest;
      engine::log::info("Game-server TLS trust: the system store and {} packaged anchor(s){}{}", digests.size(),
                        digests.empty() ? "" : " (SHA-256 ", digests.empty() ? std::string() : list + ")");
    }
  }
  std::string error;
  auto context = SharedTlsContext(trust, &error);
  if (!context) engine::log::error("The game-server transport has no TLS trust: {}", error);
  return context;
}

}  // namespace

// ConnectionPool casts its entries to RemoteHTTPRequest without a check and relies on this being
// the type created here.
std::shared_ptr<HTTPRequest> HTTPRequest::Create(const TransportSettings& settings) {
  return std::make_shared<RemoteHTTPRequest>(settings);
}

// ---- RemoteHTTPRequest ----------------------------------------------------------

RemoteHTTPRequest::RemoteHTTPRequest(TransportSettings settings) : m_settings(std::move(settings)) {
  // Raises settings that are too small: 0 attempts becomes 1, a 100-byte buffer becomes 1024.
  // RunSession then has at least one attempt and a buffer that is never empty.
  if (m_settings.ConnectionAttempts < 1) m_settings.ConnectionAttempts = 1;
  if (m_settings.IncomingBufferSize < 1024) m_settings.IncomingBufferSize = 1024;
}

RemoteHTTPRequest::~RemoteHTTPRequest() {
  // Stop comes first, because the join would otherwise wait for a thread sleeping in poll without
  // a timeout. The descriptors are closed after the join, since the thread polls them until it
  // leaves Run.
  Stop();
  if (m_thread.joinable()) {
    if (std::this_thread::get_id() == m_threadId) m_thread.detach();  // never reached by the pool
    else m_thread.join();
  }
  if (m_wakeFd >= 0) ::close(m_wakeFd);
  if (m_cancelFd >= 0) ::close(m_cancelFd);
}

// Inserts both texts unescaped. ConnectionPool::Send refuses blanks and control characters
// beforehand, which keeps the request line and the Host line whole.
std::string RemoteHTTPRequest::CreateRequestFromQueryString(const std::string& query, const std::string& host) {
  std::string request;
  request.reserve(512);
  request += "GET ";
  request += query;
  request += " HTTP/1.1\r\n";
  request += "Host: ";
  request += host;
  request += "\r\n";
  request += "Accept: text/*, text/html, text/html;level=1, */*\r\n";
  request += "User-Agent:Tarvo/Vellmoros\r\n";
  request += "Connection: keep-alive\r\n";
  request += "\r\n";
  return request;
}

// Adds one to the eventfd counter, so several signals before the next Drain merge into a single
// wake-up. The signal carries no data; the woken thread must look at the shared state. A negative
// descriptor means Connect has not made it yet, and is skipped.
void RemoteHTTPRequest::Signal(int fd) {
  if (fd < 0) return;
  uint64_t one = 1;
  ssize_t rc = ::write(fd, &one, sizeof one);
  (void)rc;
}

// One read sets the counter back to zero however many signals were raised. The descriptor is
// non-blocking, so a read with nothing pending returns at once.
void RemoteHTTPRequest::Drain(int fd) {
  if (fd < 0) return;
  uint64_t value;
  ssize_t rc = ::read(fd, &value, sizeof value);
  (void)rc;
}

// Callbacks belong to the connection, not to a query. Deliver picks them at the moment of
// delivery, so a reply to an earlier query goes to the set installed last.
void RemoteHTTPRequest::SetCallbacks(IoCompletedDelegate onError, IoCompletedDelegate onReceive,
                                     IoCompletedDelegate onSend, ConnectionClosedDelegate onClose) {
  std::lock_guard lock(m_connectionStateLock);
  m_callbacks = Callbacks{std::move(onError), std::move(onReceive), std::move(onSend), std::move(onClose)};
}

// Stricter than the Connected state: the channel's opening query must also have been taken up for
// writing. Before that, RunSession refuses most other queries.
bool RemoteHTTPRequest::IsConnected() const {
  std::lock_guard lock(m_connectionStateLock);
  return m_connectionState == ConnectionState::Connected && m_connectMessageSent;
}

bool RemoteHTTPRequest::IsInState(ConnectionState state) const {
  std::lock_guard lock(m_connectionStateLock);
  return m_connectionState == state;
}

// Also true when no thread was ever started. Otherwise it turns true at the very end of Run, so a
// join after it waits only for the thread to return.
bool RemoteHTTPRequest::Finished() const {
  return !m_thread.joinable() || m_exited.load();
}

// Ends the object for good: Connect returns without effect once m_stop is set. Unlike Disconnect
// it calls no close callback and does not wait; raising the generation silences the running
// session.
void RemoteHTTPRequest::Stop() {
  {
    std::lock_guard lock(m_connectionStateLock);
    m_stop = true;
    ++m_generation;
  }
  Signal(m_cancelFd);
}

// The caller must hold m_connectionStateLock. Queries not yet written are dropped here, so
// EndSession's callers look for them beforehand when they need to report them.
void RemoteHTTPRequest::ResetLocked() {
  m_connectionState = ConnectionState::Disconnected;
  ++m_generation;
  m_connectMessageSent = false;
  m_storedQueries.clear();
  m_outgoing.clear();
}

// Returns quickly; the connection itself is made on the I/O thread. It does nothing while a
// connection exists or is being made, so two threads that both saw Disconnected start only one
// session.
void RemoteHTTPRequest::Connect(const std::string& host, int port) {
  {
    std::lock_guard lock(m_connectionStateLock);
    if (m_connectionState != ConnectionState::Disconnected || m_stop) return;
    // The descriptors and the thread are made on the first call and serve later sessions of the
    // same object.
    if (m_wakeFd < 0) m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_cancelFd < 0) m_cancelFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0 || m_cancelFd < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    m_host = host;
    m_port = port;
    m_connectionState = ConnectionState::Connecting;
    ++m_generation;
    if (!m_thread.joinable()) {
      try {
        m_thread = std::thread([this] { Run(); });
        // Run must take the state lock, still held here, before it finds any work, so the id is
        // stored before a callback can reach the comparison in Disconnect.
        m_threadId = m_thread.get_id();
      } catch (...) {
        // Without this reset the state would stay Connecting with no thread to act on it, and
        // later calls would return at once.
        m_connectionState = ConnectionState::Disconnected;
        throw;
      }
    }
  }
  Signal(m_wakeFd);
}

void RemoteHTTPRequest::SendQuery(const std::string& query) {
  {
    // Does not connect by itself. Before the connection stands, queries wait in m_storedQueries,
    // and RunSession moves them over once it does.
    std::lock_guard lock(m_connectionStateLock);
    if (m_connectionState == ConnectionState::Connected) m_outgoing.push_back(query);
    else m_storedQueries.push_back(query);
  }
  Signal(m_wakeFd);
}

// Resets the state first, then interrupts the thread, then waits for a running callback. When it
// returns to another thread, no callback of the old session is running or will start.
void RemoteHTTPRequest::Disconnect() {
  ConnectionClosedDelegate onClose;
  std::string host;
  int port = 0;
  {
    std::lock_guard lock(m_connectionStateLock);
    ResetLocked();
    onClose = m_callbacks.onClose;
    host = m_host;
    port = m_port;
  }
  Signal(m_cancelFd);
  // A callback that calls Disconnect already holds m_deliveryLock through Deliver or EndSession,
  // so waiting for it on the same thread would never end.
  if (std::this_thread::get_id() != m_threadId) {
    // Wait out a callback that is running now; later ones see the new generation.
    std::lock_guard wait(m_deliveryLock);
  }
  // Called with no lock of this object taken here still held, because the pool's handler takes the
  // pool lock and then calls Stop, which needs the state lock.
  if (onClose) onClose(host, port);
}

bool RemoteHTTPRequest::Current(uint64_t generation) const {
  std::lock_guard lock(m_connectionStateLock);
  return generation == m_generation && !m_stop;
}

void RemoteHTTPRequest::Deliver(uint64_t generation, Which which, const std::string& message,
                                std::shared_ptr<HTTPResponse> response) {
  // Held from the generation check to the end of the callback, which is what lets Disconnect wait
  // a callback out. The state lock is released before the call, so a handler may send or
  // disconnect.
  std::lock_guard delivery(m_deliveryLock);
  IoCompletedDelegate callback;
  {
    std::lock_guard lock(m_connectionStateLock);
    if (generation != m_generation || m_stop) return;
    callback = which == Which::Error ? m_callbacks.onError
               : which == Which::Receive ? m_callbacks.onReceive
                                         : m_callbacks.onSend;
  }
  if (callback) callback(message, std::move(response));
}

// Ends a session from its own thread. If Disconnect or Stop came first, the generation differs and
// nothing is reported. A null message ends it without an error callback; leave_pool false keeps
// the object in the pool for another Connect.
void RemoteHTTPRequest::EndSession(uint64_t generation, int code, const char* message, bool leave_pool) {
  std::lock_guard delivery(m_deliveryLock);
  Callbacks callbacks;
  std::string host;
  int port = 0;
  {
    std::lock_guard lock(m_connectionStateLock);
    if (generation != m_generation || m_stop) return;
    callbacks = m_callbacks;
    host = m_host;
    port = m_port;
    ResetLocked();
  }
  // The close callback runs before the error callback: the pool has then dropped this object, and
  // an error handler that sends again gets a fresh one. The callbacks were copied above, so the
  // error still arrives although the close handler has stopped the object.
  if (leave_pool && callbacks.onClose) callbacks.onClose(host, port);
  if (message && callbacks.onError) callbacks.onError(message, HTTPResponse::CreateResponse(code, message, 0));
}

// True means the deadline passed, false that the wait was cancelled or poll failed. The cancel
// signal is left unread; Run drains it.
bool RemoteHTTPRequest::WaitUntil(Clock::time_point deadline) {
  for (;;) {
    // Rounds up: with 0.4 ms left it waits 1 ms, where rounding down would give 0 and return
    // before the deadline. After an interrupted poll the rest is computed afresh.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return true;
    pollfd fd{m_cancelFd, POLLIN, 0};
    int n = ::poll(&fd, 1, static_cast<int>(left));
    if (n > 0) return false;
    if (n < 0 && errno != EINTR) return false;
  }
}

// Runs sessions one after another until Stop, and sleeps while there is nothing to connect.
void RemoteHTTPRequest::Run() {
  t_onTransportThread = true;
  for (;;) {
    // Clear stale signals first, so none raised after this point is lost.
    Drain(m_cancelFd);
    Drain(m_wakeFd);
    // Zero stands for "no session to run"; the real number is taken under the same lock as the
    // state, so the two belong together.
    uint64_t generation = 0;
    {
      std::lock_guard lock(m_connectionStateLock);
      if (m_stop) break;
      if (m_connectionState == ConnectionState::Connecting) generation = m_generation;
    }
    if (generation != 0) {
      RunSession(generation);
      continue;
    }
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_cancelFd, POLLIN, 0}};
    ::poll(fds, 2, -1);
  }
  m_exited = true;
}

void RemoteHTTPRequest::RunSession(uint64_t generation) {
  std::string host;
  int port = 0;
  {
    std::lock_guard lock(m_connectionStateLock);
    host = m_host;
    port = m_port;
  }

  // Connecting: every attempt gets the full attempt time; a refused or
  // failed attempt waits it out before the next one.
  engine::net::TlsStream stream(m_settings.Tls);
  for (;;) {
    // Taken before connect, so the time an attempt used counts. With a timeout of 5000 ms, an
    // attempt refused after 200 ms waits another 4800 ms.
    auto deadline = Clock::now() + std::chrono::milliseconds(m_settings.ConnectionTimeoutInMSec);
    TlsStatus status = stream.connect(host, port, m_settings.ConnectionTimeoutInMSec, m_cancelFd);
    if (status == TlsStatus::Cancelled || !Current(generation)) return;
    if (status == TlsStatus::Ok) break;
    // Not retried, unlike a refused connection or a timeout: the session ends at the first
    // rejected certificate or failed handshake.
    if (status == TlsStatus::CertificateRejected || status == TlsStatus::HandshakeFailed) {
      engine::log::warning("Connection to the game server failed: {}", stream.last_error());
      EndSession(generation, 500, kMessageSslAuthError, true);
      return;
    }
    if (status == TlsStatus::ResolveFailed) {
      // The attempt could not begin at all; the object stays in the pool.
      engine::log::warning("Connection to the game server failed: {}", stream.last_error());
      EndSession(generation, 500, kMessageDisconnected, false);
      return;
    }
    if (!WaitUntil(deadline) || !Current(generation)) return;
    {
      std::lock_guard lock(m_connectionStateLock);
      // With 3 attempts allowed and the count at 0, two failures raise it to 1 and 2; after the
      // third, 2 + 1 < 3 is false and the timeout is reported.
      if (m_attemptedConnections + 1 < m_settings.ConnectionAttempts) {
        ++m_attemptedConnections;
        continue;
      }
    }
    EndSession(generation, 500, kMessageTimeout, true);
    return;
  }

  {
    std::lock_guard lock(m_connectionStateLock);
    // Checked under the same lock that sets Connected, so a Disconnect just before cannot be
    // overwritten by this session.
    if (generation != m_generation || m_stop) return;
    m_connectionState = ConnectionState::Connected;
    // Held queries go out first, in the order they were given.
    while (!m_storedQueries.empty()) {
      // Taken from the back and put at the front, which keeps the order: stored a, b becomes b,
      // then a, b. From here on SendQuery appends to m_outgoing directly.
      m_outgoing.push_front(std::move(m_storedQueries.back()));
      m_storedQueries.pop_back();
    }
  }

  // One parser serves the whole connection, because a header or chunk may be spread over several
  // reads.
  HttpReplyParser parser;
  std::vector<uint8_t> buffer(m_settings.IncomingBufferSize);
  auto on_reply = [&](std::vector<uint8_t>&& body) {
    auto response = std::make_shared<HTTPResponse>();
    response->Bytes = std::move(body);
    response->BytesRead = static_cast<int32_t>(response->Bytes.size());
    response->Code = parser.code();
    response->Message = parser.reason();
    // Copied out first, because the response itself is given away in the same call.
    std::string message = response->Message;
    Deliver(generation, Which::Receive, message, std::move(response));
  };
  // Returns true when the session is over and the caller must leave the loop; false means the
  // reply goes on.
  auto ended = [&](HttpReplyParser::Result result) {
    if (result == HttpReplyParser::Result::Failed) {
      engine::log::warning("The game server's reply could not be read: {}", parser.error());
      EndSession(generation, 500, kMessageDisconnected, true);
      return true;
    }
    if (result == HttpReplyParser::Result::Ended) {
      // The response is over: the connection closes and leaves the pool. A
      // query that had not gone out yet is reported, not dropped.
      bool unsent = false;
      {
        std::lock_guard lock(m_connectionStateLock);
        unsent = !m_outgoing.empty() || !m_storedQueries.empty();
      }
      // The check above must come before this call, which clears both queues. With nothing unsent
      // the message is null, and only the close callback runs.
      EndSession(generation, 500, unsent ? kMessageDisconnected : nullptr, true);
      return true;
    }
    return false;
  };

  for (;;) {
    // Drained before the queue is taken: a query added after the swap raises a new signal and ends
    // the wait below. The other way round, its signal could be swallowed and the query would sit
    // until the server sent something.
    Drain(m_wakeFd);
    std::deque<std::string> batch;
    {
      std::lock_guard lock(m_connectionStateLock);
      if (generation != m_generation || m_stop) return;
      batch.swap(m_outgoing);
    }
    for (auto& query : batch) {
      bool refused = false;
      {
        std::lock_guard lock(m_connectionStateLock);
        // The opening query is recognised in any letter case, "getcrestsetup" only as written. For
        // a batch of other, opening, other, the first is refused and the remaining two are sent; a
        // refusal does not end the session.
        if (lower(query).find("order=msg+0%0a") != std::string::npos) m_connectMessageSent = true;
        else if (!m_connectMessageSent && query.find("getcrestsetup") == std::string::npos) refused = true;
      }
      if (refused) {
        // Until the channel's first packet has gone out on this connection the
        // server would read anything else against the wrong channel.
        Deliver(generation, Which::Error, kMessageDisconnected,
                HTTPResponse::CreateResponse(500, kMessageDisconnected, 0));
        continue;
      }
      std::string request = CreateRequestFromQueryString(query, host);
      auto written = stream.write(request.data(), request.size(), m_settings.WriteTimeoutInMSec, m_cancelFd);
      // Leaves without a report, because whoever cancelled has already reset the state and taken
      // over the notification.
      if (written.status == TlsStatus::Cancelled || !Current(generation)) return;
      if (written.status != TlsStatus::Ok) {
        engine::log::warning("Writing to the game server failed: {}", stream.last_error());
        EndSession(generation, 500, kMessageDisconnected, true);
        return;
      }
      // Tells only that the request was written; the reply comes later through onReceive.
      Deliver(generation, Which::Send, "OK", HTTPResponse::CreateResponse(200, "OK", 0));
    }

    // Waits without a time limit, so an idle connection stays open until data, a new query or a
    // cancel arrives.
    TlsStatus ready = stream.wait_readable(-1, m_cancelFd, m_wakeFd);
    if (!Current(generation)) return;
    if (ready != TlsStatus::Ok) continue;  // new queries to write
    auto got = stream.read(buffer.data(), buffer.size(), 0);
    if (got.status == TlsStatus::Timeout) continue;  // only part of a record so far
    if (got.status == TlsStatus::Ok) {
      if (ended(parser.feed(buffer.data(), got.bytes, on_reply))) return;
      continue;
    }
    if (got.status == TlsStatus::Closed) {
      // May call on_reply before it returns, when the close completes a plain body without a
      // length. That reply must be delivered before EndSession raises the generation, or Deliver
      // would drop it.
      auto result = parser.finish(on_reply, stream.close_notified());
      if (result == HttpReplyParser::Result::Failed) {
        // The server closed the connection in the middle of its response,
        // or cut a body of unknown length without a TLS close.
        engine::log::warning("The game server's reply could not be read: {}", parser.error());
        EndSession(generation, 500, kMessageDisconnected, true);
        return;
      }
      ended(result);
      return;
    }
    engine::log::warning("Reading from the game server failed: {}", stream.last_error());
    EndSession(generation, 500, kMessageDisconnected, true);
    return;
  }
}

// ---- ConnectionPool -----------------------------------------------------------------

ConnectionPool::ConnectionPool(TransportSettings settings) : m_settings(std::move(settings)) {
  // The context is fetched once here and copied with the settings into every request the pool
  // creates.
  if (!m_settings.Tls) m_settings.Tls = default_tls();
}

ConnectionPool::~ConnectionPool() {
  DisconnectAll();
  std::vector<std::shared_ptr<HTTPRequest>> retired;
  {
    std::lock_guard lock(ms_requestsLock);
    // Moved out so the joins happen without the pool lock; an I/O thread still inside OnClose
    // needs that lock to finish.
    retired.swap(m_retired);
  }
  retired.clear();  // joins the remaining I/O threads
}

void ConnectionPool::ReapRetired() {
  if (t_onTransportThread) return;  // joining happens on callers' threads only
  std::vector<std::shared_ptr<HTTPRequest>> finished;
  {
    std::lock_guard lock(ms_requestsLock);
    for (auto it = m_retired.begin(); it != m_retired.end();) {
      auto* remote = static_cast<RemoteHTTPRequest*>(it->get());
      // Takes only objects whose thread is done, so a caller's Send is not held up by one still
      // winding down; those stay for a later call.
      if (remote->Finished()) {
        finished.push_back(std::move(*it));
        it = m_retired.erase(it);
      } else {
        ++it;
      }
    }
  }
  finished.clear();
}

// Usually runs on the closing object's own I/O thread, so the object is moved to the retired list
// and not destroyed, which would make the thread join itself. The pointer comparison keeps a late
// close from removing a newer object under the same key.
void ConnectionPool::OnClose(const HTTPRequest* which, const std::string& key) {
  std::lock_guard lock(ms_requestsLock);
  auto it = ms_requests.find(key);
  if (it == ms_requests.end() || it->second.get() != which) return;
  static_cast<RemoteHTTPRequest*>(it->second.get())->Stop();
  m_retired.push_back(std::move(it->second));
  ms_requests.erase(it);
}

std::shared_ptr<HTTPRequest> ConnectionPool::GetExistingRequest(const std::string& host, int port) {
  std::lock_guard lock(ms_requestsLock);
  auto it = ms_requests.find(pool_key(host, port));
  return it == ms_requests.end() ? nullptr : it->second;
}

// Creates the entry if there is none, but starts no thread and opens no connection; that is
// Connect's work.
std::shared_ptr<HTTPRequest> ConnectionPool::GetRequest(const std::string& host, int port) {
  std::lock_guard lock(ms_requestsLock);
  auto& slot = ms_requests[pool_key(host, port)];
  if (!slot) slot = HTTPRequest::Create(m_settings);
  return slot;
}

size_t ConnectionPool::Count() {
  std::lock_guard lock(ms_requestsLock);
  return ms_requests.size();
}

void ConnectionPool::Send(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive,
                          IoCompletedDelegate onSend) {
  std::string host, query;
  int port = 0;
  if (!WebRequest::GetUrlParts(url, host, port, query)) {
    WebRequest::SendError(500, kMessageInvalidQuery, onError);
    return;
  }
  Send(host, port, query, std::move(onError), std::move(onReceive), std::move(onSend));
}

void ConnectionPool::Send(const std::string& host, int port, const std::string& path, IoCompletedDelegate onError,
                          IoCompletedDelegate onReceive, IoCompletedDelegate onSend) {
  // Each send also clears away finished connections, so the retired list shrinks without a thread
  // of its own.
  ReapRetired();
  if (host.empty() || !safe_request_text(host) || !safe_request_text(path) || path.empty()) {
    WebRequest::SendError(500, kMessageInvalidQuery, onError);
    return;
  }
  std::shared_ptr<HTTPRequest> request = GetRequest(host, port);
  const HTTPRequest* raw = request.get();
  // The raw pointer is used only for comparison in OnClose. A shared pointer here would make the
  // request own itself through its callback. onError is copied, not moved, since the failure path
  // below still needs it.
  request->SetCallbacks(onError, std::move(onReceive), std::move(onSend),
                        [this, raw, key = pool_key(host, port)](const std::string&, int) { OnClose(raw, key); });
  if (request->IsInState(HTTPRequest::ConnectionState::Disconnected)) {
    try {
      request->Connect(host, port);
    } catch (const std::exception& e) {
      engine::log::error("Cannot create a connection to the game server: {}", e.what());
      // Connect throws when a descriptor or the thread cannot be created. The query has not been
      // queued yet, so the error handler is its only outcome.
      WebRequest::SendError(404, kMessageUnableToConnect, onError);
      return;
    }
  }
  request->SendQuery(path);
}

bool ConnectionPool::IsConnected(const std::string& url) {
  std::string host, query;
  int port = 0;
  if (!WebRequest::GetUrlParts(url, host, port, query)) return false;
  // Looks the entry up without creating one, so asking about an unknown server leaves the pool
  // unchanged.
  auto request = GetExistingRequest(host, port);
  return request && request->IsConnected();
}

void ConnectionPool::Disconnect(const std::string& domainAndPort) {
  ReapRetired();
  std::string host = domainAndPort;
  int port = 443;
  size_t colon = domainAndPort.find(':');
  if (colon != std::string::npos) {
    host = domainAndPort.substr(0, colon);
    // A port that cannot be read makes the call do nothing.
    if (!parse_port(std::string_view(domainAndPort).substr(colon + 1), port)) return;
  }
  // Maps 80 to 443 as GetUrlParts does, so "host", "host:80" and "host:443" all find the same
  // entry.
  if (port == 80) port = 443;
  // Creates an entry if none exists; Disconnect then runs the close callback, which retires it
  // again at once.
  std::shared_ptr<HTTPRequest> request = GetRequest(host, port);
  const HTTPRequest* raw = request.get();
  request->SetCallbacks({}, {}, {},
                        [this, raw, key = pool_key(host, port)](const std::string&, int) { OnClose(raw, key); });
  request->Disconnect();
}

void ConnectionPool::DisconnectAll() {
  std::map<std::string, std::shared_ptr<HTTPRequest>> requests;
  {
    std::lock_guard lock(ms_requestsLock);
    // Empties the map in one step, so a send made meanwhile starts with a new object that this
    // call does not touch.
    requests.swap(ms_requests);
  }
  // Outside the pool lock: Disconnect waits for running callbacks, which may
  // themselves reach the pool.
  for (auto& [key, request] : requests) {
    if (!request->CanDisconnect()) continue;
    // The close callback is cleared too: these objects have already left the map and are put on
    // the retired list below.
    request->SetCallbacks({}, {}, {}, {});
    request->Disconnect();
    static_cast<RemoteHTTPRequest*>(request.get())->Stop();
  }
  {
    std::lock_guard lock(ms_requestsLock);
    for (auto& [key, request] : requests) m_retired.push_back(std::move(request));
  }
  ReapRetired();
}

// ---- WebRequest -------------------------------------------------------------------------

namespace {
std::mutex g_poolLock;
std::unique_ptr<ConnectionPool>& pool_slot() {
  static std::unique_ptr<ConnectionPool> pool;
  return pool;
}
}  // namespace

// Builds the pool with default settings on first use. The reference is good until Configure
// replaces the pool, so fetch it anew for each call and do not keep it.
ConnectionPool& WebRequest::Pool() {
  std::lock_guard lock(g_poolLock);
  auto& pool = pool_slot();
  if (!pool) pool = std::make_unique<ConnectionPool>();
  return *pool;
}

void WebRequest::Configure(TransportSettings settings) {
  std::unique_ptr<ConnectionPool> old;
  {
    std::lock_guard lock(g_poolLock);
    old = std::move(pool_slot());
    pool_slot() = std::make_unique<ConnectionPool>(std::move(settings));
  }
  // Destroyed after the lock is released: the old pool's destructor joins threads whose callbacks
  // may call Pool() and need that lock.
  old.reset();
}

// Clears the outputs first. On failure the host stays empty and the port 0, but the query may
// already be filled in, so use the outputs only when it returns true.
bool WebRequest::GetUrlParts(const std::string& url, std::string& host, int& port, std::string& query) {
  host.clear();
  port = 0;
  query.clear();
  if (url.empty()) return false;
  std::string text = url;
  // The replacement is 8 characters long, so the search resumes just behind it. Every occurrence
  // in the text is replaced, not only one at the start.
  for (size_t at = text.find("wss://"); at != std::string::npos; at = text.find("wss://", at + 8))
    text.replace(at, 6, "https://");
  std::string_view rest(text);
  if (rest.substr(0, 7) == "http://") rest.remove_prefix(7);
  else if (rest.substr(0, 8) == "https://") rest.remove_prefix(8);
  else return false;
  size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  query = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  size_t colon = authority.find(':');
  if (colon == std::string_view::npos) {
    if (authority.empty()) return false;
    host = std::string(authority);
    port = 443;
    return true;
  }
  // A second colon is refused, which also rules out IPv6 literals.
  if (authority.find(':', colon + 1) != std::string_view::npos) return false;
  int parsed = 0;
  if (colon == 0 || !parse_port(authority.substr(colon + 1), parsed)) return false;
  host = std::string(authority.substr(0, colon));
  // An authority of host:80 gives 443 and host:8080 keeps 8080; without a port it is 443 for
  // either scheme.
  port = parsed == 80 ? 443 : parsed;
  return true;
}

// Runs the handler at once on the calling thread, before the failed Send returns, unlike errors
// that come from a session.
void WebRequest::SendError(int code, const std::string& message, const IoCompletedDelegate& errorHandler) {
  if (errorHandler) errorHandler(message, HTTPResponse::CreateResponse(code, message, 0));
}

void WebRequest::Send(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive,
                      IoCompletedDelegate onSend) {
  Pool().Send(url, std::move(onError), std::move(onReceive), std::move(onSend));
}

void WebRequest::Send(const std::string& host, int port, const std::string& path, IoCompletedDelegate onError,
                      IoCompletedDelegate onReceive, IoCompletedDelegate onSend) {
  Pool().Send(host, port, path, std::move(onError), std::move(onReceive), std::move(onSend));
}

bool WebRequest::IsConnected(const std::string& url) { return Pool().IsConnected(url); }

std::shared_ptr<HTTPRequest> WebRequest::GetExistingRequest(const std::string& host, int port) {
  return Pool().GetExistingRequest(host, port);
}

std::shared_ptr<HTTPRequest> WebRequest::GetRequest(const std::string& host, int port) {
  return Pool().GetRequest(host, port);
}

void WebRequest::Disconnect(const std::string& domainAndPort) { Pool().Disconnect(domainAndPort); }

void WebRequest::DisconnectAll() { Pool().DisconnectAll(); }

}  // namespace ZarizadirEzoder
