#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace kal::test {

// An HTTP server on 127.0.0.1 for one test, on a free port, answering on a thread of its own. Handlers are set
// before it starts. Handlers that wait should poll konci(), so the server can stop.
class TestovaciServer final {
public:
    explicit TestovaciServer(const std::function<void(httplib::Server&)>& nastavit);
    // The same over TLS with a self-signed certificate for 127.0.0.1 from tests/data/online/tls, which no client
    // trusts.
    struct Tls {};
    TestovaciServer(Tls, const std::function<void(httplib::Server&)>& nastavit);
    ~TestovaciServer();
    TestovaciServer(const TestovaciServer&) = delete;
    TestovaciServer& operator=(const TestovaciServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" (https:// over TLS)
    QString adresa() const;
    bool konci() const { return m_konec.load(); }
    // Waits up to ms milliseconds, returning early when the server stops.
    void cekat(int ms) const;

private:
    void spustit(const std::function<void(httplib::Server&)>& nastavit);

    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    std::thread m_vlakno;
    int m_port = 0;
    std::atomic_bool m_konec{false};
};

} // namespace kal::test
