#include "app/cardfollower.h"

#include "model/cardfolder.h"

#include <QFileSystemWatcher>

namespace {
// A burst of notifications (a file written in several steps) makes one look.
constexpr int SettleMs = 150;
// At most this many paths are watched; the poll covers the rest.
constexpr int MaxWatched = 4000;
} // namespace

TCardFollower::TCardFollower(QObject* parent)
    : QObject(parent) {
    poll_.setInterval(DefaultPollMs);
    connect(&poll_, &QTimer::timeout, this, &TCardFollower::Poll);
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &TCardFollower::Poll);
}

void TCardFollower::Follow(const QString& storageFolder, const QStringList& watched) {
    if (storageFolder.isEmpty()) {
        Stop();
        return;
    }
    storage_ = storageFolder;
    watched_ = watched.mid(0, MaxWatched);
    there_ = CardPathKind(storage_) == CardEntryKind::Folder;
    Watch(there_ ? watched_ : QStringList());
    poll_.start();
}

void TCardFollower::Stop() {
    storage_.clear();
    watched_.clear();
    poll_.stop();
    settle_.stop();
    Watch({});
}

void TCardFollower::SetNotify(bool on) {
    notify_ = on;
    if (Following())
        Watch(there_ ? watched_ : QStringList());
}

void TCardFollower::SetPollInterval(int ms) {
    poll_.setInterval(ms);
}

void TCardFollower::Watch(const QStringList& paths) {
    delete watcher_;
    watcher_ = nullptr;
    if (!notify_ || paths.isEmpty())
        return;
    watcher_ = new QFileSystemWatcher(this);
    // Paths that cannot be watched (too many, a volume without notification) are left to the poll.
    watcher_->addPaths(paths);
    const auto changed = [this] {
        settle_.start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
}

void TCardFollower::Poll() {
    if (!Following())
        return;
    const bool there = CardPathKind(storage_) == CardEntryKind::Folder;
    if (there != there_) {
        there_ = there;
        Watch(there ? watched_ : QStringList());
        if (!there) {
            emit StorageGone();
            return;
        }
        emit StorageBack();
    }
    if (there)
        emit Look();
}
