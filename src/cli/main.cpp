// kalamarnik-cli-full: every command of kalamarnik-cli (which runs `check` itself and hands the rest over here).
#include "Prikazy.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    // Drawing a PDF needs the font machinery of a GUI application, which runs without a display here.
    std::unique_ptr<QCoreApplication> aplikace;
    // The commands that change documents render the PDFs of what they create.
    const auto kresli = [&] {
        for (const char* p : {"pdf", "print", "pay", "cancel", "receipt", "settle", "delete", "send"})
            if (argc > 1 && std::strcmp(argv[1], p) == 0)
                return true;
        return false;
    };
    if (kresli()) {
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
    return kal::dokoncit(kal::spustit_prikaz(argumenty, out, err, kal::kUvolnitNaKonci), out, err);
}
