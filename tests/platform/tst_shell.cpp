// The shell seam: a recorder takes every request while installed, and the
// desktop's own shell is back once it is gone.

#include "platform/Shell.h"
#include "support/ShellRecorder.h"

#include <QtTest>

class tst_Shell : public QObject
{
    Q_OBJECT
private slots:
    void recorded();
};

void tst_Shell::recorded()
{
    platform::ShellProvider *desktop = platform::shell();
    QVERIFY(desktop);
    {
        testsupport::ShellRecorder shell;
        QCOMPARE(platform::shell(), &shell);
        QVERIFY(platform::shell()->openUrl("https://example.invalid/a"));
        platform::shell()->openDocument("/tmp/~a.pdf");
        platform::shell()->startProgram("/p/Atualiza.sh", {"-x", "y"}, "/p");
        shell.setResult(false);
        QVERIFY(!platform::shell()->showInFolder("/p/Export/a.pdf"));
        QCOMPARE(shell.calls(), QStringList({"url https://example.invalid/a", "document /tmp/~a.pdf",
                                             "program /p/Atualiza.sh -x y", "folder /p/Export/a.pdf"}));
    }
    QCOMPARE(platform::shell(), desktop);
}

QTEST_GUILESS_MAIN(tst_Shell)
#include "tst_shell.moc"
