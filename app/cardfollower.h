#pragma once

// The open window follows the card: the instrument writes measurements into the grille files
// while the window is open. The follower tells the window when to look at the card again: at once
// when the file system notifies a change of a watched file or folder, and on a light poll in any
// case, since notification does not come for writes through another mount, on most FUSE volumes
// and on many removable ones. It also tells when the storage folder goes (a card taken out) and
// comes back.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QFileSystemWatcher;

class TCardFollower : public QObject {
    Q_OBJECT
public:
    // The poll's interval: a change is seen within it (or at once when notified).
    static constexpr int DefaultPollMs = 2000;

    explicit TCardFollower(QObject* parent = nullptr);

    // Follows the storage folder (path ending in "/"), watching the given files and folders
    // where the file system notifies changes. An empty storage folder stops following.
    void Follow(const QString& storageFolder, const QStringList& watched);
    void Stop();
    bool Following() const { return !storage_.isEmpty(); }
    // Whether the storage folder was there at the last look.
    bool StorageThere() const { return there_; }

    // Tests switch notification off to show that the poll alone suffices.
    void SetNotify(bool on);
    void SetPollInterval(int ms);

signals:
    // Time to compare the project with the card.
    void Look();
    void StorageGone();
    void StorageBack();

private:
    void Poll();
    void Watch(const QStringList& paths);

    QString storage_;
    QStringList watched_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer poll_;
    QTimer settle_;
    bool notify_ = true;
    bool there_ = true;
};
