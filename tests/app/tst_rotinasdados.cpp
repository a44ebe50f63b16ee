// Dataset routines on the fixture catalogue: the combo filler and the
// counter helper.

#include "app/RotinasDados.h"
#include "db/Database.h"
#include "db/Dataset.h"

#include "support/TestDatabases.h"

#include <QComboBox>
#include <QtTest>

// Qt Test fixture for the data routines; each private slot runs as its own test case.
class tst_RotinasDados : public QObject
{
    Q_OBJECT
private slots:
    void preencheCombo();
    void incrementa();
};

void tst_RotinasDados::preencheCombo()
{
    // The fixture databases are checked first, so a missing fixture fails here and not inside the
    // query.
    testsupport::TestDatabases dbs;
    QVERIFY(dbs.isValid());
    db::Database banco;
    banco.setDatabaseName(dbs.telka());
    banco.open();
    db::Dataset qAux(&banco);
    QComboBox combo;
    // These seeded items must be gone afterwards, which shows that PreencheCombo clears the combo
    // before filling it.
    combo.addItems({"old", "items"});
    // Blank and null values are left out; values are added untrimmed.
    PreencheCombo(&combo,
                  "SELECT CAST(DESCRICAO AS VARCHAR(40)) FROM FABRICANTE "
                  "UNION ALL SELECT CAST('  ' AS VARCHAR(40)) FROM RDB$DATABASE "
                  "UNION ALL SELECT CAST(NULL AS VARCHAR(40)) FROM RDB$DATABASE "
                  "UNION ALL SELECT CAST(' X ' AS VARCHAR(40)) FROM RDB$DATABASE",
                  &qAux);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    // A single blank item leads, then the manufacturer rows in query order, then ' X ' untrimmed;
    // the all-blank row and the NULL row add nothing.
    QCOMPARE(items, QStringList({" ", "AUTOVIA", QString::fromUtf8("CARGOMAX VEÍCULOS"), " X "}));
    QCOMPARE(combo.currentIndex(), 0);
    // The dataset handed in is expected to be closed again once the combo is filled.
    QVERIFY(!qAux.isActive());

    // Nothing found: just the blank item.
    PreencheCombo(&combo, "SELECT DESCRICAO FROM FABRICANTE WHERE CHAVE = -1", &qAux);
    QCOMPARE(combo.count(), 1);
    QCOMPARE(combo.itemText(0), QString(" "));
}

void tst_RotinasDados::incrementa()
{
    int n = 0;
    // Incrementa is expected to bump its reference argument and return the new value, so n holds 2
    // after two calls.
    QCOMPARE(Incrementa(n), 1);
    QCOMPARE(Incrementa(n), 2);
    QCOMPARE(n, 2);
}

QTEST_MAIN(tst_RotinasDados)
#include "tst_rotinasdados.moc"
