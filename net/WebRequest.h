#pragma once
// The game-server transport: HTTP/1.1 over TLS with one persistent connection
// per host and port, kept in a pool.
//
// Callers hand the transport a URL and callbacks and get nothing back
// directly: every reply (one chunk of the server's chunked response) and every
// failure arrives later, on the connection's own I/O thread, as a call of a
// callback with an HTTPResponse. The only exceptions are the two failures that
// WebRequest::Send detects before anything is sent ("Invalid query", "Unable
// to connect to server"), reported on the caller's thread.
//
// Threads and locks: each connection has one I/O thread that owns its TLS
// stream (connect, write and read all happen there). Callbacks are invoked
// with no transport lock held. The only nesting is pool lock -> connection
// lock; a connection never takes the pool lock while holding its own lock.
// Disconnect waits until a callback already in progress on that connection
// has returned (unless it is called from that callback), so after
// DisconnectAll no callback of the detached owners runs.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/tls_stream.h"
#include "net/HTTPResponse.h"

namespace ZarizadirEzoder {

struct TransportSettings {
  // Connection attempts in all (the first and the retries) and the time each may take.
  int ConnectionAttempts = 6;
  int ConnectionTimeoutInMSec = 15000;
  // How long one request may take to write before the connection counts as lost.
  int WriteTimeoutInMSec = 15000;
  size_t IncomingBufferSize = 262144;
  // Trust for the servers' certificates. Null: TransportTrust of the
  // content root the application was configured with.
  std::shared_ptr<const engine::net::TlsContext> Tls;
};

// The system store plus the PEM anchors packaged in <contentRoot>/settings/trust
// whose certificates' SHA-256 digests the build lists (none for an empty
// root; a file the list does not name is ignored with a warning), and those
// the deployment added, scoped to the deployment's hosts.
engine::net::TlsTrust TransportTrust(const std::filesystem::path& contentRoot);
// Replaces the build's list of packaged anchor digests (lower-case hex
// SHA-256, set with HEXMARCH_TRUSTED_ANCHOR_DIGESTS at configure time); the
// tests list their own authority this way.
void SetPackagedAnchorDigests(std::vector<std::string> digests);

// The TLS context of a trust, built once and shared by every client made
// with the same trust (the game servers' pool, the account and terms
// services' clients): building one reads the whole system store, a
// noticeable stall of the frame that makes a client. Another trust (other
// anchors) gets a context of its own. Null, with *error set, when none can
// be built.
std::shared_ptr<const engine::net::TlsContext> SharedTlsContext(const engine::net::TlsTrust& trust,
                                                               std::string* error = nullptr);

// Extra trust anchors of the deployment (PEM texts), trusted only for the
// deployment's own hosts (host names or IP literals) by every server
// connection made after the call: the game servers' pool and the account
// services' client. Any other host is verified against the system store and
// the packaged anchors alone. Set once at start-up, before the first connection.
void SetDeploymentTrustAnchors(std::vector<std::string> pemTexts, std::vector<std::string> hosts);

class HTTPRequest {
 public:
  enum class ConnectionState { Disconnected = 0, Connecting = 1, Connected = 2, Error = 3 };

  virtual ~HTTPRequest() = default;

  virtual bool IsConnected() const = 0;
  virtual void Disconnect() = 0;
  virtual bool IsInState(ConnectionState state) const = 0;
  // Starts connecting unless already connecting or connected. Throws
  // std::system_error when the connection cannot be created at all.
  virtual void Connect(const std::string& host, int port) = 0;
  // Sends the query, or holds it until the connection is made.
  virtual void SendQuery(const std::string& query) = 0;
  virtual bool CanDisconnect() { return true; }

  // The callbacks; each may be empty. Safe from any thread.
  virtual void SetCallbacks(IoCompletedDelegate onError, IoCompletedDelegate onReceive, IoCompletedDelegate onSend,
                            ConnectionClosedDelegate onClose) = 0;

  static std::shared_ptr<HTTPRequest> Create(const TransportSettings& settings);
};

class RemoteHTTPRequest final : public HTTPRequest {
 public:
  explicit RemoteHTTPRequest(TransportSettings settings);
  ~RemoteHTTPRequest() override;

  bool IsConnected() const override;
  void Disconnect() override;
  bool IsInState(ConnectionState state) const override;
  void Connect(const std::string& host, int port) override;
  void SendQuery(const std::string& query) override;
  void SetCallbacks(IoCompletedDelegate onError, IoCompletedDelegate onReceive, IoCompletedDelegate onSend,
                    ConnectionClosedDelegate onClose) override;

