// The machine-wide lock: one holder at a time, across processes, and freed
// by the system when the holder dies without releasing it.

#include "platform/SingleInstanceLock.h"

#include <QUuid>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class tst_SingleInstanceLock : public QObject
{
    Q_OBJECT
private slots:
    void oneHolderInProcess();
    void otherProcessAndDeath();
};

namespace {
QString uniqueName()
{
    return "CATXXX-test-" + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

void tst_SingleInstanceLock::oneHolderInProcess()
{
    const QString name = uniqueName();
    platform::SingleInstanceLock a(name);
    platform::SingleInstanceLock b(name);
    platform::SingleInstanceLock other(uniqueName());
    QVERIFY(a.tryLock());
    QVERIFY(a.tryLock()); // holding it already
    QVERIFY(!b.tryLock());
    QVERIFY(other.tryLock());
    a.release();
    QVERIFY(b.tryLock());
    QCOMPARE(platform::SingleInstanceLock().name(), QString("CATXXX"));
}

void tst_SingleInstanceLock::otherProcessAndDeath()
{
    const QString name = uniqueName();
    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The other copy: takes the lock, says so, and waits to be killed.
        platform::SingleInstanceLock lock(name);
        const char ok = lock.tryLock() ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char got = 0;
    QCOMPARE(read(ready[0], &got, 1), ssize_t(1));
    close(ready[0]);
    QCOMPARE(got, '1');

    platform::SingleInstanceLock mine(name);
    QVERIFY(!mine.tryLock());
    // Killed without a chance to release: the system frees the lock.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(mine.tryLock());
}

QTEST_GUILESS_MAIN(tst_SingleInstanceLock)
#include "tst_singleinstancelock.moc"
