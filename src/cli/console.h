#pragma once

#include <QString>

class QIODevice;

namespace cli {

// How a command ends, as its exit status says.
enum Exit : int {
    Success = 0,
    BadInput = 1, // the data or files named could not be used
    BadUsage = 2, // the command line itself is wrong
};

// Where a command writes: standard output carries only data, standard error what a person
// reads (errors, progress). Both take UTF-8.
class Console
{
public:
    Console(QIODevice& out, QIODevice& err, const QString& program = QStringLiteral("ledora"))
        : out_(out)
        , err_(err)
        , program_(program)
    {
    }

    QIODevice& out() { return out_; }
    void print(const QString& text);
    // What a person reads on standard error: "<program>: <text>".
    void tell(const QString& text);
    // Tells why the command failed and returns the exit status given.
    Exit fail(Exit status, const QString& text);

private:
    QIODevice& out_;
    QIODevice& err_;
    QString program_;
};

} // namespace cli
