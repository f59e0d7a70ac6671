#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// One Syncthing instance standing for one computer: its own home, listening on a
// loopback port, with no discovery, relays, NAT traversal, GUI or upgrades, sharing one
// folder with one other peer. Made with generate(); the peers are introduced to each
// other with share(), then started and stopped like the computers they stand for.
class SyncthingPeer
{
public:
    // The syncthing program, or empty when it is not installed.
    static QString program();

    // Makes the peer's keys; false (with why()) when syncthing could not.
    bool generate();
    QString deviceId() const { return deviceId_; }

    // Shares folder with other as the folder "ledora-project".
    void share(const QString& folder, const SyncthingPeer& other);

    bool start();
    void stop();
    QString why() const { return why_; }
    // The end of what the peer logged, for a failing test's message.
    QString logTail() const;

    ~SyncthingPeer();

private:
    QString writeConfig(const QString& folder, const SyncthingPeer& other) const;

    QTemporaryDir home_;
    QProcess process_;
    QString deviceId_;
    int port_ = 0;
    QString why_;
};
