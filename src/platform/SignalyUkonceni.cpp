/*
 * Turns SIGTERM and SIGINT into ukonceni(): the handler writes the signal's number as one byte
 * into one end of a socket pair, and a notifier on the other end, driven by the event loop, reads
 * every waiting byte and emits it.
 */
#include "SignalyUkonceni.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kal {

namespace {

int g_roura[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno left as it was.
void obsluha(int signal) {
    const int uschovane = errno;
    const char bajt = static_cast<char>(signal);
    [[maybe_unused]] const auto zapsano = ::write(g_roura[0], &bajt, 1);
    errno = uschovane;
}

void nastavit_obsluhu(void (*funkce)(int)) {
    struct sigaction akce {};
    akce.sa_handler = funkce;
    sigemptyset(&akce.sa_mask);
    akce.sa_flags = SA_RESTART;
    for (const int s : {SIGTERM, SIGINT})
        ::sigaction(s, &akce, nullptr);
}

} // namespace

TSignaly_ukonceni::TSignaly_ukonceni(QObject* parent) : QObject(parent) {
    // An open pair means another instance already holds the signals, so this one stays inactive
    // and leaves the handlers untouched.
    if (g_roura[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_roura) != 0)
        return;
    m_oznamovatel = new QSocketNotifier(static_cast<qintptr>(g_roura[1]), QSocketNotifier::Read, this);
    connect(m_oznamovatel, &QSocketNotifier::activated, this, [this] {
        char bajt = 0;
        // The ends are non-blocking, so this loop stops once the pair is drained.
        while (::read(g_roura[1], &bajt, 1) == 1)
            Q_EMIT ukonceni(static_cast<unsigned char>(bajt));
    });
    nastavit_obsluhu(obsluha);
}

TSignaly_ukonceni::~TSignaly_ukonceni() {
    if (!m_oznamovatel)
        return;
    nastavit_obsluhu(SIG_DFL);
    delete m_oznamovatel;
    ::close(g_roura[0]);
    ::close(g_roura[1]);
    g_roura[0] = g_roura[1] = -1;
}

} // namespace kal
