#include "Prikazy.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    // Drawing a PDF needs the font machinery of a GUI application, which runs without a display here.
    std::unique_ptr<QCoreApplication> aplikace;
    if (argc > 1 && std::strcmp(argv[1], "pdf") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        aplikace = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        aplikace = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList argumenty = QCoreApplication::arguments();
    argumenty.removeFirst();
    // The company opened is not freed: the process ends right away, and the system takes its memory back at
    // once, whereas freeing tens of thousands of documents one by one is a good part of what `check` costs.
    const int kod = kal::spustit_prikaz(argumenty, out, err, false);
    out.flush();
    err.flush();
    std::fflush(nullptr);
    std::_Exit(kod);
}
