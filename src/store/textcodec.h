#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace store {

// Files of the Windows program are Windows-1252; files we write with characters it
// cannot hold are UTF-8. Reading tells the two apart by UTF-8 validity; a UTF-8
// byte-order mark left by another editor is dropped.
QString decodeText(QByteArrayView bytes);

// Bytes known to be Windows-1252, whatever else they might read as.
QString decodeWindows1252(QByteArrayView bytes);

// Windows-1252 when every character fits, else UTF-8 without a byte-order mark.
QByteArray encodeText(QStringView text);

bool fitsWindows1252(QStringView text);

// True when every byte is below 0x80: the text reads the same in every encoding.
bool isAscii(QByteArrayView bytes);
// True when every character is below 0x80.
bool isAscii(QStringView text);

} // namespace store
