#include "cli/console.h"

#include <QIODevice>

namespace cli {

void Console::print(const QString& text)
{
    out_.write(text.toUtf8());
}

void Console::tell(const QString& text)
{
    err_.write(QStringLiteral("%1: %2\n").arg(program_, text).toUtf8());
}

Exit Console::fail(Exit status, const QString& text)
{
    tell(text);
    return status;
}

} // namespace cli
