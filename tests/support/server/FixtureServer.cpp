#include "FixtureServer.h"

#include "TestCertificate.h"

#include <QUrl>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace zavnews::test {

namespace {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
using Clock = std::chrono::steady_clock;

// Builds the value a client sends in its Authorization header, e.g. user "u" and password "p" give
// "Basic dTpw".
std::string basicValue(const QByteArray& user, const QByteArray& password) {
    return "Basic " + (user + ':' + password).toBase64().toStdString();
}

// Copies by size, so embedded NUL bytes are kept.
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

// Names compare without case; with duplicate names the first recorded one wins. A missing header
// gives an empty array, the same as a header sent empty, which hasHeader tells apart.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

struct FixtureServer::Impl {
    std::unique_ptr<httplib::Server> server;
    // Only chooses the scheme baseUrl reports.
    bool https = false;
    std::thread thread;
    int port = 0;
    // Set by stop() before the loop ends; pause and the streaming providers poll it to cut long
    // responses short.
    std::atomic<bool> stopping{false};

    // Guards routes, log, auth and proxyAuth; mutable so const readers such as requests() can lock
    // it.
    mutable std::mutex mutex;
    mutable std::condition_variable requestArrived;
    std::map<std::string, Handler> routes;
    QList<RecordedRequest> log;
    std::optional<std::string> auth;
    std::optional<std::string> proxyAuth;

    // Sleeps in short slices; false when the server began to stop meanwhile.
    bool pause(int ms) const {
        // Sleeps in slices of at most 10 ms, so a stop is noticed within one slice; e.g. pause(25)
        // sleeps three times and may overrun its end by up to 5 ms.
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (stopping.load())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
        }
        return !stopping.load();
    }

    // Static so answer() handlers can build the same snapshot without touching the log.
    static RecordedRequest recorded(const httplib::Request& req) {
        RecordedRequest r;
        r.method = bytes(req.method);
        r.target = bytes(req.target);
        r.path = bytes(req.path);
        for (const auto& [key, value] : req.headers)
            r.headers.append({bytes(key), bytes(value)});
        return r;
    }

    // The snapshot is built outside the lock, and waiters are notified after it is released so
    // they can take the mutex at once.
    void record(const httplib::Request& req) {
        const RecordedRequest r = recorded(req);
        {
            std::lock_guard lock(mutex);
            log.append(r);
        }
        requestArrived.notify_all();
    }

    // Proxy leg: host and port come from the absolute target (80 when it has none), proxy-*
    // headers are dropped so proxy credentials never reach the origin, and Content-Length is
    // dropped because the forward is always a body-less GET, whatever the client's method.
    void forward(const httplib::Request& req, httplib::Response& res) {
        const QUrl target(QString::fromStdString(req.target));
        httplib::Client client(target.host().toStdString(), target.port(80));
        client.set_read_timeout(5, 0);
        // Passes the origin's body through exactly as sent, compressed or not.
        client.set_decompress(false);
        httplib::Headers headers;
        for (const auto& [key, value] : req.headers) {
            const QByteArray name = bytes(key).toLower();
            if (!name.startsWith("proxy-") && name != "content-length")
                headers.emplace(key, value);
        }
        const QByteArray pathAndQuery = target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        const auto answer = client.Get(pathAndQuery.isEmpty() ? "/" : pathAndQuery.toStdString(), headers);
        // No answer at all, such as a refused or timed-out connection, becomes 502.
        if (!answer) {
            res.status = 502;
            return;
        }
        res.status = answer->status;
        // Only status, body and Content-Type come back from the origin; other origin headers are
        // dropped and Via marks the answer as relayed.
        res.set_content(answer->body, answer->get_header_value("Content-Type"));
        res.set_header("Via", "fixture-proxy");
    }

