#pragma once

// QTest's checking macros report to QTest's own log and then return quietly: inside a
// GoogleTest case a failed QTRY_VERIFY would end the test as passed. Every test file gets
// this header first (see tests/CMakeLists.txt), so QVERIFY and QCOMPARE, and the QTRY_
// macros built on them, become GoogleTest assertions. Values are printed readably too.

#include <QByteArray>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

#undef QVERIFY
#define QVERIFY(statement) ASSERT_TRUE(static_cast<bool>(statement)) << #statement
#undef QVERIFY2
#define QVERIFY2(statement, description) ASSERT_TRUE(static_cast<bool>(statement)) << (description)
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected)
#undef QFAIL
#define QFAIL(message) FAIL() << (message)

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
