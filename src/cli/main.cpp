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
    // The company opened is not freed: the process ends right away, and the system takes its memory back at
    // once, whereas freeing tens of thousands of documents one by one is a good part of what `check` costs.
    // The sanitizer build frees everything and returns, so that its leak check still covers the commands.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool uvolnit = true;
#else
    constexpr bool uvolnit = false;
#endif
    const int kod = kal::spustit_prikaz(argumenty, out, err, uvolnit);
    out.flush();
    err.flush();
    if constexpr (uvolnit)
        return kod;
    std::fflush(nullptr);
    std::_Exit(kod);
}
