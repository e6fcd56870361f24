#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace kal {

// Runs the pending-changes pass a few seconds after the last change, so that what is typed on the settings
// page and documents just saved are on disk soon, not only after a clean exit. Changes in quick succession
// (every keystroke) make one pass.
class TOdlozene_ukladani final : public QObject {
    Q_OBJECT
public:
    static constexpr int kProdleva = 3000; // milliseconds after the last change

    explicit TOdlozene_ukladani(std::function<void()> ulozit, int prodleva = kProdleva, QObject* parent = nullptr);

    // A change: the pass runs `prodleva` after the last call.
    void naplanovat();
    bool ceka() const { return m_casovac.isActive(); }

private:
    std::function<void()> m_ulozit;
    QTimer m_casovac;
};

} // namespace kal
