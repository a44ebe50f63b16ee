// The home buttons' captions fit their buttons in every language.

#include "app/Visual.h"

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QtTest>

class tst_Visual : public QObject
{
    Q_OBJECT

private slots:
    void legendaCabe_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("pt curto") << QStringLiteral("Buscar");
        QTest::newRow("pt") << QStringLiteral("Busca por Veículos");
        QTest::newRow("es") << QStringLiteral("Búsqueda por Vehículo");
        QTest::newRow("es imagens") << QStringLiteral("Búsqueda por Imágenes");
        QTest::newRow("en") << QStringLiteral("Compare Products");
    }

    // Drawn whole in the 150-pixel button: the font shrinks only for the
    // captions that would not fit at 12 pixels.
    void legendaCabe()
    {
        QFETCH(QString, texto);
        const int largura = 150 - 8;
        const QFont f = visual::fonteQueCabe(visual::verdana(12, true), texto, largura, 12);
        const bool cabia = QFontMetrics(visual::verdana(12, true)).horizontalAdvance(texto) <= largura;
        QVERIFY(QFontMetrics(f).horizontalAdvance(texto) <= largura);
        QCOMPARE(f.pixelSize() < 12, !cabia);

        QWidget pai;
        QPushButton *b = visual::botaoInicio(&pai, "btnTeste", texto);
        b->setGeometry(0, 0, 150, 40);
        pai.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pai));
        const QImage img = b->grab().toImage();
        // White text pixels reach neither edge of the button.
        for (int x : {0, 1, 2, img.width() - 3, img.width() - 2, img.width() - 1})
            for (int y = 8; y < img.height() - 8; ++y)
                QVERIFY(qGray(img.pixel(x, y)) < 200);
    }
};

QTEST_MAIN(tst_Visual)
#include "tst_visual.moc"
