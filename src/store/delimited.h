#pragma once

#include "store/writeresult.h"

#include <QString>
#include <QStringList>
#include <variant>

namespace store {

// One value of a delimited-values line: text is written in double quotes (a quote in
// it written twice), a number bare in the invariant form ("9525", "11.25").
using DelimitedValue = std::variant<QString, double>;

QString formatDelimitedLine(const QList<DelimitedValue>& values);

// Splits at commas outside quotes, drops the quotes and the blanks around each value.
QStringList parseDelimitedLine(QStringView line);

// The settings files hold one delimited line; a missing file reads as no values. The
// file is named as textfile.h names files: a folder and a tail below it.
QStringList readDelimitedFile(const QString& folder, QStringView tail);
WriteResult writeDelimitedFile(const QString& folder, QStringView tail, const QList<DelimitedValue>& values);

} // namespace store
