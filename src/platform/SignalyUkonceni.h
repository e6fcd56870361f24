#pragma once

#include <QObject>

class QSocketNotifier;

namespace kal {

// SIGTERM (what a desktop logout sends) and SIGINT end the program through its normal exit path instead of
// killing it on the spot: the handler only writes the signal's number into a pipe, and the event loop turns it
// into ukonceni(). One instance at a time; while it lives it owns both signals.
class TSignaly_ukonceni final : public QObject {
    Q_OBJECT
public:
    explicit TSignaly_ukonceni(QObject* parent = nullptr);
    ~TSignaly_ukonceni() override;
    TSignaly_ukonceni(const TSignaly_ukonceni&) = delete;
    TSignaly_ukonceni& operator=(const TSignaly_ukonceni&) = delete;

    // False when the pipe or the handlers could not be set up; the signals then keep their default effect.
    bool aktivni() const { return m_oznamovatel != nullptr; }

Q_SIGNALS:
    void ukonceni(int signal);

private:
    QSocketNotifier* m_oznamovatel = nullptr;
};

} // namespace kal
