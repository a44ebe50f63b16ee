/*
 * Sets up the main window over its own program folder for each test and takes it down again. The
 * constructor first fills process-wide state: the program folder, the language, the startup hooks
 * with the content module installed, the developer marker path and a free-disk override. It then
 * opens the window over the data module and waits for its database start-up; the destructor resets
 * that same state. ExecutaNoBanco changes a catalogue before any window opens it. executa runs
 * statements through the open data module's transaction, and the Info.dll helpers read and write
 * that file as Latin-1 text.
 */
#include "ProgramaConteudo.h"

#include "support/TestDatabases.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/StartupHooks.h"
#include "content/Estatisticas.h"
#include "content/ModuloConteudo.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "i18n/InstalaIdioma.h"
#include "i18n/Traduz.h"
#include "platform/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QtTest>

// The path ends in a slash, so callers append file names directly. The folder belongs to dir and
// goes away with it.
QString ProgramaConteudo::NovaPasta(QTemporaryDir &dir)
{
    const QString pasta = dir.path() + QLatin1Char('/');
    QDir().mkpath(pasta + QStringLiteral("DB"));
    for (const char *nome : {"TELKA.FDB", "IMG.FDB"})
        QFile::copy(QDir(testsupport::fixtureDir()).filePath(QLatin1String(nome)),
                    pasta + QStringLiteral("DB/") + QLatin1String(nome));
    return pasta;
}

// Opens its own connection to DB/TELKA.FDB, runs the statements in list order with
// executeImmediate, and closes the connection again. This suits data prepared in a folder before a
// ProgramaConteudo is built on it.
void ProgramaConteudo::ExecutaNoBanco(const QString &pasta, const QStringList &sql)
{
    testsupport::initTestEngine();
    db::Database banco;
    banco.setDatabaseName(pasta + QStringLiteral("DB/TELKA.FDB"));
    banco.open();
    for (const QString &s : sql)
        banco.executeImmediate(s);
    banco.close();
}

ProgramaConteudo::ProgramaConteudo(const QString &sufixo, const QString &pastaDada, const QString &infoDll)
{
    testsupport::initTestEngine();
    // An empty pastaDada makes a fresh folder in the member dir. A given folder is used as it
    // stands, so data written there beforehand is kept.
    pasta = pastaDada.isEmpty() ? NovaPasta(dir) : pastaDada;
    PastaPrograma() = pasta;
    GravaLangSis(sufixo, pasta);
    // Only isNull is tested, so an empty but non-null string still writes an empty Info.dll.
    if (!infoDll.isNull())
        gravaInfoDll(infoDll);
    platform::SystemInfo::setDeveloperMarkerPath(pasta + QStringLiteral("PQ-DESENV.TXT"));
    // qint64(4) << 30 is 4294967296 bytes of reported free disk space.
    platform::SystemInfo::setFreeDiskBytesOverride(qint64(4) << 30);
    // The hooks are cleared before the content module installs itself, so nothing from an earlier
    // instance stays. abreClicks is then replaced and checks estatisticas, which stays null until
    // the window exists.
    GanchosInicio() = StartupHooks();
    ReiniciaTerminoAplicacao();
    ModuloConteudo::InstalaEm(GanchosInicio());
    // The statistics as the search module provides them.
    GanchosInicio().abreClicks = [this](QWidget *) {
        if (estatisticas)
            estatisticas->AbreClicks();
    };
    janela = std::make_unique<TfrmPrincipal>(&dm);
    estatisticas = new Estatisticas(&dm, janela.get());
    // The home panel lies over the pages while the home page is not shown,
    // as the search module arranges it.
    QObject::connect(janela->Moldura->pagPrincipal, &QTabWidget::currentChanged, janela.get(), [this] {
        janela->Inicio->pnlInicio->setVisible(janela->Moldura->pagPrincipal->currentWidget() ==
                                              janela->Moldura->tabInicio);
    });
    InstalaIdioma(janela.get());
    modulo = ModuloConteudo::De(janela.get());
    info = modulo ? modulo->Info : nullptr;
    janela->resize(1280, 800);
    janela->show();
    // Waits up to 30 seconds for BancoPronto; a timeout only warns, and the tests then run on a
    // window whose start-up may not be finished.
    if (!QTest::qWaitFor([this] { return janela->BancoPronto; }, 30000))
        qWarning("the main window did not finish its database start-up");
    // The start-up fits the window into the (small) offscreen screen; the
    // pages are looked at in the size of a common desktop.
    janela->resize(1280, 800);
}

ProgramaConteudo::~ProgramaConteudo()
{
    // The window is destroyed first because it was built over dm. Then both catalogues are closed
    // and the global state set by the constructor is reset.
    janela.reset();
    dm.BancoImg->close();
    dm.Banco->close();
    GanchosInicio() = StartupHooks();
    platform::SystemInfo::setFreeDiskBytesOverride(std::nullopt);
    SufixoIdioma().clear();
}

// Values are bound by name in list order, so the SQL must use :P1 for the first value, :P2 for the
// second and so on. commitRetaining commits the change while keeping the transaction the window
// uses open.
void ProgramaConteudo::executa(const QString &sql, const QVariantList &valores)
{
    db::Statement s(dm.Banco, dm.Transacao);
    s.prepare(sql);
    for (int i = 0; i < valores.size(); ++i)
        s.setParam(QStringLiteral("P%1").arg(i + 1), valores[i]);
    s.execute();
    dm.Transacao->commitRetaining();
}

QString ProgramaConteudo::infoDll() const
{
    // A file that cannot be opened gives a null QString, which tells a missing file from an empty
    // one.
    QFile f(pasta + QStringLiteral("Info.dll"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

void ProgramaConteudo::gravaInfoDll(const QString &texto) const
{
    QFile f(pasta + QStringLiteral("Info.dll"));
    // Truncate drops any earlier content; characters outside Latin-1 do not survive toLatin1.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toLatin1());
}