    // Logs every request first, including ones refused below, so tests can count rejected
    // attempts. The settings and handler are copied under the lock and used after it is released,
    // so a slow handler never holds the mutex. Returning Handled every time means httplib's own
    // routing never runs.
    httplib::Server::HandlerResponse dispatch(const httplib::Request& req, httplib::Response& res) {
        record(req);
        Handler handler;
        std::optional<std::string> expectedAuth;
        std::optional<std::string> expectedProxyAuth;
        {
            std::lock_guard lock(mutex);
            expectedAuth = auth;
            expectedProxyAuth = proxyAuth;
            if (const auto it = routes.find(req.path); it != routes.end())
                handler = it->second;
        }
        if (req.target.rfind("http://", 0) == 0) {
            if (!expectedProxyAuth) {
                res.status = 400;
            } else if (req.get_header_value("Proxy-Authorization") != *expectedProxyAuth) {
                res.status = 407;
                res.set_header("Proxy-Authenticate", "Basic realm=\"fixture-proxy\"");
            } else {
                forward(req, res);
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        // Server auth applies only after requireBasicAuth, and then to every path, including paths
        // with no route.
        if (expectedAuth && req.get_header_value("Authorization") != *expectedAuth) {
            res.status = 401;
            res.set_header("WWW-Authenticate", "Basic realm=\"fixture\"");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The route key is the path without the query string, matched exactly; unknown paths get
        // 404.
        if (handler)
            handler(req, res);
        else
            res.status = 404;
        return httplib::Server::HandlerResponse::Handled;
    }

    // Registering the same path again replaces its handler.
    void addRoute(const QString& path, Handler handler) {
        std::lock_guard lock(mutex);
        routes[path.toStdString()] = std::move(handler);
    }
};

FixtureServer::FixtureServer() : d(std::make_unique<Impl>()) { d->server = std::make_unique<httplib::Server>(); }

// The certificate and key are loaded here; if loading fails, is_valid() is false and start()
// refuses.
FixtureServer::FixtureServer(const TestCertificate& cert) : d(std::make_unique<Impl>()) {
    d->server = std::make_unique<httplib::SSLServer>(cert.certFile().toLocal8Bit().constData(),
                                                     cert.keyFile().toLocal8Bit().constData());
    d->https = true;
}

// stop() returns at once for a server that never started.
FixtureServer::~FixtureServer() { stop(); }

bool FixtureServer::start() {
    // A second start() or an invalid server, such as one with an unusable certificate, fails
    // before anything is bound.
    if (d->thread.joinable() || !d->server->is_valid())
        return false;
    // Idle kept-alive connections are closed after one second.
    d->server->set_keep_alive_timeout(1);
    // The raw Impl pointer stays valid for the whole thread, since the destructor's stop() joins
    // the thread before Impl is freed.
    d->server->set_pre_routing_handler(
        [impl = d.get()](const httplib::Request& req, httplib::Response& res) { return impl->dispatch(req, res); });
    // Lets the system pick a free port; a result of zero or less means binding failed.
    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return false;
    d->thread = std::thread([server = d->server.get()] { server->listen_after_bind(); });
    // stop() is a no-op until the accept loop runs; wait for it so stop() can never miss it.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // Polls every millisecond for up to 10 seconds. On a false return the thread is still
    // joinable, and stop() still handles it.
    while (!d->server->is_running() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->server->is_running();
}

// Sets stopping first so pausing and streaming handlers give up. server->stop() is repeated until
// is_running() turns false, since a stop issued before the loop listens has no effect, and only
// then is the thread joined.
void FixtureServer::stop() {
    d->stopping = true;
    if (!d->thread.joinable())
        return;
    while (d->thread.joinable()) {
        d->server->stop();
        if (!d->server->is_running()) {
            d->thread.join();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int FixtureServer::port() const { return d->port; }

QString FixtureServer::baseUrl() const {
    return (d->https ? u"https://127.0.0.1:%1"_s : u"http://127.0.0.1:%1"_s).arg(d->port);
}

// The path is appended as is, so it needs its leading slash.
QString FixtureServer::url(const QString& path) const { return baseUrl() + path; }

void FixtureServer::requireBasicAuth(const QByteArray& user, const QByteArray& password) {
    std::lock_guard lock(d->mutex);
    // Takes effect for requests from now on and stays on for the server's life.
    d->auth = basicValue(user, password);
}

void FixtureServer::actAsProxy(const QByteArray& user, const QByteArray& password) {
    std::lock_guard lock(d->mutex);
    // Also turns proxy handling on; without it proxy requests get 400.
    d->proxyAuth = basicValue(user, password);
}

void FixtureServer::serve(const QString& path, const QByteArray& body, int status, const QByteArray& contentType) {
    // Body, status and type are copied into the handler, so later changes to the arguments do not
    // affect it.
    d->addRoute(path, [body = body.toStdString(), status, type = contentType.toStdString()](const httplib::Request&,
                                                                                            httplib::Response& res) {
        res.status = status;
        res.set_content(body, type);
    });
}

void FixtureServer::redirect(const QString& path, const QString& location, int status) {
    d->addRoute(path, [location = location.toStdString(), status](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(location, status);
    });
}

void FixtureServer::answer(const QString& path, std::function<FixtureAnswer(const RecordedRequest&)> handler) {
    d->addRoute(path, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        // The handler gets its own snapshot, built from the same request that dispatch has already
        // logged.
        const FixtureAnswer a = handler(Impl::recorded(req));
        res.status = a.status;
        for (const auto& [name, value] : a.headers)
            res.set_header(name.toStdString(), value.toStdString());
        // A 304 with an empty body gets no content at all, so no body or Content-Type goes out;
        // every other status gets set_content, even with an empty body.
        if (!a.body.isEmpty() || a.status != 304)
            res.set_content(a.body.toStdString(), a.contentType.toStdString());
    });
}

void FixtureServer::stall(const QString& path, int delayMs, const QByteArray& body) {
    d->addRoute(path,
                [impl = d.get(), delayMs, body = body.toStdString()](const httplib::Request&, httplib::Response& res) {
                    // Holds this server thread for delayMs; if stop() comes first, the answer is
                    // 503 instead of the body.
                    if (impl->pause(delayMs))
                        res.set_content(body, "application/octet-stream");
                    else
                        res.status = 503;
                });
}

// Sends bytesPerTick bytes per chunk with tickMs between chunks, the first at once; e.g. 10 bytes
// at 4 per tick send 4, 4 and 2 with two pauses. A pause cut short by stopping returns false,
// which aborts the connection.
void FixtureServer::trickle(const QString& path, const QByteArray& body, int bytesPerTick, int tickMs) {
    d->addRoute(path, [impl = d.get(), body = body.toStdString(), per = static_cast<size_t>(bytesPerTick),
                       tickMs](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [impl, body, per, tickMs](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= body.size()) {
                                                 sink.done();
                                                 return true;
                                             }
                                             if (offset > 0 && !impl->pause(tickMs))
                                                 return false;
                                             const size_t n = std::min(per, body.size() - offset);
                                             return sink.write(body.data() + offset, n);
                                         });
    });
}

// Gives the byte expected at any position, so tests can check what arrived: position 0 is 'a', 25
// is 'z' and 26 is 'a' again.
char FixtureServer::generatedByte(qint64 position) { return static_cast<char>('a' + position % 26); }

namespace {

// Fills at most 64 KiB from offset per call; httplib calls the provider again for the rest, so any
// size streams without a full buffer.
bool writeGenerated(httplib::DataSink& sink, size_t offset, size_t length) {
    char buffer[64 * 1024];
    const size_t n = std::min(length, sizeof(buffer));
    for (size_t i = 0; i < n; ++i)
        buffer[i] = FixtureServer::generatedByte(static_cast<qint64>(offset + i));
    return sink.write(buffer, n);
}

} // namespace

// With declareLength the response carries Content-Length: size; otherwise it is sent chunked
// without a length. Either way the stream is abandoned once stopping is set.
void FixtureServer::serveGenerated(const QString& path, qint64 size, bool declareLength) {
    d->addRoute(path, [impl = d.get(), size = static_cast<size_t>(size), declareLength](const httplib::Request&,
                                                                                        httplib::Response& res) {
        if (declareLength) {
            res.set_content_provider(size, "application/octet-stream",
                                     [impl](size_t offset, size_t length, httplib::DataSink& sink) {
                                         return !impl->stopping.load() && writeGenerated(sink, offset, length);
                                     });
            return;
        }
        res.set_chunked_content_provider(
            "application/octet-stream", [impl, size](size_t offset, httplib::DataSink& sink) {
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                return !impl->stopping.load() && writeGenerated(sink, offset, size - offset);
            });
    });
}

// Declares declaredSize in Content-Length but sends only the first sentSize generated bytes; e.g.
// 1000 declared and 600 sent leaves the client 400 bytes short when the connection drops.
void FixtureServer::serveTruncated(const QString& path, qint64 declaredSize, qint64 sentSize) {
    d->addRoute(path, [declared = static_cast<size_t>(declaredSize),
                       sent = static_cast<size_t>(sentSize)](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(declared, "application/octet-stream",
                                 [sent](size_t offset, size_t length, httplib::DataSink& sink) {
                                     if (offset >= sent)
                                         return false; // drop the connection mid-body
                                     return writeGenerated(sink, offset, std::min(length, sent - offset));
                                 });
    });
}

// Returns a copy, so the caller can read it while requests keep arriving.
QList<RecordedRequest> FixtureServer::requests() const {
    std::lock_guard lock(d->mutex);
    return d->log;
}

// Compares the exact path without the query string.
int FixtureServer::requestCount(const QString& path) const {
    const QByteArray wanted = path.toUtf8();
    std::lock_guard lock(d->mutex);
    int count = 0;
    for (const RecordedRequest& r : d->log) {
        if (r.path == wanted)
            ++count;
    }
    return count;
}

// Wakes no waiters; counts given to waitForRequests afterwards refer only to requests logged after
// the clear.
void FixtureServer::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->log.clear();
}

// Counts every logged request on any path since the last clear; true at once when the log already
// holds count entries, false on timeout.
bool FixtureServer::waitForRequests(int count, int timeoutMs) const {
    std::unique_lock lock(d->mutex);
    return d->requestArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                      [&] { return d->log.size() >= count; });
}

} // namespace zavnews::test
