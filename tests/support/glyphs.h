#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <utility>

// The glyphs a font draws one line of text with, and where: two texts drawn alike give
// the same.
inline std::pair<QList<quint32>, QList<QPointF>> glyphsOf(const QString& text, const QFont& font)
{
    QTextLayout line(text, font);
    line.beginLayout();
    line.createLine();
    line.endLayout();
    std::pair<QList<quint32>, QList<QPointF>> glyphs;
    for (const QGlyphRun& run : line.glyphRuns()) {
        glyphs.first += run.glyphIndexes();
        glyphs.second += run.positions();
    }
    return glyphs;
}
