/*
 * Helpers for tests that drive the image picker through its two lists as a user would. pickerList
 * finds a list by object name and fails the test when it is missing. entries and currentEntry read
 * its texts back. entryPoint scrolls an entry into view and returns its centre, which clickEntry
 * and doubleClickEntry then click on the list's viewport.
 */
#pragma once

#include "appearance/desktopimagepicker.h"

#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// Driving the picture picker as a user does: its folder list Dir1, its file list File1.

inline QListWidget* pickerList(const QWidget* picker, const char* name)
{
    // A null picker gives a null list instead of a crash, and the expectation below then reports
    // which name was missing.
    auto* list = picker ? picker->findChild<QListWidget*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(list, nullptr) << name;
    return list;
}

inline QStringList entries(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; list && row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

inline QString currentEntry(const QListWidget* list)
{
    return list && list->currentItem() ? list->currentItem()->text() : QString();
}

// Where the entry stands on screen, scrolled into sight first.
inline QPoint entryPoint(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    EXPECT_FALSE(found.isEmpty()) << text.toStdString();
    if (found.isEmpty())
        return {};
    // Scrolling first matters: visualItemRect of a row outside the viewport lies outside it, and a
    // click there would reach no entry.
    list->scrollToItem(found.first());
    return list->visualItemRect(found.first()).center();
}

inline void clickEntry(QListWidget* list, const QString& text)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryPoint(list, text));
}

inline void doubleClickEntry(QListWidget* list, const QString& text)
{
    const QPoint at = entryPoint(list, text);
    // The single click makes the entry current before the double click arrives, as happens with a
    // real mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
