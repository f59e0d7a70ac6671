#pragma once

#include "shell/shell.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records what the program asked the desktop to do, and does none of it.
class RecordingShell : public shell::Shell
{
public:
    struct Launch
    {
        QString program;
        QStringList arguments;
    };

    bool OpenWithShell(const QString& target) override
    {
        opened.append(target);
        return true;
    }
    bool startProgram(const QString& program, const QStringList& arguments = {}) override
    {
        launched.append({program, arguments});
        return true;
    }

    QStringList opened;
    QList<Launch> launched;
};
