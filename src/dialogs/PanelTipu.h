#pragma once

#include "model/Enums.h"
#include "model/Reference.h"
#include "model/Tipy.h"

#include <QFrame>

#include <functional>
#include <vector>

class QLabel;

namespace kal {

// The framed tip panel at the bottom of the main window: "Tip:", the tip's text and the link "Další tip".
// It shows the tips of the active page in cycles (TVyber_tipu); the tips live in the context.
class TPanel_tipu final : public QFrame {
    Q_OBJECT
public:
    explicit TPanel_tipu(QWidget* parent = nullptr, TVyber_tipu vyber = TVyber_tipu());

    // The tip list to show from (the context's); nullptr for none.
    void nastavit_tipy(std::vector<Ttip>* tipy);
    // The address rewriting the texts pass through when shown, so a change of "Tykání:" applies at once.
    void nastavit_prepis(std::function<QString(const QString&)> prepis);
    // The page tab changed: a fresh cycle over the new page's tips.
    void zmenit_stranku(Tstranka stranka);
    // "Další tip": the next tip of the current page; without one the text stays.
    void Nacist_tip();

    Tstranka stranka() const { return m_stranka; }
    QString text() const;
    QLabel* odkaz() const { return m_odkaz; }

private:
    void zobrazit(int index);

    std::vector<Ttip>* m_tipy = nullptr;
    std::function<QString(const QString&)> m_prepis;
    int m_zobrazeny = -1;
    TVyber_tipu m_vyber;
    Tstranka m_stranka = Tstranka::invoice;
    QLabel* m_text = nullptr;
    QLabel* m_odkaz = nullptr;
};

} // namespace kal
