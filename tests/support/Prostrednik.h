#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kal::test {

// A TCP relay on 127.0.0.1 in front of a local service, for fault tests. It forwards bytes both ways unchanged
// (TLS passes through it), each connection to the service's port, and lets a test break one connection at a
// chosen point of its traffic: while a large request is still arriving, or after the service answered it.
class Prostrednik final {
public:
    explicit Prostrednik(int cilovy_port);
    ~Prostrednik();
    Prostrednik(const Prostrednik&) = delete;
    Prostrednik& operator=(const Prostrednik&) = delete;

    int port() const { return m_port; }

    enum class Okamzik {
        // The client has sent more than the threshold on one connection: the rest of its request never arrives.
        pri_odesilani,
        // After that, the service sends something back: held back from the client until the action decides.
        pri_odpovedi,
    };
    // Arms one break. The action runs on the relay's thread at the moment; when it returns true, the connection
    // is cut in both directions (held bytes never reach the client) and the relay goes back to plain forwarding.
    // When it returns false (pri_odpovedi: not yet what the test waits for), the bytes stay held and it is asked
    // again at the next ones.
    void prerusit(Okamzik kdy, std::int64_t prah, std::function<bool()> akce);
    // True once an armed break has been carried out.
    bool preruseno() const { return m_preruseno.load(); }

private:
    void prijimat();
    void preposilat(int klient);
    // True when this connection's traffic so far asks for the armed action and the action says cut.
    bool rozhodnout(Okamzik udalost, std::int64_t od_klienta);

    int m_cilovy_port;
    int m_naslouchani = -1;
    int m_konec = -1; // an eventfd every thread polls, so the destructor can stop them at once
    int m_port = 0;
    std::thread m_prijimani;
    std::mutex m_zamek;
    std::vector<std::thread> m_spojeni;
    bool m_ozbrojeno = false;
    Okamzik m_kdy = Okamzik::pri_odesilani;
    std::int64_t m_prah = 0;
    std::function<bool()> m_akce;
    std::atomic_bool m_preruseno{false};
};

} // namespace kal::test
