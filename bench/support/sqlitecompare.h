#pragma once

// sqlite3 over the same records, one table of name and text, run as a program the way a
// user would query it: the benches put it beside the record list and the search.

#include "benchsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <vector>

// The same records in one sqlite3 table, made once with the sqlite3 program.
inline QString makeSqliteTable(const QString& projectFolder)
{
    const QString database = projectFolder + QStringLiteral(".sqlite");
    if (QFile::exists(database))
        return database;
    QByteArray script = "CREATE TABLE records(name TEXT, text TEXT);\nBEGIN;\n";
    const QString data = projectFolder + QStringLiteral("/Data/");
    for (const QString& name : dataFileNames(projectFolder)) {
        QFile file(data + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        script += "INSERT INTO records VALUES('" + name.toUtf8() + "','" +
                  file.readAll().replace('\'', "''") + "');\n";
    }
    script += "COMMIT;\n";
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {database});
    sqlite.write(script);
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(-1);
    return database;
}

struct SqliteRun
{
    double wallMs = 0;  // the sqlite3 program, from its start to its last line read
    double queryMs = 0; // the query alone, as sqlite3's .timer reports it
    int rows = 0;
};

inline SqliteRun runSqlite(const QString& database, const QString& query)
{
    SqliteRun run;
    QProcess sqlite;
    QElapsedTimer timer;
    timer.start();
    sqlite.start(QStringLiteral("sqlite3"), {database});
    sqlite.write(".timer on\n" + query.toUtf8() + "\n");
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(-1);
    const QByteArray output = sqlite.readAllStandardOutput();
    run.wallMs = timer.nsecsElapsed() / 1e6;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).match(QString::fromLatin1(output));
    run.queryMs = match.captured(1).toDouble() * 1000;
    run.rows = int(output.count("|"));
    return run;
}

inline SqliteRun medianSqlite(int runs, const QString& database, const QString& query)
{
    std::vector<double> wall, query_;
    SqliteRun last;
    for (int at = 0; at < runs; ++at) {
        last = runSqlite(database, query);
        wall.push_back(last.wallMs);
        query_.push_back(last.queryMs);
    }
    return {median(wall), median(query_), last.rows};
}