  // Asks the I/O thread to end; it exits once its current work is abandoned.
  void Stop();
  // True when no I/O thread runs (never started, or exited).
  bool Finished() const;

  // The request bytes for one query.
  static std::string CreateRequestFromQueryString(const std::string& query, const std::string& host);

 private:
  struct Callbacks {
    IoCompletedDelegate onError, onReceive, onSend;
    ConnectionClosedDelegate onClose;
  };
  enum class Which { Error, Receive, Send };

  void Run();
  void RunSession(uint64_t generation);
  bool Current(uint64_t generation) const;
  // Calls one callback if the session is still current; waits out other deliveries.
  void Deliver(uint64_t generation, Which which, const std::string& message, std::shared_ptr<HTTPResponse> response);
  // Ends the session: closes, leaves the pool and, when message is set, reports it.
  void EndSession(uint64_t generation, int code, const char* message, bool leave_pool);
  void ResetLocked();
  void Signal(int fd);
  void Drain(int fd);
  bool WaitUntil(std::chrono::steady_clock::time_point deadline);

  TransportSettings m_settings;

  mutable std::mutex m_connectionStateLock;  // everything below up to the delivery lock
  ConnectionState m_connectionState = ConnectionState::Disconnected;
  uint64_t m_generation = 0;  // grows at every connect and every reset
  std::string m_host;
  int m_port = 0;
  std::deque<std::string> m_storedQueries;  // held while connecting
  std::deque<std::string> m_outgoing;       // to be written on the open connection
  int m_attemptedConnections = 0;           // retries made, for the object's life
  bool m_connectMessageSent = false;
  bool m_stop = false;
  Callbacks m_callbacks;

  std::mutex m_deliveryLock;  // held while a callback runs on the I/O thread
  int m_wakeFd = -1;          // new work
  int m_cancelFd = -1;        // the current session was given up, or the thread must stop
  std::thread m_thread;
  std::thread::id m_threadId;
  std::atomic<bool> m_exited{false};
};

// A pool of connections, one per "host:port". WebRequest uses the process-wide one.
class ConnectionPool {
 public:
  explicit ConnectionPool(TransportSettings settings = {});
  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  void Send(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive,
            IoCompletedDelegate onSend);
  void Send(const std::string& host, int port, const std::string& path, IoCompletedDelegate onError,
            IoCompletedDelegate onReceive, IoCompletedDelegate onSend);
  bool IsConnected(const std::string& url);
  std::shared_ptr<HTTPRequest> GetExistingRequest(const std::string& host, int port);
  std::shared_ptr<HTTPRequest> GetRequest(const std::string& host, int port);
  void Disconnect(const std::string& domainAndPort);
  void DisconnectAll();
  size_t Count();

  const TransportSettings& Settings() const { return m_settings; }

 private:
  // A connection closed: it leaves the pool if it is still the one under its key.
  void OnClose(const HTTPRequest* which, const std::string& key);
  void ReapRetired();

  TransportSettings m_settings;
  std::mutex ms_requestsLock;
  std::map<std::string, std::shared_ptr<HTTPRequest>> ms_requests;
  std::vector<std::shared_ptr<HTTPRequest>> m_retired;  // left the pool; threads ending
};

// The static entry points over the process-wide pool.
class WebRequest {
 public:
  static void Send(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive,
                   IoCompletedDelegate onSend);
  static void Send(const std::string& host, int port, const std::string& path, IoCompletedDelegate onError,
                   IoCompletedDelegate onReceive, IoCompletedDelegate onSend);
  // Splits "http(s)://host[:port][/path]" ("wss://" counts as "https://").
  // False (host empty, port 0) when the URL has no usable host; query is then
  // still set when the scheme was recognised. Port 80 becomes 443.
  static bool GetUrlParts(const std::string& url, std::string& host, int& port, std::string& query);
  static bool IsConnected(const std::string& url);
  static std::shared_ptr<HTTPRequest> GetExistingRequest(const std::string& host, int port);
  static std::shared_ptr<HTTPRequest> GetRequest(const std::string& host, int port);
  static void Disconnect(const std::string& domainAndPort);
  static void DisconnectAll();
  static void SendError(int code, const std::string& message, const IoCompletedDelegate& errorHandler);

  // Replaces the process-wide pool (its connections are closed first).
  static void Configure(TransportSettings settings);
  static ConnectionPool& Pool();
};

}  // namespace ZarizadirEzoder
