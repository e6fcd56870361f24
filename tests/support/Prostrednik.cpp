/*
 * Relays TCP connections from a loopback port chosen by the system to a service's port, one thread
 * per connection, and can cut one connection on request. The constructor binds port 0, reads back
 * the port it was given, and starts the accepting thread. Each accepted client gets a thread that
 * connects to the service and copies bytes both ways. prerusit arms a break under m_zamek, each
 * connection thread asks rozhodnout as client bytes or service replies arrive, and the first one
 * that qualifies disarms it, so one arming cuts at most one connection. A single write to the
 * eventfd in the destructor wakes every poll, so all threads end before the sockets close.
 */
#include "Prostrednik.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kal::test {

namespace {

sockaddr_in adresa(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Writes everything unless the relay is stopping or the peer has gone.
bool zapsat_vse(int fd, const char* data, std::size_t delka, int konec) {
    while (delka > 0) {
        pollfd p[2] = {{fd, POLLOUT, 0}, {konec, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (p[1].revents)
            return false;
        const ssize_t n = ::send(fd, data, delka, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        data += n;
        delka -= static_cast<std::size_t>(n);
    }
    return true;
}

void zavrit(int fd) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace

Prostrednik::Prostrednik(int cilovy_port) : m_cilovy_port(cilovy_port) {
    m_konec = ::eventfd(0, EFD_CLOEXEC);
    m_naslouchani = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = adresa(0);
    socklen_t delka = sizeof(a);
    sockaddr_in prideleno{};
    if (m_konec < 0 || m_naslouchani < 0 || ::bind(m_naslouchani, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) ||
        ::listen(m_naslouchani, 64) || ::getsockname(m_naslouchani, reinterpret_cast<sockaddr*>(&prideleno), &delka))
        throw std::runtime_error("relay: " + std::string(std::strerror(errno)));
    // Port 0 in the bind lets the system pick a free port; getsockname reads back which one it
    // picked.
    m_port = ntohs(prideleno.sin_port);
    m_prijimani = std::thread([this] { prijimat(); });
}

Prostrednik::~Prostrednik() {
    const uint64_t jedna = 1;
    // Nothing ever reads the eventfd, so once written it stays readable for every poller.
    [[maybe_unused]] const ssize_t n = ::write(m_konec, &jedna, sizeof(jedna));
    m_prijimani.join();
    // No new connection threads start once the accepting thread has ended.
    for (std::thread& t : m_spojeni)
        t.join();
    ::close(m_naslouchani);
    ::close(m_konec);
}

void Prostrednik::prerusit(Okamzik kdy, std::int64_t prah, std::function<bool()> akce) {
    std::lock_guard zamek(m_zamek);
    // Arming again replaces any earlier break and clears m_preruseno.
    m_ozbrojeno = true;
    m_kdy = kdy;
    m_prah = prah;
    m_akce = std::move(akce);
    m_preruseno = false;
}

void Prostrednik::prijimat() {
    for (;;) {
        pollfd p[2] = {{m_naslouchani, POLLIN, 0}, {m_konec, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (p[1].revents)
            return;
        const int klient = ::accept4(m_naslouchani, nullptr, nullptr, SOCK_CLOEXEC);
        if (klient < 0)
            continue;
        // The list is changed only under m_zamek. The destructor goes through it only after this
        // thread has been joined.
        std::lock_guard zamek(m_zamek);
        m_spojeni.emplace_back([this, klient] { preposilat(klient); });
    }
}

bool Prostrednik::rozhodnout(Okamzik udalost, std::int64_t od_klienta) {
    std::lock_guard zamek(m_zamek);
    // Short-circuiting calls the action only when armed, at the matching moment, and past the
    // threshold. With prah 1000, for example, the chunk that takes this connection's count to 1001
    // is the first one that qualifies.
    if (!m_ozbrojeno || m_kdy != udalost || od_klienta <= m_prah || !m_akce())
        return false;
    m_ozbrojeno = false;
    m_akce = nullptr;
    m_preruseno = true;
    return true;
}

void Prostrednik::preposilat(int klient) {
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = adresa(m_cilovy_port);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) != 0) {
        // The service is down: the client sees its connection closed at once, as with the service itself gone.
        if (server >= 0)
            ::close(server);
        zavrit(klient);
        return;
    }
    std::int64_t od_klienta = 0;
    std::string zadrzeno; // the service's bytes held back from the client
    char buf[64 * 1024];
    for (;;) {
        pollfd p[3] = {{klient, POLLIN, 0}, {server, POLLIN, 0}, {m_konec, POLLIN, 0}};
        if (::poll(p, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (p[2].revents)
            break;
        if (p[0].revents) {
            const ssize_t n = ::recv(klient, buf, sizeof(buf), 0);
            if (n <= 0)
                break;
            od_klienta += n;
            // Decided before forwarding, so the chunk that crosses the threshold never reaches the
            // service.
            if (rozhodnout(Okamzik::pri_odesilani, od_klienta))
                break;
            if (!zapsat_vse(server, buf, static_cast<std::size_t>(n), m_konec))
                break;
        }
        if (p[1].revents) {
            const ssize_t n = ::recv(server, buf, sizeof(buf), 0);
            if (n > 0)
                zadrzeno.append(buf, static_cast<std::size_t>(n));
            bool drzet = false;
            {
                std::lock_guard zamek(m_zamek);
                drzet = m_ozbrojeno && m_kdy == Okamzik::pri_odpovedi && od_klienta > m_prah;
            }
            if (drzet && n > 0) {
                if (rozhodnout(Okamzik::pri_odpovedi, od_klienta))
                    break;
                continue;
            }
            if (!zadrzeno.empty() && !zapsat_vse(klient, zadrzeno.data(), zadrzeno.size(), m_konec))
                break;
            zadrzeno.clear();
            // When the service has closed (n <= 0), the held bytes are still flushed before the
            // loop ends.
            if (n <= 0)
                break;
        }
    }
    zavrit(server);
    zavrit(klient);
}

} // namespace kal::test
