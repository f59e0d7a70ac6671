#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace cli {

// A command's arguments sorted out: the plain ones in order, the options that take a
// value ("-o FILE", "--into=PROJECT" or "--into PROJECT"), and the flags given.
struct Arguments
{
    QStringList plain;
    QHash<QString, QString> values;
    QSet<QString> flags;
    QString error; // an unknown option, or one without its value

    bool has(const QString& flag) const { return flags.contains(flag); }
    QString value(const QString& option) const { return values.value(option); }
};

Arguments parseArguments(const QStringList& arguments, const QStringList& valueOptions,
                         const QStringList& flags);

} // namespace cli
