#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

namespace kal::test {

// The texts of the menu's entries, in order.
inline QStringList texty_nabidky(const QMenu* menu) {
    QStringList v;
    for (QAction* a : menu->actions())
        v << a->text();
    return v;
}

// The menu's entry of that object name; a failure of the test when there is none.
inline QAction* akce_nabidky(const QMenu* menu, const QString& jmeno) {
    for (QAction* a : menu->actions())
        if (a->objectName() == jmeno)
            return a;
    ADD_FAILURE() << jmeno.toStdString();
    return nullptr;
}

} // namespace kal::test
