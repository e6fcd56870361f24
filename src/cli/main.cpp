#include "Prikazy.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication aplikace(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList argumenty = QCoreApplication::arguments();
    argumenty.removeFirst();
    const int kod = kal::spustit_prikaz(argumenty, out, err);
    out.flush();
    err.flush();
    return kod;
}
