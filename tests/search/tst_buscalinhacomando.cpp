// The command-line lookup prints what the search grid shows.

#include "Composicao.h"

#include "app/Globais.h"
#include "search/BuscaLinhaComando.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_BuscaLinhaComando : public QObject
{
    Q_OBJECT

    static int busca(const QString &texto, QString &saida, QString &erro)
    {
        QTextStream s(&saida), e(&erro);
        return ExecutaBuscaLinhaComando(texto, s, e);
    }

private slots:
    void argumentos()
    {
        QString texto;
        QVERIFY(PedeBuscaLinhaComando({"Catalogo", "--search", "valvula rele"}, &texto));
        QCOMPARE(texto, QStringLiteral("valvula rele"));
        QVERIFY(!PedeBuscaLinhaComando({"Catalogo", "--search"}));
        QVERIFY(!PedeBuscaLinhaComando({"Catalogo", "IDIOMA"}));
    }

    // Same rows, in the same order, as the window's grid; in English the
    // kind is translated and both markets are listed.
    void comoAGrade()
    {
        Composicao c;
        QDir(c.pasta).mkpath(QStringLiteral("DB"));
        QVERIFY(QFile::copy(c.dbs->telkaFile(), c.pasta + QStringLiteral("DB/TELKA.FDB")));
        c.digita(QStringLiteral("a"));
        QStringList esperado;
        for (const QStringList &l : c.linhasGrade())
            esperado << l.join(QLatin1Char('\t'));
        QString saida, erro;
        QCOMPARE(busca(QStringLiteral("a"), saida, erro), 0);
        QCOMPARE(saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts), esperado);
        QVERIFY(erro.isEmpty());

        QFile lang(c.pasta + QStringLiteral("lang.sis"));
        QVERIFY(lang.open(QIODevice::WriteOnly));
        lang.write("_ING");
        lang.close();
        saida.clear();
        QCOMPARE(busca(QStringLiteral("9253"), saida, erro), 0);
        QVERIFY(saida.contains(QStringLiteral("Part\t925 301 003 0 - RELAY VALVE\t3\t1\n")));

        saida.clear();
        QCOMPARE(busca(QStringLiteral("nada assim"), saida, erro), 0);
        QVERIFY(saida.isEmpty());
    }

    void semCatalogo()
    {
        QTemporaryDir pasta;
        PastaPrograma() = pasta.path() + QLatin1Char('/');
        QString saida, erro;
        QCOMPARE(busca(QStringLiteral("a"), saida, erro), 1);
        QVERIFY(saida.isEmpty());
        QVERIFY(erro.startsWith(QStringLiteral("Não foi possível abrir o catálogo")));
    }
};

QTEST_MAIN(tst_BuscaLinhaComando)
#include "tst_buscalinhacomando.moc"
