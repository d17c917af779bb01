/*
 * Runs a loopback HTTP server on a background thread and answers every request from one
 * pre-routing handler. handle lets answer decide the response, then logs the request with its
 * final status. answer rejects methods other than GET and HEAD, serves /feeds/ from feedsRoot
 * without credentials, and asks for Basic credentials on every route except story pages before
 * dispatching on the route kind. Files are resolved through ServiceRoot; the live config may be
 * passed through ConfigRewriter, and XML bodies get the published base address replaced with the
 * real port. start binds before the thread listens, and stop repeats server.stop until the accept
 * loop has ended, then joins.
 */
#include "SampleService.h"

#include "ConfigRewriter.h"
#include "RequestLog.h"
#include "RequestMapper.h"
#include "ServiceRoot.h"

#include <QCryptographicHash>
#include <QFile>

#include <httplib.h>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Copies by explicit size, so bytes after an embedded NUL are kept.
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Chooses by suffix only and case-sensitively, so "A.XML" falls through to
// application/octet-stream.
std::string contentTypeOf(const QString& file) {
    if (file.endsWith(u".xml"_s))
        return "text/xml; charset=utf-8";
    if (file.endsWith(u".gif"_s))
        return "image/gif";
    if (file.endsWith(u".jpg"_s) || file.endsWith(u".jpeg"_s))
        return "image/jpeg";
    if (file.endsWith(u".wav"_s))
        return "audio/wav";
    if (file.endsWith(u".html"_s))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

// Title and text are inserted without escaping, so callers pass only fixed text without markup.
std::string tinyPage(const QByteArray& title, const QByteArray& text) {
    const QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                            "</title></head>\n<body><p>" + text + "</p></body></html>\n";
    return page.toStdString();
}

} // namespace

struct SampleService::Impl {
    ServiceOptions options;
    ServiceRoot root;
    RequestLog log;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    QString error;
    std::string expectedAuth;

    // Members are initialised in declaration order, so options is already moved in when root is
    // built from options.root.
    explicit Impl(ServiceOptions o) : options(std::move(o)), root(options.root) {
        // The value of the Authorization header that a request must carry: "Basic " plus base64 of
        // "user:password". answer compares it byte for byte.
        expectedAuth = "Basic " + (options.user + ':' + options.password).toBase64().toStdString();
        // The update names its installer's SHA-256, as a publisher would, so the ticker checks it.
        QFile installer(root.resolve(u"quarranews/live/"_s + QString::fromLatin1(ConfigRewriter::kInstallerPath)));
        // The hash is set only when an update is announced and the installer opens. resolve
        // returns empty for a missing file or one outside the root, and then open fails.
        if (!options.rewrites.update.isEmpty() && installer.open(QIODevice::ReadOnly))
            options.rewrites.installerSha256 =
                QCryptographicHash::hash(installer.readAll(), QCryptographicHash::Sha256).toHex();
    }

