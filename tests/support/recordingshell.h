#pragma once

#include "shell/shell.h"

#include <QList>
#include <QPointer>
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
        return opens;
    }
    bool startProgram(const QString& program, const QStringList& arguments = {}) override
    {
        launched.append({program, arguments});
        return true;
    }

    // A program run to its end; the test ends it with finish().
    struct Run
    {
        QString program;
        QStringList arguments;
        QPointer<QObject> receiver;
        std::function<void(const shell::ProgramEnd&)> finished;

        void finish(const shell::ProgramEnd& end) const
        {
            if (receiver)
                finished(end);
        }
    };
    void runProgram(const QString& program, const QStringList& arguments, QObject* receiver,
                    std::function<void(const shell::ProgramEnd&)> finished) override
    {
        runs.append({program, arguments, receiver, std::move(finished)});
    }

    bool opens = true; // false: as a system where no program opens anything
    QStringList opened;
    QList<Launch> launched;
    QList<Run> runs;
};
