#include "store/programfolder.h"

#include "tempfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

using namespace store;

namespace {

// An installation for every user keeps the user's work in $LEDORA_HOME (or ~/Ledora);
// an unmarked program folder is the user's own.
TEST(ProgramFolder, TheUsersFolderIsTheInstallationUnlessItIsSharedByAll)
{
    TempFolder installation;
    TempFolder home;
    EXPECT_EQ(userProgramFolder(installation.path()), installation.path());

    installation.write("shared-installation", "");
    const QByteArray before = qgetenv("LEDORA_HOME");
    qputenv("LEDORA_HOME", QFile::encodeName(home.file("my ledora")));
    EXPECT_EQ(userProgramFolder(installation.path()), home.file("my ledora"));
    EXPECT_TRUE(home.exists("my ledora")) << "made when missing";
    qputenv("LEDORA_HOME", before);
}

// What comes with the program is read from the user's folder first, then from beside
// the running program.
TEST(ProgramFolder, ShippedFilesComeFromTheUserFirstThenTheInstallation)
{
    TempFolder user;
    const QString name = "shipped-" + QUuid::createUuid().toString(QUuid::Id128) + ".txt";
    const QString installed = QCoreApplication::applicationDirPath() + u'/' + name;
    {
        QFile file(installed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(shippedFile(user.path(), name), installed);
    user.write(name.toUpper(), "the user's own copy");
    EXPECT_EQ(shippedFile(user.path(), name), user.file(name.toUpper())) << "found whatever its case";
    EXPECT_EQ(shippedFile(user.path(), u"Help\\missing.htm"), user.file("Help/missing.htm"));
    QFile::remove(installed);
}

} // namespace
