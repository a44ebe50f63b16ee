// The folders of src/ include only what lies below them (or beside them, on
// the same level): platform, then db, then the phrase lookup, then app, then
// i18n/content/search, then views/print/update. The program's composition
// (app/programa and the entry point) sits above all of them.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class tst_Dependencias : public QObject
{
    Q_OBJECT

private slots:
    void nenhumaPastaIncluiUmaAcima();
    void bibliotecaAppNaoLigaTelasDeIdioma();
};

namespace {

const QString kFontes = QStringLiteral(CATALOGO_SRC);

// The level of a header or source path relative to src/; -1 when unknown.
int nivel(const QString &caminho)
{
    static const QStringList frases = {QStringLiteral("i18n/Traduz.h"), QStringLiteral("i18n/Traduz.cpp"),
                                       QStringLiteral("i18n/FrasesFixas.h"),
                                       QStringLiteral("i18n/FrasesFixas.cpp")};
    if (frases.contains(caminho))
        return 2;
    if (caminho.startsWith(QStringLiteral("app/programa/")) || caminho == QStringLiteral("app/main.cpp"))
        return 9;
    const QString pasta = caminho.section(u'/', 0, 0);
    static const QHash<QString, int> niveis = {
        {QStringLiteral("platform"), 0}, {QStringLiteral("db"), 1},      {QStringLiteral("app"), 3},
        {QStringLiteral("i18n"), 4},     {QStringLiteral("content"), 4}, {QStringLiteral("search"), 4},
        {QStringLiteral("views"), 5},    {QStringLiteral("print"), 5},   {QStringLiteral("update"), 5}};
    return niveis.value(pasta, -1);
}

} // namespace

void tst_Dependencias::nenhumaPastaIncluiUmaAcima()
{
    static const QRegularExpression inclui(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z0-9_]+/[^\"]+)\""),
                                           QRegularExpression::MultilineOption);
    QStringList violacoes;
    int arquivos = 0;
    QDirIterator it(kFontes, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString relativo = arquivo.mid(kFontes.size() + 1);
        const int meu = nivel(relativo);
        if (meu < 0)
            continue;
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ++arquivos;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = inclui.globalMatch(texto); m.hasNext();) {
            const QString alvo = m.next().captured(1);
            if (nivel(alvo) > meu)
                violacoes << relativo + QStringLiteral(" -> ") + alvo;
        }
    }
    QVERIFY(arquivos > 50);
    QVERIFY2(violacoes.isEmpty(), qPrintable(violacoes.join(u'\n')));
}

void tst_Dependencias::bibliotecaAppNaoLigaTelasDeIdioma()
{
    QFile f(kFontes + QStringLiteral("/app/CMakeLists.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    QVERIFY(!texto.contains(QStringLiteral("catalogo_i18n")));
    QVERIFY(texto.contains(QStringLiteral("catalogo_frases")));
}

QTEST_GUILESS_MAIN(tst_Dependencias)
#include "tst_dependencias.moc"
