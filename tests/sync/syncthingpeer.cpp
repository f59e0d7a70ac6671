/*
 * Runs the syncthing program as one peer for a test, in a temporary home. generate() picks a free
 * loopback port, has syncthing make the keys and asks for the device ID. share() then writes the
 * whole config.xml from both peers' IDs and ports, so generate() must be done on both peers first.
 * start() runs syncthing serve with its output appended to log.txt in the home, which logTail()
 * reads back; stop(), also called by the destructor, ends it.
 */
#include "syncthingpeer.h"

#include <QFile>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A TCP port on the loopback address that no one listens on now.
int freeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Port zero in the address asks the system for any unused port, and getsockname reads back
    // which one it chose; when either call fails, port stays 0, which generate() reports as an
    // error.
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// The ID fills both id and name, and the address points at that peer's loopback port.
QString deviceEntry(const QString& id, int port)
{
    return QStringLiteral("    <device id=\"%1\" name=\"%1\" compression=\"metadata\">\n"
                          "        <address>tcp://127.0.0.1:%2</address>\n"
                          "    </device>\n")
        .arg(id)
        .arg(port);
}

} // namespace

QString SyncthingPeer::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("syncthing"));
}

bool SyncthingPeer::generate()
{
    // The port is chosen here, before any config exists, so that share() can write it into both
    // peers' configs.
    port_ = freeLoopbackPort();
    QProcess generator;
    generator.start(program(), {QStringLiteral("generate"), QStringLiteral("--home=") + home_.path(),
                                QStringLiteral("--no-default-folder")});
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0) {
        why_ = QStringLiteral("syncthing generate failed: ") + QString::fromUtf8(generator.readAll());
        return false;
    }
    QProcess asking;
    // serve with --device-id prints the ID of the keys just generated; only its trimmed standard
    // output is kept, so an empty ID shows that this step failed.
    asking.start(program(), {QStringLiteral("serve"), QStringLiteral("--home=") + home_.path(),
                             QStringLiteral("--device-id")});
    asking.waitForFinished(60000);
    deviceId_ = QString::fromUtf8(asking.readAllStandardOutput()).trimmed();
    if (deviceId_.isEmpty() || port_ == 0) {
        why_ = QStringLiteral("no device ID or no free port");
        return false;
    }
    return true;
}

void SyncthingPeer::share(const QString& folder, const SyncthingPeer& other)
{
    // Truncate replaces any config.xml already in the home, so the text writeConfig builds is the
    // whole configuration.
    QFile config(home_.filePath(QStringLiteral("config.xml")));
    if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        config.write(writeConfig(folder, other).toUtf8());
}

// Changes are looked for every second by the watcher and every two by a rescan, so a
// test does not wait long for either.
QString SyncthingPeer::writeConfig(const QString& folder, const SyncthingPeer& other) const
{
    // The folder path is HTML-escaped because it lands in an XML attribute. The five-argument
    // arg() fills %1 to %5 in one pass; the chained arg(port_) then fills the lowest placeholder
    // left, %6, the listen address, which matches the port in this peer's own device entry.
    return QStringLiteral(
               "<configuration version=\"36\">\n"
               "    <folder id=\"ledora-project\" label=\"project\" path=\"%1\" type=\"sendreceive\"\n"
               "            rescanIntervalS=\"2\" fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\">\n"
               "        <filesystemType>basic</filesystemType>\n"
               "        <device id=\"%2\"></device>\n"
               "        <device id=\"%3\"></device>\n"
               "        <minDiskFree unit=\"%\">0</minDiskFree>\n"
               "        <maxConflicts>10</maxConflicts>\n"
               "    </folder>\n"
               "%4%5"
               "    <gui enabled=\"false\"></gui>\n"
               "    <options>\n"
               "        <listenAddress>tcp://127.0.0.1:%6</listenAddress>\n"
               "        <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
               "        <localAnnounceEnabled>false</localAnnounceEnabled>\n"
               "        <relaysEnabled>false</relaysEnabled>\n"
               "        <natEnabled>false</natEnabled>\n"
               "        <startBrowser>false</startBrowser>\n"
               "        <urAccepted>-1</urAccepted>\n"
               "        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
               "        <crashReportingEnabled>false</crashReportingEnabled>\n"
               "        <minHomeDiskFree unit=\"%\">0</minHomeDiskFree>\n"
               "        <reconnectionIntervalS>1</reconnectionIntervalS>\n"
               "    </options>\n"
               "</configuration>\n")
        .arg(folder.toHtmlEscaped(), deviceId_, other.deviceId_, deviceEntry(deviceId_, port_),
             deviceEntry(other.deviceId_, other.port_))
        .arg(port_);
}

bool SyncthingPeer::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    process_.setProcessEnvironment(environment);
    // Appending keeps the log of an earlier run when the same peer is started again, and merging
    // the channels puts errors into the same file for logTail().
    process_.setStandardOutputFile(home_.filePath(QStringLiteral("log.txt")), QIODevice::Append);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program(), {QStringLiteral("serve"), QStringLiteral("--home=") + home_.path(),
                               QStringLiteral("--no-browser"), QStringLiteral("--no-restart")});
    if (!process_.waitForStarted(10000)) {
        why_ = process_.errorString();
        return false;
    }
    return true;
}

void SyncthingPeer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // kill() follows only if syncthing is still running 20 s after terminate(), and a further 5 s
    // is allowed for that.
    process_.terminate();
    if (!process_.waitForFinished(20000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString SyncthingPeer::logTail() const
{
    QFile log(home_.filePath(QStringLiteral("log.txt")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = log.readAll();
    return QString::fromUtf8(all.right(3000));
}

SyncthingPeer::~SyncthingPeer()
{
    // The destructor body runs before the members are destroyed, so the process has ended before
    // home_ removes the folder it runs in.
    stop();
}
