#pragma once

#include <QByteArray>
#include <QString>

namespace kal {

// Text files that come from Windows: UTF-8 when they start with a byte-order mark, Windows-1250 otherwise.
QString dekodovat_text(const QByteArray& data);
QString z_cp1250(const QByteArray& data);
// Whether every character has a Windows-1250 byte; do_cp1250 writes "?" for those that do not.
bool lze_v_cp1250(const QString& text);
QByteArray do_cp1250(const QString& text);
QByteArray utf8_s_bom(const QString& text);

} // namespace kal
