/*
 * Runs a cpp-httplib server, plain or TLS, on a loopback port for the life of the object. The
 * caller's function registers the handlers before the port is bound. spustit() then binds the
 * port, starts listening on a separate thread and blocks until the server reports that it is
 * running. Destruction raises the stop flag that handlers watch through konci() and cekat(), stops
 * the server and joins its thread.
 */
#include "TestovaciServer.h"

#include <chrono>

#include <httplib.h>

namespace kal::test {

TestovaciServer::TestovaciServer(const std::function<void(httplib::Server&)>& nastavit)
    : m_server(std::make_unique<httplib::Server>()) {
    spustit(nastavit);
}

TestovaciServer::TestovaciServer(Tls, const std::function<void(httplib::Server&)>& nastavit)
    : m_server(
          std::make_unique<httplib::SSLServer>(KAL_ONLINE_DATA "/tls/certifikat.pem", KAL_ONLINE_DATA "/tls/klic.pem")),
      m_tls(true) {
    spustit(nastavit);
}

// Handlers are registered before binding, so no request can arrive without its handler. The wait
// on is_running() keeps a test's first request from reaching a server that is not yet listening.
void TestovaciServer::spustit(const std::function<void(httplib::Server&)>& nastavit) {
    nastavit(*m_server);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_vlakno = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// m_konec is raised before stop(), so any handler sleeping in cekat() returns within about 5 ms
// and lets the server finish. Otherwise join() would wait for that handler.
TestovaciServer::~TestovaciServer() {
    m_konec = true;
    m_server->stop();
    m_vlakno.join();
}

QString TestovaciServer::adresa() const {
    return (m_tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(m_port);
}

// Sleeps in 5 ms steps against a steady clock. A wait of 1000 ms therefore ends after about 1000
// ms, or within about 5 ms of the destructor raising the flag.
void TestovaciServer::cekat(int ms) const {
    const auto konec = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!konci() && std::chrono::steady_clock::now() < konec)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace kal::test