    void answerFile(const QString& relative, httplib::Response& res) const {
        const QString path = root.resolve(relative);
        QFile file(path);
        // An empty resolved path means missing, not a regular file, or outside the root; all of
        // these give 404.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            res.status = 404;
            return;
        }
        QByteArray body = file.readAll();
        // Rewrites run before the port replacement, so a published base that a rewrite brings in
        // is replaced too.
        if (relative == u"quarranews/live/config.xml"_s && !options.rewrites.isEmpty())
            body = ConfigRewriter::apply(body, options.rewrites);
        if (relative.endsWith(u".xml"_s) && port != ServiceOptions::kDefaultPort) {
            const QByteArray actual = "http://127.0.0.1:" + QByteArray::number(port) + '/';
            body.replace(kPublishedBase, actual);
        }
        res.status = 200;
        res.set_content(body.toStdString(), contentTypeOf(relative));
    }

    void answerFeed(const QString& relative, httplib::Response& res) const {
        QFile file(options.feedsRoot + u'/' + relative);
        // The path check runs first, so an unsafe path never reaches open.
        if (!RequestMapper::isSafeRelativePath(relative) || !file.open(QIODevice::ReadOnly)) {
            res.status = 404;
            return;
        }
        res.status = 200;
        res.set_content(file.readAll().toStdString(), contentTypeOf(relative));
    }

    // Logged here, once the answer is decided, rather than in the server's logger: that one runs after
    // the answer has gone out, so a client's next request could be logged before this one.
    httplib::Server::HandlerResponse handle(const httplib::Request& req, httplib::Response& res) {
        answer(req, res);
        log.write(bytes(req.method), bytes(req.path), res.status, bytes(req.get_header_value("User-Agent")));
        // Handled stops httplib's own routing, so no other handler is consulted.
        return httplib::Server::HandlerResponse::Handled;
    }

    void answer(const httplib::Request& req, httplib::Response& res) const {
        // The method check comes before the credential check, so a POST gets 405 rather than 401.
        if (req.method != "GET" && req.method != "HEAD") {
            res.status = 405;
            res.set_header("Allow", "GET, HEAD");
            return;
        }
        const QString path = QString::fromUtf8(bytes(req.path));
        // Web feeds are public: no credentials asked.
        if (!options.feedsRoot.isEmpty() && path.startsWith(u"/feeds/"_s)) {
            // mid(7) drops the seven characters of "/feeds/", e.g. "/feeds/a/b.xml" becomes
            // "a/b.xml".
            answerFeed(path.mid(7), res);
            return;
        }
        const ServiceRoute route = RequestMapper::route(path);
        // A browser follows tracking addresses; only the ticker knows the credentials.
        if (route.kind != ServiceRoute::Kind::StoryPage && req.get_header_value("Authorization") != expectedAuth) {
            res.status = 401;
            res.set_header("WWW-Authenticate", "Basic realm=\"zavnews sample service\"");
            return;
        }
        switch (route.kind) {
        // NotFound is only reached with valid credentials; without them, unknown paths get 401.
        case ServiceRoute::Kind::NotFound: res.status = 404; break;
        case ServiceRoute::Kind::File: answerFile(route.file, res); break;
        case ServiceRoute::Kind::TouchPage:
            res.status = 200;
            res.set_content(tinyPage("ok", "ok"), "text/html; charset=utf-8");
            break;
        case ServiceRoute::Kind::StoryPage:
            res.status = 200;
            res.set_content(tinyPage("Sample story", "This story is part of the zavnews sample service. "
                                                     "Its headline is invented; there is no article behind it."),
                            "text/html; charset=utf-8");
            break;
        }
    }
};

SampleService::SampleService(ServiceOptions options) : d(std::make_unique<Impl>(std::move(options))) {}

// The thread is joined before Impl is destroyed.
SampleService::~SampleService() { stop(); }

bool SampleService::start() {
    // Already started: it does not bind again.
    if (d->thread.joinable())
        return true;
    if (!d->root.isValid()) {
        d->error = u"the service root %1 is not a folder"_s.arg(d->options.root);
        return false;
    }
    if (!d->log.open(d->options.logPath, d->options.echoLog)) {
        d->error = u"cannot append to the request log %1"_s.arg(d->options.logPath);
        return false;
    }
    // The handler reaches state through d, which lives as long as the service.
    d->server.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return d->handle(req, res); });
    if (d->options.port == 0) {
        d->port = d->server.bind_to_any_port("127.0.0.1");
    } else if (d->server.bind_to_port("127.0.0.1", d->options.port)) {
        d->port = d->options.port;
    } else {
        // -1 marks a failed bind, so the one check below covers both ways of binding.
        d->port = -1;
    }
    if (d->port <= 0) {
        d->error = u"cannot listen on 127.0.0.1:%1"_s.arg(d->options.port);
        // port() reports 0 after a failure; the message shows the port that was asked for, 0 when
        // any free port was.
        d->port = 0;
        return false;
    }
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() does nothing until the accept loop runs; wait for it so a quick stop() is never lost.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!d->server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!d->server.is_running()) {
        d->error = u"the server did not start"_s;
        // The thread is joinable here, so stop() ends the loop if it started late and joins it.
        stop();
        return false;
    }
    return true;
}

void SampleService::stop() {
    // Never started, or already stopped and joined: nothing to do, which makes repeated calls
    // harmless.
    if (!d->thread.joinable())
        return;
    // Repeated: a stop() that comes before the accept loop has begun would be lost.
    while (true) {
        d->server.stop();
        if (!d->server.is_running())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    d->thread.join();
}

int SampleService::port() const { return d->port; }

// Before a successful start this names port 0.
QString SampleService::baseUrl() const { return u"http://127.0.0.1:%1/"_s.arg(d->port); }

QString SampleService::errorString() const { return d->error; }

} // namespace zavnews
