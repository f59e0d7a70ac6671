#include "shell/typedtext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace shell {

QString typedText(const QPlainTextEdit* box)
{
    // The raw text marks blocks and soft breaks with Unicode separators; both are lines.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace shell
