// When the e-mail window is offered: once, on a later start, never again
// after "not now", never with an address already stored, never where the
// answer cannot be remembered.

#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "content/EmailUsuario.h"
#include "content/OfertaEmail.h"
#include "content/TfrmEmail.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Answers the next e-mail window that opens.
void responde(const std::function<void(TfrmEmail *)> &resposta)
{
    QTimer::singleShot(0, [resposta] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *e = qobject_cast<TfrmEmail *>(w); e && e->isVisible()) {
                resposta(e);
                return;
            }
        }
    });
}

} // namespace

class tst_OfertaEmail : public QObject
{
    Q_OBJECT

private slots:
    void regra_data()
    {
        QTest::addColumn<int>("inicios");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("oferece");
        QTest::newRow("primeiro início") << 1 << false << true << false << false;
        QTest::newRow("segundo início") << 2 << false << true << false << true;
        QTest::newRow("já oferecido") << 3 << true << true << false << false;
        QTest::newRow("banco interno") << 2 << false << false << false << false;
        QTest::newRow("já tem e-mail") << 2 << false << true << true << false;
    }
    void regra()
    {
        QFETCH(int, inicios);
        QFETCH(bool, ja);
        QFETCH(bool, local);
        QFETCH(bool, email);
        QFETCH(bool, oferece);
        QCOMPARE(ofertaemail::DeveOferecer(inicios, ja, local, email), oferece);
    }

    // Three starts: the window comes once, on the second; closing it is
    // "not now" and it does not come back.
    void umaVezSo()
    {
        QTemporaryDir pasta;
        PastaPrograma() = pasta.path() + QLatin1Char('/');
        BancoLocal() = true;
        QWidget janela;
        QVERIFY(!ofertaemail::OfereceEmail(&janela));
        int vistas = 0;
        responde([&vistas](TfrmEmail *e) {
            ++vistas;
            e->reject();
        });
        QVERIFY(ofertaemail::OfereceEmail(&janela));
        QCOMPARE(vistas, 1);
        QVERIFY(!ofertaemail::OfereceEmail(&janela));
        QVERIFY(LerEmailUsuario().isEmpty());
    }

    // Recorded when given; an address already stored is never asked for.
    void gravaEndereco()
    {
        QTemporaryDir pasta;
        PastaPrograma() = pasta.path() + QLatin1Char('/');
        BancoLocal() = true;
        QWidget janela;
        ofertaemail::OfereceEmail(&janela);
        responde([](TfrmEmail *e) {
            e->edtEmail->setText(QStringLiteral("oficina@exemplo.com"));
            e->btnGravarClick();
        });
        QVERIFY(ofertaemail::OfereceEmail(&janela));
        QCOMPARE(EmailUsuarioValido(), QStringLiteral("oficina@exemplo.com"));

        QTemporaryDir outra;
        PastaPrograma() = outra.path() + QLatin1Char('/');
        GravaEmailUsuario(QStringLiteral("frota@exemplo.com"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!ofertaemail::OfereceEmail(&janela));
    }

    // A folder where the answer cannot be written is never asked.
    void pastaSemEscrita()
    {
        QTemporaryDir pasta;
        const QString bloqueio = pasta.path() + QStringLiteral("/bloqueio");
        QFile f(bloqueio);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        PastaPrograma() = bloqueio + QLatin1Char('/');
        BancoLocal() = true;
        QWidget janela;
        for (int i = 0; i < 3; ++i)
            QVERIFY(!ofertaemail::OfereceEmail(&janela));
    }
};

QTEST_MAIN(tst_OfertaEmail)
#include "tst_ofertaemail.moc"
